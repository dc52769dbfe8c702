#pragma once
// Software rasteriser: textured and solid quads, blending and a bitmap font, drawn into an Image.
//
// Conventions
// - The target is W x H units (one unit = one pixel) with the origin BOTTOM-LEFT, y up.
//   Target pixel (i, j) covers [i, i+1) x [j, j+1) and is Image row H-1-j.
// - A pixel is drawn when its centre lies inside the quad: 0 <= u < w and 0 <= v < h in
//   local coordinates (half-open, so quads sharing an edge never draw a pixel twice).
// - Textures are Images (row 0 on top); texRect is in texture pixels, origin top-left, y down.
//   Local (0, h) shows texRect's top-left corner, local (w, 0) its bottom-right one. Texels
//   outside the image read transparent; bilinear sampling clamps to the edge of texRect.
// - Alpha: the target stores STRAIGHT alpha. Blending runs on floats 0..1 as
//       result = src * srcFactor + dst * dstFactor     (colour and alpha alike)
//   where dst is the target pixel premultiplied, src is the fragment (texel times tint), and the
//   result is premultiplied and stored back straight. One exception: a SrcAlpha source factor
//   weighs the alpha channel by One, because its job is to premultiply a straight colour, not to
//   square the alpha. So normal() on a straight texture and premultiplied() on a premultiplied
//   texture are both the "over" operator, over transparent targets too; erase() scales the
//   destination by (1 - brush alpha). A pixel whose alpha rounds to 0 is stored as (0,0,0,0).
// - Tint: a straight texel is multiplied by color.rgb/255 and its alpha by color.a/255; a
//   premultiplied texel has its colour multiplied by color.a/255 as well, so opacity fades it.
// - Everything is culled and clipped in floating point before any conversion to int; quads far
//   off the target (even at 1e10), with a non-finite or singular transform, or an empty size,
//   draw nothing. Same input, same bits (the shortcuts for opaque and transparent texels give
//   exactly what the general rule gives).
#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {

enum class BlendFactor {
    Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha,
    SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

enum class Sampling { Nearest, Bilinear };

struct QuadParams {
    const Image* texture = nullptr;      // null: a solid quad of `color`
    Rect texRect;                        // texture pixels, origin top-left of the image
    Size quadSize;                       // the local quad is (0,0)-(w,h), y up
    Affine toTarget;                     // local -> target units
    bool flipX = false, flipY = false;   // mirror the picture inside the quad
    Color4B color{255, 255, 255, 255};   // tint rgb and opacity a
    BlendFunc blend = BlendFunc::normal();
    Sampling sampling = Sampling::Bilinear;
    bool premultipliedTexture = false;   // the texture's colours are already multiplied by its alpha
};

void drawQuad(Image& target, const QuadParams& q);
// Axis-aligned solid rectangle in target units (a negative size extends the other way).
void fillRect(Image& target, const Rect& r, Color4B c, BlendFunc blend = BlendFunc::normal());
// Sets every pixel, no blending.
void clear(Image& target, Color4B c);

// The built-in bitmap font: one line of text, its cell bottom-left at `bottomLeft`, glyphs
// `pixelHeight` units tall. Bytes outside ASCII 32..126 draw as '?'.
void drawText(Image& target, const std::string& text, Vec2 bottomLeft, float pixelHeight, Color4B c);
Size measureText(const std::string& text, float pixelHeight);

namespace font5x7 {
constexpr int kWidth = 5;    // glyph columns
constexpr int kHeight = 7;   // glyph rows
constexpr int kAdvance = 6;  // columns from one glyph to the next
// kHeight row masks, top row first; bit (kWidth-1) is the leftmost column.
const uint8_t* glyph(unsigned char c);
}  // namespace font5x7

}  // namespace engine
