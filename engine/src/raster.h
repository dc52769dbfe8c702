#pragma once
// The engine's software rasteriser: textured and solid quads, coverage masks and blending, drawn
// into an Image. Private to the engine; nodes reach it through the Renderer.
//
// Conventions
// - The target is W x H units (one unit = one pixel) with the origin BOTTOM-LEFT, y up.
//   Target pixel (i, j) covers [i, i+1) x [j, j+1) and is Image row H-1-j.
// - A pixel is drawn when its centre lies inside the quad: 0 <= u < w and 0 <= v < h in
//   local coordinates (half-open, so quads sharing an edge never draw a pixel twice).
// - Textures are Images (row 0 on top); texRect is in texture pixels, origin top-left, y down.
//   Local (0, h) shows texRect's top-left corner, local (w, 0) its bottom-right one. Texels
//   outside the image read transparent; bilinear sampling clamps to the edge of texRect.
// - Arithmetic is integer, 8 bits a channel; x*y/255 is rounded to nearest ("mul").
//   The fragment is premultiplied: a straight texel (c, a) becomes (mul(c, a), a) (a
//   premultiplied texture is taken as it is), bilinear sampling interpolates premultiplied
//   texels with 8-bit weights, then the tint scales colour by mul(tint.c, tint.a) and alpha by
//   tint.a. A solid quad's fragment is its colour premultiplied.
// - The target stores STRAIGHT alpha. Blending, with s the fragment and d the target pixel
//   premultiplied, gives a premultiplied result that is stored back straight (colour =
//   result * 255 / alpha, rounded; alpha 0 stores (0,0,0,0)):
//     over      (SrcAlpha or One, OneMinusSrcAlpha)  s + mul(d, 255 - s.a)
//     erase     (Zero, OneMinusSrcAlpha)             d with its alpha scaled by 255 - s.a
//     additive  (SrcAlpha or One, One)                s + d, saturated
//   Other factor pairs follow result = s * srcFactor + d * dstFactor in floating point, where a
//   SrcAlpha source factor weighs the (already premultiplied) fragment by One. So normal() on a
//   straight texture and premultiplied() on a premultiplied one are both "over".
// - Each quad picks one loop for its blend, sampling and tint; an axis-aligned quad works out
//   its texel columns once and its texel rows once per row; only covered pixels are visited.
// - Everything is culled and clipped in floating point before any conversion to int; quads far
//   off the target (even at 1e10), with a non-finite or singular transform, or an empty size,
//   draw nothing. Same input, same bits.
#include <cstdint>
#include <vector>

#include "engine/blend.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {

// Whole target pixels [i0, i1) x [j0, j1), y up.
struct PixelBox {
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    bool empty() const { return i0 >= i1 || j0 >= j1; }
};

// Pixels [first, end) of one row.
struct Span {
    int first = 0, end = 0;
};

// A set of target pixels, kept as sorted, disjoint spans per row: what a transition shows of a
// scene, or what the drawings above one leave of it.
class ClipRegion {
public:
    ClipRegion() = default;
    // The pixels whose centres lie in any of `rects` (target units, y up), within a width x height target.
    static ClipRegion fromRects(const std::vector<Rect>& rects, int width, int height);
    // Every pixel of the target not in this region.
    ClipRegion complement() const;
    // The pixels in both regions (of one target).
    ClipRegion intersect(const ClipRegion& other) const;
    // Made span by span: start(), then add() row by row upwards, each row's spans from left to
    // right and disjoint, then end().
    void start(int width, int height);
    void add(int j, Span s);
    void end();
    PixelBox bounds() const { return bounds_; }
    // The same pixels as rectangles (runs of rows with the same spans), y up.
    std::vector<Rect> rects() const;
    bool empty() const { return spans_.empty(); }
    // The spans of row j (none outside the target).
    const Span* rowBegin(int j) const { return inRows(j) ? spans_.data() + starts_[static_cast<size_t>(j - rowFrom_)] : nullptr; }
    const Span* rowEnd(int j) const { return inRows(j) ? spans_.data() + starts_[static_cast<size_t>(j - rowFrom_) + 1] : nullptr; }

private:
    struct RowSpan {
        int row;
        Span span;
    };
    // Rows outside [rowFrom_, rowTo_) hold no spans.
    bool inRows(int j) const { return j >= rowFrom_ && j < rowTo_; }
    void finish(std::vector<RowSpan>& rows);

    int width_ = 0, height_ = 0;
    int rowFrom_ = 0, rowTo_ = 0;
    std::vector<uint32_t> starts_;  // rowTo_ - rowFrom_ + 1 offsets into spans_
    std::vector<Span> spans_;
    PixelBox bounds_;
};

struct QuadParams {
    const Image* texture = nullptr;      // null: a solid quad of `color`
    Rect texRect;                        // texture pixels, origin top-left of the image
    Size quadSize;                       // the local quad is (0,0)-(w,h), y up
    Affine toTarget;                     // local -> target units
    bool flipX = false, flipY = false;   // mirror the picture inside the quad
    Color4B color{255, 255, 255, 255};   // tint rgb and opacity a
    BlendFunc blend = BlendFunc::normal();
    Sampling sampling = Sampling::Bilinear;
    bool premultipliedTexture = false;   // the texture's colours are already multiplied by its alpha (never above it)
    bool opaqueTexture = false;          // every texel of the texture is opaque
    const Image::OpaqueRun* opaqueRuns = nullptr;  // else, per texture row, its longest opaque run (null: unknown)
};

// `clip`, when given, limits the drawing to those pixels.
void drawQuad(Image& target, const QuadParams& q, const ClipRegion* clip = nullptr);
// Axis-aligned solid rectangle in target units (a negative size extends the other way).
void fillRect(Image& target, const Rect& r, Color4B c, BlendFunc blend = BlendFunc::normal(),
              const ClipRegion* clip = nullptr);
// Sets every pixel (of `box`, when given), no blending.
void clear(Image& target, Color4B c, const PixelBox* box = nullptr);
void clear(Image& target, Color4B c, const ClipRegion& region);
// An 8-bit coverage mask (a line of text) drawn "over" in colour `c`: mask pixel (x, y), row 0 on
// top, lands on target pixel (left + x, top - y).
void drawMask(Image& target, const uint8_t* mask, int width, int height, int left, int top, Color4B c,
              const ClipRegion* clip = nullptr);

// Drawings kept to be drawn together, in order: seeing them all, each can leave out the pixels
// that a later one paints whatever lies beneath (a fill, an opaque solid quad, the opaque texels
// of an upright picture drawn "over" unfaded), with the same bits as drawing each in full. The
// pictures, masks and clip regions given must stay as they are until draw().
class DrawList {
public:
    enum class Kind { Fill, Quad, Mask };

    // Sets every pixel of the target to `c`, no blending.
    void fill(Color4B c);
    void quad(const QuadParams& q, const ClipRegion* clip);
    void mask(const uint8_t* mask, int width, int height, int left, int top, Color4B c, const ClipRegion* clip);
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    // Draws them into `target` and forgets them; `skipCovered` false draws each in full.
    void draw(Image& target, bool skipCovered = true);
    // The pixels the last draw() left out, painted over by later drawings.
    size_t leftOut() const { return leftOut_; }

    // What later drawings paint over in one target row: sorted, disjoint spans.
    struct CoveredRow {
        static constexpr int kMost = 6;
        int count = 0;
        Span spans[kMost];
    };

private:
    struct Item {
        Kind kind = Kind::Quad;
        QuadParams q;  // a fill's colour is q.color
        const uint8_t* mask = nullptr;
        int width = 0, height = 0, left = 0, top = 0;
        const ClipRegion* clip = nullptr;
    };
    void drawItem(Image& target, const Item& item, const ClipRegion* clip) const;

    std::vector<Item> items_;
    // Kept between frames, so that drawing allocates little once warmed up.
    std::vector<CoveredRow> covered_;  // per target row
    std::vector<ClipRegion> visible_;
    std::vector<uint8_t> whole_;  // per drawing: nothing after it covers any of it
    size_t leftOut_ = 0;
};

}  // namespace engine
