#pragma once
// The software renderer: nodes visit it, it draws textured quads into a picture in design units.
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/raster.h"

namespace engine {

class Image;
class Node;
class Texture;

// A piece of a scene's picture, both rectangles in target units (origin bottom-left):
// the part `from` of the picture is shown stretched into `to`.
struct ScenePiece {
    Rect from, to;
};

class Renderer {
public:
    Renderer();
    ~Renderer();

    // The target's size in design units (one pixel a unit).
    void resize(int width, int height);
    Image& target() { return *target_; }
    const Image& target() const { return *target_; }
    // Draws into `external` instead of the own picture until it is set back to null.
    void setTarget(Image* external) { external_ = external; }
    Image* externalTarget() const { return external_; }
    Image& current() { return external_ ? *external_ : *target_; }

    void clear(Color4B c);
    // Pictures are kept with straight alpha. A source factor One is meant for the premultiplied
    // pictures of a GPU engine; on a straight picture SrcAlpha is the same operator, so it is drawn so.
    void drawTexture(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                     bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawImage(const Image& image, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                   bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawSolid(const Size& quadSize, const Affine& toTarget, Color4B color, BlendFunc blend);

    // For the transitions: draws `scene` under `world` into a picture of the target's size,
    // then shows the given pieces of that picture over the target at `opacity` (0 to 1).
    void drawScenePart(Node* scene, const Affine& world, const std::vector<ScenePiece>& pieces, float opacity = 1);

    void setSampling(Sampling s) { sampling_ = s; }
    Sampling sampling() const { return sampling_; }

private:
    std::unique_ptr<Image> target_;
    Image* external_ = nullptr;
    Sampling sampling_ = Sampling::Bilinear;
};

}  // namespace engine
