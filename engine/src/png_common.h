#pragma once
// The pictures a game ships are nearly all one kind of PNG: 8-bit RGB or RGBA, not interlaced,
// without a palette or a transparency chunk. Those are read here with a fast inflater, several
// times quicker than libpng's; anything else, and any fault, is left to libpng.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image.h"

namespace engine {

// Decodes a whole PNG file held in memory into `out`; false (and `out` untouched) when the file
// is not of the common kind or anything in it is amiss.
bool decodeCommonPng(const uint8_t* bytes, size_t size, Image& out);

// The same, a few rows at a time, so that reading ahead can stop between any two steps.
class CommonPngRows {
public:
    CommonPngRows() = default;
    CommonPngRows(const CommonPngRows&) = delete;
    CommonPngRows& operator=(const CommonPngRows&) = delete;
    ~CommonPngRows() { release(); }
    // Parses and inflates the file's bytes, and checks every row's filter; false when it is not of
    // the common kind or anything is amiss. Once open, every row reads: a picture may be drawn
    // from its first rows while the others are still to come.
    bool open(const uint8_t* bytes, size_t size);
    // Undoes the filters of up to `rows` more rows.
    void next(int rows);
    bool done() const { return row_ == height_; }
    int rowsDone() const { return static_cast<int>(row_); }
    int width() const { return static_cast<int>(width_); }
    // The picture: its first rowsDone() rows so far, and all of it once done().
    Image& image() { return *image_; }
    // Hands the picture over, the same object: whoever was shown its first rows keeps them.
    std::unique_ptr<Image> take() { return std::move(image_); }

private:
    uint32_t width_ = 0, height_ = 0, row_ = 0;
    size_t bpp_ = 4, rowBytes_ = 0;
    void release();
    uint8_t* filtered_ = nullptr;  // the inflated rows, filteredSize_ bytes
    size_t filteredSize_ = 0;
    std::vector<uint8_t> zeros_, rgb_;
    std::unique_ptr<Image> image_ = std::make_unique<Image>();
};

}  // namespace engine
