#include "pixman_replay.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/text.h"

namespace {

pixman_op_t opFor(engine::BlendFunc b) {
    if (b.src == engine::BlendFactor::Zero) return PIXMAN_OP_OUT_REVERSE;  // the erase blend
    if (b.dst == engine::BlendFactor::One) return PIXMAN_OP_ADD;
    return PIXMAN_OP_OVER;
}

// Destination pixels (y down) to picture pixels, as the rasteriser maps them.
pixman_transform_t toPicture(const engine::DrawRecord& r, int height) {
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
    pixman_transform_t out;
    pixman_transform_from_pixman_f_transform(&out, &f);
    return out;
}

}  // namespace

PixmanReplay::PixmanReplay(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0xff000000u) {
    target_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, pixels_.data(), width * 4);
}

PixmanReplay::~PixmanReplay() {
    for (auto& [key, picture] : made_) pixman_image_unref(picture);
    if (target_) pixman_image_unref(target_);
}

pixman_image_t* PixmanReplay::pictureFor(const engine::DrawRecord& r) {
    const void* key = r.picture ? static_cast<const void*>(r.picture) : static_cast<const void*>(r.mask);
    if (!key) return nullptr;
    auto it = made_.find(key);
    if (it != made_.end()) return it->second;
    pixman_image_t* picture = nullptr;
    if (r.picture && !r.picture->empty()) {
        const engine::Image& p = *r.picture;
        auto copy = std::make_unique<std::vector<uint8_t>>(p.data(), p.data() + p.stride() * static_cast<size_t>(p.height()));
        if (!r.premultiplied)
            for (size_t i = 0; i < copy->size(); i += 4)
                for (int k = 0; k < 3; ++k) (*copy)[i + k] = static_cast<uint8_t>(((*copy)[i + k] * (*copy)[i + 3] + 127) / 255);
        picture = pixman_image_create_bits(PIXMAN_a8b8g8r8, p.width(), p.height(), reinterpret_cast<uint32_t*>(copy->data()),
                                           static_cast<int>(p.stride()));
        bytes_.push_back(std::move(copy));
    } else if (r.mask && r.mask->width > 0) {
        // a8 rows are padded to four bytes.
        const int stride = (r.mask->width + 3) / 4 * 4;
        auto copy = std::make_unique<std::vector<uint8_t>>(static_cast<size_t>(stride) * r.mask->height, 0);
        for (int y = 0; y < r.mask->height; ++y)
            std::copy_n(r.mask->coverage.begin() + static_cast<std::ptrdiff_t>(y) * r.mask->width, r.mask->width,
                        copy->begin() + static_cast<std::ptrdiff_t>(y) * stride);
        picture = pixman_image_create_bits(PIXMAN_a8, r.mask->width, r.mask->height, reinterpret_cast<uint32_t*>(copy->data()),
                                           stride);
        bytes_.push_back(std::move(copy));
    }
    made_[key] = picture;
    return picture;
}

void PixmanReplay::load(const std::vector<engine::DrawRecord>& records) {
    records_ = records;
    pictures_.clear();
    for (const engine::DrawRecord& r : records_) pictures_.push_back(pictureFor(r));
}

void PixmanReplay::draw() {
    for (size_t k = 0; k < records_.size(); ++k) {
        const engine::DrawRecord& r = records_[k];
        pixman_region32_t clip;
        if (r.clip.empty()) {
            pixman_region32_init_rect(&clip, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        } else {
            std::vector<pixman_box32_t> boxes;
            for (const engine::Rect& c : r.clip)
                boxes.push_back({static_cast<int32_t>(c.minX()), height_ - static_cast<int32_t>(c.maxY()),
                                 static_cast<int32_t>(c.maxX()), height_ - static_cast<int32_t>(c.minY())});
            pixman_region32_init_rects(&clip, boxes.data(), static_cast<int>(boxes.size()));
        }
        pixman_image_set_clip_region32(target_, &clip);
        const engine::Color4B c = r.color;
        auto unit = [](uint8_t v, uint8_t a) { return static_cast<uint16_t>(v * a / 255 * 257); };
        if (r.mask) {
            pixman_color_t ink{unit(c.r, c.a), unit(c.g, c.a), unit(c.b, c.a), static_cast<uint16_t>(c.a * 257)};
            pixman_image_t* solid = pixman_image_create_solid_fill(&ink);
            if (pictures_[k])
                pixman_image_composite32(PIXMAN_OP_OVER, solid, pictures_[k], target_, 0, 0, 0, 0, r.left, height_ - 1 - r.top,
                                         r.mask->width, r.mask->height);
            pixman_image_unref(solid);
            pixman_region32_fini(&clip);
            continue;
        }
        // The quad's box on the destination.
        const engine::Rect box = r.toTarget.applyRect(engine::Rect(0, 0, r.quadSize.width, r.quadSize.height));
        const int x0 = std::max(0, static_cast<int>(std::floor(box.minX()))), x1 = std::min(width_, static_cast<int>(std::ceil(box.maxX())));
        const int y0 = std::max(0, height_ - static_cast<int>(std::ceil(box.maxY())));
        const int y1 = std::min(height_, height_ - static_cast<int>(std::floor(box.minY())));
        if (x0 < x1 && y0 < y1) {
            pixman_transform_t transform = toPicture(r, height_);
            if (pictures_[k]) {
                pixman_image_set_transform(pictures_[k], &transform);
                pixman_image_set_filter(pictures_[k], r.sampling == engine::Sampling::Bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                                        nullptr, 0);
                pixman_image_t* tint = nullptr;
                if (c != engine::Color4B(255, 255, 255, 255)) {
                    pixman_color_t m{unit(c.r, c.a), unit(c.g, c.a), unit(c.b, c.a), static_cast<uint16_t>(c.a * 257)};
                    tint = pixman_image_create_solid_fill(&m);
                    pixman_image_set_component_alpha(tint, c.r != 255 || c.g != 255 || c.b != 255);
                }
                pixman_image_composite32(opFor(r.blend), pictures_[k], tint, target_, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
                if (tint) pixman_image_unref(tint);
            } else if (r.toTarget.b == 0 && r.toTarget.c == 0) {
                pixman_color_t fill{unit(c.r, c.a), unit(c.g, c.a), unit(c.b, c.a), static_cast<uint16_t>(c.a * 257)};
                pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
                pixman_image_composite32(opFor(r.blend), solid, nullptr, target_, 0, 0, 0, 0, x0, y0, x1 - x0, y1 - y0);
                pixman_image_unref(solid);
            } else {
                // A turned solid quad: its colour through a one-pixel mask stretched over the quad.
                pixman_color_t fill{unit(c.r, c.a), unit(c.g, c.a), unit(c.b, c.a), static_cast<uint16_t>(c.a * 257)};
                pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
                uint32_t one = 0xffffffffu;
                pixman_image_t* shape = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &one, 4);
                engine::DrawRecord unitQuad = r;
                unitQuad.texRect = engine::Rect(0, 0, 1, 1);
                unitQuad.flipX = unitQuad.flipY = false;
                pixman_transform_t toShape = toPicture(unitQuad, height_);
                pixman_image_set_transform(shape, &toShape);
                pixman_image_composite32(opFor(r.blend), solid, shape, target_, 0, 0, x0, y0, x0, y0, x1 - x0, y1 - y0);
                pixman_image_unref(shape);
                pixman_image_unref(solid);
            }
        }
        pixman_region32_fini(&clip);
    }
    pixman_image_set_clip_region32(target_, nullptr);
}
