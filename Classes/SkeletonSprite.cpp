/*
 * Builds sprites that follow a bone of a skeleton. The create calls that take a file load the
 * picture, then attachTo schedules the update and makes the sprite a child of the skeleton;
 * AttachBone stores the bone's name, and update copies that bone's transform from then on. Bone
 * and animation lookups go through ridden, so a sprite taken off its skeleton stops following and
 * keeps its last transform.
 */
#include "SkeletonSprite.h"

#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/texture.h"

namespace {
template <class Init>
SkeletonSprite* build(Init init) {
    auto* s = new (std::nothrow) SkeletonSprite();
    if (!s) return nullptr;
    if (!init(s)) {
        // A sprite that already joined the skeleton leaves it again before it goes.
        s->removeFromParent();
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}
}  // namespace

SkeletonSprite* SkeletonSprite::create(const std::string& file, engine::SkeletonNode* skeleton) {
    return build([&](SkeletonSprite* s) { return s->initWithFile(file, skeleton); });
}

SkeletonSprite* SkeletonSprite::create(const std::string& file, const engine::Rect& rect,
                                       engine::SkeletonNode* skeleton) {
    return build([&](SkeletonSprite* s) { return s->initWithFile(file, rect, skeleton); });
}

SkeletonSprite* SkeletonSprite::create() {
    return build([](SkeletonSprite* s) { return s->init(); });
}

bool SkeletonSprite::initWithFile(const std::string& file, engine::SkeletonNode* node) {
    if (file.empty()) {
        engine::logAssert("Invalid filename for sprite");
        return false;
    }
    if (!engine::Sprite::initWithFile(file)) return false;
    return attachTo(node);
}

bool SkeletonSprite::initWithFile(const std::string& file, const engine::Rect& rect, engine::SkeletonNode* node) {
    if (file.empty()) {
        engine::logAssert("Invalid filename for sprite");
        return false;
    }
    engine::Texture* texture = engine::TextureCache::instance().addImage(file);
    if (!texture || !initWithTexture(texture, rect)) return false;
    return attachTo(node);
}

// A null skeleton is allowed: the sprite is then made without a parent, and its scheduled update
// changes nothing.
bool SkeletonSprite::attachTo(engine::SkeletonNode* node) {
    skeleton = node;
    scheduleUpdate();
    if (skeleton) skeleton->addChild(this);
    return true;
}

// The stored pointer is not retained, so it is compared with the current parent here and handed on
// for use only when the two match.
engine::SkeletonNode* SkeletonSprite::ridden() const {
    return skeleton && getParent() == skeleton ? skeleton : nullptr;
}

void SkeletonSprite::AttachBone(const std::string& name) {
    engine::SkeletonNode* node = ridden();
    bone = node ? node->findBone(name) : nullptr;
    if (!bone) engine::logAssert("Argument must be non-NULL, Can not find Bone");
    // Stored even when the lookup failed, if logAssert returns; update then searches for this name
    // each frame and starts following once the bone exists.
    boneName = name;
}

void SkeletonSprite::AttachBone(const std::string& name, float x, float y) {
    AttachBone(name);
    SetOffsetPosition(x, y);
}

void SkeletonSprite::AttachBone(const std::string& name, float x, float y, float scaleX, float scaleY,
                                float rotation) {
    AttachBone(name, x, y);
    offsetScaleX = scaleX;
    offsetScaleY = scaleY;
    offsetRotation = rotation;
}

void SkeletonSprite::ExcludedAnimationInList(const std::string& name) {
    engine::SkeletonNode* node = ridden();
    if (!node || !node->hasAnimation(name)) engine::logAssert("Invalid Animation Name");
    excluded.push_back(name);
}

void SkeletonSprite::update(float) {
    engine::SkeletonNode* node = ridden();
    // Looked up again each frame, so a rebuilt skeleton never leaves a stale bone behind.
    bone = node && !boneName.empty() ? node->findBone(boneName) : nullptr;
    if (!bone) return;
    if (followScaling) {
        // Offsets are added, not multiplied: a bone scale of 1 with an offset of 0.2 gives 1.2,
        // and the default 0 keeps the bone's own scale.
        setScaleX(bone->worldScaleX() + offsetScaleX);
        setScaleY(bone->worldScaleY() + offsetScaleY);
    }
    // The bone's angle is subtracted: a bone at 30 with an offset of 10 turns the sprite to -20.
    if (followRotation) setRotation(offsetRotation - bone->rotation);
    if (followPosition) setPosition(bone->worldX() + offsetX, bone->worldY() + offsetY);
}
