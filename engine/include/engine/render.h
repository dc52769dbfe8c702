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
class DrawList;
class Image;
class Node;
class Texture;
struct QuadParams;
struct TextMask;

// A piece of a scene's picture, both rectangles in target units (origin bottom-left):
// the part `from` of the picture is shown stretched into `to`.
struct ScenePiece {
    Rect from, to;
};

// One drawing the renderer asked of its rasteriser on its own target, kept when recording: the
// benchmarks draw the same frame with another renderer. `picture` and `mask` point into the
// renderer's pictures and stay valid while the frame's nodes live.
struct DrawRecord {
    const Image* picture = nullptr;  // null: a solid quad of `color`, or a text mask
    const TextMask* mask = nullptr;  // a line of text in `color`, its top-left at target pixel (left, top)
    int left = 0, top = 0;
    Rect texRect;
    Size quadSize;
    Affine toTarget;
    bool flipX = false, flipY = false;
    Color4B color;
    BlendFunc blend;
    Sampling sampling = Sampling::Bilinear;
    bool premultiplied = false;  // the picture's colours are multiplied by its alpha already
    std::vector<Rect> clip;  // the target pixels it may change, in whole-pixel rectangles (empty: all)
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
    // A frame of the own target, cleared to `c`: its drawings are kept and drawn together at
    // endFrame(), each leaving out the pixels that opaque drawings above it paint over (the
    // same picture as drawing every one in full, less work).
    void beginFrame(Color4B c);
    void endFrame();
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

    // Appends every drawing on the own target to `out` until set back to null.
    void setRecorder(std::vector<DrawRecord>* out) { recorder_ = out; }

private:
    void quad(Image& out, const QuadParams& q);
    void mask(Image& out, const TextMask& m, int left, int top, Color4B c);
    bool keeping(const Image& out) const { return framing_ && &out == target_.get(); }
    void flush();
    void record(const Image& out, DrawRecord r);
    const ClipRegion* clipFor(const Image& image) const;
    void drawClipped(Node* scene, const Affine& world, const ClipRegion& region);
    void drawPicture(const Image& image, bool premultiplied, const Texture* texture, const Rect& texRect,
                     const Size& quadSize, const Affine& toTarget, bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawPlaceholder(Texture* texture, const Rect& texRect, const Size& quadSize, const Affine& toTarget,
                         bool flipX, bool flipY, Color4B color, BlendFunc blend);
    void drawLabel(const std::string& name, const Rect& box, bool upright);
    const TextMask& textMask(const std::string& text, int pixels);
    const std::vector<std::string>& layout(const std::string& text, int pixels, float width, int most);
    Image& scratch(int width, int height);

    std::unique_ptr<Image> target_;
    Image* external_ = nullptr;
    Sampling sampling_ = Sampling::Bilinear;
    // While a transition draws one of its scenes: the pixels that may change, and in which picture.
    const ClipRegion* clip_ = nullptr;
    const Image* clipTarget_ = nullptr;
    std::unique_ptr<Image> scratch_;  // the transitions' offscreen picture, kept between frames
    std::map<std::pair<std::string, int>, std::unique_ptr<TextMask>> labels_;  // laid-out label lines
    std::map<std::string, std::vector<std::string>> layouts_;  // label lines by name and room
    std::vector<DrawRecord>* recorder_ = nullptr;
    // Between beginFrame() and endFrame(): the drawings on the own target, and the clip regions
    // they were given, kept until they are drawn.
    bool framing_ = false;
    std::unique_ptr<DrawList> kept_;
    std::vector<std::unique_ptr<ClipRegion>> keptClips_;
    bool scratchKept_ = false;  // a kept drawing shows the offscreen picture
    std::vector<const Texture*> partsKept_;  // kept drawings show these pictures' first rows only
};

}  // namespace engine
