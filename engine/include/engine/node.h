#pragma once
// The scene-graph node: transform, children, z-order, actions and timers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scheduler.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    // Cleans the child up (actions, timers, listeners) unless asked to keep them.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Children in drawing order: lower z first, equal z in order of arrival.
    std::vector<Node*> sortedChildren() const;

    // ---- properties ----
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    void setPosition(const Vec2& p) { position_ = p; }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return Vec2(anchor_.x * size_.width, anchor_.y * size_.height); }

    virtual void setContentSize(const Size& s) { size_ = s; }
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive turns clockwise.
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Opacity and colour act on this node only; children keep their own.
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    // Changing z to another value puts the node after its equal-z siblings.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    unsigned long orderOfArrival() const { return arrival_; }
    // A number that no other node of this run has had, counted in order of creation.
    uint64_t serial() const { return serial_; }

    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // When on (layers and scenes), the position is the lower-left corner while scale and
    // rotation still turn about the anchor point.
    void setIgnoreAnchorForPosition(bool on) { ignoreAnchor_ = on; }
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }

    // The 2-D camera-turn factor applied to the drawn height (1 when no turn runs).
    void setTurnFactor(float f) { turnFactor_ = f; }
    float turnFactor() const { return turnFactor_; }

    // Pictures only; plain nodes ignore the flips.
    virtual void setFlippedX(bool f) { flipX_ = f; }
    virtual void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // ---- transforms ----
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    // Through a transform without inverse the answer is (-1e9, -1e9), which hits nothing.
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle through the node-to-parent transform, in the parent's space.
    Rect getBoundingBox() const;

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- timers ----
    void schedule(TimerCallback fn, float interval, const std::string& key,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.0f);
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Member-function forms: the member is the timer's key.
    template <class T>
    void scheduleMember(void (T::*m)(float), float interval, unsigned repeat = Scheduler::kRepeatForever,
                        float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule([self, m](float dt) { (self->*m)(dt); }, interval, memberKey(m), repeat, delay);
    }
    template <class T>
    void scheduleOnceMember(void (T::*m)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, m](float dt) { (self->*m)(dt); }, delay, memberKey(m));
    }
    template <class T>
    void unscheduleMember(void (T::*m)(float)) { unschedule(memberKey(m)); }
    template <class T>
    bool isMemberScheduled(void (T::*m)(float)) const { return isScheduled(memberKey(m)); }

    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // ---- life cycle ----
    // The base resumes the node and passes the call on to the children; an override that
    // skips the base stops the pass.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers and removes listeners, here and below.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Pauses this node and everything below it (a scene that is leaving).
    void pauseTree();
    // Whether its actions, timers and updates advance now.
    bool isActive() const { return running_ && !paused_; }

    // ---- drawing ----
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*transform*/) {}

    // Every node that exists now (for leak and dangling-listener checks).
    static bool isAlive(const Node* node);
    static size_t aliveCount();

    // The C++ class name, without namespaces (for traces and tree dumps).
    std::string className() const;
    // The picture a node shows, for tree dumps ("" for plain nodes).
    virtual std::string pictureName() const { return {}; }

protected:
    void setParent(Node* p) { parent_ = p; }
    void insertChild(Node* child, int z);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    unsigned long arrival_ = 0;
    uint64_t serial_ = 0;
    int tag_ = -1;
    std::string name_;
    bool ignoreAnchor_ = false;
    bool flipX_ = false, flipY_ = false;
    float turnFactor_ = 1;

    bool running_ = false;
    bool paused_ = false;
};

constexpr int kInvalidTag = -1;

}  // namespace engine
