#include "engine/render.h"

#include <algorithm>

#include "engine/director.h"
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
    QuadParams q;
    q.texture = &texture->pixels();
    q.texRect = texRect;
    q.quadSize = quadSize;
    q.toTarget = toTarget;
    q.flipX = flipX;
    q.flipY = flipY;
    q.color = color;
    q.blend = blend;
    q.sampling = sampling_;
    drawQuad(out, q);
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
// One rectangle of the offscreen picture, drawn where it lies on the window.
void blitPart(Image& out, const Image& src, Rect part, Vec2 offset, float opacity) {
    part.origin.x = std::clamp(part.origin.x, 0.0f, static_cast<float>(src.width()));
    part.origin.y = std::clamp(part.origin.y, 0.0f, static_cast<float>(src.height()));
    part.size.width = std::clamp(part.size.width, 0.0f, src.width() - part.origin.x);
    part.size.height = std::clamp(part.size.height, 0.0f, src.height() - part.origin.y);
    if (part.size.width <= 0 || part.size.height <= 0) return;
    QuadParams q;
    q.texture = &src;
    // Window rectangles are y-up; the picture's rows run top down.
    q.texRect = Rect(part.origin.x, src.height() - part.maxY(), part.size.width, part.size.height);
    q.quadSize = part.size;
    q.toTarget = Affine::translation(part.origin.x + offset.x, part.origin.y + offset.y);
    q.color = Color4B(255, 255, 255, static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255 + 0.5f));
    q.sampling = Sampling::Nearest;
    drawQuad(out, q);
}

void blitScaled(Image& out, const Image& src, float scale, float opacity) {
    if (scale <= 0) return;
    float w = static_cast<float>(src.width()), h = static_cast<float>(src.height());
    QuadParams q;
    q.texture = &src;
    q.texRect = Rect(0, 0, w, h);
    q.quadSize = Size(w, h);
    q.toTarget = Affine::translation(w / 2, h / 2) * Affine{scale, 0, 0, scale, 0, 0} * Affine::translation(-w / 2, -h / 2);
    q.color = Color4B(255, 255, 255, static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255 + 0.5f));
    drawQuad(out, q);
}
}  // namespace

void Renderer::drawScenePart(Node* scene, const Affine& world, TransitionKind kind, float p) {
    if (!scene) return;
    Image& out = current();
    Image layer(out.width(), out.height());
    Image* saved = external_;
    external_ = &layer;
    scene->visit(*this, world);
    external_ = saved;

    float w = static_cast<float>(out.width()), h = static_cast<float>(out.height());
    switch (kind) {
        case TransitionKind::ProgressInOut:
            // A window on the incoming scene grows out of the centre.
            blitPart(out, layer, Rect(w / 2 * (1 - p), h / 2 * (1 - p), w * p, h * p), Vec2(), 1);
            break;
        case TransitionKind::ProgressOutIn: {
            float iw = w * (1 - p), ih = h * (1 - p), x0 = (w - iw) / 2, y0 = (h - ih) / 2;
            blitPart(out, layer, Rect(0, 0, w, y0), Vec2(), 1);
            blitPart(out, layer, Rect(0, y0 + ih, w, h - y0 - ih), Vec2(), 1);
            blitPart(out, layer, Rect(0, y0, x0, ih), Vec2(), 1);
            blitPart(out, layer, Rect(x0 + iw, y0, w - x0 - iw, ih), Vec2(), 1);
            break;
        }
        case TransitionKind::Progress:
        case TransitionKind::ProgressRadialCCW:
        case TransitionKind::ProgressRadialCW:
        case TransitionKind::ProgressHorizontal:
        case TransitionKind::SplitColumns:
        case TransitionKind::FadeTilesBL:
            blitPart(out, layer, Rect(0, 0, w * p, h), Vec2(), 1);
            break;
        case TransitionKind::ProgressVertical:
        case TransitionKind::SplitRows:
        case TransitionKind::FadeRowsUp:
            blitPart(out, layer, Rect(0, 0, w, h * p), Vec2(), 1);
            break;
        case TransitionKind::FadeRowsDown:
        case TransitionKind::FadeTilesTR:
        case TransitionKind::TurnOffTiles:
            blitPart(out, layer, Rect(0, h * (1 - p), w, h * p), Vec2(), 1);
            break;
        case TransitionKind::MoveInLeft:
        case TransitionKind::SlideInLeft:
            blitPart(out, layer, Rect(0, 0, w, h), Vec2(-w * (1 - p), 0), 1);
            break;
        case TransitionKind::MoveInRight:
        case TransitionKind::SlideInRight:
            blitPart(out, layer, Rect(0, 0, w, h), Vec2(w * (1 - p), 0), 1);
            break;
        case TransitionKind::MoveInTop:
        case TransitionKind::SlideInTop:
            blitPart(out, layer, Rect(0, 0, w, h), Vec2(0, h * (1 - p)), 1);
            break;
        case TransitionKind::MoveInBottom:
        case TransitionKind::SlideInBottom:
            blitPart(out, layer, Rect(0, 0, w, h), Vec2(0, -h * (1 - p)), 1);
            break;
        case TransitionKind::CrossFade:
            blitPart(out, layer, Rect(0, 0, w, h), Vec2(), p);
            break;
        default:
            // Flips, zooms and turns: the incoming scene grows into place.
            blitScaled(out, layer, p, 1);
            break;
    }
}

}  // namespace engine
