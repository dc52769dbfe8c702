/*
 * Gives scenes short static calls that create an engine object, set it up and attach it, plus
 * inline setters and getters that pass straight to the engine's own methods. A typical button goes
 * from QIRButtonImage::imageAdd, which ties pictures to a member function, to QIRButton::btnAdd,
 * which puts it in a menu under a parent. The action structs hold no state; they return engine
 * actions, which can be nested in one another and start when a node runs them. Node builders
 * report failure with a null pointer, so their results need a test before use.
 */
#pragma once
// The toolkit: one-call builders for the nodes, actions, sounds, timers, scene switches and
// button effects every scene is built with. They take window values, never design units.
#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/ease.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"

// ---------------------------------------------------------------- node builders

// A sprite with one-call setters and readers.
class QIRImage : public engine::Sprite {
public:
    // Returns null if the picture cannot be set up, and then nothing is added to the parent. With
    // a null parent the sprite is still returned, but it is autoreleased, so add it to a node or
    // retain it before the pool is drained.
    static QIRImage* imageAdd(engine::Node* parent, const std::string& file, float x, float y);
    static QIRImage* imageAdd(engine::Node* parent, const std::string& file);
    static QIRImage* imageAdd(const std::string& file);
    // A null frame gives null. The name version below logs a failed look-up and then also returns
    // null; it loads no frames itself, so the frame must be in the sprite frame cache beforehand.
    static QIRImage* imageAddWithSpriteFrame(engine::SpriteFrame* frame);
    static QIRImage* imageAddWithSpriteFrameName(const std::string& name);

    void applyPosition(float x, float y) { setPosition(x, y); }
    // Copies the raw coordinates, so both nodes should share a parent if they are to meet on
    // screen. The other node is dereferenced without a test and must not be null.
    void applyPosition(engine::Node* other) { setPosition(other->getPosition()); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyRotation(float deg) { setRotation(deg); }
    void applyAnchorPoint(float ax, float ay) { setAnchorPoint(engine::Vec2(ax, ay)); }
    void applyFlipX(bool b) { setFlippedX(b); }
    void applyFlipY(bool b) { setFlippedY(b); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    void applyTag(int t) { setTag(t); }
    // Opacity 0 to 255, truncated to a whole number.
    void applyAlpha(float a);
    void applyColor(float r, float g, float b);
    void applyAction(engine::Action* action) { runAction(action); }
    void addObject(engine::Node* child) { addChild(child); }
    // Changes the order only of a direct child; for any other node, or null, nothing happens.
    void applyReorder(engine::Node* child, int z);
    // Sets the ignore-anchor switch to the opposite of b.
    void applyIgnoreAnchorePoint(bool b) { setIgnoreAnchorForPosition(!b); }
    // Reads the engine's switch without the inversion above: after applyIgnoreAnchorePoint(true)
    // this returns false.
    bool fetchIgnoreAnchorePoint() const { return isIgnoreAnchorForPosition(); }
    // Swaps the picture; the texture rectangle stays, so the size does too.
    void imageChange(const std::string& file);

    engine::Vec2 fetchPosition() const { return getPosition(); }
    float fetchPositionX() const { return getPositionX(); }
    float fetchPositionY() const { return getPositionY(); }
    float fetchScale() const { return getScale(); }
    float fetchScaleX() const { return getScaleX(); }
    float fetchScaleY() const { return getScaleY(); }
    float fetchRotation() const { return getRotation(); }
    float fetchAlpha() const { return getOpacity(); }
    int fetchTag() const { return getTag(); }
    bool fetchHidden() const { return !isVisible(); }
    int fetchRunAction() const { return static_cast<int>(getNumberOfRunningActions()); }
    float fetchWidth() const { return getContentSize().width; }
    float fetchHeight() const { return getContentSize().height; }
};

// An image button (a menu item with normal, selected and optional disabled pictures).
class QIRButtonImage : public engine::MenuItemImage {
public:
    // T is deduced from both target and method, so the two must name the same class. For an
    // inherited method the pointer type names the base class, and target has to be passed as a
    // pointer to that base. The callback keeps target as a plain pointer and does not retain it,
    // so target must outlive the last press.
    template <class T>
    static QIRButtonImage* imageAdd(const std::string& normal, const std::string& selected, T* target,
                                    void (T::*method)(engine::Ref*)) {
        return make(normal, selected, "", [target, method](engine::Ref* sender) { (target->*method)(sender); });
    }
    static QIRButtonImage* imageAdd(const std::string& normal, const std::string& selected) {
        return make(normal, selected, "", nullptr);
    }
    static QIRButtonImage* imageAdd(const std::string& normal, const std::string& selected, const std::string& disabled) {
        return make(normal, selected, disabled, nullptr);
    }
    template <class T>
    static QIRButtonImage* imageAdd(const std::string& normal, const std::string& selected, const std::string& disabled,
                                    T* target, void (T::*method)(engine::Ref*)) {
        return make(normal, selected, disabled, [target, method](engine::Ref* sender) { (target->*method)(sender); });
    }

    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyAction(engine::Action* a) { runAction(a); }
    void changeNormalImage(const std::string& file);
    void changeSelectedImage(const std::string& file);
    void applyPosition(engine::Node* other) { setPosition(other->getPosition()); }
    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyAlpha(float a);
    void applyColor(float r, float g, float b);
    void applyEnabled(bool b) { setEnabled(b); }
    bool fetchEnable() const { return isEnabled(); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    // The visibility switch as it stands: true while shown.
    bool fetchHidden() const { return isVisible(); }
    void applyTag(int t) { setTag(t); }
    int fetchTag() const { return getTag(); }
    void addObject(engine::Node* child) { addChild(child); }
    engine::Vec2 fetchPosition() const { return getPosition(); }
    float fetchPositionX() const { return getPositionX(); }
    float fetchPositionY() const { return getPositionY(); }
    float fetchScale() const { return getScale(); }
    float fetchScaleX() const { return getScaleX(); }
    float fetchScaleY() const { return getScaleY(); }
    float fetchAlpha() const { return getOpacity(); }
    int fetchRunAction() const { return static_cast<int>(getNumberOfRunningActions()); }
    float fetchWidth() const { return getContentSize().width; }
    float fetchHeight() const { return getContentSize().height; }
    void applyIgnoreAnchorePoint(bool b) { setIgnoreAnchorForPosition(!b); }
    bool fetchIgnoreAnchorePoint() const { return isIgnoreAnchorForPosition(); }
    void applyAnchorPoint(float ax, float ay) { setAnchorPoint(engine::Vec2(ax, ay)); }
    void applyReorder(engine::Node* child, int z);

private:
    static QIRButtonImage* make(const std::string& normal, const std::string& selected, const std::string& disabled,
                                Callback cb);
};

// A menu; the toolkit's menus hold one button each.
class QIRButton : public engine::Menu {
public:
    // The items after y are accepted and ignored: the menu holds `item` only.
    static QIRButton* btnAdd(QIRButtonImage* item, engine::Node* parent, float x, float y, ...);
    // Two numbers after parent select the overload above, since a named parameter wins over an
    // ellipsis. This one sets no position, and whatever follows parent is not read. A null item
    // gives a menu built from an empty list.
    static QIRButton* btnAdd(QIRButtonImage* item, engine::Node* parent, ...);
    static QIRButton* btnAdd(engine::Node* parent, QIRButtonImage* item, ...);
    // Unlike btnAdd this takes several buttons and adds the menu to no parent, so the caller has
    // to do that. The pointers go to the engine as they are, without btnAdd's null test.
    static QIRButton* btnAddWithArray(const std::vector<QIRButtonImage*>& items);

    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPosition(engine::Node* other) { setPosition(other->getPosition()); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyAction(engine::Action* a) { runAction(a); }
    void applyRotation(float d) { setRotation(d); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    // Opacity 0 to 255, truncated to a whole number.
    void applyAlpha(float a);
    void applyTag(int t) { setTag(t); }
    float fetchPositionX() const { return getPositionX(); }
    float fetchPositionY() const { return getPositionY(); }
    float fetchScale() const { return getScale(); }
    float fetchScaleX() const { return getScaleX(); }
    float fetchScaleY() const { return getScaleY(); }
    float fetchRotation() const { return getRotation(); }
    float fetchAlpha() const { return getOpacity(); }
    int fetchTag() const { return getTag(); }
    int fetchRunAction() const { return static_cast<int>(getNumberOfRunningActions()); }
    float fetchWidth() const { return getContentSize().width; }
    float fetchHeight() const { return getContentSize().height; }
    void applyEnabled(bool b) { setEnabled(b); }
    bool fetchEnable() const { return isEnabled(); }
    void applyTouchEnabled(bool b) { setTouchEnabled(b); }
    bool fetchTouchEnable() const;
    void addObject(engine::Node* node) { addChild(node); }
    void applyIgnoreAnchorePoint(bool b) { setIgnoreAnchorForPosition(!b); }
    bool fetchIgnoreAnchorePoint() const { return isIgnoreAnchorForPosition(); }
    void applyAnchorPoint(float ax, float ay) { setAnchorPoint(engine::Vec2(ax, ay)); }
    void applyReorder(engine::Node* child, int z);
    // The items stay where they are.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    // The parameter has no name because the body is empty; the 5 from the short forms above goes
    // unused. To space items out, set each item's own position.
    void alignItemsHorizontallyWithPadding(float) {}
    void alignItemsVerticallyWithPadding(float) {}

};

// A plain or coloured layer.
class QIRLayer : public engine::LayerColor {
public:
    // Makes a layer of the window's size with its channels at 0 and marks it plain. That is more
    // than the five-argument call with zeros does: a layer from that call still draws, and shows
    // up once its opacity is raised.
    static QIRLayer* layerAdd(engine::Node* parent);
    static QIRLayer* layerAdd(engine::Node* parent, float r, float g, float b, float a);
    static QIRLayer* layerAdd(engine::Node* parent, float r, float g, float b, float a, float w, float h);

    void applyAction(engine::Action* a) { runAction(a); }
    void applyContentSize(float w, float h) { setContentSize(engine::Size(w, h)); }
    void applyRotation(float d) { setRotation(d); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyScale(float s) { setScale(s); }
    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    // The visibility switch as it stands: true while shown.
    bool checkHidden() const { return isVisible(); }
    void applyTag(int t) { setTag(t); }
    engine::Vec2 fetchPosition() const { return getPosition(); }
    float fetchPositionX() const { return getPositionX(); }
    float fetchPositionY() const { return getPositionY(); }
    float fetchScale() const { return getScale(); }
    float fetchScaleX() const { return getScaleX(); }
    float fetchScaleY() const { return getScaleY(); }
    float fetchRotation() const { return getRotation(); }
    int fetchTag() const { return getTag(); }
    int fetchRunAction() const { return static_cast<int>(getNumberOfRunningActions()); }
    void applyAnchorPoint(float ax, float ay) { setAnchorPoint(engine::Vec2(ax, ay)); }
    bool checkTouchEnabled() const { return isTouchEnabled(); }
    void applyReorder(engine::Node* child, int z);
    // A world point in the layer's own coordinates.
    engine::Vec2 QIRconvertToNodeSpace(const engine::Vec2& world) const { return convertToNodeSpace(world); }
    // A plain layer draws nothing, whatever its opacity becomes.
    void draw(engine::Renderer& renderer, const engine::Affine& transform) override;

private:
    // Only layerAdd(parent) sets this, and draw reads it; there is no setter, so a layer keeps its
    // kind for life.
    bool plain = false;
};

// ---------------------------------------------------------------- action builders

struct QIRMoveTo {
    // The point is the end position in the parent's coordinates. From (100, 50), a move to (30, 0)
    // ends at (30, 0), while QIRMoveBy with the same numbers ends at (130, 50).
    static engine::MoveTo* applyMove(float d, float x, float y) { return engine::MoveTo::create(d, {x, y}); }
};
struct QIRMoveBy {
    static engine::MoveBy* applyMove(float d, float dx, float dy) { return engine::MoveBy::create(d, {dx, dy}); }
};
struct QIRScaleTo {
    static engine::ScaleTo* applyScale(float d, float s) { return engine::ScaleTo::create(d, s); }
    static engine::ScaleTo* applyScale(float d, float sx, float sy) { return engine::ScaleTo::create(d, sx, sy); }
};
// Multiplies the scale the node has when the step starts: from 2, a factor of 1.5 gives 3, while
// QIRScaleTo would end at 1.5.
struct QIRScaleBy {
    static engine::ScaleBy* applyScale(float d, float s) { return engine::ScaleBy::create(d, s); }
    static engine::ScaleBy* applyScale(float d, float sx, float sy) { return engine::ScaleBy::create(d, sx, sy); }
};
// Turns BY the angle from wherever the node stands: every caller relies on the relative turn.
struct QIRRotateTo {
    static engine::RotateBy* applyRotate(float d, float angle) { return engine::RotateBy::create(d, angle); }
};
// Builds the same action as QIRRotateTo: from 30 degrees, an angle of 90 ends at 120 with either
// one.
struct QIRRotateBy {
    static engine::RotateBy* applyRotate(float d, float angle) { return engine::RotateBy::create(d, angle); }
};
struct QIRJumpTo {
    static engine::JumpTo* applyJump(float d, float x, float y, float h, int jumps) {
        return engine::JumpTo::create(d, {x, y}, h, jumps);
    }
};
struct QIRJumpBy {
    static engine::JumpBy* applyJump(float d, float dx, float dy, float h, int jumps) {
        return engine::JumpBy::create(d, {dx, dy}, h, jumps);
    }
};
struct QIRSequence {
    static engine::Sequence* applyWithTwoActions(engine::FiniteAction* a, engine::FiniteAction* b);
    // The actions up to the first null.
    static engine::Sequence* applySequence(engine::FiniteAction* first, ...);
    // The list must come from the caller's va_start and hold the arguments after first. It is read
    // up to its null, and the caller may then only call va_end on it, as applySequence does.
    static engine::Sequence* applyWithVariableList(engine::FiniteAction* first, va_list rest);
};
struct QIRSpawn {
    static engine::Spawn* applyWithTwoActions(engine::FiniteAction* a, engine::FiniteAction* b);
    // Ends at the first null as applySequence does, so the call must close with a null pointer;
    // without one the loop reads past the last argument. A null from a failed builder in the
    // middle also ends the list, and the actions after it are left out.
    static engine::Spawn* applySpawn(engine::FiniteAction* first, ...);
    static engine::Spawn* applyWithVariableList(engine::FiniteAction* first, va_list rest);
};
struct QIRRepeatForever {
    static engine::RepeatForever* applyRepeatForever(engine::FiniteAction* a) { return engine::RepeatForever::create(a); }
};
struct QIRRepeat {
    static engine::Repeat* applyRepeat(engine::FiniteAction* a, unsigned n) { return engine::Repeat::create(a, n); }
};
struct QIRDelayTime {
    static engine::DelayTime* applyDelayTime(float d) { return engine::DelayTime::create(d); }
};
struct QIRHide {
    static engine::Hide* create() { return engine::Hide::create(); }
};
struct QIRShow {
    static engine::Show* create() { return engine::Show::create(); }
};
struct QIRFadeOut {
    static engine::FadeOut* applyFadeOut(float d) { return engine::FadeOut::create(d); }
};
struct QIRFadeIn {
    static engine::FadeIn* applyFadeIn(float d) { return engine::FadeIn::create(d); }
};
struct QIRFadeTo {
    // The opacity is a byte and is not clamped as in applyAlpha: an int of 300 arrives as 44, so
    // keep the value within 0 to 255.
    static engine::FadeTo* applyFade(float d, uint8_t opacity) { return engine::FadeTo::create(d, opacity); }
};

// Only interval actions can be eased. For null or another kind of action the result is null, so
// test it before putting it in a variadic list, where it would act as the end. Wrappers without a
// rate or period leave param at -1; the others pass their own value.
engine::Ease* qirEase(engine::EaseKind kind, engine::FiniteAction* action, float param = -1);

struct QIREaseBounceIn {
    static engine::Ease* applyEaseBounceIn(engine::FiniteAction* a) { return qirEase(engine::EaseKind::BounceIn, a); }
};
struct QIREaseBounceInOut {
    static engine::Ease* applyEaseBounceInOut(engine::FiniteAction* a) {
        return qirEase(engine::EaseKind::BounceInOut, a);
    }
};
struct QIREaseBounceOut {
    static engine::Ease* applyEaseBounceOut(engine::FiniteAction* a) { return qirEase(engine::EaseKind::BounceOut, a); }
};
struct QIREaseBackIn {
    static engine::Ease* applyAction(engine::FiniteAction* a) { return qirEase(engine::EaseKind::BackIn, a); }
};
struct QIREaseBackOut {
    static engine::Ease* applyAction(engine::FiniteAction* a) { return qirEase(engine::EaseKind::BackOut, a); }
};
struct QIREaseBackInOut {
    static engine::Ease* applyAction(engine::FiniteAction* a) { return qirEase(engine::EaseKind::BackInOut, a); }
};
struct QIREaseIn {
    static engine::Ease* applyEaseIn(engine::FiniteAction* a, float rate) { return qirEase(engine::EaseKind::In, a, rate); }
};
struct QIREaseOut {
    static engine::Ease* applyEaseOut(engine::FiniteAction* a, float rate) { return qirEase(engine::EaseKind::Out, a, rate); }
};
struct QIREaseInOut {
    static engine::Ease* applyEaseInOut(engine::FiniteAction* a, float rate) {
        return qirEase(engine::EaseKind::InOut, a, rate);
    }
};
struct QIREaseElasticIn {
    static engine::Ease* applyEaseElasticIn(engine::FiniteAction* a) { return qirEase(engine::EaseKind::ElasticIn, a); }
    static engine::Ease* applyEaseElasticIn(engine::FiniteAction* a, float period) {
        return qirEase(engine::EaseKind::ElasticIn, a, period);
    }
};
struct QIREaseElasticOut {
    static engine::Ease* applyEaseElasticOut(engine::FiniteAction* a) { return qirEase(engine::EaseKind::ElasticOut, a); }
    static engine::Ease* applyEaseElasticOut(engine::FiniteAction* a, float period) {
        return qirEase(engine::EaseKind::ElasticOut, a, period);
    }
};
struct QIREaseElasticInOut {
    static engine::Ease* applyEaseElasticInOut(engine::FiniteAction* a) {
        return qirEase(engine::EaseKind::ElasticInOut, a);
    }
    static engine::Ease* applyEaseElasticInOut(engine::FiniteAction* a, float period) {
        return qirEase(engine::EaseKind::ElasticInOut, a, period);
    }
};

// The target is captured as a plain pointer and not retained, so it must live until the step has
// run. Its class has to match the method's, as with QIRButtonImage::imageAdd.
struct QIRCallFunc {
    template <class T>
    static engine::CallFunc* create(T* target, void (T::*method)()) {
        return engine::CallFunc::create([target, method] { (target->*method)(); });
    }
};
// The node comes from the engine when the step fires, not from this call, so one method can serve
// several nodes.
struct QIRCallFuncN {
    template <class T>
    static engine::CallFuncN* create(T* target, void (T::*method)(engine::Node*)) {
        return engine::CallFuncN::create([target, method](engine::Node* n) { (target->*method)(n); });
    }
};
// The data pointer is stored bare and handed to the method unchanged. Nothing here frees it or
// keeps it alive; for a counted object, QIRCallFuncO does that.
struct QIRCallFuncND {
    template <class T>
    static engine::CallFuncN* create(T* target, void (T::*method)(engine::Node*, void*), void* data) {
        return engine::CallFuncN::create([target, method, data](engine::Node* n) { (target->*method)(n, data); });
    }
};
struct QIRCallFuncO {
    template <class T>
    static engine::CallFunc* create(T* target, void (T::*method)(engine::Ref*), engine::Ref* object) {
        // This reference belongs to the holder and is paired with the release in its deleter.
        // However often the callback is copied, the copies share one holder, so the release
        // happens once, when the last copy goes.
        if (object) object->retain();
        // The step keeps the object alive for as long as the step itself lives.
        auto holder = std::shared_ptr<engine::Ref>(object, [](engine::Ref* o) {
            // A shared_ptr made with a deleter calls it even for a null pointer, so this test is
            // what makes a null object allowed.
            if (o) o->release();
        });
        // The target gets no such reference and must outlive the step. The method receives null if
        // object was null.
        return engine::CallFunc::create([target, method, holder] { (target->*method)(holder.get()); });
    }
};

struct QIRFrameAnimation {
    // Plays the pictures once, `delay` seconds each; the last one stays on the sprite.
    static engine::Animate* applyFrame(float delay, std::vector<std::string> files);
};

// ---------------------------------------------------------------- sound, timer, navigation

struct QIRSound {
    static unsigned playEffect(const std::string& file);
    // The returned number identifies the effect for pauseEffect, resumeEffect and stopEffect. Keep
    // it for a looping sound that must be stopped on its own.
    static unsigned playEffect(const std::string& file, bool loop);
    static void stopAllEffects();
    static void playMusic(const std::string& file, bool loop);
    static void playMusic(const std::string& file);
    static void applyPreloadMusic(const std::string& file);
    static void stopMusic(bool release);
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void rewindMusic();
    static bool checkPlayMusic();
    static bool checkMusicPlaying();
    static float fetchMusicVolume();
    static void applyMusicVolume(float v);
    static float fetchEffectsVolume();
    static void applyEffectsVolume(float v);
    static void pauseEffect(unsigned id);
    static void pauseAllEffects();
    static void resumeEffect(unsigned id);
    static void resumeAllEffects();
    static void stopEffect(unsigned id);
    static void preloadEffect(const std::string& file);
    static void unloadEffect(const std::string& file);
};

// Hands timers to the node's own scheduling methods. The templates deduce T from both the node and
// the method, so a derived node with a method of its base has to be passed as a pointer to the
// base.
struct QIRTimer {
    template <class T>
    static void QIRScheduleOnce(T* node, void (T::*method)(float), float delay) {
        node->scheduleOnceMember(method, delay);
    }
    template <class T>
    static void QIRSchedule(T* node, void (T::*method)(float)) {
        node->scheduleMember(method, 0.0f);
    }
    template <class T>
    static void QIRSchedule(T* node, void (T::*method)(float), float interval) {
        node->scheduleMember(method, interval);
    }
    // Mind the order: interval, then repeat, then delay. A float given as repeat is converted to a
    // whole number, so a call with the last two swapped still compiles, and a 0.5 becomes 0
    // repeats.
    template <class T>
    static void QIRSchedule(T* node, void (T::*method)(float), float interval, unsigned repeat, float delay) {
        node->scheduleMember(method, interval, repeat, delay);
    }
    template <class T>
    static void QIRUnschedule(T* node, void (T::*method)(float)) {
        node->unscheduleMember(method);
    }
    static void QIRUnscheduleAllSelectors(engine::Node* node) { node->unscheduleAllCallbacks(); }
    static void QIRPauseSchedulerAndActions(engine::Node* node) { node->pause(); }
    static void QIRResumeSchedulerAndActions(engine::Node* node) { node->resume(); }
    static void QIRScheduleUpdate(engine::Node* node) { node->scheduleUpdate(); }
    // Calls update directly, once and at the moment of the call, whatever the scheduler is doing.
    static void QIRUpdate(engine::Node* node, float dt) { node->update(dt); }
};

// The transition kinds of presentView, 0 to 33.
enum QIRTransition {
    // The numbers are cast straight to engine::TransitionKind, so the order must match the
    // engine's, and none may be inserted or moved here alone. The last one is also the upper bound
    // of presentView's range test.
    QIRTransitionCrossFade = 0,
    QIRTransitionFade,
    QIRTransitionFadeBL,
    QIRTransitionFadeDown,
    QIRTransitionFadeTR,
    QIRTransitionFadeUp,
    QIRTransitionFlipAngular,
    QIRTransitionFlipX,
    QIRTransitionFlipY,
    QIRTransitionJumpZoom,
    QIRTransitionMoveInB,
    QIRTransitionMoveInL,
    QIRTransitionMoveInR,
    QIRTransitionMoveInT,
    QIRTransitionPageTurn,
    QIRTransitionProgress,
    QIRTransitionProgressHorizontal,
    QIRTransitionProgressInOut,
    QIRTransitionProgressOutIn,
    QIRTransitionProgressRadialCCW,
    QIRTransitionProgressRadialCW,
    QIRTransitionProgressVertical,
    QIRTransitionRotoZoom,
    QIRTransitionShrinkGrow,
    QIRTransitionSlideInB,
    QIRTransitionSlideInL,
    QIRTransitionSlideInR,
    QIRTransitionSlideInT,
    QIRTransitionSplitCols,
    QIRTransitionSplitRows,
    QIRTransitionTurnOffTiles,
    QIRTransitionZoomFlipAngular,
    QIRTransitionZoomFlipX,
    QIRTransitionZoomFlipY,
};

struct QIRNavigation {
    // Replaces the running scene at once, through the director (which keeps the view scale).
    static void presentView(engine::Scene* scene);
    // Through the transition of that kind; a kind outside 0 to 33 does nothing.
    static void presentView(engine::Scene* scene, int transition, float duration);
    // Keeps the running scene on the director's stack so that popView can return to it, where
    // presentView replaces it.
    static void pushView(engine::Scene* scene);
    static void popView();
    static void popToRootView();
    static void end();
    static void pause();
    static void resume();
};

// The canned button effects of QIRActionEffects::QIREntryAction, 0 to 10.
enum ActionEffects {
    // Kinds 0 to 3 put the node a window away and bring it in; kinds 4 to 7 take it out and leave
    // it there. The last three work in place, and ActionEffectsSquash marks the top of the
    // accepted range, so a kind added after it needs that test changed.
    ActionEffectsDropFromTop = 0,
    ActionEffectsRiseFromBottom,
    ActionEffectsFromLeft,
    ActionEffectsBounceFromRight,
    ActionEffectsLeaveUp,
    ActionEffectsLeaveDown,
    ActionEffectsLeaveLeft,
    ActionEffectsLeaveRight,
    ActionEffectsPulse,
    ActionEffectsShake,
    ActionEffectsSquash,
};

struct QIRActionEffects {
    // Built from the node's position at the call and run at once; running actions go on.
    static void QIREntryAction(engine::Node* node, float duration, float delay, int kind);
    // The third argument here is the kind, not the delay, which is 0: a float in that place is
    // converted, so 0.5 would mean kind 0.
    static void QIREntryAction(engine::Node* node, float duration, int kind) { QIREntryAction(node, duration, 0, kind); }
    // With a duration of 0 the moves have no time to travel, but the shake still plays, as its
    // steps have a fixed length of their own.
    static void QIREntryAction(engine::Node* node, int kind) { QIREntryAction(node, 0, 0, kind); }
};

// ---------------------------------------------------------------- object array

// A reference-counted list of objects; it keeps each object alive while it holds it.
class QIRArray : public engine::Ref {
public:
    // The objects up to the first null; null when the first one is null.
    static QIRArray* setObjects(engine::Ref* first, ...);
    ~QIRArray() override;
    bool init() { return true; }

    // Adds at the end and ignores a null. An object added twice counts as two entries, each with
    // its own reference.
    void setObject(engine::Ref* object);
    unsigned fetchObjectCount() const { return static_cast<unsigned>(objects.size()); }
    // Null (after a log line) for an index past the end.
    engine::Ref* fetchObject(unsigned index) const;

private:
    // Holds no nulls, and each entry stands for one retain by this array. Code that removes or
    // replaces an entry must release the old object.
    std::vector<engine::Ref*> objects;
};
