#pragma once
// A line of text as a picture of its own, drawn in the engine's font. The font the screen asks
// for is kept with it; this machine draws every text in the one font it has.
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

class TextSprite : public engine::Sprite {
public:
    // `size` is the font size in units; the text colour is black until changed.
    static TextSprite* create(const std::string& text, const std::string& font, float size,
                              engine::Color4B color = engine::Color4B(0, 0, 0, 255));
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }

private:
    bool initWithText(const std::string& text, const std::string& font, float size, engine::Color4B color);

    std::string text_;
    std::string font_;
};
