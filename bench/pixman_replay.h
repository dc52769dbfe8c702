#pragma once
// A second peer for the frame benchmarks: pixman (the compositor under cairo) drawing the same
// recorded quads, set up as a pixman user would: images, clip boxes, fills and transforms made
// once, opaque pictures in a format without alpha, and each composite on pixman's fast paths.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render.h"

#include <pixman.h>

class PixmanReplay {
public:
    PixmanReplay(int width, int height);
    ~PixmanReplay();
    PixmanReplay(const PixmanReplay&) = delete;
    PixmanReplay& operator=(const PixmanReplay&) = delete;

    // Makes pixman pictures of the records' pictures and text, and every composite, once; draw()
    // then replays them.
    void load(const std::vector<engine::DrawRecord>& records);
    void draw();
    // The frame drawn, premultiplied RGBA, rows top first.
    const uint8_t* pixels() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

private:
    // One composite of a record onto the target, in target pixels (y down).
    struct Step {
        pixman_op_t op = PIXMAN_OP_OVER;
        pixman_image_t* source = nullptr;
        pixman_image_t* mask = nullptr;
        // Source and mask pixels are the destination pixel plus these (0 for transformed and solid ones).
        int sourceX = 0, sourceY = 0, maskX = 0, maskY = 0;
        // A colour tint first multiplies the picture into `tinted` (pixman has no modulate operator).
        pixman_image_t* tintFrom = nullptr;
        pixman_image_t* tintMask = nullptr;
        int tintWidth = 0, tintHeight = 0;
        std::vector<pixman_box32_t> boxes;
    };

    pixman_image_t* keep(pixman_image_t* image);
    pixman_image_t* pictureFor(const engine::DrawRecord& r, bool& opaque);
    pixman_image_t* partOf(const engine::DrawRecord& r, pixman_image_t* whole, bool opaque, bool& part);
    pixman_image_t* solid(engine::Color4B c);
    std::vector<pixman_box32_t> boxesOf(const engine::DrawRecord& r, const pixman_box32_t& area) const;
    void add(const engine::DrawRecord& r);

    int width_, height_;
    std::vector<uint32_t> pixels_;
    pixman_image_t* target_ = nullptr;
    bool clears_ = true;  // no first drawing covers the frame: it is cleared, as ours is
    std::vector<Step> steps_;
    std::map<const void*, std::pair<pixman_image_t*, bool>> made_;  // picture or mask: image, opaque
    std::vector<pixman_image_t*> owned_;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> bytes_;  // premultiplied copies, text masks, tinted scratch
};
