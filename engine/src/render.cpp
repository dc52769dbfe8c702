#include "engine/render.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

Renderer::Renderer() : target_(std::make_unique<Image>()) {}
Renderer::~Renderer() = default;

void Renderer::resize(int width, int height) { target_->create(std::max(0, width), std::max(0, height)); }

void Renderer::clear(Color4B c) { engine::clear(current(), c); }

void Renderer::drawTexture(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                           bool flipX, bool flipY, Color4B color, BlendFunc blend) {
    if (!texture) return;
    Image& out = current();
    // Cull before the texture is decoded: most parked nodes never cost a read.
    Rect box = toTarget.applyRect(Rect(0, 0, quadSize.width, quadSize.height));
    if (box.maxX() < 0 || box.maxY() < 0 || box.minX() > out.width() || box.minY() > out.height()) return;
    drawImage(texture->pixels(), texRect, quadSize, toTarget, flipX, flipY, color, blend);
}

void Renderer::drawImage(const Image& image, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                         bool flipX, bool flipY, Color4B color, BlendFunc blend) {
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
    drawQuad(current(), q);
}

void Renderer::drawSolid(const Size& quadSize, const Affine& toTarget, Color4B color, BlendFunc blend) {
    QuadParams q;
    q.quadSize = quadSize;
    q.toTarget = toTarget;
    q.color = color;
    q.blend = blend;
    drawQuad(current(), q);
}

namespace {
// Clips a y-up rectangle of `picture` to the picture; false when nothing is left.
bool clipToPicture(const Image& picture, Rect& r) {
    float x0 = std::max(r.minX(), 0.0f), y0 = std::max(r.minY(), 0.0f);
    float x1 = std::min(r.maxX(), static_cast<float>(picture.width()));
    float y1 = std::min(r.maxY(), static_cast<float>(picture.height()));
    if (!(x0 < x1 && y0 < y1)) return false;
    r = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}
}  // namespace

void Renderer::drawScenePart(Node* scene, const Affine& world, const std::vector<ScenePiece>& pieces, float opacity) {
    if (!scene || pieces.empty() || !(opacity > 0)) return;
    Image& out = current();
    Image picture(out.width(), out.height());
    Image* saved = external_;
    external_ = &picture;
    scene->visit(*this, world);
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
        drawQuad(out, q);
    }
}

}  // namespace engine
