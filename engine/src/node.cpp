/*
 * Implements the scene tree: child ownership, the enter, exit and cleanup passes, coordinate
 * conversion and drawing. A parent holds a counted reference to each child, while the child points
 * back without one. Life cycle passes walk a copy of the child list, because hooks may add or
 * remove children. Actions, timers and listeners live in the director's managers, keyed by node,
 * so both cleanup and the destructor have to clear them there.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>
#include <unordered_set>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/render.h"

namespace engine {

namespace {
// Grows with each insertion or z change and orders siblings that share a z value.
unsigned long g_arrival = 0;
// Serials are handed out in sequence, so they tell apart two nodes that had the same address one
// after the other.
uint64_t g_serial = 0;
std::unordered_set<const Node*>& aliveNodes() {
    static std::unordered_set<const Node*> nodes;
    return nodes;
}
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() : serial_(++g_serial) { aliveNodes().insert(this); }

// Only the pointer value is looked up, so a deleted node may be asked about. If a new node has
// taken over the address, the answer is true.
bool Node::isAlive(const Node* node) { return aliveNodes().count(node) > 0; }
size_t Node::aliveCount() { return aliveNodes().size(); }

Node::~Node() {
    aliveNodes().erase(this);
    Director& d = Director::instance();
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeAll(this);
    d.eventDispatcher().removeListenersForNode(this, /*orphaned=*/true);
    for (Node* child : children_) {
        // A child that someone else still retains survives this loop, so its parent pointer is
        // cleared before the reference goes.
        child->setParent(nullptr);
        child->release();
    }
}

// ---- children ----

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    child->setParent(this);
    children_.push_back(child);
}

// The shorter overloads fill in the child's current z and tag; a null child passes through and is
// rejected in the last one.
void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child || child == this) return;
    // A node has one parent at a time, so it must be removed from the old one before it is added
    // here.
    if (child->parent_) {
        logAssert("a node that already has a parent was added again");
        return;
    }
    insertChild(child, localZ);
    child->tag_ = tag;
    // Joining a running tree enters the child at once; otherwise it enters together with this
    // node.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The order matters: exit hooks run while the child is still attached, then the optional cleanup,
// then detaching. The release comes last because it may delete the child.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Look again: exit hooks may have changed the children.
    it = std::find(children_.begin(), children_.end(), child);
    // If a hook has already removed the child, the list's reference was given back there, and a
    // second release would be one too many.
    if (it == children_.end()) return;
    children_.erase(it);
    child->setParent(nullptr);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild erases from children_, so the loop needs its own copy.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) removeChild(c, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

// Orders by z, then by arrival: children with (z, arrival) of (0, 5), (-1, 7) and (0, 6) come out
// as 7, 5, 6. The stored list keeps its own order.
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> kids = children_;
    std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    return kids;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // A new arrival number puts the node in front of siblings already at that z. Setting the same
    // z again returns earlier and changes nothing.
    arrival_ = ++g_arrival;
}

// ---- transforms ----

Affine Node::nodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    float rad = degToRad(rotation_);
    float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise rotation in a y-up space, after scaling about the anchor.
    Affine m;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) goes
    // to (0, -1), a clockwise turn.
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // When the anchor is ignored, the position names the node's origin, and the pivot lies one
    // anchor offset away from it.
    Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    // The translation makes the anchor land on the pivot. With scale 2, no rotation, anchor x 50
    // and pivot x 100, tx is 100 - 2 * 50 = 0, and the anchor maps to 2 * 50 + 0 = 100.
    m.tx = pivot.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pivot.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    Affine t = nodeToWorldTransform();
    // A zero scale anywhere up the chain cannot be undone. The far-off point makes ordinary hit
    // tests miss instead of working with infinities or NaN.
    if (!t.invertible()) return Vec2(-1e9f, -1e9f);
    Vec2 r = t.inverse().apply(world);
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) return Vec2(-1e9f, -1e9f);
    return r;
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2(-1e9f, -1e9f);
}

// The box is in the parent's coordinates, not the node's own.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().add(action, this);
    return action;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAll(this); }
void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().actionManager().findByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return Director::instance().actionManager().count(this); }

// ---- timers ----

void Node::schedule(TimerCallback fn, float interval, const std::string& key, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}
void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
    Director::instance().scheduler().scheduleOnce(this, key, std::move(fn), delay);
}
void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAll(this); }
void Node::scheduleUpdate(int priority) { Director::instance().scheduler().scheduleUpdate(this, priority); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter, so a child added to this node by one of their hooks is
    // entered by addChild at once; the copied list then keeps it from being entered twice.
    running_ = true;
    resume();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onExit();
}

// Clears this node and its whole subtree but leaves the children attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().eventDispatcher().removeListenersForNode(this, false);
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->cleanup();
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// Sets the flag on the whole subtree, whereas resume clears it on one node. Descendants stay
// paused until each is resumed or enters again.
void Node::pauseTree() {
    paused_ = true;
    for (Node* c : children_) c->pauseTree();
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    // Hiding a node hides its descendants too, as the walk stops here.
    if (!visible_) return;
    Affine local = nodeToParentTransform();
    if (turnFactor_ != 1.0f) {
        // Squash the drawn height about the anchor.
        Vec2 ap = getAnchorPointInPoints();
        // The rightmost factor applies first: shift the anchor to the origin, scale y, shift back.
        // With anchor y 50 and factor 0.5, y 100 becomes 75. This affects drawing only; the
        // conversion methods do not use turnFactor_.
        Affine squash = Affine::translation(ap.x, ap.y) * Affine{1, 0, 0, turnFactor_, 0, 0} *
                        Affine::translation(-ap.x, -ap.y);
        local = local * squash;
    }
    Affine world = parentTransform * local;
    std::vector<Node*> kids = sortedChildren();
    size_t i = 0;
    // The children are sorted by z, so one index splits them: negative z is drawn behind this
    // node's own content, the rest in front.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The string copies the text, so the
    // malloc'd buffer can be freed right after; free accepts null.
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    size_t colon = name.rfind("::");
    // Drops the namespace: "engine::MenuItem" becomes "MenuItem".
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
