/*
 * Shows a rectangular part of a texture as a sprite. The factories build an object, run one init
 * method and delete the object if that answers false; a good one is returned autoreleased. The
 * inits with a picture meet in the one taking a texture and a rectangle, which retains the texture
 * and makes the rectangle's size the content size. Drawing passes texture, rectangle and size to
 * the renderer together.
 */
#include "engine/sprite.h"

#include "engine/render.h"
#include "engine/texture.h"

namespace engine {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    if (!s->initWithTexture(texture)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new (std::nothrow) Sprite();
    if (!s) return nullptr;
    if (!s->initWithSpriteFrame(frame)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite::~Sprite() { safeRelease(texture_); }

bool Sprite::init() {
    anchor_ = Vec2(0.5f, 0.5f);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::instance().addImage(file));
}

bool Sprite::initWithTexture(Texture* texture) {
    // The whole picture is used: a 64 by 32 texture gives the rectangle 0, 0, 64, 32. A null
    // texture still succeeds, leaving a sprite that draw() skips.
    return initWithTexture(texture, texture ? Rect(0, 0, texture->size().width, texture->size().height) : Rect());
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!init()) return false;
    assignRetained(texture_, texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    return initWithTexture(frame->texture(), frame->rect());
}

// Swaps the picture alone. The rectangle and the content size stay, so a texture of another size
// is cut by the old rectangle until setTextureRect runs.
void Sprite::setTexture(Texture* texture) { assignRetained(texture_, texture); }

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().addImage(file)); }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->texture());
    setTextureRect(frame->rect());
}

void Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!texture_ || opacity_ == 0 || size_.width <= 0 || size_.height <= 0) return;
    renderer.drawTexture(texture_, rect_, size_, transform, flipX_, flipY_,
                         Color4B(color_.r, color_.g, color_.b, opacity_), blend_);
}

std::string Sprite::pictureName() const { return texture_ ? texture_->name() : std::string(); }

}  // namespace engine
