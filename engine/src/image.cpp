/*
 * Holds pictures as four bytes a pixel and moves them to and from PNG. Loading checks the
 * signature, tries decodeCommonPng on the whole data and then falls back to libpng, whose error
 * text becomes the reason for a failure. The libpng steps run in small setjmp functions:
 * onPngError stores the message in a PngError and jumps back to the step that was running. Saving
 * goes through a side file that is renamed at the end. Large freed blocks wait in one
 * mutex-guarded list for later requests.
 */
#include "engine/image.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "engine/log.h"
#include "png_common.h"

namespace engine {

namespace big_memory {
namespace {

// A large block starts with its capacity, so that one kept may serve any smaller request.
constexpr size_t kHeader = 64;  // keeps the bytes as aligned as operator new's

// `bytes` is the sum of the capacities of the listed blocks, and both change together under the
// mutex.
struct Kept {
    std::mutex mutex;
    std::vector<uint8_t*> blocks;  // their bytes past the header
    size_t bytes = 0;
};

Kept& kept() {
    static Kept* k = new Kept;  // never destroyed: buffers may be given back during exit
    return *k;
}

// Valid only for a block of at least kSmallest bytes: the capacity lies 64 bytes before the
// pointer handed out, and smaller blocks have no header.
size_t& capacityOf(uint8_t* p) { return *reinterpret_cast<size_t*>(p - kHeader); }

}  // namespace

// A request under kSmallest gets a plain block without a header. give() tells the two kinds apart
// by size alone, so a block must come back with the size it was asked for.
void* take(size_t bytes) {
    if (bytes < kSmallest) return ::operator new(bytes);
    Kept& k = kept();
    {
        std::lock_guard<std::mutex> lock(k.mutex);
        // The smallest kept block that is large enough, unless it is more than twice the size.
        size_t best = k.blocks.size();
        for (size_t i = 0; i < k.blocks.size(); ++i) {
            const size_t c = capacityOf(k.blocks[i]);
            // In mebibytes, a request for 10 accepts kept blocks of 12 and 20 and takes the 12,
            // while 21 is passed over because its half exceeds 10.
            if (c >= bytes && c / 2 <= bytes && (best == k.blocks.size() || c < capacityOf(k.blocks[best]))) best = i;
        }
        if (best < k.blocks.size()) {
            uint8_t* p = k.blocks[best];
            k.blocks.erase(k.blocks.begin() + static_cast<std::ptrdiff_t>(best));
            k.bytes -= capacityOf(p);
            return p;
        }
    }
    // The lock has been released by now, so a slow allocation holds up no other thread.
    uint8_t* p = static_cast<uint8_t*>(::operator new(bytes + kHeader)) + kHeader;
    capacityOf(p) = bytes;
    return p;
}

void give(void* given, size_t bytes) {
    if (!given) return;
    if (bytes < kSmallest) return ::operator delete(given);
    uint8_t* p = static_cast<uint8_t*>(given);
    // Read from the header, not from `bytes`, because a reused block may be larger than the
    // request it served.
    const size_t capacity = capacityOf(p);
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    // Such a block would push out the whole list and then itself, so it is freed at once.
    if (capacity > kMostKept) return ::operator delete(p - kHeader);
    k.blocks.push_back(p);
    k.bytes += capacity;
    // The oldest go first: what was used last is the likeliest still in the cache.
    while (k.bytes > kMostKept) {
        // push_back adds at the end, so the front is the oldest. The total reaches zero when the
        // list runs empty, which ends the loop before front() could meet an empty list.
        uint8_t* old = k.blocks.front();
        k.blocks.erase(k.blocks.begin());
        k.bytes -= capacityOf(old);
        ::operator delete(old - kHeader);
    }
}

}  // namespace big_memory

// The picture is emptied first, so a refused size leaves it 0 x 0. A zero side is no failure: it
// succeeds with an empty picture. create() and decode() write every row afterwards instead of
// relying on what resize leaves there.
bool Image::allocate(int width, int height) {
    width_ = height_ = 0;
    pixels_.clear();
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        log("Image: refused size %d x %d", width, height);
        return false;
    }
    if (width == 0 || height == 0) return true;
    width_ = width;
    height_ = height;
    pixels_.resize(stride() * static_cast<size_t>(height));
    return true;
}

bool Image::create(int width, int height, Color4B fill) {
    if (!allocate(width, height)) return false;
    if (empty()) return true;
    // Filled at memory speed, a row at a time.
    const uint8_t word[4] = {fill.r, fill.g, fill.b, fill.a};
    // Copying the bytes through memcpy keeps r, g, b, a in that order in memory, whatever the byte
    // order of the machine.
    uint32_t value = 0;
    std::memcpy(&value, word, 4);
    // Only transparent black has all four bytes zero, and it needs no pattern row.
    if (value == 0) return static_cast<void>(std::memset(pixels_.data(), 0, pixels_.size())), true;
    std::vector<uint32_t> row(static_cast<size_t>(width), value);
    for (int y = 0; y < height; ++y) std::memcpy(pixels_.data() + static_cast<size_t>(y) * stride(), row.data(), stride());
    return true;
}

// Writes for each row the longest run of pixels with alpha 255, as a half-open range. `out` is
// indexed by the picture's own y, so it needs room up to to - 1, and rows outside the clipped
// range are left untouched. Alphas 255 255 0 255 255 255 give {3, 6}.
void Image::findOpaqueRuns(int from, int to, OpaqueRun* out) const {
    from = std::max(from, 0), to = std::min(to, height_);
    for (int y = from; y < to; ++y) {
        const uint8_t* row = pixels_.data() + static_cast<size_t>(y) * stride();
        OpaqueRun best;
        int x = 0;
        while (x < width_) {
            while (x < width_ && row[4 * x + 3] != 255) ++x;
            const int first = x;
            // Four at a time through the opaque middle of a run.
            while (x + 4 <= width_ && (row[4 * x + 3] & row[4 * x + 7] & row[4 * x + 11] & row[4 * x + 15]) == 255) x += 4;
            while (x < width_ && row[4 * x + 3] == 255) ++x;
            // The strict comparison keeps the leftmost of equally long runs, and drops the empty
            // run found when a row ends in pixels that are not opaque.
            if (x - first > best.end - best.first) best = {first, x};
        }
        out[y] = best;
    }
}

// Reading outside the picture gives transparent black, so callers need not clip. In a picture 10
// wide, pixel (2, 1) starts at byte 40 + 8 = 48.
Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Writing outside the picture does nothing.
void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint8_t kPngSignature[kSignatureSize] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};

// libpng reports through these; the message is kept for the one log line.
struct PngError {
    char message[160] = "unknown error";
};

// libpng requires that its error handler not return. The message is copied first, cut to 159
// characters if longer, and the jump then lands in the setjmp of the running step, which returns
// false.
void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message ? message : "error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}  // warnings never fail a picture

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The members must stay in this order: creating `png` takes the address of `error`, and creating
// `info` needs `png`. libpng keeps that address, so an object must not be copied or moved. The
// destructor also copes with a half-built pair, as libpng accepts null there.
struct ReadStructs {
    PngError error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
    bool ok() const { return png && info; }
};

// The order of members matters here for the same reasons as in ReadStructs.
struct WriteStructs {
    PngError error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~WriteStructs() { png_destroy_write_struct(&png, &info); }
    bool ok() const { return png && info; }
};

// Borrows the bytes without owning them. `offset` never exceeds `size`: it starts at 8, after
// hasSignature has proved there are that many, and readFromMemory checks before each step.
struct MemorySource {
    const uint8_t* bytes;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Comparing with what is left cannot wrap around as offset + count could. With size 100 and
    // offset 90, a request for 20 exceeds the 10 left; png_error then jumps away, so the copy is
    // not reached.
    if (count > source->size - source->offset) png_error(png, "unexpected end of data");
    std::memcpy(out, source->bytes + source->offset, count);
    source->offset += count;
}

bool hasSignature(const uint8_t* bytes, size_t size) {
    // The size is tested first, so a short buffer is not read past its end.
    return size >= kSignatureSize && png_sig_cmp(bytes, 0, kSignatureSize) == 0;
}

// The failure's log line, kept in `why` when it is given (written later, or not at all), else logged now.
bool fail(const std::string& name, const char* reason, std::string* why = nullptr) {
    char line[512];
    std::snprintf(line, sizeof line, "Image: cannot read PNG \"%s\": %s", name.c_str(), reason);
    if (why) *why = line;
    else log("%s", line);
    // The constant false lets callers fail and log in one return statement.
    return false;
}

// Each libpng step sits in its own small function behind setjmp, holding only
// trivial locals, so a longjmp never skips a C++ destructor.
bool readHeader(png_structp png, png_infop info, int& width, int& height) {
    // setjmp returns 0 when first called and the step goes on; after a libpng error control comes
    // back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) return false;
    // Must precede png_read_info, so that an oversized picture is refused at its header, before
    // any pixel memory is taken.
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
    // The signature has already been consumed, so libpng must not look for it again.
    png_set_sig_bytes(png, static_cast<int>(kSignatureSize));
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    return true;
}

// Requests whichever steps turn the stored format into 8-bit RGBA. A 16-bit gray picture without
// transparency, for example, is scaled to 8 bits, spread to three channels and given an opaque
// fourth byte.
bool convertToRgba8(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int colorType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    // A filler is added only when neither the color type nor a tRNS chunk supplies alpha.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Brings `info` up to date with the requested steps, so the row size measured below is that of
    // the converted row.
    png_read_update_info(png, info);
    // decode() lays out its rows at four bytes a pixel, so any other row size is refused.
    return png_get_rowbytes(png, info) == static_cast<size_t>(png_get_image_width(png, info)) * 4;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reading on to the end chunk makes data cut off after the last row count as a failure too.
    png_read_end(png, nullptr);
    return true;
}

// Decodes after the signature has been checked and the input installed.
bool decode(ReadStructs& s, const std::string& name, Image& out, std::string* why = nullptr) {
    int width = 0, height = 0;
    if (!readHeader(s.png, s.info, width, height)) return fail(name, s.error.message, why);
    if (!convertToRgba8(s.png, s.info)) return fail(name, s.error.message, why);
    Image image;
    if (!image.allocate(width, height)) return fail(name, "picture too large", why);  // every row is written below
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // The pointers aim into the picture's own buffer, so it must not be resized until readRows is
    // done.
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = image.data() + y * image.stride();
    if (!readRows(s.png, rows.data())) return fail(name, s.error.message, why);
    // `out` is assigned only here, so a failure in the libpng steps leaves it as it was.
    out = std::move(image);
    return true;
}

// Opens `path` and checks the PNG signature; answers null otherwise, after fail().
FilePtr openPng(const std::string& path, std::string* why = nullptr) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        fail(path, std::strerror(errno), why);
        return nullptr;
    }
    uint8_t signature[kSignatureSize];
    size_t got = std::fread(signature, 1, kSignatureSize, file.get());
    if (!hasSignature(signature, got)) {
        // The read error is asked about first, because it may also yield zero bytes and would then
        // pass for an empty file.
        fail(path, std::ferror(file.get()) ? std::strerror(errno) : got == 0 ? "empty file" : "not a PNG file", why);
        return nullptr;
    }
    return file;
}

// The rest of an opened file, after the signature; false when it cannot be read whole.
bool readRest(FILE* file, std::vector<uint8_t>& bytes) {
    // Holds the place of the eight bytes openPng has consumed; they are filled in at the end, so
    // the result matches the whole file.
    bytes.assign(kSignatureSize, 0);
    uint8_t chunk[1 << 16];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error, and only ferror tells them apart.
    if (std::ferror(file)) return false;
    std::memcpy(bytes.data(), kPngSignature, kSignatureSize);
    return true;
}

// The header, the rows and the end must go out in this order. Without alpha the header declares
// three channels while the rows in memory still hold four bytes a pixel.
bool writeRows(png_structp png, png_infop info, const Image& image, bool withAlpha, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the 4th byte of each pixel
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

bool writePngFile(FILE* file, const Image& image, bool withAlpha, std::string& reason) {
    // Destroyed on return, so libpng has let go of `file` before savePng closes it.
    WriteStructs s;
    if (!s.ok()) {
        reason = "out of memory";
        return false;
    }
    png_init_io(s.png, file);
    // libpng only reads the rows; the const_cast is for its C signature.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<uint8_t*>(image.data()) + y * image.stride();
    if (!writeRows(s.png, s.info, image, withAlpha, rows.data())) {
        reason = s.error.message;
        return false;
    }
    return true;
}

}  // namespace

// Loads and logs a failure at once, while decodePng hands the reason back so that its caller
// decides when to log it.
bool Image::loadPng(const std::string& path, Image& out) {
    std::string why;
    if (decodePng(path, out, why)) return true;
    log("%s", why.c_str());
    return false;
}

bool Image::decodePng(const std::string& path, Image& out, std::string& why) {
    FilePtr file = openPng(path, &why);
    if (!file) return false;
    {
        // The common kind straight from the file's bytes.
        std::vector<uint8_t> bytes;
        // The block ends before libpng starts, so the copy of the file is freed first. A failure
        // here is not reported, since the second attempt finds the reason.
        if (readRest(file.get(), bytes) && decodeCommonPng(bytes.data(), bytes.size(), out)) return true;
    }
    // Anything else, and any fault, through libpng, which says what is wrong.
    if (std::fseek(file.get(), static_cast<long>(kSignatureSize), SEEK_SET) != 0) return fail(path, std::strerror(errno), &why);
    ReadStructs s;
    if (!s.ok()) return fail(path, "out of memory", &why);
    png_init_io(s.png, file.get());
    return decode(s, path, out, &why);
}

// The bytes are borrowed for the length of the call. `name` serves only the log line.
bool Image::loadPngFromMemory(const void* bytes, size_t size, Image& out, const std::string& name) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (!data || !hasSignature(data, size)) return fail(name, size == 0 ? "empty data" : "not a PNG file");
    if (decodeCommonPng(data, size, out)) return true;
    ReadStructs s;
    if (!s.ok()) return fail(name, "out of memory");
    MemorySource source{data, size, kSignatureSize};
    png_set_read_fn(s.png, &source, readFromMemory);
    return decode(s, name, out);
}

// Reads no further than the header, so no pixels are decoded. The results are written only on
// success.
bool Image::readPngSize(const std::string& path, int& width, int& height) {
    FilePtr file = openPng(path);
    if (!file) return false;
    ReadStructs s;
    if (!s.ok()) return fail(path, "out of memory");
    png_init_io(s.png, file.get());
    int w = 0, h = 0;
    if (!readHeader(s.png, s.info, w, h)) return fail(path, s.error.message);
    width = w;
    height = h;
    return true;
}

// Writes "a.png" as "a.png.part" and renames it once complete, so a failed save leaves an earlier
// "a.png" in place.
bool Image::savePng(const std::string& path, bool withAlpha) const {
    auto refuse = [&](const std::string& reason) {
        log("Image: cannot save PNG \"%s\": %s", path.c_str(), reason.c_str());
        return false;
    };
    if (path.empty()) return refuse("empty path");
    if (empty()) return refuse("empty picture");
    const std::string partPath = path + ".part";
    FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) return refuse(std::strerror(errno));
    std::string reason;
    bool written = writePngFile(file, *this, withAlpha, reason);
    // Bytes still buffered may meet a full disk only now, so the flush is part of the write.
    if (written && (std::fflush(file) != 0 || std::ferror(file))) {
        written = false;
        reason = std::strerror(errno);
    }
    // fclose must stand first in the condition: with `written` first, a failed write would skip it
    // and leave the file open. An earlier reason is kept.
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    if (written && std::rename(partPath.c_str(), path.c_str()) != 0) {
        written = false;
        reason = std::strerror(errno);
    }
    if (written) return true;
    // `reason` was taken before this call, which may change errno.
    std::remove(partPath.c_str());
    return refuse(reason);
}

}  // namespace engine
