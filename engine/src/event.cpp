/*
 * Keeps the touch and key listeners and delivers events to them: negative fixed priorities first,
 * then the scene's nodes from front to back, then positive fixed priorities. A touch is offered to
 * the one-by-one listeners, which may claim and swallow it, and what remains goes to the
 * all-at-once listeners. Adding or removing a listener during a delivery is queued until the
 * outermost delivery ends, so the main list does not change while it is in use. The dispatcher
 * holds a reference for each entry in its lists.
 */
#include "engine/event.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

// ---- touch ----

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(point_); }
// Points are stored in view coordinates and flipped on each read, using the window height at that
// moment.
Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(previous_); }
Vec2 Touch::getStartLocation() const { return Director::instance().convertToGL(start_); }

void Touch::setTouchInfo(int id, const Vec2& viewPoint, bool begin) {
    id_ = id;
    // A new touch has no earlier point, so its previous location equals its current one.
    previous_ = begin ? viewPoint : point_;
    point_ = viewPoint;
    if (begin) start_ = viewPoint;
}

TouchOneByOneListener* TouchOneByOneListener::create() { return makeAutoreleased<TouchOneByOneListener>(); }
TouchAllAtOnceListener* TouchAllAtOnceListener::create() { return makeAutoreleased<TouchAllAtOnceListener>(); }
KeyboardListener* KeyboardListener::create() { return makeAutoreleased<KeyboardListener>(); }

// ---- dispatcher ----

void EventDispatcher::addWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener already registered is ignored until it is removed. The node is not retained here,
    // so its listeners must be removed before it is destroyed.
    if (!listener || !node || listener->registered_) return;
    listener->retain();
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    // A rising number, used to keep registration order among listeners of equal rank.
    listener->order_ = ++order_;
    (dispatching_ ? toAdd_ : listeners_).push_back(listener);
}

void EventDispatcher::addWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    listener->retain();
    listener->node_ = nullptr;
    // Zero is stored as 1, so such a listener comes after the scene's nodes, in registration order
    // among the others with priority 1.
    listener->fixedPriority_ = priority == 0 ? 1 : priority;
    listener->registered_ = true;
    listener->order_ = ++order_;
    (dispatching_ ? toAdd_ : listeners_).push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Unregistered at once, so it can be added again, but during a delivery its entry and
    // reference stay until applyPending.
    listener->registered_ = false;
    if (dispatching_) {
        toRemove_.push_back(listener);
        return;
    }
    auto drop = [&](std::vector<EventListener*>& v) {
        auto it = std::find(v.begin(), v.end(), listener);
        if (it == v.end()) return false;
        v.erase(it);
        listener->release();
        return true;
    };
    if (!drop(listeners_)) drop(toAdd_);
}

void EventDispatcher::removeListenersForNode(Node* node, bool orphaned) {
    // Collected first, because removeListener may erase from the very lists being searched.
    std::vector<EventListener*> mine;
    for (auto* l : listeners_)
        if (l->node_ == node) mine.push_back(l);
    for (auto* l : toAdd_)
        if (l->node_ == node) mine.push_back(l);
    for (auto* l : mine) {
        // A node that is going away must never be called back, even later in this delivery.
        if (orphaned) l->orphaned_ = true;
        if (l->registered_) removeListener(l);
    }
    if (orphaned)
        for (auto* l : toRemove_)
            if (l->node_ == node) l->orphaned_ = true;
}

// Entries waiting in toAdd_ are counted, while those unregistered but not yet erased are left out.
size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto* l : listeners_)
        if (l->registered_) ++n;
    for (auto* l : toAdd_)
        if (l->registered_) ++n;
    return n;
}

size_t EventDispatcher::listenerCount(const Node* node) const {
    size_t n = 0;
    for (auto* l : listeners_)
        if (l->registered_ && l->node_ == node) ++n;
    for (auto* l : toAdd_)
        if (l->registered_ && l->node_ == node) ++n;
    return n;
}

std::vector<const Node*> EventDispatcher::listenerNodes() const {
    std::vector<const Node*> out;
    for (auto* l : listeners_)
        if (l->registered_ && l->node_) out.push_back(l->node_);
    for (auto* l : toAdd_)
        if (l->registered_ && l->node_) out.push_back(l->node_);
    return out;
}

namespace {
// Numbers the nodes in drawing order: children with negative z, the node itself, then the other
// children. The first loop relies on sortedChildren rising by z. A node with children at z -1 and
// 2 gets 1, and they get 0 and 2.
void drawOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    std::vector<Node*> kids = node->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], order, next);
    order[node] = next++;
    for (; i < kids.size(); ++i) drawOrder(kids[i], order, next);
}
}  // namespace

// Returns one list per requested kind, in the order of kinds, so callers can pick them by index.
std::vector<std::vector<EventListener*>> EventDispatcher::ordered(std::initializer_list<EventListener::Kind> kinds,
                                                                   Node* scene) {
    auto wanted = [&](const EventListener* l) {
        for (EventListener::Kind k : kinds)
            if (l->kind_ == k) return true;
        return false;
    };
    std::unordered_map<const Node*, size_t> order;
    size_t next = 0;
    // Numbering walks the whole scene, so it is skipped when no node listener of a wanted kind
    // exists.
    const bool graphListeners =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const EventListener* l) { return l->node_ && wanted(l); });
    if (scene && graphListeners) drawOrder(scene, order, next);
    auto byPriority = [](EventListener* a, EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::vector<std::vector<EventListener*>> out;
    for (EventListener::Kind kind : kinds) {
        std::vector<EventListener*> before, graph, after;
        for (auto* l : listeners_) {
            if (l->kind_ != kind) continue;
            if (l->node_) {
                // Nodes outside the given scene have no number; with a null scene the map is empty
                // and no node listener is called.
                auto it = order.find(l->node_);
                if (it == order.end() || !l->node_->isRunning()) continue;  // off the stage
                graph.push_back(l);
            } else {
                (l->fixedPriority_ < 0 ? before : after).push_back(l);
            }
        }
        std::stable_sort(before.begin(), before.end(), byPriority);
        std::stable_sort(after.begin(), after.end(), byPriority);
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            size_t oa = order[a->node_], ob = order[b->node_];
            if (oa != ob) return oa > ob;  // front first
            return a->order_ < b->order_;
        });
        std::vector<EventListener*> all = before;
        all.insert(all.end(), graph.begin(), graph.end());
        all.insert(all.end(), after.begin(), after.end());
        out.push_back(std::move(all));
    }
    return out;
}

// Registration is not tested: a listener removed during a delivery can still hear the event in
// progress, unless its node is going away.
bool EventDispatcher::deliverable(const EventListener* l) const { return l->enabled_ && !l->orphaned_; }

void EventDispatcher::dispatchTouches(EventTouch::Code code, const std::vector<Touch*>& touches, Node* scene) {
    if (!enabled_ || touches.empty()) return;
    // A count rather than a flag, because a handler can start another delivery, for example by
    // pausing the director, and queued changes must wait for the outermost one.
    ++dispatching_;
    auto kinds = ordered({EventListener::Kind::TouchOneByOne, EventListener::Kind::TouchAllAtOnce}, scene);
    std::vector<EventListener*> one = std::move(kinds[0]);
    std::vector<EventListener*> all = std::move(kinds[1]);
    // Retained for the whole delivery, so no handler can destroy a listener that these lists still
    // have to visit.
    for (auto* l : one) l->retain();
    for (auto* l : all) l->retain();

    EventTouch event(code, touches);
    std::vector<Touch*> rest;
    for (Touch* t : touches) {
        bool swallowed = false;
        for (auto* base : one) {
            auto* l = static_cast<TouchOneByOneListener*>(base);
            if (!deliverable(l)) continue;
            int id = t->getID();
            if (code == EventTouch::Code::Began) {
                // Returning true claims the finger. Its later phases go only to the listeners that
                // claimed it, and without a handler there is no claim.
                if (l->onTouchBegan && l->onTouchBegan(t, &event)) {
                    l->claimed_.insert(id);
                    if (l->swallow_) swallowed = true;
                }
            } else if (l->claimed_.count(id)) {
                if (code == EventTouch::Code::Moved && l->onTouchMoved) l->onTouchMoved(t, &event);
                if (code == EventTouch::Code::Ended) {
                    // The claim goes before the handler runs, so a delivery nested inside the
                    // handler does not bring this finger to the listener again.
                    l->claimed_.erase(id);
                    if (l->onTouchEnded) l->onTouchEnded(t, &event);
                }
                if (code == EventTouch::Code::Cancelled) {
                    l->claimed_.erase(id);
                    if (l->onTouchCancelled) l->onTouchCancelled(t, &event);
                }
                // A swallowing claimer hides the finger from the listeners behind it in the later
                // phases too, just as at its start.
                if (l->swallow_) swallowed = true;
            }
            if (swallowed) break;
        }
        if (!swallowed) rest.push_back(t);
    }
    for (auto* base : all) {
        auto* l = static_cast<TouchAllAtOnceListener*>(base);
        if (!deliverable(l)) continue;
        std::vector<Touch*> mine;
        for (Touch* t : rest) {
            int id = t->getID();
            if (code == EventTouch::Code::Began) {
                // Remembered even when there is no began handler. A finger swallowed at its start,
                // or put down before the listener was added, is not in the set, so its later
                // phases are left out.
                l->seen_.insert(id);
                mine.push_back(t);
            } else if (l->seen_.count(id)) {
                mine.push_back(t);
                if (code != EventTouch::Code::Moved) l->seen_.erase(id);
            }
        }
        // Handlers are not called with an empty list.
        if (mine.empty()) continue;
        switch (code) {
            case EventTouch::Code::Began: if (l->onTouchesBegan) l->onTouchesBegan(mine, &event); break;
            case EventTouch::Code::Moved: if (l->onTouchesMoved) l->onTouchesMoved(mine, &event); break;
            case EventTouch::Code::Ended: if (l->onTouchesEnded) l->onTouchesEnded(mine, &event); break;
            case EventTouch::Code::Cancelled: if (l->onTouchesCancelled) l->onTouchesCancelled(mine, &event); break;
        }
    }
    for (auto* l : one) l->release();
    for (auto* l : all) l->release();
    --dispatching_;
    applyPending();
}

void EventDispatcher::dispatchKey(int key, bool pressed, Node* scene) {
    if (!enabled_) return;
    ++dispatching_;
    // Keys have no claiming or swallowing: each deliverable keyboard listener gets the press or
    // the release.
    std::vector<EventListener*> keys = std::move(ordered({EventListener::Kind::Keyboard}, scene)[0]);
    for (auto* l : keys) l->retain();
    EventKeyboard event(key, pressed);
    for (auto* base : keys) {
        auto* l = static_cast<KeyboardListener*>(base);
        if (!deliverable(l)) continue;
        if (pressed && l->onKeyPressed) l->onKeyPressed(key, &event);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(key, &event);
    }
    for (auto* l : keys) l->release();
    --dispatching_;
    applyPending();
}

void EventDispatcher::applyPending() {
    // A nested delivery returns here and leaves the queued changes to the outer one.
    if (dispatching_ > 0) return;
    std::vector<EventListener*> adds;
    adds.swap(toAdd_);
    // Adds go in before removes, so a listener added and removed within one delivery is found in
    // the list and released below.
    for (auto* l : adds) listeners_.push_back(l);
    std::vector<EventListener*> removes;
    removes.swap(toRemove_);
    for (auto* l : removes) {
        // Takes out one entry only. A listener removed and added again in one delivery has two
        // entries and two references here; the older goes and the new one stays.
        auto it = std::find(listeners_.begin(), listeners_.end(), l);
        if (it != listeners_.end()) {
            listeners_.erase(it);
            l->release();
        }
    }
    // Listeners removed while still waiting to be added.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](EventListener* l) {
                                        if (l->registered_) return false;
                                        l->release();
                                        return true;
                                    }),
                     listeners_.end());
}

// Forgets the fingers without calling any cancel handler. Fingers still down then reach no
// listener until they begin again.
void EventDispatcher::endAllClaims() {
    for (auto* l : listeners_) {
        if (l->kind_ == EventListener::Kind::TouchOneByOne) static_cast<TouchOneByOneListener*>(l)->claimed_.clear();
        if (l->kind_ == EventListener::Kind::TouchAllAtOnce) static_cast<TouchAllAtOnceListener*>(l)->seen_.clear();
    }
}

void EventDispatcher::clear() {
    for (auto* l : listeners_) l->release();
    for (auto* l : toAdd_) l->release();
    listeners_.clear();
    toAdd_.clear();
    // Emptied without releasing, since its entries have their references counted in the other two
    // lists.
    toRemove_.clear();
}

}  // namespace engine
