#include "engine/render.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/texture.h"
#include "label.h"
#include "raster.h"

namespace engine {

Renderer::Renderer() : target_(std::make_unique<Image>()), kept_(std::make_unique<DrawList>()) {}
Renderer::~Renderer() = default;

void Renderer::resize(int width, int height) {
    flush();
    target_->create(std::max(0, width), std::max(0, height));
}

void Renderer::clear(Color4B c) {
    if (keeping(current())) return kept_->fill(c);
    engine::clear(current(), c);
}

const ClipRegion* Renderer::clipFor(const Image& image) const { return clipTarget_ == &image ? clip_ : nullptr; }

void Renderer::beginFrame(Color4B c) {
    flush();
    framing_ = true;
    kept_->fill(c);
}

void Renderer::endFrame() {
    flush();
    framing_ = false;
    keptClips_.clear();
}

void Renderer::flush() {
    if (!kept_->empty()) kept_->draw(*target_, true);
    scratchKept_ = false;
    partsKept_.clear();
}

void Renderer::record(const Image& out, DrawRecord r) {
    if (!recorder_ || &out != target_.get()) return;
    if (const ClipRegion* clip = clipFor(out)) r.clip = clip->rects();
    recorder_->push_back(std::move(r));
}

void Renderer::quad(Image& out, const QuadParams& q) {
    if (recorder_) {
        DrawRecord r;
        r.picture = q.texture;
        r.texRect = q.texRect;
        r.quadSize = q.quadSize;
        r.toTarget = q.toTarget;
        r.flipX = q.flipX, r.flipY = q.flipY;
        r.color = q.color;
        r.blend = q.blend;
        r.sampling = q.sampling;
        r.premultiplied = q.premultipliedTexture;
        record(out, std::move(r));
    }
    if (keeping(out)) {
        scratchKept_ = scratchKept_ || (scratch_ && q.texture == scratch_.get());
        return kept_->quad(q, clipFor(out));
    }
    drawQuad(out, q, clipFor(out));
}

void Renderer::mask(Image& out, const TextMask& m, int left, int top, Color4B c) {
    if (recorder_) {
        DrawRecord r;
        r.mask = &m;
        r.left = left, r.top = top;
        r.color = c;
        record(out, std::move(r));
    }
    if (keeping(out)) return kept_->mask(m.coverage.data(), m.width, m.height, left, top, c, clipFor(out));
    drawMask(out, m.coverage.data(), m.width, m.height, left, top, c, clipFor(out));
}

namespace {
// The picture rows (0 to the answer - 1) that the part of a quad inside `shown` reads, with a row
// to spare for smoothing; INT_MAX when that cannot be told.
int rowsShown(const Rect& texRect, const Size& quadSize, const Affine& toTarget, bool flipY, const Rect& box,
              const Rect& shown) {
    const float x0 = std::max(box.minX(), shown.minX()), x1 = std::min(box.maxX(), shown.maxX());
    const float y0 = std::max(box.minY(), shown.minY()), y1 = std::min(box.maxY(), shown.maxY());
    if (!toTarget.invertible() || !(x0 <= x1 && y0 <= y1) || !(quadSize.height > 0)) return INT_MAX;
    const Rect local = toTarget.inverse().applyRect(Rect(x0, y0, x1 - x0, y1 - y0));
    const float ky = texRect.size.height / quadSize.height;
    const float most = std::max(-1.0f, flipY ? texRect.minY() + local.maxY() * ky : texRect.maxY() - local.minY() * ky);
    if (!std::isfinite(most) || most > 1e8f) return INT_MAX;
    return std::max(1, static_cast<int>(std::ceil(most)) + 2);
}
}  // namespace

void Renderer::drawTexture(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                           bool flipX, bool flipY, Color4B color, BlendFunc blend) {
    if (!texture) return;
    Image& out = current();
    // Cull before the texture is decoded: most parked nodes never cost a read, nor do pictures
    // outside what a transition shows of their scene.
    Rect box = toTarget.applyRect(Rect(0, 0, quadSize.width, quadSize.height));
    if (box.maxX() < 0 || box.maxY() < 0 || box.minX() > out.width() || box.minY() > out.height()) return;
    Rect shown(0, 0, static_cast<float>(out.width()), static_cast<float>(out.height()));
    if (const ClipRegion* clip = clipFor(out)) {
        const PixelBox b = clip->bounds();
        if (b.empty() || box.maxX() < b.i0 || box.maxY() < b.j0 || box.minX() > b.i1 || box.minY() > b.j1) return;
        shown = Rect(static_cast<float>(b.i0), static_cast<float>(b.j0), static_cast<float>(b.i1 - b.i0),
                     static_cast<float>(b.j1 - b.j0));
    }
    // Reading more of a picture whose first rows kept drawings show may give it other pixels to
    // draw from: those drawings are drawn first.
    if (keeping(out) && std::find(partsKept_.begin(), partsKept_.end(), texture) != partsKept_.end()) flush();
    bool premultiplied = false;
    const int rows = texture->isPlaceholder() ? INT_MAX : rowsShown(texRect, quadSize, toTarget, flipY, box, shown);
    const Image* picture = texture->isPlaceholder() ? nullptr : &texture->drawingPixels(premultiplied, rows);
    // A picture that fails to decode becomes a placeholder at its first drawing.
    if (texture->isPlaceholder()) return drawPlaceholder(texture, texRect, quadSize, toTarget, flipX, flipY, color, blend);
    if (keeping(out) && texture->waitsForDecoding()) partsKept_.push_back(texture);
    drawPicture(*picture, premultiplied, texture, texRect, quadSize, toTarget, flipX, flipY, color, blend);
}

void Renderer::drawImage(const Image& image, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                         bool flipX, bool flipY, Color4B color, BlendFunc blend) {
    drawPicture(image, false, nullptr, texRect, quadSize, toTarget, flipX, flipY, color, blend);
}

void Renderer::drawPicture(const Image& image, bool premultiplied, const Texture* texture, const Rect& texRect,
                           const Size& quadSize, const Affine& toTarget, bool flipX, bool flipY, Color4B color,
                           BlendFunc blend) {
    if (blend.src == BlendFactor::One) blend.src = BlendFactor::SrcAlpha;
    QuadParams q;
    q.texture = &image;
    q.texRect = texRect;
    q.quadSize = quadSize;
    q.toTarget = toTarget;
    q.flipX = flipX;
    q.flipY = flipY;
    q.color = color;
    q.blend = blend;
    q.sampling = sampling_;
    q.premultipliedTexture = premultiplied;
    q.opaqueTexture = texture && texture->isOpaque();
    q.opaqueRuns = texture ? texture->opaqueRuns() : nullptr;
    quad(current(), q);
}

void Renderer::drawSolid(const Size& quadSize, const Affine& toTarget, Color4B color, BlendFunc blend) {
    QuadParams q;
    q.quadSize = quadSize;
    q.toTarget = toTarget;
    q.color = color;
    q.blend = blend;
    quad(current(), q);
}

// ---- placeholders: an opaque box in the picture's colour, outlined, with its name upright on it ----

namespace {

constexpr float kOutline = 2;  // target pixels
const Color4B kOutlineColour(40, 40, 40, 255);
const Color4B kLabelInk(20, 20, 20, 255);
const Color4B kLabelPlate(255, 255, 255, 170);
constexpr int kLabelPixels = 15, kSmallLabelPixels = 12, kBigLabelPixels = 18;
constexpr float kBigShare = 0.35f;  // of the target's area: a background, in a larger font
// A box at least this large holds other things in its middle: its label goes along its top edge.
constexpr float kHolderWidth = 200, kHolderHeight = 150;

Color4B times(Color4B a, Color4B b) {
    auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return Color4B(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// Where the picture pixels `region` (origin top-left) of the rectangle shown show in the local
// quad, as [u0, u1) x [v0, v1); false when none of them is shown.
bool localOf(const Rect& texRect, const Size& quadSize, const Rect& region, bool flipX, bool flipY, Rect& local) {
    const float x0 = std::max(texRect.minX(), region.minX()), x1 = std::min(texRect.maxX(), region.maxX());
    const float y0 = std::max(texRect.minY(), region.minY()), y1 = std::min(texRect.maxY(), region.maxY());
    if (!(x0 < x1 && y0 < y1) || !(texRect.size.width > 0 && texRect.size.height > 0)) return false;
    const float kx = quadSize.width / texRect.size.width, ky = quadSize.height / texRect.size.height;
    // Unflipped, local x follows texture x and local y runs against texture rows.
    float u0 = (x0 - texRect.minX()) * kx, u1 = (x1 - texRect.minX()) * kx;
    float v0 = (texRect.maxY() - y1) * ky, v1 = (texRect.maxY() - y0) * ky;
    if (flipX) std::tie(u0, u1) = std::make_pair(quadSize.width - u1, quadSize.width - u0);
    if (flipY) std::tie(v0, v1) = std::make_pair(quadSize.height - v1, quadSize.height - v0);
    local = Rect(u0, v0, u1 - u0, v1 - v0);
    return true;
}

}  // namespace

void Renderer::drawPlaceholder(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                               bool flipX, bool flipY, Color4B color, BlendFunc blend) {
    // A rectangle larger than its picture shows nothing beyond it.
    const Rect picture(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    Rect local;
    if (!localOf(texRect, quadSize, picture, flipX, flipY, local)) return;
    const Affine place = toTarget * Affine::translation(local.minX(), local.minY());
    const Color4B fill = times(texture->placeholderColor(), color);
    const bool over = blend.dst == BlendFactor::OneMinusSrcAlpha && blend.src != BlendFactor::Zero;
    if (!over) return drawSolid(local.size, place, fill, blend);  // an eraser or a glow: its shape only
    // The outline keeps its width in target pixels whatever the scale; parts never overlap, so a faded
    // box fades evenly.
    const float sx = std::hypot(toTarget.a, toTarget.b), sy = std::hypot(toTarget.c, toTarget.d);
    const float ex = std::min(local.size.width / 2, sx > 0 ? kOutline / sx : 0.0f);
    const float ey = std::min(local.size.height / 2, sy > 0 ? kOutline / sy : 0.0f);
    const float w = local.size.width, h = local.size.height;
    const Color4B edge(kOutlineColour.r, kOutlineColour.g, kOutlineColour.b, color.a);
    auto part = [&](float x, float y, float pw, float ph, Color4B c) {
        if (pw > 0 && ph > 0) drawSolid(Size(pw, ph), place * Affine::translation(x, y), c, blend);
    };
    part(0, 0, ex, h, edge);
    part(w - ex, 0, ex, h, edge);
    part(ex, 0, w - 2 * ex, ey, edge);
    part(ex, h - ey, w - 2 * ex, ey, edge);
    part(ex, ey, w - 2 * ex, h - 2 * ey, fill);
    // Shapes the picture would show on itself (a piece's silhouette on its board), in a darker shade.
    const Color4B shade = times(fill, Color4B(140, 140, 140, 255));
    for (const PlaceholderShape& shape : texture->placeholderShapes()) {
        Rect at;
        if (!localOf(texRect, quadSize, shape.rect, flipX, flipY, at)) continue;
        drawSolid(at.size, toTarget * Affine::translation(at.minX(), at.minY()), shade, blend);
        if (color.a >= 128) drawLabel(labelText(shape.name), toTarget.applyRect(at), false);
    }
    // A turned box is labelled at its middle; only an upright one has a top edge to carry it.
    const bool upright = toTarget.b == 0 && toTarget.c == 0;
    if (color.a >= 128) drawLabel(labelText(texture->name()), place.applyRect(Rect(0, 0, w, h)), upright);
}

const TextMask& Renderer::textMask(const std::string& text, int pixels) {
    auto key = std::make_pair(text, pixels);
    auto it = labels_.find(key);
    if (it != labels_.end()) return *it->second;
    auto mask = std::make_unique<TextMask>(layOutText(text, static_cast<float>(pixels)));
    return *labels_.emplace(key, std::move(mask)).first->second;
}

// The name upright in target space, over a light plate: centred on a small box, along the top
// edge of a large one (what stands in its middle keeps its own label clear). A name too long
// for the box wraps, keeping its end.
void Renderer::drawLabel(const std::string& text, const Rect& box, bool upright) {
    Image& out = current();
    const Rect target(0, 0, static_cast<float>(out.width()), static_cast<float>(out.height()));
    const float x0 = std::max(box.minX(), 0.0f), x1 = std::min(box.maxX(), target.maxX());
    const float y0 = std::max(box.minY(), 0.0f), y1 = std::min(box.maxY(), target.maxY());
    if (text.empty() || !(x1 - x0 >= 6 && y1 - y0 >= 6)) return;
    // A bound for runs that show endless new names, kept before this label takes its lines (and
    // after the kept drawings that show the lines now kept).
    if (labels_.size() > 2048) {
        flush();
        labels_.clear();
    }
    const Rect shown(x0, y0, x1 - x0, y1 - y0);
    const bool big = shown.size.width * shown.size.height >= kBigShare * target.size.width * target.size.height;
    const int pixels = big ? kBigLabelPixels : shown.size.height >= 40 ? kLabelPixels : kSmallLabelPixels;
    const float lineHeight = measureText("Ag", static_cast<float>(pixels)).height;
    if (!(lineHeight > 0)) return;  // no font
    const float width = std::max(shown.size.width - 8, 80.0f);
    const int most = std::clamp(static_cast<int>((shown.size.height - 4) / lineHeight), 1, 3);
    const std::vector<std::string>& lines = layout(text, pixels, width, most);
    std::vector<const TextMask*> masks;
    int blockWidth = 0;
    for (const std::string& line : lines) {
        masks.push_back(&textMask(line, pixels));
        blockWidth = std::max(blockWidth, masks.back()->width);
    }
    const int blockHeight = static_cast<int>(lineHeight) * static_cast<int>(lines.size());
    const bool holder = upright && shown.size.width >= kHolderWidth && shown.size.height >= kHolderHeight;
    // Target pixels, y up.
    const int left = static_cast<int>(std::lround(shown.midX() - blockWidth / 2.0f));
    const int top = holder ? static_cast<int>(shown.maxY()) - 6
                           : static_cast<int>(std::lround(shown.midY() + blockHeight / 2.0f));
    const Rect plate(static_cast<float>(left - 3), static_cast<float>(top - blockHeight - 1),
                     static_cast<float>(blockWidth + 6), static_cast<float>(blockHeight + 3));
    drawSolid(plate.size, Affine::translation(plate.minX(), plate.minY()), kLabelPlate, BlendFunc::normal());
    int lineTop = top;
    for (const TextMask* m : masks) {
        mask(out, *m, left + (blockWidth - m->width) / 2, lineTop, kLabelInk);
        lineTop -= static_cast<int>(lineHeight);
    }
}

// Wrapping measures text, so each name's lines are kept for the next frames.
const std::vector<std::string>& Renderer::layout(const std::string& text, int pixels, float width, int most) {
    std::string key = text;
    key.push_back('\0');
    key += std::to_string(pixels) + ' ' + std::to_string(static_cast<int>(width)) + ' ' + std::to_string(most);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    if (layouts_.size() > 2048) layouts_.clear();
    return layouts_.emplace(key, labelLines(text, pixels, static_cast<float>(static_cast<int>(width)), most)).first->second;
}

// ---- transitions ----

Image& Renderer::scratch(int width, int height) {
    if (!scratch_) scratch_ = std::make_unique<Image>();
    if (scratch_->width() != width || scratch_->height() != height) scratch_->create(width, height);
    return *scratch_;
}

void Renderer::drawClipped(Node* scene, const Affine& world, const ClipRegion& region) {
    if (region.empty()) return;
    const ClipRegion* savedClip = clip_;
    const Image* savedTarget = clipTarget_;
    clip_ = &region;
    clipTarget_ = &current();
    if (keeping(current())) {  // kept drawings need their region until the frame is drawn
        keptClips_.push_back(std::make_unique<ClipRegion>(region));
        clip_ = keptClips_.back().get();
    }
    scene->visit(*this, world);
    clip_ = savedClip;
    clipTarget_ = savedTarget;
}

void Renderer::drawSceneOutside(Node* scene, const Affine& world, const std::vector<Rect>& holes) {
    if (!scene) return;
    Image& out = current();
    drawClipped(scene, world, ClipRegion::fromRects(holes, out.width(), out.height()).complement());
}

namespace {
// Clips a y-up rectangle to the picture; false when nothing is left.
bool clipToPicture(const Image& picture, Rect& r) {
    float x0 = std::max(r.minX(), 0.0f), y0 = std::max(r.minY(), 0.0f);
    float x1 = std::min(r.maxX(), static_cast<float>(picture.width()));
    float y1 = std::min(r.maxY(), static_cast<float>(picture.height()));
    if (!(x0 < x1 && y0 < y1)) return false;
    r = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

bool sameSize(const Rect& a, const Rect& b) {
    return a.size.width == b.size.width && a.size.height == b.size.height;
}
}  // namespace

void Renderer::drawScenePart(Node* scene, const Affine& world, const std::vector<ScenePiece>& pieces, float opacity) {
    if (!scene || pieces.empty() || !(opacity > 0)) return;
    Image& out = current();
    const int width = out.width(), height = out.height();
    const bool moves = opacity >= 1 && std::all_of(pieces.begin(), pieces.end(),
                                                   [](const ScenePiece& p) { return sameSize(p.from, p.to); });
    if (moves) {
        // Each piece is the scene drawn shifted, clipped to where the piece shows; pieces that keep
        // their place share one drawing.
        std::vector<std::pair<Vec2, std::vector<Rect>>> byShift;
        for (const ScenePiece& piece : pieces) {
            Rect from = piece.from;
            if (!clipToPicture(out, from)) continue;
            const Vec2 shift(piece.to.minX() - piece.from.minX(), piece.to.minY() - piece.from.minY());
            auto same = [&](const auto& entry) { return entry.first.x == shift.x && entry.first.y == shift.y; };
            auto it = std::find_if(byShift.begin(), byShift.end(), same);
            if (it == byShift.end()) it = byShift.insert(byShift.end(), {shift, {}});
            it->second.push_back(Rect(from.minX() + shift.x, from.minY() + shift.y, from.size.width, from.size.height));
        }
        for (const auto& [shift, rects] : byShift)
            drawClipped(scene, Affine::translation(shift.x, shift.y) * world, ClipRegion::fromRects(rects, width, height));
        return;
    }

    // Stretched or faded pieces: the parts of the scene they show, drawn once into a kept picture.
    std::vector<Rect> sources;
    for (const ScenePiece& piece : pieces) sources.push_back(piece.from);
    const ClipRegion needed = ClipRegion::fromRects(sources, width, height);
    if (needed.empty()) return;
    if (scratchKept_) flush();  // kept drawings show what the offscreen picture holds now
    Image& picture = scratch(width, height);
    const PixelBox bounds = needed.bounds();
    engine::clear(picture, Color4B(0, 0, 0, 0), &bounds);
    Image* saved = external_;
    external_ = &picture;
    drawClipped(scene, world, needed);
    external_ = saved;

    const auto alpha = static_cast<uint8_t>(std::min(opacity, 1.0f) * 255 + 0.5f);
    for (const ScenePiece& piece : pieces) {
        Rect from = piece.from;
        if (!clipToPicture(picture, from) || !(piece.to.size.width > 0 && piece.to.size.height > 0)) continue;
        // The clipped part keeps its place inside the stretched piece.
        const float kx = piece.to.size.width / piece.from.size.width;
        const float ky = piece.to.size.height / piece.from.size.height;
        QuadParams q;
        q.texture = &picture;
        // Pieces are y-up; the picture's rows run top down.
        q.texRect = Rect(from.minX(), picture.height() - from.maxY(), from.size.width, from.size.height);
        q.quadSize = Size(from.size.width * kx, from.size.height * ky);
        q.toTarget = Affine::translation(piece.to.minX() + (from.minX() - piece.from.minX()) * kx,
                                         piece.to.minY() + (from.minY() - piece.from.minY()) * ky);
        q.color = Color4B(255, 255, 255, alpha);
        // Unstretched pieces land on whole pixels and copy exactly; stretched ones are smoothed.
        q.sampling = kx == 1 && ky == 1 ? Sampling::Nearest : Sampling::Bilinear;
        quad(out, q);
    }
}

}  // namespace engine
