/*
 * Draws a string into an image, makes a texture of it and sets the sprite up from that; a failure
 * on the way gives a null sprite.
 */
#include "TextSprite.h"

#include <cmath>
#include <memory>
#include <new>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/texture.h"

TextSprite* TextSprite::create(const std::string& text, const std::string& font, float size, engine::Color4B color) {
    auto* s = new (std::nothrow) TextSprite();
    if (!s) return nullptr;
    if (!s->initWithText(text, font, size, color)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool TextSprite::initWithText(const std::string& text, const std::string& font, float size, engine::Color4B color) {
    text_ = text;
    font_ = font;
    // A size of zero, below zero, NaN or infinity becomes 1, so the text is drawn at a finite
    // positive height.
    const float height = std::isfinite(size) && size > 0 ? size : 1.0f;
    auto image = std::make_unique<engine::Image>();
    // Nothing to show (an empty text, or no font) is an empty picture, still a sprite.
    if (!engine::textPicture(text, height, color, *image)) image->create(0, 0);
    engine::Texture* texture = engine::Texture::fromImage(text, std::move(image));
    return texture && initWithTexture(texture);
}
