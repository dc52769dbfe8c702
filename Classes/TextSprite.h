#pragma once
// A line of text as a picture of its own, drawn with the engine's built-in bitmap font. The
// font the screen asks for is kept with it; this machine has only the one font to draw with.
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

class TextSprite : public engine::Sprite {
public:
    // `size` is the glyph height in units; the text colour is black until changed.
    static TextSprite* create(const std::string& text, const std::string& font, float size,
                              engine::Color4B color = engine::Color4B(0, 0, 0, 255));
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }

private:
    bool initWithText(const std::string& text, const std::string& font, float size, engine::Color4B color);

    std::string text_;
    std::string font_;
};
