#include "raster.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "simd.h"

// The per-pixel steps must fold into each loop; the compiler's own limits would leave calls behind.
#if defined(__GNUC__)
#define PIXEL_STEP inline __attribute__((always_inline))
#else
#define PIXEL_STEP inline
#endif

namespace engine {
namespace {

// ---- pixels: four bytes r, g, b, a, handled as one little-endian word ----

PIXEL_STEP uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
PIXEL_STEP void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
PIXEL_STEP uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
PIXEL_STEP uint32_t channel(uint32_t v, int k) { return (v >> (8 * k)) & 0xffu; }
PIXEL_STEP uint32_t alphaOf(uint32_t v) { return v >> 24; }

constexpr uint32_t kLanes = 0x00ff00ffu;  // r and b, or (shifted down by 8) g and a

// x * y / 255, rounded to nearest, for x, y in 0..255.
PIXEL_STEP uint32_t mul(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
// mul() on both 8-bit lanes of `lanes` at once.
PIXEL_STEP uint32_t mulLanes(uint32_t lanes, uint32_t f) {
    const uint32_t t = lanes * f + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}
// Every channel times f / 255.
PIXEL_STEP uint32_t scale(uint32_t v, uint32_t f) { return mulLanes(v & kLanes, f) | mulLanes((v >> 8) & kLanes, f) << 8; }

PIXEL_STEP uint32_t premultiply(uint32_t v) {
    const uint32_t a = alphaOf(v);
    if (a == 255) return v;
    return mulLanes(v & kLanes, a) | mulLanes((v >> 8) & 0xffu, a) << 8 | a << 24;
}
// Back to straight alpha; colours above the alpha (saturated sums) are held at 255.
inline uint32_t unpremultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return 0;
    if (a == 255) return pack(std::min(r, 255u), std::min(g, 255u), std::min(b, 255u), 255);
    auto c = [a](uint32_t x) { return std::min(255u, (x * 255 + a / 2) / a); };
    return pack(c(r), c(g), c(b), a);
}
inline uint32_t unpremultiply(uint32_t v) { return unpremultiply(channel(v, 0), channel(v, 1), channel(v, 2), alphaOf(v)); }

// (a * (256 - w) + b * w) / 256 on every channel, w in 0..256.
PIXEL_STEP uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    auto lanes = [w](uint32_t x, uint32_t y) { return ((x * (256 - w) + y * w + 0x00800080u) >> 8) & kLanes; };
    return lanes(a & kLanes, b & kLanes) | lanes((a >> 8) & kLanes, (b >> 8) & kLanes) << 8;
}

// Bilinear interpolation of four premultiplied texels (x0 y0, x1 y0, x0 y1, x1 y1): down the
// columns by wy first, then across by wx, each step rounded; weights out of 256.
#if TOYSHOP_SSE2
PIXEL_STEP uint32_t interpolate(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t wx, uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(t10), static_cast<int>(t00)), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(t11), static_cast<int>(t01)), zero);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i down = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(256 - wy))),
                                    _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(wy)))),
                      half),
        8);
    const short l = static_cast<short>(256 - wx), r = static_cast<short>(wx);
    const __m128i weighed = _mm_mullo_epi16(down, _mm_set_epi16(r, r, r, r, l, l, l, l));
    const __m128i across = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), half), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(across, zero)));
}
#else
PIXEL_STEP uint32_t interpolate(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t wx, uint32_t wy) {
    return lerp(lerp(t00, t01, wy), lerp(t10, t11, wy), wx);
}
#endif

// ---- the tint: colour scaled by mul(tint.c, tint.a), alpha by tint.a ----

enum TintKind { kNoTint, kUniformTint, kColourTint };

struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    explicit Tint(Color4B c) : r(mul(c.r, c.a)), g(mul(c.g, c.a)), b(mul(c.b, c.a)), a(c.a) {}
    TintKind kind() const {
        if (r == 255 && g == 255 && b == 255 && a == 255) return kNoTint;
        return r == a && g == a && b == a ? kUniformTint : kColourTint;
    }
};

template <int Kind>
PIXEL_STEP uint32_t tinted(uint32_t v, const Tint& t) {
    if (Kind == kNoTint) return v;
    if (Kind == kUniformTint) return scale(v, t.a);
    return pack(mul(channel(v, 0), t.r), mul(channel(v, 1), t.g), mul(channel(v, 2), t.b), mul(alphaOf(v), t.a));
}

// ---- blending into a straight target pixel ----

struct Over {
    PIXEL_STEP void operator()(uint8_t* p, uint32_t s) const {
        if (s == 0) return;
        const uint32_t sa = alphaOf(s);
        if (sa == 255) return store(p, s);
        const uint32_t d = load(p), da = alphaOf(d);
        if (da == 255) return store(p, (s + scale(d, 255 - sa)) | 0xff000000u);
        store(p, unpremultiply(s + scale(premultiply(d), 255 - sa)));
    }
};

struct Erase {
    PIXEL_STEP void operator()(uint8_t* p, uint32_t s) const {
        const uint32_t sa = alphaOf(s);
        if (sa == 0) return;
        const uint32_t d = load(p), left = mul(alphaOf(d), 255 - sa);
        store(p, left == 0 ? 0 : (d & 0x00ffffffu) | left << 24);
    }
};

struct Additive {
    PIXEL_STEP void operator()(uint8_t* p, uint32_t s) const {
        if (s == 0) return;
        const uint32_t d = load(p), da = alphaOf(d);
        const uint32_t dp = da == 255 ? d : premultiply(d);
        auto sum = [&](int k) { return channel(s, k) + channel(dp, k); };
        store(p, unpremultiply(sum(0), sum(1), sum(2), std::min(255u, alphaOf(s) + da)));
    }
};

// Any other factor pair, in floating point (rare: particle files may name any pair).
struct General {
    BlendFunc blend;
    struct F {
        float r, g, b, a;
    };
    static F factor(BlendFactor f, const F& s, const F& d) {
        switch (f) {
            case BlendFactor::Zero: return {0, 0, 0, 0};
            case BlendFactor::One:
            case BlendFactor::SrcAlpha: return {1, 1, 1, 1};  // the fragment is premultiplied already
            case BlendFactor::OneMinusSrcAlpha: return {1 - s.a, 1 - s.a, 1 - s.a, 1 - s.a};
            case BlendFactor::DstAlpha: return {d.a, d.a, d.a, d.a};
            case BlendFactor::OneMinusDstAlpha: return {1 - d.a, 1 - d.a, 1 - d.a, 1 - d.a};
            case BlendFactor::SrcColor: return s;
            case BlendFactor::OneMinusSrcColor: return {1 - s.r, 1 - s.g, 1 - s.b, 1 - s.a};
            case BlendFactor::DstColor: return d;
            case BlendFactor::OneMinusDstColor: return {1 - d.r, 1 - d.g, 1 - d.b, 1 - d.a};
        }
        return {0, 0, 0, 0};
    }
    static F unit(uint32_t v) {
        return {channel(v, 0) / 255.0f, channel(v, 1) / 255.0f, channel(v, 2) / 255.0f, alphaOf(v) / 255.0f};
    }
    static uint32_t byte(float v) { return v > 0 ? (v >= 1 ? 255u : static_cast<uint32_t>(v * 255 + 0.5f)) : 0u; }
    void operator()(uint8_t* p, uint32_t sv) const {
        const F s = unit(sv), d = unit(premultiply(load(p)));
        const F fs = factor(blend.src, s, d), fd = factor(blend.dst, s, d);
        const F r{s.r * fs.r + d.r * fd.r, s.g * fs.g + d.g * fd.g, s.b * fs.b + d.b * fd.b, s.a * fs.a + d.a * fd.a};
        // Alpha above 1 saturates; colour is weighed by the saturated alpha.
        const uint32_t a = byte(r.a);
        if (a == 0) return store(p, 0);
        const float k = 1.0f / std::min(r.a, 1.0f);
        store(p, pack(byte(r.r * k), byte(r.g * k), byte(r.b * k), a));
    }
};

enum class BlendKind { Over, Erase, Additive, General };

BlendKind kindOf(BlendFunc b) {
    const bool srcOne = b.src == BlendFactor::SrcAlpha || b.src == BlendFactor::One;
    if (srcOne && b.dst == BlendFactor::OneMinusSrcAlpha) return BlendKind::Over;
    if (srcOne && b.dst == BlendFactor::One) return BlendKind::Additive;
    if (b.src == BlendFactor::Zero && b.dst == BlendFactor::OneMinusSrcAlpha) return BlendKind::Erase;
    return BlendKind::General;
}

// ---- geometry: which pixels a quad covers ----

inline uint8_t* rowOf(Image& target, int j) {
    return target.data() + static_cast<size_t>(target.height() - 1 - j) * target.stride();
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.i0, b.i0), std::max(a.j0, b.j0), std::min(a.i1, b.i1), std::min(a.j1, b.j1)};
}

struct InverseMap {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Target -> local, in double; false for a singular or non-finite transform.
bool invert(const Affine& m, InverseMap& inv) {
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty) || std::fabs(det) < 1e-12) return false;
    inv = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    return true;
}

// Pixels whose centres lie in [lo, hi), for lo and hi already clamped to the target.
void centreSpan(double lo, double hi, int& first, int& end) {
    first = static_cast<int>(std::ceil(lo - 0.5));
    end = static_cast<int>(std::ceil(hi - 0.5));
}

// The pixels of `target` (and `clip`) whose centres lie in [x0, x1) x [y0, y1); false when none.
bool clipToTarget(const Image& target, const ClipRegion* region, double x0, double y0, double x1, double y1,
                  PixelBox& box) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return false;
    x0 = std::max(x0, 0.0);
    y0 = std::max(y0, 0.0);
    x1 = std::min(x1, static_cast<double>(target.width()));
    y1 = std::min(y1, static_cast<double>(target.height()));
    if (!(x0 < x1 && y0 < y1)) return false;
    centreSpan(x0, x1, box.i0, box.i1);
    centreSpan(y0, y1, box.j0, box.j1);
    if (region) box = intersect(box, region->bounds());
    return !box.empty();
}

// Covered pixels row by row. An axis-aligned quad covers the same columns in every covered row.
class Coverage {
public:
    Coverage(const InverseMap& inv, double w, double h, const PixelBox& box, bool axisAligned)
        : inv_(inv), w_(w), h_(h), box_(box), axis_(axisAligned) {
        if (!axis_) return;
        columns_ = interval(inv.a, inv.tx, w, box.i0, box.i1);
        rows_ = interval(inv.d, inv.ty, h, box.j0, box.j1);
    }

    // The indices k in [lo, hi) with slope * (k + 0.5) + offset in [0, extent): solved, then
    // settled exactly at both ends (the set is one run, the map being monotonic).
    static Span interval(double slope, double offset, double extent, int lo, int hi) {
        auto inside = [&](int k) {
            const double t = slope * (k + 0.5) + offset;
            return t >= 0 && t < extent;
        };
        double a = lo, b = hi;
        if (slope != 0) {
            a = (0 - offset) / slope - 0.5, b = (extent - offset) / slope - 0.5;
            if (a > b) std::swap(a, b);
        }
        Span s{static_cast<int>(std::clamp(std::ceil(a), static_cast<double>(lo), static_cast<double>(hi))),
               static_cast<int>(std::clamp(std::ceil(b), static_cast<double>(lo), static_cast<double>(hi)))};
        if (slope == 0 && !inside(lo)) return {hi, hi};
        while (s.first > lo && inside(s.first - 1)) --s.first;
        while (s.first < s.end && !inside(s.first)) ++s.first;
        while (s.end < hi && inside(s.end)) ++s.end;
        while (s.end > s.first && !inside(s.end - 1)) --s.end;
        if (s.first >= s.end) return {hi, hi};
        return s;
    }

    int firstRow() const { return axis_ ? rows_.first : box_.j0; }
    int endRow() const { return axis_ ? rows_.end : box_.j1; }

    Span row(int j) const {
        if (axis_) return columns_;
        const double py = j + 0.5;
        // u and v are linear along the row: solve for the range, then settle its ends exactly.
        double lo = box_.i0, hi = box_.i1;
        auto limit = [&](double slope, double offset, double extent) {
            // offset + slope * (i + 0.5) in [0, extent)
            if (slope == 0) {
                if (!(offset + slope * 0.5 >= 0 && offset + slope * 0.5 < extent)) hi = lo;
                return;
            }
            double a = (0 - offset) / slope - 0.5, b = (extent - offset) / slope - 0.5;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b + 1);
        };
        limit(inv_.a, inv_.c * py + inv_.tx, w_);
        limit(inv_.b, inv_.d * py + inv_.ty, h_);
        if (!(lo < hi)) return {};
        Span s{static_cast<int>(std::ceil(lo)), static_cast<int>(std::ceil(hi))};
        s.first = std::clamp(s.first, box_.i0, box_.i1);
        s.end = std::clamp(s.end, s.first, box_.i1);
        while (s.first > box_.i0 && inside(s.first - 1, py)) --s.first;
        while (s.first < s.end && !inside(s.first, py)) ++s.first;
        while (s.end < box_.i1 && inside(s.end, py)) ++s.end;
        while (s.end > s.first && !inside(s.end - 1, py)) --s.end;
        return s;
    }

    // Local coordinates of a pixel centre.
    double u(int i, double py) const { return inv_.a * (i + 0.5) + inv_.c * py + inv_.tx; }
    double v(int i, double py) const { return inv_.b * (i + 0.5) + inv_.d * py + inv_.ty; }
    const InverseMap& inverse() const { return inv_; }

private:
    bool insideU(double u) const { return u >= 0 && u < w_; }
    bool insideV(double v) const { return v >= 0 && v < h_; }
    bool inside(int i, double py) const { return insideU(u(i, py)) && insideV(v(i, py)); }

    InverseMap inv_;
    double w_, h_;
    PixelBox box_;
    bool axis_;
    Span columns_, rows_;
};

// Two premultiplied texel rows that a span of pixels shows blended by `weight`, texel for pixel.
struct TexelRows {
    const uint8_t* upper = nullptr;
    const uint8_t* lower = nullptr;
    uint32_t weight = 0;
};

struct SolidSource {
    uint32_t colour;
    void row(int, int, int) {}
    const uint32_t* ready() const { return nullptr; }
    TexelRows texelRows(int, int) const { return {}; }
    PIXEL_STEP uint32_t next() const { return colour; }
};

uint32_t* rowScratch(int n) {
    thread_local std::vector<uint32_t> row;
    if (row.size() < static_cast<size_t>(n)) row.resize(static_cast<size_t>(n));
    return row.data();
}

#if TOYSHOP_SSE2
// "Over" of four premultiplied fragments onto four target pixels: opaque fragments are stored as
// they are, transparent ones leave the pixels, and over opaque pixels the four are blended at
// once, as the rule does one by one (s + mul(d, 255 - s.a), opaque); others go one by one.
PIXEL_STEP void overFour(__m128i v, uint8_t* p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i a = _mm_and_si128(v, alphas);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff)
        return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) return;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphas), alphas)) != 0xffff) {
        alignas(16) uint32_t four[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(four), v);
        const Over over;
        for (int m = 0; m < 4; ++m) over(p + 4 * m, four[m]);
        return;
    }
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    // mul(x, f) = (t + (t >> 8)) >> 8 with t = x * f + 128, exact in 16 bits for x, f <= 255.
    auto scaled = [&](__m128i s16, __m128i d16) {
        const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, sa)), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i lo = scaled(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = scaled(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(d, zero));
    // Premultiplied colours never pass their alpha, so the sums stay within a byte.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_adds_epu8(v, _mm_packus_epi16(lo, hi)), alphas));
}
#endif

// "Over" of a row of fragments, premultiplied (or straight texels, made premultiplied here), four
// at a time where the fragments are premultiplied.
template <bool Straight = false>
void overRow(const uint8_t* s, uint8_t* p, int n) {
    const Over over;
    auto one = [&](int m) {
        const uint32_t v = load(s + 4 * m);
        over(p + 4 * m, Straight ? premultiply(v) : v);
    };
    int k = 0;
#if TOYSHOP_SSE2
    for (; k + 4 <= n; k += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * k));
        if constexpr (Straight) {
            const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
            const __m128i a = _mm_and_si128(v, alphas);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * k), v);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xffff) continue;
            for (int m = k; m < k + 4; ++m) one(m);
        } else {
            overFour(v, p + 4 * k);
        }
    }
#endif
    for (; k < n; ++k) one(k);
}

#if TOYSHOP_SSE2
// Four texels of row a and of row b blended as lerp blends one (wa = 256 - w, wb = w, on 16-bit lanes).
inline __m128i lerpFour(const uint8_t* a, const uint8_t* b, __m128i wa, __m128i wb) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    auto mix = [&](__m128i x, __m128i y) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wa), _mm_mullo_epi16(y, wb)), half), 8);
    };
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    return _mm_packus_epi16(mix(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero)),
                            mix(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero)));
}
#endif

// Two premultiplied texel rows blended by w and put "over" the target in one pass, four at a
// time. The same bits as blending the rows first and then putting them over.
void blendOverRow(const uint8_t* a, const uint8_t* b, uint32_t w, uint8_t* p, int n) {
    const Over over;
    int k = 0;
#if TOYSHOP_SSE2
    const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w)), wb = _mm_set1_epi16(static_cast<short>(w));
    for (; k + 4 <= n; k += 4) overFour(lerpFour(a + 4 * k, b + 4 * k, wa, wb), p + 4 * k);
#endif
    for (; k < n; ++k) over(p + 4 * k, lerp(load(a + 4 * k), load(b + 4 * k), w));
}

template <class Source, class Blend>
PIXEL_STEP void runSpan(uint8_t* row, int j, int first, int end, const Source& source, const Blend& blend) {
    Source local = source;  // in registers: nothing the loop stores can reach it
    local.row(j, first, end);
    uint8_t* p = row + static_cast<size_t>(first) * 4;
    if constexpr (std::is_same_v<Blend, Over> && std::is_same_v<Source, SolidSource>) {
        if (alphaOf(local.colour) == 255) {  // an opaque fill
            for (int i = first; i < end; ++i, p += 4) store(p, local.colour);
            return;
        }
    }
    if constexpr (std::is_same_v<Blend, Over>) {
        // The fragments first, then one pass of "over" that copies opaque runs.
        if (const TexelRows rows = local.texelRows(j, first); rows.upper)
            return blendOverRow(rows.upper, rows.lower, rows.weight, p, end - first);
        if (const uint32_t* ready = local.ready()) return overRow(reinterpret_cast<const uint8_t*>(ready), p, end - first);
        uint32_t* fragments = rowScratch(end - first);
        if constexpr (requires { local.fill(fragments, end - first); }) local.fill(fragments, end - first);
        else
            for (int k = 0; k < end - first; ++k) fragments[k] = local.next();
        return overRow(reinterpret_cast<const uint8_t*>(fragments), p, end - first);
    }
    for (int i = first; i < end; ++i, p += 4) blend(p, local.next());
}

// Calls fn(row, j, first, end) for each covered span of pixels, row by row, within `clip`. Rows
// go top down, the way they lie in memory (and an upright picture's rows with them): walked
// backwards, the processor's prefetching does not follow, and a frame drawn from memory rather
// than from the cache takes about twice as long.
template <class Fn>
void forEachSpan(Image& target, const Coverage& cover, const ClipRegion* clip, Fn&& fn) {
    for (int j = cover.endRow() - 1; j >= cover.firstRow(); --j) {
        const Span s = cover.row(j);
        if (s.first >= s.end) continue;
        uint8_t* row = rowOf(target, j);
        if (!clip) {
            fn(row, j, s.first, s.end);
            continue;
        }
        for (const Span* c = clip->rowBegin(j); c != clip->rowEnd(j); ++c) {
            const int first = std::max(s.first, c->first), end = std::min(s.end, c->end);
            if (first < end) fn(row, j, first, end);
        }
    }
}

template <class Source, class Blend>
void run(Image& target, const Coverage& cover, const ClipRegion* clip, const Source& source, const Blend& blend) {
    forEachSpan(target, cover, clip, [&](uint8_t* row, int j, int first, int end) { runSpan(row, j, first, end, source, blend); });
}

template <class Source>
void blendWith(Image& target, const Coverage& cover, const ClipRegion* clip, const Source& source, BlendFunc blend) {
    switch (kindOf(blend)) {
        case BlendKind::Over: return run(target, cover, clip, source, Over{});
        case BlendKind::Erase: return run(target, cover, clip, source, Erase{});
        case BlendKind::Additive: return run(target, cover, clip, source, Additive{});
        case BlendKind::General: return run(target, cover, clip, source, General{blend});
    }
}

// ---- sources: the premultiplied fragment of each covered pixel ----


// How local coordinates map to texture pixels, and the texel range of the rectangle.
// Held by value in the sources, so that the loops keep it in registers (stores to the target may
// alias anything reached through a pointer).
struct TextureMap {
    const uint8_t* pixels = nullptr;
    size_t stride = 0;
    int width = 0, height = 0;
    bool premultiplied = false;
    double originX = 0, stepX = 0, originY = 0, stepY = 0;  // local -> texture pixels
    int loX = 0, hiX = 0, loY = 0, hiY = 0;                  // texel indices of the rectangle, clamped to [-1, extent]
    bool inPicture = false;                                  // every index in range is a texel of the picture

    explicit TextureMap(const QuadParams& q)
        : pixels(q.texture->data()), stride(q.texture->stride()), width(q.texture->width()),
          height(q.texture->height()), premultiplied(q.premultipliedTexture) {
        const Rect& r = q.texRect;
        const double kx = static_cast<double>(r.size.width) / q.quadSize.width;
        const double ky = static_cast<double>(r.size.height) / q.quadSize.height;
        // Local y is up while texture rows go down, so an unflipped quad reads rows from maxY.
        originX = q.flipX ? r.maxX() : r.minX();
        stepX = q.flipX ? -kx : kx;
        originY = q.flipY ? r.minY() : r.maxY();
        stepY = q.flipY ? ky : -ky;
        // Indices past the picture read transparent however far they go, so they can be held near it.
        auto index = [](double k, int extent) { return static_cast<int>(std::clamp(k, -1.0, static_cast<double>(extent))); };
        loX = index(std::floor(r.minX()), width);
        hiX = index(std::ceil(r.maxX()) - 1, width);
        loY = index(std::floor(r.minY()), height);
        hiY = index(std::ceil(r.maxY()) - 1, height);
        inPicture = loX >= 0 && loY >= 0 && hiX < width && hiY < height;
    }

    double x(double u) const { return originX + u * stepX; }
    double y(double v) const { return originY + v * stepY; }
    PIXEL_STEP const uint8_t* texel(int x, int y) const {
        if (!inPicture && (x < 0 || y < 0 || x >= width || y >= height)) return nullptr;
        return pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    }
    PIXEL_STEP uint32_t fetch(const uint8_t* p) const {
        if (!p) return 0;
        const uint32_t v = load(p);
        return premultiplied ? v : premultiply(v);
    }
};

struct AxisSample {
    int first = -1, second = -1;  // texel indices
    uint32_t weight = 0;          // of the second, out of 256
};

AxisSample nearest(double t, int lo, int hi) {
    const int k = static_cast<int>(std::clamp(std::floor(t), static_cast<double>(lo), static_cast<double>(hi)));
    return {k, k, 0};
}

AxisSample bilinear(double t, int lo, int hi) {
    const double x = std::clamp(t - 0.5, static_cast<double>(lo), static_cast<double>(hi));
    const double k = std::floor(x);
    AxisSample s;
    s.first = static_cast<int>(k);
    s.second = std::min(s.first + 1, hi);
    s.weight = std::min(255u, static_cast<uint32_t>((x - k) * 256));
    return s;
}

// Scratch tables kept between quads, so drawing allocates nothing once warmed up.
template <class T>
std::vector<T>& scratch(size_t n) {
    thread_local std::vector<T> table;
    if (table.size() < n) table.resize(n);
    return table;
}

// An axis-aligned quad: texel columns are worked out once per quad and texel rows once per row.
template <int TintMode, bool Smooth>
class AxisSource {
public:
    // Byte offsets into a texel row (-1: outside the picture) and the second one's weight.
    struct Column {
        int first = -1, second = -1;
        uint32_t weight = 0;
    };

    AxisSource(const TextureMap& map, const Coverage& cover, const PixelBox& box, const Tint& tint)
        : map_(map), cover_(&cover), tint_(tint), i0_(box.i0),
          columns_(scratch<Column>(static_cast<size_t>(box.i1 - box.i0)).data()) {
        const Span c = cover.row(box.j0);
        const int width = map.width;
        auto offset = [width](int x) { return x >= 0 && x < width ? x * 4 : -1; };
        for (int i = c.first; i < c.end; ++i) {
            const double t = map.x(cover.u(i, 0));
            const AxisSample s = Smooth ? bilinear(t, map.loX, map.hiX) : nearest(t, map.loX, map.hiX);
            columns_[static_cast<size_t>(i - i0_)] = {offset(s.first), offset(s.second), s.weight};
        }
    }

    void row(int j, int i, int) {
        const double t = map_.y(cover_->v(0, j + 0.5));
        const AxisSample s = Smooth ? bilinear(t, map_.loY, map_.hiY) : nearest(t, map_.loY, map_.hiY);
        first_ = rowAt(s.first);
        second_ = rowAt(s.second);
        weight_ = s.weight;
        column_ = &columns_[static_cast<size_t>(i - i0_)];
    }

    PIXEL_STEP uint32_t next() {
        const Column& c = *column_++;
        uint32_t v = at(first_, c.first);
        if (Smooth && (c.weight | weight_) != 0)
            v = interpolate(v, at(first_, c.second), at(second_, c.first), at(second_, c.second), c.weight, weight_);
        return tinted<TintMode>(v, tint_);
    }

    const uint32_t* ready() const { return nullptr; }
    TexelRows texelRows(int, int) const { return {}; }

    // The texel row of pixel row j and the byte offset of column i, for the run copies.
    const uint8_t* texelRow() const { return first_; }
    int columnOffset(int i) const { return columns_[static_cast<size_t>(i - i0_)].first; }

private:
    const uint8_t* rowAt(int y) const {
        if (y < 0 || y >= map_.height) return nullptr;
        return map_.pixels + static_cast<size_t>(y) * map_.stride;
    }
    PIXEL_STEP uint32_t at(const uint8_t* row, int offset) const {
        return row && offset >= 0 ? map_.fetch(row + offset) : 0;
    }

    TextureMap map_;
    const Coverage* cover_;
    Tint tint_;
    int i0_;
    Column* columns_;
    const uint8_t* first_ = nullptr;
    const uint8_t* second_ = nullptr;
    uint32_t weight_ = 0;
    const Column* column_ = nullptr;
};

// rows[k] = a[k] * (256 - w) / 256 + b[k] * w / 256 on every channel, for premultiplied texel rows.
void blendRows(uint32_t* out, const uint8_t* a, const uint8_t* b, int n, uint32_t w) {
    int k = 0;
#if TOYSHOP_SSE2
    const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w)), wb = _mm_set1_epi16(static_cast<short>(w));
    for (; k + 4 <= n; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), lerpFour(a + 4 * k, b + 4 * k, wa, wb));
#endif
    for (; k < n; ++k) out[k] = lerp(load(a + 4 * k), load(b + 4 * k), w);
}

// An axis-aligned quad with smoothing: each pixel row's two texel rows are blended once, over the
// texel columns the quad reads, into a row of premultiplied texels; each pixel then blends two of
// those by its column's weight.
template <int TintMode>
class SmoothAxisSource {
public:
    // Slots in the blended row (0 holds transparent, for texels outside the picture).
    struct Column {
        int first = 0, second = 0;
        uint32_t weight = 0;
    };
    struct Shared {
        std::vector<Column> columns;
        std::vector<uint32_t> blended;
        std::vector<uint8_t> a, b;  // texel rows premultiplied here, when the picture is not
        int row = 0, from = 0, to = 0;  // the pixel row and the slots blended for it
        bool valid = false;
    };

    SmoothAxisSource(const TextureMap& map, const Coverage& cover, const PixelBox& box, const Tint& tint)
        : map_(map), cover_(&cover), tint_(tint), i0_(box.i0), shared_(&scratchShared()) {
        Shared& sh = *shared_;
        sh.valid = false;
        if (sh.columns.size() < static_cast<size_t>(box.i1 - box.i0)) sh.columns.resize(static_cast<size_t>(box.i1 - box.i0));
        const Span c = cover.row(box.j0);
        std::vector<AxisSample> samples;
        samples.reserve(static_cast<size_t>(std::max(0, c.end - c.first)));
        lo_ = map.width, hi_ = -1;
        for (int i = c.first; i < c.end; ++i) {
            samples.push_back(bilinear(map.x(cover.u(i, 0)), map.loX, map.hiX));
            for (int x : {samples.back().first, samples.back().second})
                if (x >= 0 && x < map.width) lo_ = std::min(lo_, x), hi_ = std::max(hi_, x);
        }
        auto slot = [&](int x) { return x >= 0 && x < map.width ? x - lo_ + 1 : 0; };
        exact_ = TintMode == kNoTint;
        for (int i = c.first; i < c.end; ++i) {
            const AxisSample& s = samples[static_cast<size_t>(i - c.first)];
            const Column column{slot(s.first), slot(s.second), s.weight};
            sh.columns[static_cast<size_t>(i - i0_)] = column;
            // Columns on whole texels, one after another: a row is its blended texels as they are.
            const int expected = i == c.first ? column.first : sh.columns[static_cast<size_t>(i - 1 - i0_)].first + 1;
            exact_ = exact_ && column.weight == 0 && column.first != 0 && column.first == expected;
        }
        const size_t slots = hi_ >= lo_ ? static_cast<size_t>(hi_ - lo_ + 2) : 1;
        if (sh.blended.size() < slots) sh.blended.resize(slots);
        sh.blended[0] = 0;
        columns_ = sh.columns.data();
        blended_ = sh.blended.data();
    }

    // Blends the texel columns that pixels [i, end) read (columns run one way along a row), unless
    // an earlier span of the row blended them already.
    void row(int j, int i, int end) {
        Shared& sh = *shared_;
        column_ = columns_ + (i - i0_);
        if (servedWhole(j)) return;  // texelRows() serves this row
        const Column& a = columns_[i - i0_];
        const Column& z = columns_[end - 1 - i0_];
        int from = INT32_MAX, to = 0;
        for (int slot : {a.first, a.second, z.first, z.second})
            if (slot != 0) from = std::min(from, slot), to = std::max(to, slot);
        if (from > to) return;
        if (sh.valid && sh.row == j && sh.from <= from && sh.to >= to) return;
        sh.valid = true;
        sh.row = j, sh.from = from, sh.to = to;
        const AxisSample s = bilinear(map_.y(cover_->v(0, j + 0.5)), map_.loY, map_.hiY);
        const int n = to - from + 1, first = lo_ + from - 1;
        const uint8_t* upper = texels(s.first, first, sh.a, n);
        const uint8_t* lower = s.weight ? texels(s.second, first, sh.b, n) : upper;
        blendRows(blended_ + from, upper, lower, n, s.weight);
    }

    // The row's fragments ready made, when each pixel is one blended texel.
    const uint32_t* ready() const { return exact_ ? blended_ + column_->first : nullptr; }

    // When each pixel is one texel of a premultiplied picture, the two texel rows themselves, so
    // that blending and "over" run in one pass (row() blends nothing then).
    TexelRows texelRows(int j, int i) const {
        if (!servedWhole(j)) return {};
        const AxisSample s = rowSample(j);
        const size_t x = static_cast<size_t>(lo_ + columns_[i - i0_].first - 1) * 4;
        return {map_.pixels + static_cast<size_t>(s.first) * map_.stride + x,
                map_.pixels + static_cast<size_t>(s.second) * map_.stride + x, s.weight};
    }

    PIXEL_STEP uint32_t next() {
        const Column& c = *column_++;
        // No branch on the weight: along a row it changes from column to column.
        return tinted<TintMode>(lerp(blended_[c.first], blended_[c.second], c.weight), tint_);
    }

    // The next n fragments, four at a time: the same bits as n calls of next().
    void fill(uint32_t* out, int n) {
        int k = 0;
#if TOYSHOP_SSE2
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), whole = _mm_set1_epi16(256);
        const __m128i tint = _mm_set_epi16(static_cast<short>(tint_.a), static_cast<short>(tint_.b),
                                           static_cast<short>(tint_.g), static_cast<short>(tint_.r),
                                           static_cast<short>(tint_.a), static_cast<short>(tint_.b),
                                           static_cast<short>(tint_.g), static_cast<short>(tint_.r));
        // Two pixels in 16-bit lanes: lerp by their weights, then the tint (mul() on each lane).
        auto two = [&](__m128i x, __m128i y, uint32_t w0, uint32_t w1) {
            const auto s0 = static_cast<short>(w0), s1 = static_cast<short>(w1);
            const __m128i w = _mm_set_epi16(s1, s1, s1, s1, s0, s0, s0, s0);
            __m128i v = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(whole, w)), _mm_mullo_epi16(y, w)), half), 8);
            if constexpr (TintMode != kNoTint) {
                const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, tint), half);
                v = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            }
            return v;
        };
        const Column* c = column_;
        for (; k + 4 <= n; k += 4, c += 4) {
            const __m128i x = _mm_set_epi32(static_cast<int>(blended_[c[3].first]), static_cast<int>(blended_[c[2].first]),
                                            static_cast<int>(blended_[c[1].first]), static_cast<int>(blended_[c[0].first]));
            const __m128i y = _mm_set_epi32(static_cast<int>(blended_[c[3].second]), static_cast<int>(blended_[c[2].second]),
                                            static_cast<int>(blended_[c[1].second]), static_cast<int>(blended_[c[0].second]));
            const __m128i lo = two(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), c[0].weight, c[1].weight);
            const __m128i hi = two(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), c[2].weight, c[3].weight);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(lo, hi));
        }
        column_ = c;
#endif
        for (; k < n; ++k) out[k] = next();
    }

private:
    AxisSample rowSample(int j) const { return bilinear(map_.y(cover_->v(0, j + 0.5)), map_.loY, map_.hiY); }
    bool servedWhole(int j) const {
        if (!exact_ || !map_.premultiplied) return false;
        const AxisSample s = rowSample(j);
        return s.first >= 0 && s.first < map_.height && s.second >= 0 && s.second < map_.height;
    }

    static Shared& scratchShared() {
        thread_local Shared shared;
        return shared;
    }
    // Premultiplied texels x.. x+n-1 of picture row y: the picture's own bytes when it is
    // premultiplied, else a copy made premultiplied in `space`.
    const uint8_t* texels(int y, int x, std::vector<uint8_t>& space, int n) const {
        const bool inside = y >= 0 && y < map_.height;
        const uint8_t* row = inside ? map_.pixels + static_cast<size_t>(y) * map_.stride + static_cast<size_t>(x) * 4 : nullptr;
        if (row && map_.premultiplied) return row;
        if (space.size() < static_cast<size_t>(n) * 4) space.resize(static_cast<size_t>(n) * 4);
        for (int k = 0; k < n; ++k) store(space.data() + 4 * k, row ? premultiply(load(row + 4 * k)) : 0);
        return space.data();
    }

    TextureMap map_;
    const Coverage* cover_;
    Tint tint_;
    int i0_;
    Shared* shared_;
    const Column* columns_ = nullptr;
    uint32_t* blended_ = nullptr;
    int lo_ = 0, hi_ = -1;  // texel columns the quad reads
    bool exact_ = false;
    const Column* column_ = nullptr;
};

// An upright picture at its own size, untinted, "over": each row is a run of consecutive texels;
// runs of opaque texels are copied as they are (the rule gives the same bits): an opaque
// picture's rows whole, the opaque run of each row of another (`runs`, when known), and the
// rest four pixels at a time where they are opaque.
void copyOver(Image& target, const Coverage& cover, const ClipRegion* clip, const AxisSource<kNoTint, false>& source,
              const TextureMap& map, bool opaque, const Image::OpaqueRun* runs) {
    AxisSource<kNoTint, false> local = source;
    forEachSpan(target, cover, clip, [&](uint8_t* row, int j, int first, int end) {
        local.row(j, first, end);
        const uint8_t* texels = local.texelRow();
        if (!texels) return;
        const int x = local.columnOffset(first) / 4;  // the texel of pixel `first`
        const uint8_t* t = texels + static_cast<size_t>(x) * 4;
        uint8_t* p = row + static_cast<size_t>(first) * 4;
        if (opaque) return static_cast<void>(std::memcpy(p, t, static_cast<size_t>(end - first) * 4));
        auto over = [&](int from, int to) {
            if (from >= to) return;
            if (map.premultiplied) return overRow(t + 4 * from, p + 4 * from, to - from);
            overRow<true>(t + 4 * from, p + 4 * from, to - from);
        };
        const int n = end - first;
        if (!runs) return over(0, n);
        const Image::OpaqueRun& run = runs[(texels - map.pixels) / static_cast<std::ptrdiff_t>(map.stride)];
        const int a = std::clamp(run.first - x, 0, n), b = std::clamp(run.end - x, a, n);
        over(0, a);
        std::memcpy(p + 4 * a, t + 4 * a, static_cast<size_t>(b - a) * 4);
        over(b, n);
    });
}

// Any transform: texture coordinates step along the row in 16.16 fixed point.
template <int TintMode, bool Smooth>
class AffineSource {
public:
    AffineSource(const TextureMap& map, const Coverage& cover, const Tint& tint)
        : map_(map), cover_(&cover), tint_(tint) {
        const InverseMap& inv = cover.inverse();
        dx_ = fixed(inv.a * map.stepX);
        dy_ = fixed(inv.b * map.stepY);
        lo_[0] = int64_t{map.loX} * 65536, hi_[0] = int64_t{map.hiX} * 65536;
        lo_[1] = int64_t{map.loY} * 65536, hi_[1] = int64_t{map.hiY} * 65536;
    }

    const uint32_t* ready() const { return nullptr; }
    TexelRows texelRows(int, int) const { return {}; }

    void row(int j, int i, int) {
        const double py = j + 0.5;
        x_ = start(map_.x(cover_->u(i, py)) - kHalf, map_.loX, map_.hiX);
        y_ = start(map_.y(cover_->v(i, py)) - kHalf, map_.loY, map_.hiY);
    }

    PIXEL_STEP uint32_t next() {
        const int64_t x = std::clamp(x_, lo_[0], hi_[0]), y = std::clamp(y_, lo_[1], hi_[1]);
        x_ += dx_;
        y_ += dy_;
        const int ix = static_cast<int>(x >> 16), iy = static_cast<int>(y >> 16);
        uint32_t v = map_.fetch(map_.texel(ix, iy));
        if (Smooth) {
            const uint32_t wx = static_cast<uint32_t>(x >> 8) & 255u, wy = static_cast<uint32_t>(y >> 8) & 255u;
            if ((wx | wy) != 0) {
                const int ix2 = std::min(ix + 1, map_.hiX), iy2 = std::min(iy + 1, map_.hiY);
                v = interpolate(v, map_.fetch(map_.texel(ix2, iy)), map_.fetch(map_.texel(ix, iy2)),
                                map_.fetch(map_.texel(ix2, iy2)), wx, wy);
            }
        }
        return tinted<TintMode>(v, tint_);
    }

private:
    static int64_t fixed(double v) { return static_cast<int64_t>(std::llround(v * 65536.0)); }
    // Held a little past the texel range (where clamping takes over), so the fixed point never overflows.
    static int64_t start(double t, int lo, int hi) { return fixed(std::clamp(t, lo - 2.0, hi + 2.0)); }

    TextureMap map_;
    const Coverage* cover_;
    Tint tint_;
    int64_t x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
    int64_t lo_[2] = {0, 0}, hi_[2] = {0, 0};
    static constexpr double kHalf = Smooth ? 0.5 : 0.0;  // bilinear reads about texel centres
};

template <int TintKind>
void drawTextured(Image& target, const QuadParams& q, const Coverage& cover, const ClipRegion* clip,
                  const PixelBox& box, bool axis, const Tint& tint) {
    const TextureMap map(q);
    // A picture shown upright at its own size reads the texel under each pixel centre: smoothing
    // would only blur it by the fraction of a pixel it stands off the grid.
    auto unit = [](double texelsPerPixel) { return std::fabs(std::fabs(texelsPerPixel) - 1) < 1e-6; };
    const InverseMap& inv = cover.inverse();
    const bool ownSize = axis && unit(inv.a * map.stepX) && unit(inv.d * map.stepY);
    const bool smooth = q.sampling == Sampling::Bilinear && !ownSize;
    if (axis && smooth) {
        SmoothAxisSource<TintKind> source(map, cover, box, tint);
        blendWith(target, cover, clip, source, q.blend);
    } else if (axis) {
        AxisSource<TintKind, false> source(map, cover, box, tint);
        // Consecutive texels: a picture at its own size, not mirrored, wholly inside its picture.
        const bool runs = ownSize && inv.a * map.stepX > 0 && map.inPicture;
        if constexpr (TintKind == kNoTint) {
            if (runs && kindOf(q.blend) == BlendKind::Over)
                return copyOver(target, cover, clip, source, map, q.opaqueTexture, q.opaqueRuns);
        }
        blendWith(target, cover, clip, source, q.blend);
    } else if (smooth) {
        AffineSource<TintKind, true> source(map, cover, tint);
        blendWith(target, cover, clip, source, q.blend);
    } else {
        AffineSource<TintKind, false> source(map, cover, tint);
        blendWith(target, cover, clip, source, q.blend);
    }
}

bool drawable(const QuadParams& q) {
    const Size& s = q.quadSize;
    if (!(s.width > 0 && s.height > 0 && std::isfinite(s.width) && std::isfinite(s.height))) return false;
    if (!q.texture) return true;
    if (q.texture->empty()) return false;
    const Rect& r = q.texRect;
    // Compared as edges: a width too small to move maxX off minX would leave no texel range.
    return r.maxX() > r.minX() && r.maxY() > r.minY() && std::isfinite(r.minX()) && std::isfinite(r.minY()) &&
           std::isfinite(r.maxX()) && std::isfinite(r.maxY());
}

// The quad's bounding box on the target, in double so huge coordinates stay finite.
void targetBounds(const QuadParams& q, double& x0, double& y0, double& x1, double& y1) {
    const Affine& m = q.toTarget;
    const double w = q.quadSize.width, h = q.quadSize.height;
    const double xs[4] = {m.tx, m.a * w + m.tx, m.c * h + m.tx, m.a * w + m.c * h + m.tx};
    const double ys[4] = {m.ty, m.b * w + m.ty, m.d * h + m.ty, m.b * w + m.d * h + m.ty};
    x0 = *std::min_element(xs, xs + 4);
    x1 = *std::max_element(xs, xs + 4);
    y0 = *std::min_element(ys, ys + 4);
    y1 = *std::max_element(ys, ys + 4);
}

}  // namespace

void drawQuad(Image& target, const QuadParams& q, const ClipRegion* clip) {
    if (!drawable(q)) return;
    InverseMap inv;
    if (!invert(q.toTarget, inv)) return;
    double x0, y0, x1, y1;
    targetBounds(q, x0, y0, x1, y1);
    PixelBox box;
    if (!clipToTarget(target, clip, x0, y0, x1, y1, box)) return;
    const bool axis = q.toTarget.b == 0 && q.toTarget.c == 0;
    const Coverage cover(inv, q.quadSize.width, q.quadSize.height, box, axis);
    const Tint tint(q.color);
    if (!q.texture) {
        SolidSource source{premultiply(pack(q.color.r, q.color.g, q.color.b, q.color.a))};
        return blendWith(target, cover, clip, source, q.blend);
    }
    switch (tint.kind()) {
        case kNoTint: return drawTextured<kNoTint>(target, q, cover, clip, box, axis, tint);
        case kUniformTint: return drawTextured<kUniformTint>(target, q, cover, clip, box, axis, tint);
        case kColourTint: return drawTextured<kColourTint>(target, q, cover, clip, box, axis, tint);
    }
}

void fillRect(Image& target, const Rect& r, Color4B c, BlendFunc blend, const ClipRegion* clip) {
    const double x0 = r.minX(), x1 = static_cast<double>(r.minX()) + r.size.width;
    const double y0 = r.minY(), y1 = static_cast<double>(r.minY()) + r.size.height;
    PixelBox box;
    if (!clipToTarget(target, clip, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), box))
        return;
    // Every pixel of the box is covered: an identity map over exactly the box.
    const InverseMap identity;
    const Coverage cover(identity, 1e300, 1e300, box, true);
    SolidSource source{premultiply(pack(c.r, c.g, c.b, c.a))};
    blendWith(target, cover, clip, source, blend);
}

void clear(Image& target, Color4B c, const PixelBox* box) {
    const uint32_t v = pack(c.r, c.g, c.b, c.a);
    PixelBox whole{0, 0, target.width(), target.height()};
    if (box) {
        whole.i0 = std::max(whole.i0, box->i0), whole.j0 = std::max(whole.j0, box->j0);
        whole.i1 = std::min(whole.i1, box->i1), whole.j1 = std::min(whole.j1, box->j1);
    }
    for (int j = whole.j1 - 1; j >= whole.j0; --j) {  // top down, as memory runs
        uint8_t* p = rowOf(target, j) + static_cast<size_t>(whole.i0) * 4;
        for (int i = whole.i0; i < whole.i1; ++i, p += 4) store(p, v);
    }
}

void clear(Image& target, Color4B c, const ClipRegion& region) {
    const uint32_t v = pack(c.r, c.g, c.b, c.a);
    for (int j = target.height() - 1; j >= 0; --j)  // top down, as memory runs
        for (const Span* s = region.rowBegin(j); s != region.rowEnd(j); ++s) {
            uint8_t* p = rowOf(target, j) + static_cast<size_t>(s->first) * 4;
            for (int i = s->first; i < std::min(s->end, target.width()); ++i, p += 4) store(p, v);
        }
}

namespace {
struct MaskSource {
    const uint8_t* mask;
    int width, left, top;
    uint32_t colour;
    const uint8_t* at = nullptr;
    void row(int j, int i, int) { at = mask + static_cast<size_t>(top - j) * static_cast<size_t>(width) + (i - left); }
    const uint32_t* ready() const { return nullptr; }
    TexelRows texelRows(int, int) const { return {}; }
    PIXEL_STEP uint32_t next() {
        const uint8_t m = *at++;
        return m == 255 ? colour : scale(colour, m);
    }
};
}  // namespace

void drawMask(Image& target, const uint8_t* mask, int width, int height, int left, int top, Color4B c,
              const ClipRegion* clip) {
    if (!mask || width <= 0 || height <= 0) return;
    PixelBox box{std::max(left, 0), std::max(top - height + 1, 0), std::min(left + width, target.width()),
                 std::min(top + 1, target.height())};
    if (clip) box = intersect(box, clip->bounds());
    if (box.empty()) return;
    const InverseMap identity;
    const Coverage cover(identity, 1e300, 1e300, box, true);
    MaskSource source{mask, width, left, top, premultiply(pack(c.r, c.g, c.b, c.a))};
    run(target, cover, clip, source, Over{});
}

// ---- drawings drawn together: each leaves out what later ones paint over ----

namespace {

// Where one drawing of a list draws, row by row (before its clip), and which of those pixels it
// paints whatever lay beneath.
class ItemShape {
public:
    ItemShape(const Image& target, DrawList::Kind kind, const QuadParams& q, const ClipRegion* clip, const PixelBox& maskBox) {
        if (kind == DrawList::Kind::Fill) {
            box_ = {0, 0, target.width(), target.height()};
            hides_ = true;
        } else if (kind == DrawList::Kind::Mask) {
            box_ = clip ? intersect(maskBox, clip->bounds()) : maskBox;
        } else {
            InverseMap inv;
            if (!drawable(q) || !invert(q.toTarget, inv)) return;
            double x0, y0, x1, y1;
            targetBounds(q, x0, y0, x1, y1);
            if (!clipToTarget(target, clip, x0, y0, x1, y1, box_)) return;
            const bool axis = q.toTarget.b == 0 && q.toTarget.c == 0;
            cover_.emplace(inv, q.quadSize.width, q.quadSize.height, box_, axis);
            splits_ = axis;
            // An opaque fragment drawn "over" is stored as it is.
            const bool opaqueOver = q.color.a == 255 && kindOf(q.blend) == BlendKind::Over;
            if (!q.texture) {
                hides_ = opaqueOver;
            } else if (opaqueOver && axis && (q.opaqueTexture || q.opaqueRuns)) {
                map_.emplace(q);
                runs_ = q.opaqueTexture ? nullptr : q.opaqueRuns;
                t0_ = map_->x(cover_->u(0, 0));
                slope_ = map_->x(cover_->u(1, 0)) - t0_;
                ty0_ = map_->y(cover_->v(0, 0.5));
                dty_ = map_->y(cover_->v(0, 1.5)) - ty0_;
                hides_ = slope_ != 0 && std::isfinite(slope_) && std::isfinite(t0_) && std::isfinite(ty0_) && std::isfinite(dty_);
                // An opaque picture shown from inside itself hides the same columns in every row.
                const TextureMap& m = *map_;
                wholeRows_ = !runs_ && m.loY >= 0 && m.hiY < m.height;
                if (hides_ && wholeRows_) runTo(std::max(m.loX, 0), std::min(m.hiX + 1, m.width));
            }
        }
        if (box_.empty()) hides_ = false;
    }

    bool any() const { return !box_.empty(); }
    const PixelBox& box() const { return box_; }
    int firstRow() const { return cover_ ? cover_->firstRow() : box_.j0; }
    int endRow() const { return cover_ ? cover_->endRow() : box_.j1; }
    Span row(int j) const { return cover_ ? cover_->row(j) : Span{box_.i0, box_.i1}; }
    bool hides() const { return hides_; }
    // Its rows may be drawn in parts: false for a turned quad, whose texture coordinates step
    // along a row from where the row starts (a part starting elsewhere would round otherwise).
    bool splits() const { return splits_; }

    // The part of `pixels` (of row j, covered by the drawing) it paints whatever lies beneath: all
    // of it for fills and solid quads; for a picture, the pixels every texel of which (each that
    // nearest or bilinear sampling may read) is opaque, less a pixel at either end (so that
    // rounding never counts one too many).
    Span hidden(int j, Span pixels) {
        if (!map_) return pixels;
        if (!wholeRows_) {
            const TextureMap& m = *map_;
            // Texel y is linear in the row, as texel x is in the column.
            const double ty = ty0_ + dty_ * j;
            auto rowAt = [&](double t) {
                const int k = static_cast<int>(std::clamp(t, m.loY - 1.0, m.hiY + 1.0));
                return std::clamp(k - (t < k), m.loY, m.hiY);  // floor, held to the rectangle's rows
            };
            const int r0 = rowAt(ty - 0.5 - kMargin), r1 = rowAt(ty + 0.5 + kMargin);
            if (r0 < 0 || r1 >= m.height) return {};
            int a = std::max(m.loX, 0), b = std::min(m.hiX + 1, m.width);
            for (int y = r0; y <= r1 && runs_; ++y) {
                a = std::max(a, runs_[y].first);
                b = std::min(b, runs_[y].end);
            }
            if (a >= b) return {};
            if (a != runA_ || b != runB_) runTo(a, b);  // rows of a picture mostly share their runs
        }
        return {std::max(pixels.first, run_.first), std::min(pixels.end, run_.end)};
    }

private:
    PixelBox box_;
    std::optional<Coverage> cover_;
    std::optional<TextureMap> map_;
    static constexpr double kMargin = 1e-6;  // texel edges are taken as read by both neighbours
    const Image::OpaqueRun* runs_ = nullptr;  // null with a map: every texel opaque
    double t0_ = 0, slope_ = 0;  // texel x of column i: t0 + slope * i
    double ty0_ = 0, dty_ = 0;   // texel y of row j: ty0 + dty * j
    bool wholeRows_ = false;
    int runA_ = 0, runB_ = 0;  // the texel run last asked for, and its pixels
    Span run_;

    // The columns whose texels all lie in [a, b) of a row: texel x at column i is t0 + slope * i,
    // and its texels are in [a, b) while t - 0.5 >= a and t + 0.5 < b.
    void runTo(int a, int b) {
        runA_ = a, runB_ = b;
        const double lo = (a + 0.5 + kMargin - t0_) / slope_, hi = (b - 0.5 - kMargin - t0_) / slope_;
        const double first = slope_ > 0 ? lo : hi, end = slope_ > 0 ? hi : lo;
        auto index = [](double k) { return static_cast<int>(std::clamp(k, -1e9, 1e9)); };
        run_ = {index(std::ceil(first)) + 1, index(std::ceil(end)) - 1};
    }
    bool hides_ = false;
    bool splits_ = true;
};

// Adds to `out` what is left of `pixels` (of row j) outside the row's covered spans; answers how
// many of them were covered.
inline int subtract(const DrawList::CoveredRow& covered, Span pixels, int j, ClipRegion& out) {
    int left = 0;
    int at = pixels.first;
    for (int k = 0; k < covered.count; ++k) {
        const Span& c = covered.spans[k];
        if (c.end <= at) continue;
        if (c.first >= pixels.end) break;
        if (c.first > at) out.add(j, {at, c.first});
        left += std::min(c.end, pixels.end) - std::max(c.first, at);
        at = c.end;
        if (at >= pixels.end) break;
    }
    if (at < pixels.end) out.add(j, {at, pixels.end});
    return left;
}

inline bool coveredWhole(const DrawList::CoveredRow& covered, Span pixels) {
    for (int k = 0; k < covered.count; ++k)
        if (covered.spans[k].first <= pixels.first && covered.spans[k].end >= pixels.end) return true;
    return false;
}

// Adds `s` to the row's covered spans. A row that would hold more spans than it can forgets its
// narrowest: a pixel then drawn and painted over later is only work spent.
inline void unite(DrawList::CoveredRow& row, Span s) {
    Span* spans = row.spans;
    int first = 0;
    while (first < row.count && spans[first].end < s.first) ++first;
    int last = first;
    for (; last < row.count && spans[last].first <= s.end; ++last)
        s = {std::min(s.first, spans[last].first), std::max(s.end, spans[last].end)};
    if (last == first + 1) {  // merged with one: in its place
        spans[first] = s;
        return;
    }
    if (last == first && row.count == DrawList::CoveredRow::kMost) {
        int narrowest = 0;
        for (int k = 1; k < row.count; ++k)
            if (spans[k].end - spans[k].first < spans[narrowest].end - spans[narrowest].first) narrowest = k;
        if (s.end - s.first <= spans[narrowest].end - spans[narrowest].first) return;
        for (int k = narrowest; k + 1 < row.count; ++k) spans[k] = spans[k + 1];
        --row.count;
        if (narrowest < first) --first, --last;
    }
    // Spans [first, last) become s: the ones after move up (none merged) or down (several).
    const int shift = 1 - (last - first);
    if (shift > 0)
        for (int k = row.count - 1; k >= last; --k) spans[k + shift] = spans[k];
    else
        for (int k = last; k < row.count; ++k) spans[k + shift] = spans[k];
    spans[first] = s;
    row.count += shift;
}

}  // namespace

void DrawList::fill(Color4B c) {
    Item item;
    item.kind = Kind::Fill;
    item.q.color = c;
    items_.push_back(item);
}

void DrawList::quad(const QuadParams& q, const ClipRegion* clip) {
    Item item;
    item.q = q;
    item.clip = clip;
    items_.push_back(item);
}

void DrawList::mask(const uint8_t* mask, int width, int height, int left, int top, Color4B c, const ClipRegion* clip) {
    if (!mask || width <= 0 || height <= 0) return;
    Item item;
    item.kind = Kind::Mask;
    item.mask = mask;
    item.width = width, item.height = height, item.left = left, item.top = top;
    item.q.color = c;
    item.clip = clip;
    items_.push_back(item);
}

void DrawList::drawItem(Image& target, const Item& item, const ClipRegion* clip) const {
    switch (item.kind) {
        case Kind::Fill: return clip ? clear(target, item.q.color, *clip) : clear(target, item.q.color);
        case Kind::Quad: return drawQuad(target, item.q, clip);
        case Kind::Mask: return drawMask(target, item.mask, item.width, item.height, item.left, item.top, item.q.color, clip);
    }
}

void DrawList::draw(Image& target, bool skipCovered) {
    const size_t n = items_.size();
    leftOut_ = 0;
    if (!skipCovered) {
        for (const Item& item : items_) drawItem(target, item, item.clip);
        items_.clear();
        return;
    }
    // From the last drawing back to the first: each draws what the ones after it leave uncovered.
    covered_.resize(static_cast<size_t>(target.height()));
    for (CoveredRow& row : covered_) row.count = 0;
    PixelBox coveredBox{};  // around every covered span so far
    if (visible_.size() < n) visible_.resize(n);
    whole_.assign(n, 0);
    for (size_t k = n; k-- > 0;) {
        const Item& item = items_[k];
        const PixelBox maskBox{std::max(item.left, 0), std::max(item.top - item.height + 1, 0),
                               std::min(item.left + item.width, target.width()), std::min(item.top + 1, target.height())};
        ItemShape shape(target, item.kind, item.q, item.clip, maskBox);
        // Nothing under it is covered, it covers nothing and no clip may leave it nothing to draw:
        // drawn as it is.
        const bool meetsCovered = !coveredBox.empty() && !intersect(shape.box(), coveredBox).empty();
        if (!shape.any() || (!meetsCovered && !shape.hides() && !item.clip)) {
            whole_[k] = 1;
            continue;
        }
        ClipRegion& visible = visible_[k];
        visible.start(target.width(), target.height());
        bool cut = false;
        for (int j = shape.firstRow(); j < shape.endRow(); ++j) {
            const Span s = shape.row(j);
            if (s.first >= s.end) continue;
            CoveredRow& covered = covered_[static_cast<size_t>(j)];
            const Span* c = &s;
            const Span* cEnd = c + 1;
            if (item.clip) c = item.clip->rowBegin(j), cEnd = item.clip->rowEnd(j);
            for (; c != cEnd; ++c) {
                const Span p{std::max(s.first, c->first), std::min(s.end, c->end)};
                if (p.first >= p.end) continue;
                if (!meetsCovered) {
                    visible.add(j, p);
                } else if (!shape.splits()) {  // drawn whole unless covered whole
                    if (coveredWhole(covered, p)) {
                        cut = true;
                        leftOut_ += static_cast<size_t>(p.end - p.first);
                        continue;
                    }
                    visible.add(j, p);
                } else if (const int left = subtract(covered, p, j, visible)) {
                    cut = true;
                    leftOut_ += static_cast<size_t>(left);
                }
                if (!shape.hides()) continue;
                const Span h = shape.hidden(j, p);
                if (h.first < h.end) unite(covered, h);
            }
        }
        visible.end();
        if (!cut && !visible.empty()) whole_[k] = 1;  // else it draws what is visible, if anything
        if (shape.hides())
            coveredBox = coveredBox.empty() ? shape.box()
                                            : PixelBox{std::min(coveredBox.i0, shape.box().i0), std::min(coveredBox.j0, shape.box().j0),
                                                       std::max(coveredBox.i1, shape.box().i1), std::max(coveredBox.j1, shape.box().j1)};
    }
    for (size_t k = 0; k < n; ++k) {
        if (whole_[k]) drawItem(target, items_[k], items_[k].clip);
        else if (!visible_[k].empty()) drawItem(target, items_[k], &visible_[k]);
    }
    items_.clear();
}

ClipRegion ClipRegion::fromRects(const std::vector<Rect>& rects, int width, int height) {
    ClipRegion region;
    region.width_ = std::max(0, width);
    region.height_ = std::max(0, height);
    std::vector<RowSpan> rows;
    for (const Rect& r : rects) {
        PixelBox box;
        const double x0 = r.minX(), y0 = r.minY();
        const double x1 = x0 + r.size.width, y1 = y0 + r.size.height;
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) continue;
        const double cx0 = std::max(std::min(x0, x1), 0.0), cx1 = std::min(std::max(x0, x1), double(region.width_));
        const double cy0 = std::max(std::min(y0, y1), 0.0), cy1 = std::min(std::max(y0, y1), double(region.height_));
        if (!(cx0 < cx1 && cy0 < cy1)) continue;
        centreSpan(cx0, cx1, box.i0, box.i1);
        centreSpan(cy0, cy1, box.j0, box.j1);
        for (int j = box.j0; j < box.j1 && box.i0 < box.i1; ++j) rows.push_back({j, {box.i0, box.i1}});
    }
    region.finish(rows);
    return region;
}

ClipRegion ClipRegion::complement() const {
    ClipRegion out;
    out.width_ = width_;
    out.height_ = height_;
    std::vector<RowSpan> rows;
    for (int j = 0; j < height_; ++j) {
        int at = 0;
        for (const Span* s = rowBegin(j); s != rowEnd(j); ++s) {
            if (s->first > at) rows.push_back({j, {at, s->first}});
            at = s->end;
        }
        if (at < width_) rows.push_back({j, {at, width_}});
    }
    out.finish(rows);
    return out;
}

ClipRegion ClipRegion::intersect(const ClipRegion& other) const {
    ClipRegion out;
    out.width_ = width_;
    out.height_ = height_;
    std::vector<RowSpan> rows;
    for (int j = 0; j < height_; ++j) {
        // Both rows are sorted and disjoint: walk them side by side.
        const Span *a = rowBegin(j), *aEnd = rowEnd(j);
        const Span *b = other.rowBegin(j), *bEnd = other.rowEnd(j);
        while (a != aEnd && b != bEnd) {
            const int first = std::max(a->first, b->first), end = std::min(a->end, b->end);
            if (first < end) rows.push_back({j, {first, end}});
            if (a->end < b->end) ++a;
            else ++b;
        }
    }
    out.finish(rows);
    return out;
}

std::vector<Rect> ClipRegion::rects() const {
    std::vector<Rect> out;
    std::vector<std::pair<Span, int>> open, next;  // spans still growing upwards, with their first row
    auto close = [&](const std::pair<Span, int>& o, int endRow) {
        out.push_back(Rect(static_cast<float>(o.first.first), static_cast<float>(o.second),
                           static_cast<float>(o.first.end - o.first.first), static_cast<float>(endRow - o.second)));
    };
    for (int j = 0; j <= height_; ++j) {
        next.clear();
        const Span* b = j < height_ ? rowBegin(j) : nullptr;
        const Span* e = j < height_ ? rowEnd(j) : nullptr;
        for (const auto& o : open) {
            const bool goesOn = std::any_of(b, e, [&](const Span& s) { return s.first == o.first.first && s.end == o.first.end; });
            if (goesOn) next.push_back(o);
            else close(o, j);
        }
        for (const Span* s = b; s != e; ++s) {
            const bool known = std::any_of(next.begin(), next.end(),
                                           [&](const auto& o) { return o.first.first == s->first && o.first.end == s->end; });
            if (!known) next.push_back({*s, j});
        }
        std::swap(open, next);
    }
    return out;
}

void ClipRegion::start(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    spans_.clear();
    starts_.clear();  // while adding: the first span of each row from rowFrom_ to rowTo_ - 1
    rowFrom_ = rowTo_ = 0;
    bounds_ = {width_, 0, 0, 0};
}

void ClipRegion::add(int j, Span s) {
    if (starts_.empty()) rowFrom_ = rowTo_ = j;
    for (; rowTo_ <= j; ++rowTo_) starts_.push_back(static_cast<uint32_t>(spans_.size()));
    spans_.push_back(s);
    bounds_.i0 = std::min(bounds_.i0, s.first);
    bounds_.i1 = std::max(bounds_.i1, s.end);
}

void ClipRegion::end() {
    starts_.push_back(static_cast<uint32_t>(spans_.size()));
    if (spans_.empty()) {
        starts_.clear();
        rowFrom_ = rowTo_ = 0;
        bounds_ = PixelBox{};
        return;
    }
    bounds_.j0 = rowFrom_, bounds_.j1 = rowTo_;
}

// Sorts and merges each row's spans, and lays them out in one table: rows by bucket (rows
// outside the target are dropped), the few spans of a row by their start.
void ClipRegion::finish(std::vector<RowSpan>& rows) {
    rowFrom_ = 0, rowTo_ = height_;
    starts_.assign(static_cast<size_t>(height_) + 1, 0);
    for (const RowSpan& r : rows)
        if (inRows(r.row)) ++starts_[static_cast<size_t>(r.row) + 1];
    for (size_t j = 1; j < starts_.size(); ++j) starts_[j] += starts_[j - 1];
    std::vector<Span> placed(starts_.back());
    {
        std::vector<uint32_t> at(starts_.begin(), starts_.end() - 1);
        for (const RowSpan& r : rows)
            if (inRows(r.row)) placed[at[static_cast<size_t>(r.row)]++] = r.span;
    }
    spans_.clear();
    spans_.reserve(placed.size());
    bounds_ = {width_, height_, 0, 0};
    for (int j = 0; j < height_; ++j) {
        const auto from = placed.begin() + starts_[static_cast<size_t>(j)];
        const auto to = placed.begin() + starts_[static_cast<size_t>(j) + 1];
        std::sort(from, to, [](const Span& x, const Span& y) { return x.first < y.first; });
        const size_t rowStart = spans_.size();
        for (auto it = from; it != to; ++it) {
            if (spans_.size() > rowStart && it->first <= spans_.back().end) spans_.back().end = std::max(spans_.back().end, it->end);
            else spans_.push_back(*it);
        }
        starts_[static_cast<size_t>(j)] = static_cast<uint32_t>(rowStart);
        if (spans_.size() > rowStart) {
            bounds_.i0 = std::min(bounds_.i0, spans_[rowStart].first);
            bounds_.i1 = std::max(bounds_.i1, spans_.back().end);
            bounds_.j0 = std::min(bounds_.j0, j);
            bounds_.j1 = j + 1;
        }
    }
    starts_[static_cast<size_t>(height_)] = static_cast<uint32_t>(spans_.size());
    if (spans_.empty()) bounds_ = PixelBox{};
}

}  // namespace engine
