#pragma once
// A sprite that rides on one bone of a skeleton: every frame it takes the bone's world position,
// world scale and local rotation (each switchable), plus its own offsets.
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace engine {
class SkeletonNode;
struct Bone;
}  // namespace engine

class SkeletonSprite : public engine::Sprite {
public:
    // Added to the skeleton as a child; null when the picture cannot be had.
    static SkeletonSprite* create(const std::string& file, engine::SkeletonNode* skeleton);
    static SkeletonSprite* create(const std::string& file, const engine::Rect& rect, engine::SkeletonNode* skeleton);
    // A plain sprite of this class, on no skeleton.
    static SkeletonSprite* create();
    bool initWithFile(const std::string& file, engine::SkeletonNode* skeleton);
    bool initWithFile(const std::string& file, const engine::Rect& rect, engine::SkeletonNode* skeleton);

    void AttachBone(const std::string& boneName);
    void AttachBone(const std::string& boneName, float x, float y);
    void AttachBone(const std::string& boneName, float x, float y, float scaleX, float scaleY, float rotation);

    engine::Bone* GetBone() const { return bone; }
    engine::SkeletonNode* getSkeletonNode() const { return skeleton; }
    float GetOffsetX() const { return offsetX; }
    float GetOffsetY() const { return offsetY; }
    float GetOffsetRotation() const { return offsetRotation; }
    float GetOffsetScaleX() const { return offsetScaleX; }
    float GetOffsetScaleY() const { return offsetScaleY; }
    void SetOffsetPosition(float x, float y) {
        offsetX = x;
        offsetY = y;
    }
    void SetOffsetRotation(float r) { offsetRotation = r; }
    void SetOffsetScaleX(float s) { offsetScaleX = s; }
    void SetOffsetScaleY(float s) { offsetScaleY = s; }
    void CanUpdateScaling(bool b) { followScaling = b; }
    void CanUpdateRotation(bool b) { followRotation = b; }
    void CanUpdatePosition(bool b) { followPosition = b; }
    bool GetAttachedScaling() const { return followScaling; }
    bool GetAttachedRotation() const { return followRotation; }
    bool GetAttachedPosition() const { return followPosition; }
    // Kept for the caller; the sprite's own update uses neither.
    void SetTrack(int t) { track = t; }
    int GetTrack() const { return track; }
    void SetForcedVisibility(bool v) { forcedVisibility = v; }
    bool GetForcedVisibility() const { return forcedVisibility; }
    void ExcludedAnimationInList(const std::string& name);
    const std::vector<std::string>& excludedAnimations() const { return excluded; }

    void update(float dt) override;

private:
    bool attachTo(engine::SkeletonNode* node);
    // The skeleton, while this sprite still rides on it.
    engine::SkeletonNode* ridden() const;

    int track = 0;
    engine::SkeletonNode* skeleton = nullptr;  // the parent; not retained
    std::string boneName;
    float offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetRotation = 0;
    bool followScaling = true, followRotation = true, followPosition = true;
    bool forcedVisibility = false;
    std::vector<std::string> excluded;
    engine::Bone* bone = nullptr;
};
