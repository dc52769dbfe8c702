#include "engine/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

struct Rgba {
    float r, g, b, a;
};

struct UnitTable {
    float values[256];
    UnitTable() {
        for (int i = 0; i < 256; ++i) values[i] = static_cast<float>(i) / 255.0f;
    }
};
const UnitTable kUnit;

float unit(uint8_t v) { return kUnit.values[v]; }

Rgba toRgba(Color4B c) { return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)}; }

uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

Rgba premultiply(const Rgba& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Rgba unpremultiply(const Rgba& c) {
    if (!(c.a > 0.0f)) return {0, 0, 0, 0};
    const float scale = 1.0f / c.a;
    return {c.r * scale, c.g * scale, c.b * scale, c.a};
}

Rgba lerp(const Rgba& p, const Rgba& q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Rgba factor(BlendFactor f, const Rgba& s, const Rgba& d) {
    switch (f) {
        case BlendFactor::Zero: return {0, 0, 0, 0};
        case BlendFactor::One: return {1, 1, 1, 1};
        case BlendFactor::SrcAlpha: return {s.a, s.a, s.a, s.a};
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

// Stores a premultiplied result as straight RGBA8; alpha above 1 (additive) saturates.
void storePremultiplied(uint8_t* p, const Rgba& c) {
    const uint8_t alpha = toByte(c.a);
    if (alpha == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        return;
    }
    const float scale = 1.0f / std::min(c.a, 1.0f);
    p[0] = toByte(c.r * scale);
    p[1] = toByte(c.g * scale);
    p[2] = toByte(c.b * scale);
    p[3] = alpha;
}

// Blends fragment `s` into the straight RGBA8 pixel at `p` (see the header for the rule).
void blendPixel(uint8_t* p, const Rgba& s, BlendFunc blend) {
    const Rgba d = premultiply({unit(p[0]), unit(p[1]), unit(p[2]), unit(p[3])});
    Rgba fs = factor(blend.src, s, d);
    if (blend.src == BlendFactor::SrcAlpha) fs.a = 1.0f;
    const Rgba fd = factor(blend.dst, s, d);
    storePremultiplied(p, {s.r * fs.r + d.r * fd.r, s.g * fs.g + d.g * fd.g, s.b * fs.b + d.b * fd.b,
                           s.a * fs.a + d.a * fd.a});
}

// A fully transparent fragment changes nothing under these destination factors.
bool keepsTargetUnder(const Rgba& s, BlendFactor dst) {
    const bool clear = s.r == 0 && s.g == 0 && s.b == 0 && s.a == 0;
    return clear && (dst == BlendFactor::One || dst == BlendFactor::OneMinusSrcAlpha ||
                     dst == BlendFactor::OneMinusSrcColor);
}

uint8_t* targetPixel(Image& target, int i, int j) {
    const int row = target.height() - 1 - j;  // target y is up, image rows go down
    return target.data() + static_cast<size_t>(row) * target.stride() + static_cast<size_t>(i) * 4;
}

// Pixels whose centres lie in [lo, hi), for lo and hi already clamped to [0, extent].
void centreSpan(double lo, double hi, int& first, int& end) {
    first = static_cast<int>(std::ceil(lo - 0.5));
    end = static_cast<int>(std::ceil(hi - 0.5));
}

// Clips [x0, x1) x [y0, y1) to the target in floating point; false when nothing is left.
bool clipToTarget(const Image& target, double x0, double y0, double x1, double y1, int& i0, int& j0, int& i1,
                  int& j1) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return false;
    x0 = std::max(x0, 0.0);
    y0 = std::max(y0, 0.0);
    x1 = std::min(x1, static_cast<double>(target.width()));
    y1 = std::min(y1, static_cast<double>(target.height()));
    if (!(x0 < x1 && y0 < y1)) return false;
    centreSpan(x0, x1, i0, i1);
    centreSpan(y0, y1, j0, j1);
    return i0 < i1 && j0 < j1;
}

// "over": an opaque fragment replaces the pixel (the general rule gives the same bits).
bool isOver(BlendFunc blend) {
    return (blend.src == BlendFactor::SrcAlpha || blend.src == BlendFactor::One) &&
           blend.dst == BlendFactor::OneMinusSrcAlpha;
}

// Blends fragment `s` into target pixel (i, j), skipping the work where the result is known.
inline void put(Image& target, int i, int j, const Rgba& s, BlendFunc blend, bool over) {
    uint8_t* p = targetPixel(target, i, j);
    if (over && s.a == 1.0f) {
        p[0] = toByte(s.r), p[1] = toByte(s.g), p[2] = toByte(s.b), p[3] = 255;
    } else if (!keepsTargetUnder(s, blend.dst)) {
        blendPixel(p, s, blend);
    }
}

void fillEdges(Image& target, double x0, double y0, double x1, double y1, const Rgba& s, BlendFunc blend) {
    int i0, j0, i1, j1;
    if (!clipToTarget(target, x0, y0, x1, y1, i0, j0, i1, j1)) return;
    const bool over = isOver(blend);
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) put(target, i, j, s, blend, over);
}

struct InverseMap {
    double a, b, c, d, tx, ty;
};

// Target -> local, in double; false for a singular or non-finite transform.
bool invert(const Affine& m, InverseMap& inv) {
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty) || std::fabs(det) < 1e-12) return false;
    inv = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    return true;
}

// Where one texture axis is read: texel indices (-1 outside the picture) and the weight of the second.
struct AxisSample {
    int first = -1, second = -1;
    float weight = 0;
};

// Maps local quad coordinates to texture pixels and reads the texture rectangle there.
class Sampler {
public:
    explicit Sampler(const QuadParams& q)
        : image_(*q.texture), premultiplied_(q.premultipliedTexture), mode_(q.sampling),
          loX_(std::floor(q.texRect.minX())), hiX_(std::ceil(q.texRect.maxX()) - 1),
          loY_(std::floor(q.texRect.minY())), hiY_(std::ceil(q.texRect.maxY()) - 1) {
        const Rect& r = q.texRect;
        const double kx = static_cast<double>(r.size.width) / q.quadSize.width;
        const double ky = static_cast<double>(r.size.height) / q.quadSize.height;
        // Local y is up while texture rows go down, so an unflipped quad reads rows from maxY.
        originX_ = q.flipX ? r.maxX() : r.minX();
        stepX_ = q.flipX ? -kx : kx;
        originY_ = q.flipY ? r.minY() : r.maxY();
        stepY_ = q.flipY ? ky : -ky;
    }

    AxisSample sampleX(double u) const { return axis(originX_ + u * stepX_, loX_, hiX_, image_.width()); }
    AxisSample sampleY(double v) const { return axis(originY_ + v * stepY_, loY_, hiY_, image_.height()); }

    // Bilinear interpolation runs on premultiplied texels, so transparent neighbours leave no
    // dark fringe; with both weights 0 (nearest, or a texel centre) it is the texel itself.
    Rgba read(const AxisSample& x, const AxisSample& y) const {
        if (x.weight == 0 && y.weight == 0) return texel(x.first, y.first);
        Rgba p00 = texel(x.first, y.first), p10 = texel(x.second, y.first);
        Rgba p01 = texel(x.first, y.second), p11 = texel(x.second, y.second);
        // Opaque texels are their own premultiplied form.
        const bool convert = !premultiplied_ && !(p00.a == 1 && p10.a == 1 && p01.a == 1 && p11.a == 1);
        if (convert) {
            p00 = premultiply(p00), p10 = premultiply(p10), p01 = premultiply(p01), p11 = premultiply(p11);
        }
        const Rgba c = lerp(lerp(p00, p10, x.weight), lerp(p01, p11, x.weight), y.weight);
        return convert ? unpremultiply(c) : c;
    }

    // Null outside the picture.
    const uint8_t* texelBytes(int x, int y) const {
        if (x < 0 || y < 0) return nullptr;
        return image_.data() + static_cast<size_t>(y) * image_.stride() + static_cast<size_t>(x) * 4;
    }

private:
    // t in texture pixels; texel indices are clamped to the rectangle [lo, hi] before the picture is asked.
    AxisSample axis(double t, double lo, double hi, int extent) const {
        auto index = [extent](double k) { return k >= 0 && k < extent ? static_cast<int>(k) : -1; };
        AxisSample s;
        if (mode_ == Sampling::Nearest) {
            s.first = s.second = index(std::clamp(std::floor(t), lo, hi));
            return s;
        }
        const double x = std::clamp(t - 0.5, lo, hi);
        const double k = std::floor(x);
        s.first = index(k);
        s.second = index(std::min(k + 1, hi));
        s.weight = static_cast<float>(x - k);
        return s;
    }

    Rgba texel(int x, int y) const {
        const uint8_t* p = texelBytes(x, y);
        if (!p) return {0, 0, 0, 0};
        return {unit(p[0]), unit(p[1]), unit(p[2]), unit(p[3])};
    }

    const Image& image_;
    bool premultiplied_;
    Sampling mode_;
    double loX_, hiX_, loY_, hiY_;  // texel index range of the rectangle
    double originX_ = 0, stepX_ = 0, originY_ = 0, stepY_ = 0;  // local -> texture pixels
};

Rgba tint(const Rgba& texel, const Rgba& color, bool premultipliedTexture) {
    const float colourScale = premultipliedTexture ? color.a : 1.0f;
    return {texel.r * color.r * colourScale, texel.g * color.g * colourScale, texel.b * color.b * colourScale,
            texel.a * color.a};
}

bool drawable(const QuadParams& q) {
    const Size& s = q.quadSize;
    if (!(s.width > 0 && s.height > 0 && std::isfinite(s.width) && std::isfinite(s.height))) return false;
    if (!q.texture) return true;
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

struct PixelBox {
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;  // [i0, i1) x [j0, j1)
};

// Any transform: each pixel centre is mapped back to the quad.
void drawTransformed(Image& target, const QuadParams& q, const InverseMap& inv, const PixelBox& box) {
    const double w = q.quadSize.width, h = q.quadSize.height;
    const Rgba color = toRgba(q.color);
    const bool over = isOver(q.blend);
    std::optional<Sampler> sampler;
    if (q.texture) sampler.emplace(q);
    const Sampler* source = sampler ? &*sampler : nullptr;
    for (int j = box.j0; j < box.j1; ++j) {
        const double py = j + 0.5;
        for (int i = box.i0; i < box.i1; ++i) {
            const double px = i + 0.5;
            const double u = inv.a * px + inv.c * py + inv.tx;
            const double v = inv.b * px + inv.d * py + inv.ty;
            if (!(u >= 0 && u < w && v >= 0 && v < h)) continue;
            Rgba s = color;
            if (source) s = tint(source->read(source->sampleX(u), source->sampleY(v)), color, q.premultipliedTexture);
            put(target, i, j, s, q.blend, over);
        }
    }
}

// No rotation or shear: u depends on the column only and v on the row only, so coverage and
// sampling are worked out once per column and once per row (the same values as per pixel).
void drawAxisAligned(Image& target, const QuadParams& q, const InverseMap& inv, const PixelBox& box) {
    struct Line {
        bool inside;
        AxisSample sample;
    };
    std::optional<Sampler> sampler;
    if (q.texture) sampler.emplace(q);
    std::vector<Line> columns, rows;
    columns.reserve(static_cast<size_t>(box.i1 - box.i0));
    rows.reserve(static_cast<size_t>(box.j1 - box.j0));
    for (int i = box.i0; i < box.i1; ++i) {
        const double u = inv.a * (i + 0.5) + inv.tx;
        const bool inside = u >= 0 && u < q.quadSize.width;
        columns.push_back({inside, sampler && inside ? sampler->sampleX(u) : AxisSample()});
    }
    for (int j = box.j0; j < box.j1; ++j) {
        const double v = inv.d * (j + 0.5) + inv.ty;
        const bool inside = v >= 0 && v < q.quadSize.height;
        rows.push_back({inside, sampler && inside ? sampler->sampleY(v) : AxisSample()});
    }
    const Rgba color = toRgba(q.color);
    const bool over = isOver(q.blend);
    const Sampler* source = sampler ? &*sampler : nullptr;
    const bool copies = source && over && q.color == Color4B(255, 255, 255, 255);
    for (int j = box.j0; j < box.j1; ++j) {
        const Line& row = rows[static_cast<size_t>(j - box.j0)];
        if (!row.inside) continue;
        for (int i = box.i0; i < box.i1; ++i) {
            const Line& column = columns[static_cast<size_t>(i - box.i0)];
            if (!column.inside) continue;
            if (copies && column.sample.weight == 0 && row.sample.weight == 0) {
                // An opaque untinted texel "over" anything is itself: copy the bytes.
                const uint8_t* t = source->texelBytes(column.sample.first, row.sample.first);
                if (t && t[3] == 255) {
                    std::memcpy(targetPixel(target, i, j), t, 4);
                    continue;
                }
            }
            Rgba s = color;
            if (source) s = tint(source->read(column.sample, row.sample), color, q.premultipliedTexture);
            put(target, i, j, s, q.blend, over);
        }
    }
}

bool lit(uint8_t rowBits, int column) { return (rowBits >> (font5x7::kWidth - 1 - column)) & 1; }

}  // namespace

void drawQuad(Image& target, const QuadParams& q) {
    if (!drawable(q)) return;
    InverseMap inv;
    if (!invert(q.toTarget, inv)) return;
    double x0, y0, x1, y1;
    targetBounds(q, x0, y0, x1, y1);
    PixelBox box;
    if (!clipToTarget(target, x0, y0, x1, y1, box.i0, box.j0, box.i1, box.j1)) return;
    if (q.toTarget.b == 0 && q.toTarget.c == 0) {
        drawAxisAligned(target, q, inv, box);
    } else {
        drawTransformed(target, q, inv, box);
    }
}

void fillRect(Image& target, const Rect& r, Color4B c, BlendFunc blend) {
    const double x0 = r.minX(), x1 = static_cast<double>(r.minX()) + r.size.width;
    const double y0 = r.minY(), y1 = static_cast<double>(r.minY()) + r.size.height;
    fillEdges(target, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), toRgba(c), blend);
}

void clear(Image& target, Color4B c) {
    uint8_t* p = target.data();
    for (size_t n = static_cast<size_t>(target.width()) * target.height(); n > 0; --n, p += 4) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
}

Size measureText(const std::string& text, float pixelHeight) {
    if (text.empty() || !(pixelHeight > 0)) return {0, 0};
    const float cell = pixelHeight / font5x7::kHeight;
    return {cell * (static_cast<float>(text.size()) * font5x7::kAdvance - 1), pixelHeight};
}

void drawText(Image& target, const std::string& text, Vec2 bottomLeft, float pixelHeight, Color4B c) {
    const Size size = measureText(text, pixelHeight);
    if (!(size.width > 0) || !std::isfinite(size.width)) return;
    const Rect box(bottomLeft.x, bottomLeft.y, size.width, size.height);
    if (!box.intersectsRect(Rect(0, 0, static_cast<float>(target.width()), static_cast<float>(target.height()))))
        return;
    const double cell = static_cast<double>(pixelHeight) / font5x7::kHeight;
    const Rgba colour = toRgba(c);
    // Every edge comes from the same expression, so neighbouring runs meet exactly.
    auto edgeX = [&](size_t column) { return bottomLeft.x + static_cast<double>(column) * cell; };
    auto edgeY = [&](int rowFromBottom) { return bottomLeft.y + rowFromBottom * cell; };
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t* rows = font5x7::glyph(static_cast<unsigned char>(text[k]));
        const size_t firstColumn = k * font5x7::kAdvance;
        for (int row = 0; row < font5x7::kHeight; ++row) {
            const int bottom = font5x7::kHeight - 1 - row;
            // One fill per run of lit columns.
            for (int col = 0; col < font5x7::kWidth; ++col) {
                if (!lit(rows[row], col)) continue;
                int end = col + 1;
                while (end < font5x7::kWidth && lit(rows[row], end)) ++end;
                fillEdges(target, edgeX(firstColumn + col), edgeY(bottom), edgeX(firstColumn + end),
                          edgeY(bottom + 1), colour, BlendFunc::normal());
                col = end;  // `end` is unlit or past the glyph
            }
        }
    }
}

}  // namespace engine
