#pragma once
// The software renderer: nodes visit it, it draws textured quads into a picture in design units.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/blend.h"
#include "engine/geometry.h"

namespace engine {

class ClipRegion;
class Image;
class Node;
class Texture;
struct TextMask;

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
    // A placeholder texture (a picture that could not be read) is drawn as a labelled box.
    void drawTexture(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                     bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawImage(const Image& image, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                   bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawSolid(const Size& quadSize, const Affine& toTarget, Color4B color, BlendFunc blend);

    // For the transitions: draws `scene` under `world` and shows the given pieces of its picture
    // over the target at `opacity` (0 to 1). Pieces that only move are drawn in place, clipped to
    // where they show; only stretched or faded pieces go through an offscreen picture.
    void drawScenePart(Node* scene, const Affine& world, const std::vector<ScenePiece>& pieces, float opacity = 1);
    // Draws `scene` under `world` everywhere but inside `holes` (target units).
    void drawSceneOutside(Node* scene, const Affine& world, const std::vector<Rect>& holes);

    void setSampling(Sampling s) { sampling_ = s; }
    Sampling sampling() const { return sampling_; }

private:
    const ClipRegion* clipFor(const Image& image) const;
    void drawClipped(Node* scene, const Affine& world, const ClipRegion& region);
    void drawPlaceholder(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                         bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawLabel(const std::string& name, const Rect& box, bool upright);
    const TextMask& textMask(const std::string& text, int pixels);
    Image& scratch(int width, int height);

    std::unique_ptr<Image> target_;
    Image* external_ = nullptr;
    Sampling sampling_ = Sampling::Bilinear;
    // While a transition draws one of its scenes: the pixels that may change, and in which picture.
    const ClipRegion* clip_ = nullptr;
    const Image* clipTarget_ = nullptr;
    std::unique_ptr<Image> scratch_;  // the transitions' offscreen picture, kept between frames
    std::map<std::pair<std::string, int>, std::unique_ptr<TextMask>> labels_;  // laid-out label lines
};

}  // namespace engine
