#pragma once
// The software renderer: nodes visit it, it draws textured quads into a picture in design units.
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/raster.h"
#include "engine/transition.h"

namespace engine {

class Image;
class Node;
class Texture;

class Renderer {
public:
    Renderer();
    ~Renderer();

    // The target's size in design units (one pixel a unit).
    void resize(int width, int height);
    Image& target() { return *target_; }
    const Image& target() const { return *target_; }
    void setTarget(Image* external) { external_ = external; }
    Image& current() { return external_ ? *external_ : *target_; }

    void clear(Color4B c);
    void drawTexture(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                     bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawSolid(const Size& quadSize, const Affine& toTarget, Color4B color, BlendFunc blend);
    // Draws the incoming scene of a transition the way its kind shows it at progress p.
    void drawScenePart(Node* scene, const Affine& world, TransitionKind kind, float p);

    void setSampling(Sampling s) { sampling_ = s; }
    Sampling sampling() const { return sampling_; }

private:
    std::unique_ptr<Image> target_;
    Image* external_ = nullptr;
    Sampling sampling_ = Sampling::Bilinear;
};

}  // namespace engine
