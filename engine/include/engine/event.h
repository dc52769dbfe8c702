#pragma once
// Touches, keys, listeners and the dispatcher that serves them front to back.
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

constexpr int kKeyBack = 6;
constexpr int kKeyMenu = 15;

class Touch : public Ref {
public:
    bool init() { return true; }
    int getID() const { return id_; }
    // Drawing coordinates: design units, origin bottom-left.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    // View coordinates: design units, origin top-left.
    Vec2 getLocationInView() const { return point_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }

    void setTouchInfo(int id, const Vec2& viewPoint, bool begin);

private:
    int id_ = 0;
    Vec2 point_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    virtual ~Event() = default;
    Type type() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };
    EventTouch(Code c, std::vector<Touch*> touches) : Event(Type::Touch), code_(c), touches_(std::move(touches)) {}
    Code code() const { return code_; }
    const std::vector<Touch*>& touches() const { return touches_; }

private:
    Code code_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(int key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    int keyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    int key_;
    bool pressed_;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };
    bool init() { return true; }
    Kind kind() const { return kind_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }
    int fixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    // Set when the node went away during a delivery: never called again.
    bool isOrphaned() const { return orphaned_; }

protected:
    explicit EventListener(Kind k) : kind_(k) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    Node* node_ = nullptr;  // not retained: the node removes its listeners when it goes
    int fixedPriority_ = 0;
    bool registered_ = false;
    bool orphaned_ = false;
    unsigned long order_ = 0;
};

class TouchOneByOneListener : public EventListener {
public:
    static TouchOneByOneListener* create();
    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int> claimed_;
};

class TouchAllAtOnceListener : public EventListener {
public:
    static TouchAllAtOnceListener* create();
    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    friend class EventDispatcher;
    std::set<int> seen_;  // touches whose beginning it heard
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();
    KeyboardListener() : EventListener(Kind::Keyboard) {}
    std::function<void(int, Event*)> onKeyPressed;
    std::function<void(int, Event*)> onKeyReleased;
};

class EventDispatcher {
public:
    // Asked front to back, in the reverse of drawing order, among the nodes of the running scene.
    void addWithSceneGraphPriority(EventListener* listener, Node* node);
    // Lower numbers first; negative ones before the scene graph, the others after it.
    void addWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node, bool orphaned);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    size_t listenerCount() const;
    size_t listenerCount(const Node* node) const;
    // The nodes that registered listeners belong to.
    std::vector<const Node*> listenerNodes() const;

    void dispatchTouches(EventTouch::Code code, const std::vector<Touch*>& touches, Node* scene);
    void dispatchKey(int key, bool pressed, Node* scene);
    // Ends every claim: the rest of those touches is dropped.
    void endAllClaims();
    void clear();

private:
    // The listeners of each kind in delivery order, from one walk of the scene's drawing order.
    std::vector<std::vector<EventListener*>> ordered(std::initializer_list<EventListener::Kind> kinds, Node* scene);
    void applyPending();
    bool deliverable(const EventListener* l) const;

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> toAdd_;
    std::vector<EventListener*> toRemove_;
    int dispatching_ = 0;
    bool enabled_ = true;
    unsigned long order_ = 0;
};

}  // namespace engine
