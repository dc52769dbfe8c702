/*
 * Gives drawing code an off-screen image and shows that image through a child sprite. Setup makes
 * the image, wraps it in a retained texture and keeps a raw pointer to it for drawing. begin and
 * end switch the renderer's external target to the image and back, while visit does the same
 * around one node; clear writes to the image directly, without touching the target.
 */
#include "engine/render_texture.h"

#include <algorithm>
#include <memory>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "raster.h"

namespace engine {

namespace {
const char* const kPictureName = "RenderTexture";

// Clamping comes first so the cast stays in range, and adding 0.5 rounds to nearest: 0.5 gives
// 127.5 + 0.5, so 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* target = new (std::nothrow) RenderTexture();
    if (!target) return nullptr;
    if (!target->initWithSize(width, height)) {
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

RenderTexture::~RenderTexture() {
    // Ends an open begin first, so the renderer is not left pointing at image_ once the texture is
    // released.
    if (drawing_) end();
    safeRelease(texture_);
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!init()) return false;
    if (width > TextureCache::kMaxSide || height > TextureCache::kMaxSide) {
        log("Render target of %dx%d is over the %d-pixel side limit", width, height, TextureCache::kMaxSide);
        return false;
    }
    auto picture = std::make_unique<Image>();
    if (!picture->create(width, height)) return false;
    // Taken before the move below, which leaves picture null.
    image_ = picture.get();
    assignRetained(texture_, Texture::fromImage(kPictureName, std::move(picture)));
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    const Size size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_->setPosition(size.width / 2, size.height / 2);
    addChild(sprite_);
    return true;
}

void RenderTexture::clear(Color4B color) {
    if (image_) engine::clear(*image_, color);
}

void RenderTexture::clear(float r, float g, float b, float a) { clear(Color4B(channel(r), channel(g), channel(b), channel(a))); }

void RenderTexture::begin() {
    if (drawing_ || !image_) return;
    Renderer& renderer = Director::instance().renderer();
    previousTarget_ = renderer.externalTarget();
    renderer.setTarget(image_);
    drawing_ = true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    // Drawing is immediate, so everything is in the picture by now.
    Renderer& renderer = Director::instance().renderer();
    // The old target comes back only if nothing has switched the target since begin.
    if (renderer.externalTarget() == image_) renderer.setTarget(previousTarget_);
    previousTarget_ = nullptr;
}

void RenderTexture::visit(Node* node) {
    if (!node || !image_) return;
    Renderer& renderer = Director::instance().renderer();
    // Saving the target lets visit run between begin and end, or during another target's drawing.
    Image* saved = renderer.externalTarget();
    renderer.setTarget(image_);
    node->visit(renderer, Affine::identity());
    renderer.setTarget(saved);
}

const Image& RenderTexture::image() const {
    static const Image kEmpty;
    return image_ ? *image_ : kEmpty;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) const {
    return image().savePng(Files::instance().writablePath() + fileName, withAlpha);
}

}  // namespace engine
