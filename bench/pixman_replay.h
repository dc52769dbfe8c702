#pragma once
// A second peer for the frame benchmarks: pixman (the compositor under cairo) drawing the same
// recorded quads, as a reference for what a well-kept compositing library does with them.
#include <map>
#include <memory>
#include <vector>

#include "engine/render.h"

#include <pixman.h>

class PixmanReplay {
public:
    PixmanReplay(int width, int height);
    ~PixmanReplay();
    PixmanReplay(const PixmanReplay&) = delete;
    PixmanReplay& operator=(const PixmanReplay&) = delete;

    // Makes pixman pictures of the records' pictures and text once; draw() then replays them.
    void load(const std::vector<engine::DrawRecord>& records);
    void draw();

private:
    pixman_image_t* pictureFor(const engine::DrawRecord& r);

    int width_, height_;
    std::vector<uint32_t> pixels_;
    pixman_image_t* target_ = nullptr;
    std::vector<engine::DrawRecord> records_;
    std::vector<pixman_image_t*> pictures_;
    std::map<const void*, pixman_image_t*> made_;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> bytes_;  // premultiplied copies and text masks
};
