#pragma once
// A picture in memory: RGBA8, straight (non-premultiplied) alpha, row 0 is the TOP row.
// PNG load and save through libpng; bad files log one line and answer false.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Image {
public:
    // Larger sides are refused, so a hostile header cannot ask for gigabytes.
    static constexpr int kMaxSide = 16384;

    Image() = default;
    Image(int width, int height, Color4B fill = Color4B(0, 0, 0, 0)) { create(width, height, fill); }

    // 0 by 0 is a valid empty picture; a negative or oversized side logs, leaves it empty and answers false.
    bool create(int width, int height, Color4B fill = Color4B(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // x from the left, y from the TOP. Outside the picture: reads transparent black, writes nothing.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);

    // width * height * 4 bytes, rows top first, no padding.
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    size_t stride() const { return static_cast<size_t>(width_) * 4; }

    bool operator==(const Image& o) const {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }
    bool operator!=(const Image& o) const { return !(*this == o); }

    // Any PNG (palette, grey, 16-bit, interlaced, with or without alpha) becomes RGBA8.
    // On failure `out` is left as it was.
    static bool loadPng(const std::string& path, Image& out);
    // loadPng() without the log line: on failure `why` holds the line loadPng() would write.
    static bool decodePng(const std::string& path, Image& out, std::string& why);
    // `name` only labels the log line.
    static bool loadPngFromMemory(const void* bytes, size_t size, Image& out, const std::string& name = "<memory>");
    // Reads the header only.
    static bool readPngSize(const std::string& path, int& width, int& height);

    // Without alpha the colour channels are written as stored and alpha is dropped.
    // Written to a side file and renamed, so a failed save leaves no partial file behind.
    bool savePng(const std::string& path, bool withAlpha) const;

    // For rows [from, to), the longest run of opaque pixels of each row, written to out[row]: what
    // a picture drawn over others hides of them, whatever its edges do.
    struct OpaqueRun {
        int first = 0, end = 0;  // pixels [first, end); first == end: none
    };
    void findOpaqueRuns(int from, int to, OpaqueRun* out) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
