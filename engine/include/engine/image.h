#pragma once
// A picture in memory: RGBA8, straight (non-premultiplied) alpha, row 0 is the TOP row.
// PNG load and save through libpng; bad files log one line and answer false.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// Large buffers (pictures, and what reading them needs) taken from and given back to memory that
// earlier ones used, when there is some: memory fresh from the system costs a page fault on each
// page's first touch, most of the time a large picture takes to read. At most kMostKept bytes
// wait to be used again; small buffers go to the heap as they are.
namespace big_memory {
constexpr size_t kSmallest = 256u << 10;
constexpr size_t kMostKept = 32u << 20;
void* take(size_t bytes);  // never null: throws std::bad_alloc as operator new does
void give(void* p, size_t bytes);
}  // namespace big_memory

template <class T>
struct BigAllocator {
    using value_type = T;
    BigAllocator() = default;
    template <class U>
    BigAllocator(const BigAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(big_memory::take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { big_memory::give(p, n * sizeof(T)); }
    // Made without a value: resize() leaves the bytes as memory holds them (see Image::allocate).
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const BigAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const BigAllocator<U>&) const { return false; }
};

class Image {
public:
    // Larger sides are refused, so a hostile header cannot ask for gigabytes.
    static constexpr int kMaxSide = 16384;

    Image() = default;
    Image(int width, int height, Color4B fill = Color4B(0, 0, 0, 0)) { create(width, height, fill); }

    // 0 by 0 is a valid empty picture; a negative or oversized side logs, leaves it empty and answers false.
    bool create(int width, int height, Color4B fill = Color4B(0, 0, 0, 0));
    // create() without the fill, for a picture each row of which is written before it is read (one
    // being read, say): its pages are touched only as its rows are written.
    bool allocate(int width, int height);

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
    std::vector<uint8_t, BigAllocator<uint8_t>> pixels_;
};

}  // namespace engine
