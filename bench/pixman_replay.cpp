/*
 * Turns a list of draw records into pixman composites once, then plays them onto a bitmap as often
 * as asked. load() sends the records in order through add(), which fetches or makes the picture,
 * works out the clipped boxes, picks operator, mask and transform, and stores the result as a
 * step; draw() runs the steps in that same order, since blending depends on it. Pixman images
 * point into byte buffers held by this object, so images and buffers are kept together until
 * destruction. Records count y upwards while pixman counts rows downwards, so most of the
 * coordinate work here is that flip.
 */
#include "pixman_replay.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/text.h"

namespace {

// Sources are premultiplied by the time they are composited, so the blend's source factor matters
// only when it is Zero. That test comes first: a blend of Zero with One would otherwise be taken
// for adding.
pixman_op_t opFor(engine::BlendFunc b) {
    if (b.src == engine::BlendFactor::Zero) return PIXMAN_OP_OUT_REVERSE;  // the erase blend
    if (b.dst == engine::BlendFactor::One) return PIXMAN_OP_ADD;
    return PIXMAN_OP_OVER;
}

// Scaled and mirrored quads count as upright; rotation or skew does not.
bool upright(const engine::Affine& m) { return m.b == 0 && m.c == 0; }

// Destination pixels (y down) to picture pixels, as the rasteriser maps them.
pixman_f_transform toPicture(const engine::DrawRecord& r, int height) {
    // Three maps are joined: flip the row to y up, undo the record's matrix to reach quad units,
    // then scale into the texture rectangle. Quad y 0 is the bottom edge, hence maxY as the
    // unflipped start with a negative step. With target height 100, a 10 by 10 quad at ty 20 and a
    // texture rectangle of the same size at 0,0, the result is v = Y - 70, so row 70 reads the
    // picture's top row.
    const engine::Affine& m = r.toTarget;
    const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    const double itx = (static_cast<double>(m.c) * m.ty - static_cast<double>(m.d) * m.tx) / det;
    const double ity = (static_cast<double>(m.b) * m.tx - static_cast<double>(m.a) * m.ty) / det;
    const engine::Rect& t = r.texRect;
    const double kx = t.size.width / r.quadSize.width, ky = t.size.height / r.quadSize.height;
    const double ox = r.flipX ? t.maxX() : t.minX(), sx = r.flipX ? -kx : kx;
    const double oy = r.flipY ? t.minY() : t.maxY(), sy = r.flipY ? ky : -ky;
    pixman_f_transform f;
    f.m[0][0] = sx * ia, f.m[0][1] = -sx * ic, f.m[0][2] = ox + sx * (ic * height + itx);
    f.m[1][0] = sy * ib, f.m[1][1] = -sy * id, f.m[1][2] = oy + sy * (id * height + ity);
    f.m[2][0] = 0, f.m[2][1] = 0, f.m[2][2] = 1;
    return f;
}

// The shift re-bases picture coordinates onto an image that begins at the rectangle's corner. `f`
// is a copy, so the caller's matrix stays as it was.
void setTransform(pixman_image_t* image, pixman_f_transform f, double shiftX, double shiftY) {
    f.m[0][2] -= shiftX;
    f.m[1][2] -= shiftY;
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(image, &t);
}

// pixman colours are premultiplied, 16 bits a channel.
pixman_color_t colourOf(engine::Color4B c) {
    // Multiplying by 257 widens 8 bits to 16 exactly, 255 becoming 65535. For 200 at alpha 128:
    // 200 * 128 / 255 = 100, then 25700.
    auto unit = [](uint8_t v, uint8_t a) { return static_cast<uint16_t>(v * a / 255 * 257); };
    return {unit(c.r, c.a), unit(c.g, c.a), unit(c.b, c.a), static_cast<uint16_t>(c.a * 257)};
}

bool integral(float v) { return std::floor(v) == v; }

}  // namespace

PixmanReplay::PixmanReplay(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0xff000000u) {
    // The image draws straight into pixels_, so that vector must not be resized while target_
    // lives. The stride is in bytes.
    target_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, pixels_.data(), width * 4);
}

// This body runs before the members are destroyed, so the images are released while the buffers
// they point into still exist.
PixmanReplay::~PixmanReplay() {
    for (pixman_image_t* image : owned_) pixman_image_unref(image);
    if (target_) pixman_image_unref(target_);
}

// Takes over the caller's reference, to be dropped in the destructor. Null passes through
// unrecorded, so a result can be wrapped without a check.
pixman_image_t* PixmanReplay::keep(pixman_image_t* image) {
    if (image) owned_.push_back(image);
    return image;
}

pixman_image_t* PixmanReplay::solid(engine::Color4B c) {
    const pixman_color_t colour = colourOf(c);
    return keep(pixman_image_create_solid_fill(&colour));
}

// The record's picture (or text mask) as a pixman image, premultiplied; an opaque picture in a
// format without alpha, which lets pixman treat "over" as a copy.
pixman_image_t* PixmanReplay::pictureFor(const engine::DrawRecord& r, bool& opaque) {
    // The cache goes by address and load() does not empty it, so a picture or mask must keep its
    // address and pixels for as long as this object is used. The first record to name a picture
    // also settles whether it gets premultiplied.
    const void* key = r.picture ? static_cast<const void*>(r.picture) : static_cast<const void*>(r.mask);
    opaque = false;
    if (!key) return nullptr;
    auto it = made_.find(key);
    if (it != made_.end()) {
        opaque = it->second.second;
        return it->second.first;
    }
    pixman_image_t* picture = nullptr;
    if (r.picture && !r.picture->empty()) {
        const engine::Image& p = *r.picture;
        // A private copy, because premultiplying changes the bytes and the engine's picture must
        // stay as it is.
        auto copy = std::make_unique<std::vector<uint8_t>>(p.data(), p.data() + p.stride() * static_cast<size_t>(p.height()));
        opaque = true;
        // One pass both premultiplies and looks for an alpha below 255. Adding 127 rounds to
        // nearest: 10 at alpha 127 gives (1270 + 127) / 255 = 5, where plain division would give
        // 4.
        for (size_t i = 0; i < copy->size(); i += 4) {
            const unsigned a = (*copy)[i + 3];
            opaque = opaque && a == 255;
            if (!r.premultiplied)
                for (int k = 0; k < 3; ++k) (*copy)[i + k] = static_cast<uint8_t>(((*copy)[i + k] * a + 127) / 255);
        }
        picture = pixman_image_create_bits(opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8, p.width(), p.height(),
                                           reinterpret_cast<uint32_t*>(copy->data()), static_cast<int>(p.stride()));
        // Moving the pointer leaves the vector's storage in place, so the address given to pixman
        // stays valid.
        bytes_.push_back(std::move(copy));
    } else if (r.mask && r.mask->width > 0) {
        // a8 rows are padded to four bytes.
        const int stride = (r.mask->width + 3) / 4 * 4;
        // Coverage rows are packed at the mask's width, so they are copied one by one: a width of
        // 5 takes a stride of 8, with three zero bytes after each row.
        auto copy = std::make_unique<std::vector<uint8_t>>(static_cast<size_t>(stride) * r.mask->height, 0);
        for (int y = 0; y < r.mask->height; ++y)
            std::copy_n(r.mask->coverage.begin() + static_cast<std::ptrdiff_t>(y) * r.mask->width, r.mask->width,
                        copy->begin() + static_cast<std::ptrdiff_t>(y) * stride);
        picture = pixman_image_create_bits(PIXMAN_a8, r.mask->width, r.mask->height, reinterpret_cast<uint32_t*>(copy->data()),
                                           stride);
        bytes_.push_back(std::move(copy));
    }
    keep(picture);
    // An empty picture or mask is remembered as null too, and add() then drops its records.
    made_[key] = {picture, opaque};
    return picture;
}

// An image of the record's rectangle of the picture alone (sharing its pixels), so that edge
// handling clamps to the rectangle as the rasteriser does; the whole picture when the rectangle
// is not whole pixels inside it.
pixman_image_t* PixmanReplay::partOf(const engine::DrawRecord& r, pixman_image_t* whole, bool opaque, bool& part) {
    const engine::Rect& t = r.texRect;
    const engine::Image& p = *r.picture;
    part = integral(t.minX()) && integral(t.minY()) && integral(t.maxX()) && integral(t.maxY()) && t.minX() >= 0 &&
           t.minY() >= 0 && t.maxX() <= p.width() && t.maxY() <= p.height();
    // An image of its own either way: each record sets its own transform on it.
    auto* bits = reinterpret_cast<uint32_t*>(pixman_image_get_data(whole));
    const pixman_format_code_t format = opaque ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8;
    // Here `part` is false, which tells add() to keep coordinates relative to the whole picture.
    if (!part) return keep(pixman_image_create_bits(format, p.width(), p.height(), bits, static_cast<int>(p.stride())));
    // The first pixel of the rectangle: at (10, 2) in a picture 64 wide it is pixel 2 * 64 + 10 =
    // 138. The stride stays the whole picture's, so each next row lands in the right place.
    bits += static_cast<size_t>(t.minY()) * p.width() + static_cast<size_t>(t.minX());
    return keep(pixman_image_create_bits(format, static_cast<int>(t.size.width), static_cast<int>(t.size.height), bits,
                                         static_cast<int>(p.stride())));
}

// The destination boxes of a record: `area` (y down) within each of its clip rectangles.
std::vector<pixman_box32_t> PixmanReplay::boxesOf(const engine::DrawRecord& r, const pixman_box32_t& area) const {
    // No clip rectangles means the whole target. Otherwise maxY becomes the top row: with height
    // 100, a clip from y 20 to 50 covers rows 50 to 80, the end excluded.
    std::vector<pixman_box32_t> clips;
    if (r.clip.empty()) clips.push_back({0, 0, width_, height_});
    for (const engine::Rect& c : r.clip)
        clips.push_back({static_cast<int32_t>(c.minX()), height_ - static_cast<int32_t>(c.maxY()), static_cast<int32_t>(c.maxX()),
                         height_ - static_cast<int32_t>(c.minY())});
    std::vector<pixman_box32_t> out;
    for (const pixman_box32_t& c : clips) {
        // The target's bounds are applied as well, because a clip rectangle may reach past them.
        const pixman_box32_t b{std::max({area.x1, c.x1, 0}), std::max({area.y1, c.y1, 0}), std::min({area.x2, c.x2, width_}),
                               std::min({area.y2, c.y2, height_})};
        if (b.x1 < b.x2 && b.y1 < b.y2) out.push_back(b);
    }
    return out;
}

// Adds at most one step; a record with nothing to show adds none.
void PixmanReplay::add(const engine::DrawRecord& r) {
    Step s;
    bool opaque = false;
    pixman_image_t* picture = pictureFor(r, opaque);
    const engine::Color4B c = r.color;
    if (r.mask) {
        if (!picture) return;
        s.source = solid(c);
        s.mask = picture;
        // `top` is the mask's top row counted upwards, so with height 100 a top of 79 is row 20.
        // Text keeps the step's default operator, over.
        const pixman_box32_t area{r.left, height_ - 1 - r.top, r.left + r.mask->width, height_ - 1 - r.top + r.mask->height};
        s.boxes = boxesOf(r, area);
        // Clipping moves a box's start but not these offsets: text at left 10 clipped to begin at
        // 15 reads its mask from column 5.
        s.maskX = -area.x1, s.maskY = -area.y1;
        if (!s.boxes.empty()) steps_.push_back(std::move(s));
        return;
    }
    const engine::Affine& m = r.toTarget;
    const engine::Rect box = m.applyRect(engine::Rect(0, 0, r.quadSize.width, r.quadSize.height));
    // Upright quads cover the pixels whose centres they hold; turned ones their bounding box,
    // outside which the picture reads transparent.
    pixman_box32_t area;
    if (upright(m)) {
        // The first pixel whose centre is at or past the edge. A box from 2.5 to 5.5 gives 2 and
        // 5, so pixels 2, 3 and 4; quads sharing an edge neither overlap nor leave a gap.
        auto first = [](float v) { return static_cast<int32_t>(std::ceil(v - 0.5f)); };
        area = {first(box.minX()), height_ - first(box.maxY()), first(box.maxX()), height_ - first(box.minY())};
    } else {
        area = {static_cast<int32_t>(std::floor(box.minX())), height_ - static_cast<int32_t>(std::ceil(box.maxY())),
                static_cast<int32_t>(std::ceil(box.maxX())), height_ - static_cast<int32_t>(std::floor(box.minY()))};
    }
    s.boxes = boxesOf(r, area);
    if (s.boxes.empty()) return;
    s.op = opFor(r.blend);
    if (!r.picture) {
        s.source = solid(c);
        if (!upright(m)) {
            // A turned solid quad: its colour through a one-pixel shape stretched over the quad.
            auto one = std::make_unique<std::vector<uint8_t>>(4, 255);
            // Outside this one pixel the mask reads zero, which keeps the colour out of the
            // bounding box's corners. With all four bytes 255, the channel order does not matter.
            s.mask = keep(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, reinterpret_cast<uint32_t*>(one->data()), 4));
            bytes_.push_back(std::move(one));
            engine::DrawRecord unitQuad = r;
            unitQuad.texRect = engine::Rect(0, 0, 1, 1);
            unitQuad.flipX = unitQuad.flipY = false;
            setTransform(s.mask, toPicture(unitQuad, height_), 0, 0);
        }
        steps_.push_back(std::move(s));
        return;
    }
    if (!picture) return;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
    if (c.a != 255 && !tinted) s.mask = solid(engine::Color4B(0, 0, 0, c.a));  // opacity alone: a plain mask
    // At its own size the rasteriser reads the texel under each pixel centre.
    const float kx = r.texRect.size.width / r.quadSize.width, ky = r.texRect.size.height / r.quadSize.height;
    // kx is texels per quad unit and m.a is pixels per quad unit, so their ratio is texels per
    // pixel. A 100-texel rectangle on a quad 50 wide scaled by 2 gives 2 / 2 = 1. The absolute
    // values let flipped and mirrored quads pass.
    const bool ownSize = upright(m) && std::fabs(std::fabs(kx / m.a) - 1) < 1e-6f && std::fabs(std::fabs(ky / m.d) - 1) < 1e-6f;
    bool part = false;
    pixman_image_t* source = partOf(r, picture, opaque, part);
    const double shiftX = part ? r.texRect.minX() : 0, shiftY = part ? r.texRect.minY() : 0;
    if (tinted) {
        // The picture times the tint, per channel, into an image of its own, drawn from there.
        const int w = pixman_image_get_width(source), h = pixman_image_get_height(source);
        auto scratch = std::make_unique<std::vector<uint8_t>>(static_cast<size_t>(w) * h * 4, 0);
        s.tintFrom = source;
        // The tint colour is premultiplied, so it carries the opacity too and no separate mask is
        // set. Component alpha makes pixman multiply channel by channel instead of by the mask's
        // alpha alone.
        s.tintMask = solid(c);
        pixman_image_set_component_alpha(s.tintMask, true);
        s.tintWidth = w, s.tintHeight = h;
        source = keep(pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, reinterpret_cast<uint32_t*>(scratch->data()), w * 4));
        bytes_.push_back(std::move(scratch));
    }
    s.source = source;
    if (ownSize && m.a > 0 && m.d > 0 && !r.flipX && !r.flipY && part) {
        // No transform: the texel under each pixel centre, as an offset.
        s.sourceX = static_cast<int>(std::floor(0.5 - m.tx));
        s.sourceY = static_cast<int>(std::floor(r.texRect.size.height + m.ty + 0.5 - height_));
        steps_.push_back(std::move(s));
        return;
    }
    // For tinted records this is the scratch image, which has the same size as the part, so the
    // same transform fits. Edge padding is kept to upright quads: a turned quad's box reaches
    // beyond it, and padding would smear its edges into the corners.
    setTransform(source, toPicture(r, height_), shiftX, shiftY);
    const bool smooth = r.sampling == engine::Sampling::Bilinear && !ownSize;
    pixman_image_set_filter(source, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    // Smoothing clamps to the rectangle's edge, as the rasteriser's does.
    pixman_image_set_repeat(source, upright(m) && part ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    steps_.push_back(std::move(s));
}

void PixmanReplay::load(const std::vector<engine::DrawRecord>& records) {
    // Images made by earlier loads stay owned, and cached pictures are reused; only the steps
    // start afresh.
    steps_.clear();
    for (const engine::DrawRecord& r : records) add(r);
    // A first drawing that copies an opaque picture over every pixel makes the clear needless.
    clears_ = true;
    if (!steps_.empty() && !records.empty()) {
        const Step& s = steps_.front();
        const engine::DrawRecord& r = records.front();
        const bool covers = s.boxes.size() == 1 && s.boxes[0].x1 == 0 && s.boxes[0].y1 == 0 && s.boxes[0].x2 == width_ &&
                            s.boxes[0].y2 == height_;
        bool opaque = false;
        if (r.picture) pictureFor(r, opaque);
        // Each condition rules out old pixels showing through: a mask or tint can carry opacity,
        // adding and erasing build on what is there, and a turned quad may miss the corners of its
        // box.
        clears_ = !(covers && opaque && !s.mask && !s.tintFrom && s.op == PIXMAN_OP_OVER && upright(r.toTarget));
    }
}

void PixmanReplay::draw() {
    if (clears_) {
        const pixman_color_t black{0, 0, 0, 0xffff};
        const pixman_box32_t all{0, 0, width_, height_};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, target_, &black, 1, &all);
    }
    for (const Step& s : steps_) {
        // The source operator overwrites the scratch image, so nothing is left from the previous
        // draw. It must run before the boxes, which read from it.
        if (s.tintFrom)
            pixman_image_composite32(PIXMAN_OP_SRC, s.tintFrom, s.tintMask, s.source, 0, 0, 0, 0, 0, 0, s.tintWidth, s.tintHeight);
        // Transformed sources have zero offsets, so they receive the target's own coordinates,
        // which is what their matrix expects.
        for (const pixman_box32_t& b : s.boxes)
            pixman_image_composite32(s.op, s.source, s.mask, target_, b.x1 + s.sourceX, b.y1 + s.sourceY, b.x1 + s.maskX,
                                     b.y1 + s.maskY, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
    }
}
