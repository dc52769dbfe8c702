/*
 * Decodes 8-bit RGB and RGBA PNGs into images of four bytes a pixel and answers false for other
 * kinds. open() walks the chunks, checks their CRCs and inflates the whole pixel stream into one
 * buffer; next() then undoes the row filters, as many rows at a time as asked. Each row may depend
 * on the one above, so rows go strictly from top to bottom and row_ remembers the place between
 * calls. The inflated buffer is held from open() until the last row is done. decodeCommonPng runs
 * both steps in one go.
 */
#include "png_common.h"

#include "simd.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

bool isType(const uint8_t* p, const char* type) { return std::memcmp(p, type, 4) == 0; }

// Lets a unique_ptr free the inflater on every way out of open().
struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Picks whichever of left, above and above-left is nearest to a + b - c. For 10, 20 and 15 the
// estimate is 15, so c wins. Ties go to a, then b, and that order must stay or the decoded bytes
// differ.
uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

#if TOYSHOP_SSE2
// Four bytes a pixel, a pixel a step (each pixel needs the one before it), in 16-bit lanes.
__m128i widen(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}
void narrow(uint8_t* p, __m128i v) {
    // The mask comes first because packing saturates: without it a lane above 255 would become 255
    // instead of wrapping.
    const int32_t w = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_and_si128(v, _mm_set1_epi16(0xff)), _mm_setzero_si128()));
    std::memcpy(p, &w, 4);
}

// Expects n to be a multiple of 4. Filter 0 is not handled here; unfilter() copies such rows
// itself.
bool unfilterFour(uint8_t filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;  // the pixel to the left, and the one above it
    switch (filter) {
        case 2: {
            // This filter needs only the row above, so it can take 16 bytes at once; the tail goes
            // byte by byte.
            size_t i = 0;
            for (; i + 16 <= n; i += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                                 _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i))));
            for (; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
            return true;
        }
        case 1:
            for (size_t i = 0; i < n; i += 4) narrow(out + i, a = _mm_and_si128(_mm_add_epi16(widen(in + i), a), _mm_set1_epi16(0xff)));
            return true;
        case 3:
            // The 16-bit lanes hold the full sum before halving: 200 and 100 average to 150, where
            // 8-bit lanes would have wrapped.
            for (size_t i = 0; i < n; i += 4)
                narrow(out + i, a = _mm_and_si128(_mm_add_epi16(widen(in + i), _mm_srli_epi16(_mm_add_epi16(a, widen(prior + i)), 1)),
                                                  _mm_set1_epi16(0xff)));
            return true;
        case 4:
            for (size_t i = 0; i < n; i += 4) {
                const __m128i b = widen(prior + i);
                // With p = a + b - c, p - a is b - c, p - b is a - c, and p - c is the sum of the
                // two, so p itself is never computed.
                const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c), both = _mm_add_epi16(bc, ac);
                auto absolute = [&](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
                const __m128i pa = absolute(bc), pb = absolute(ac), pc = absolute(both);
                // a where pa <= pb and pa <= pc, else b where pb <= pc, else c.
                const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
                const __m128i useB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), notA);
                const __m128i useC = _mm_andnot_si128(useB, notA);
                const __m128i predictor =
                    _mm_or_si128(_mm_andnot_si128(notA, a), _mm_or_si128(_mm_and_si128(useB, b), _mm_and_si128(useC, c)));
                a = _mm_and_si128(_mm_add_epi16(widen(in + i), predictor), _mm_set1_epi16(0xff));
                narrow(out + i, a);
                // The pixel above this one becomes the above-left of the next, so it is saved only
                // after the predictor has used the old c.
                c = b;
            }
            return true;
        default: return false;
    }
}
#endif

// Undoes a row's filter: `in` holds the filtered bytes, `prior` the row above (already undone;
// zeros for the first), `bpp` bytes a pixel. False for an unknown filter.
bool unfilter(uint8_t filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t n, size_t bpp) {
#if TOYSHOP_SSE2
    if (bpp == 4 && filter != 0) return unfilterFour(filter, in, prior, out, n);
#endif
    switch (filter) {
        case 0: std::memcpy(out, in, n); return true;
        case 1:
            for (size_t i = 0; i < bpp; ++i) out[i] = in[i];
            for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + out[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + (prior[i] >> 1));
            for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + ((out[i - bpp] + prior[i]) >> 1));
            return true;
        case 4:
            // With nothing to the left, a and c count as zero and the predictor always comes out
            // as the byte above.
            for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
            for (size_t i = bpp; i < n; ++i)
                out[i] = static_cast<uint8_t>(in[i] + paeth(out[i - bpp], prior[i], prior[i - bpp]));
            return true;
        default: return false;
    }
}

}  // namespace

bool decodeCommonPng(const uint8_t* bytes, size_t size, Image& out) {
    CommonPngRows reader;
    // On failure `out` is left untouched.
    if (!reader.open(bytes, size)) return false;
    reader.next(reader.image().height());
    out = std::move(reader.image());
    return true;
}

bool CommonPngRows::open(const uint8_t* bytes, size_t size) {
    // The shortest start possible: 8 bytes of signature and a 25-byte IHDR chunk, 13 of them its
    // body.
    if (!bytes || size < 8 + 25 || std::memcmp(bytes, kSignature, 8) != 0) return false;
    size_t at = 8;
    uint32_t width = 0, height = 0;
    bool alpha = false, header = false, ended = false, afterData = false;
    std::vector<uint8_t> joined;
    const uint8_t* data = nullptr;  // the compressed stream: one IDAT as it is, several joined
    size_t dataSize = 0, parts = 0;
    while (!ended) {
        // A chunk has 12 bytes besides its body: length, type and CRC. As the length is checked
        // against what remains, `at` never passes `size` and the unsigned subtractions cannot
        // wrap.
        if (size - at < 12) return false;
        const uint32_t length = bigEndian(bytes + at);
        const uint8_t* type = bytes + at + 4;
        if (length > size - at - 12) return false;
        const uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(body + length)) return false;
        if (!header) {
            // IHDR first: 8 bits a channel, RGB or RGBA, the standard compression and filters, no interlace.
            if (!isType(type, "IHDR") || length != 13) return false;
            width = bigEndian(body), height = bigEndian(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
            if (width == 0 || height == 0 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
            alpha = colour == 6;
            header = true;
        } else if (isType(type, "IDAT")) {
            if (afterData) return false;  // the data chunks must follow one another
            // A single IDAT is used where it lies in the file. When a second one arrives, the
            // first is copied, and from then on bodies are appended.
            if (parts == 1) joined.assign(data, data + dataSize);
            if (parts >= 1) joined.insert(joined.end(), body, body + length);
            data = body, dataSize = length;
            ++parts;
        } else if (isType(type, "IEND")) {
            ended = true;
        } else if (!(type[0] & 0x20) || isType(type, "tRNS")) {
            return false;  // a critical chunk (a palette) or transparency: libpng's to read
        }
        // Any other chunk after the first IDAT closes the data, so a later IDAT is refused.
        if (parts > 0 && !isType(type, "IDAT")) afterData = true;
        at += 12 + length;
    }
    if (parts == 0) return false;
    // Taken only once the vector has stopped growing, since an insert may move its storage.
    if (parts > 1) data = joined.data(), dataSize = joined.size();

    bpp_ = alpha ? 4 : 3;
    rowBytes_ = width * bpp_;
    // Each row is preceded by one byte naming its filter: 100 x 50 RGB needs (300 + 1) * 50 =
    // 15050 bytes.
    const size_t filteredSize = (rowBytes_ + 1) * height;
    // Every byte is written by the inflater: no need to clear it first.
    // Taken from memory earlier pictures used, when there is some (see big_memory).
    release();
    try {
        filtered_ = static_cast<uint8_t*>(big_memory::take(filteredSize));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Recorded only after take() succeeded, so pointer and size always agree for release().
    filteredSize_ = filteredSize;
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    size_t produced = 0;
    // The exact size matters: a shorter stream also inflates successfully, but would leave the end
    // of the uncleared buffer unset.
    if (libdeflate_zlib_decompress(inflater.get(), data, dataSize, filtered_, filteredSize, &produced) !=
            LIBDEFLATE_SUCCESS ||
        produced != filteredSize)
        return false;
    // Checked for all rows up front, which is why next() can ignore what unfilter() answers.
    for (size_t y = 0; y < height; ++y)
        if (filtered_[y * (rowBytes_ + 1)] > 4) return false;  // no such filter
    if (!image_->allocate(static_cast<int>(width), static_cast<int>(height))) return false;  // rows written as read
    width_ = width, height_ = height, row_ = 0;
    // Stands in for the row above the first one.
    zeros_.assign(rowBytes_, 0);
    rgb_.assign(alpha ? 0 : rowBytes_ * 2, 0);
    return true;
}

void CommonPngRows::next(int rows) {
    const bool alpha = bpp_ == 4;
    // A negative count does nothing, and one past the end stops at the last row.
    for (uint32_t end = std::min(height_, row_ + static_cast<uint32_t>(std::max(rows, 0))); row_ < end; ++row_) {
        const size_t y = row_;
        const uint8_t* in = filtered_ + y * (rowBytes_ + 1);
        uint8_t* row = image_->data() + y * image_->stride();
        if (alpha) {
            // The row above is read back from the image itself, so finished RGBA rows must not be
            // altered until the row below them is undone.
            const uint8_t* prior = y == 0 ? zeros_.data() : row - image_->stride();
            unfilter(in[0], in + 1, prior, row, rowBytes_, 4);
            continue;
        }
        // Three bytes a pixel: undone in turns into one of two rows, then given opaque alpha.
        uint8_t* now = rgb_.data() + (y % 2) * rowBytes_;
        // Row 5 goes into the second half of rgb_ and reads row 4 from the first; the next row
        // overwrites the older of the two.
        const uint8_t* prior = y == 0 ? zeros_.data() : rgb_.data() + ((y + 1) % 2) * rowBytes_;
        unfilter(in[0], in + 1, prior, now, rowBytes_, 3);
        for (size_t x = 0; x < width_; ++x) {
            row[4 * x] = now[3 * x], row[4 * x + 1] = now[3 * x + 1], row[4 * x + 2] = now[3 * x + 2];
            row[4 * x + 3] = 255;
        }
    }
    if (done()) release();
}

// Clearing the pointer and size keeps a later call from giving the same buffer back twice.
void CommonPngRows::release() {
    big_memory::give(filtered_, filteredSize_);
    filtered_ = nullptr;
    filteredSize_ = 0;
}

}  // namespace engine
