/*
 * Creates sprites, buttons, menus, layers and actions for the engine, and passes sound and scene
 * calls on to the engine's shared instances. Node builders take an autoreleased object from
 * makeNode, run the matching init and then add the result to the parent if one was given; a failed
 * init yields null. Variadic builders read their arguments up to the first null. QIREntryAction
 * reads a node's position and the window size, builds one canned effect from them and runs it at
 * once, while QIRArray retains what it is given and releases it in its destructor.
 */
#include "QIRImage.h"

#include <cmath>

#include "GameGlobals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/transition.h"

using namespace engine;

namespace {
// The new object goes to the autorelease pool, so the caller does not own it: a node that gets
// neither a parent nor a retain goes away when the pool is drained. This also covers a failed
// init, as the builders can return null without deleting anything.
template <class T>
T* makeNode() {
    auto* n = new (std::nothrow) T();
    if (!n) return nullptr;
    n->autorelease();
    return n;
}
// Clamps first, then drops the fraction: 127.9 gives 127, 300 gives 255 and -4 gives 0. The clamp
// must come before the casts, because converting a float outside the target's range is undefined
// in C++. A NaN comes out as 255, since fmin returns its other argument.
uint8_t byteOf(float v) { return static_cast<uint8_t>(static_cast<int>(std::fmax(0.0f, std::fmin(255.0f, v)))); }
// Acts on direct children only; for null or a node under another parent it does nothing.
void reorder(Node* self, Node* child, int z) {
    if (child && child->getParent() == self) child->setLocalZOrder(z);
}
}  // namespace

// ---------------------------------------------------------------- QIRImage

QIRImage* QIRImage::imageAdd(const std::string& file) {
    QIRImage* s = makeNode<QIRImage>();
    if (!s || !s->initWithFile(file)) return nullptr;
    return s;
}

QIRImage* QIRImage::imageAdd(Node* parent, const std::string& file, float x, float y) {
    QIRImage* s = imageAdd(file);
    if (!s) return nullptr;
    s->setPosition(x, y);
    if (parent) parent->addChild(s);
    return s;
}

QIRImage* QIRImage::imageAdd(Node* parent, const std::string& file) {
    QIRImage* s = imageAdd(file);
    if (s && parent) parent->addChild(s);
    return s;
}

QIRImage* QIRImage::imageAddWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    QIRImage* s = makeNode<QIRImage>();
    if (!s || !s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

QIRImage* QIRImage::imageAddWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().find(name);
    if (!frame) {
        logAssert("Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return imageAddWithSpriteFrame(frame);
}

void QIRImage::applyAlpha(float a) { setOpacity(byteOf(a)); }
void QIRImage::applyColor(float r, float g, float b) { setColor(Color3B(byteOf(r), byteOf(g), byteOf(b))); }
void QIRImage::applyReorder(Node* child, int z) { reorder(this, child, z); }

void QIRImage::imageChange(const std::string& file) { setTexture(TextureCache::instance().addImage(file)); }

// ---------------------------------------------------------------- QIRButtonImage

QIRButtonImage* QIRButtonImage::make(const std::string& normal, const std::string& selected, const std::string& disabled,
                                     Callback cb) {
    QIRButtonImage* b = makeNode<QIRButtonImage>();
    if (!b || !b->initWithFiles(normal, selected, disabled, std::move(cb))) return nullptr;
    return b;
}

void QIRButtonImage::changeNormalImage(const std::string& file) { setNormalImage(Sprite::create(file)); }
void QIRButtonImage::changeSelectedImage(const std::string& file) { setSelectedImage(Sprite::create(file)); }
void QIRButtonImage::applyAlpha(float a) { setOpacity(byteOf(a)); }
void QIRButtonImage::applyColor(float r, float g, float b) { setColor(Color3B(byteOf(r), byteOf(g), byteOf(b))); }
void QIRButtonImage::applyReorder(Node* child, int z) { reorder(this, child, z); }

// ---------------------------------------------------------------- QIRButton

namespace {
// A null item gives an empty list instead of a list with a null in it, so initWithItems gets no
// null from here. The btnAdd forms share this helper, and the arguments after their named ones are
// not read.
QIRButton* oneItemMenu(QIRButtonImage* item) {
    QIRButton* m = makeNode<QIRButton>();
    if (!m) return nullptr;
    std::vector<MenuItem*> items;
    if (item) items.push_back(item);
    if (!m->initWithItems(items)) return nullptr;
    return m;
}
}  // namespace

QIRButton* QIRButton::btnAdd(QIRButtonImage* item, Node* parent, float x, float y, ...) {
    QIRButton* m = oneItemMenu(item);
    if (!m) return nullptr;
    m->setPosition(x, y);
    if (parent) parent->addChild(m);
    return m;
}

QIRButton* QIRButton::btnAdd(QIRButtonImage* item, Node* parent, ...) {
    QIRButton* m = oneItemMenu(item);
    if (m && parent) parent->addChild(m);
    return m;
}

QIRButton* QIRButton::btnAdd(Node* parent, QIRButtonImage* item, ...) {
    QIRButton* m = oneItemMenu(item);
    if (m && parent) parent->addChild(m);
    return m;
}

QIRButton* QIRButton::btnAddWithArray(const std::vector<QIRButtonImage*>& items) {
    QIRButton* m = makeNode<QIRButton>();
    if (!m) return nullptr;
    std::vector<MenuItem*> list(items.begin(), items.end());
    if (!m->initWithItems(list)) return nullptr;
    return m;
}

bool QIRButton::fetchTouchEnable() const { return isMenuTouchEnabled(); }
void QIRButton::applyAlpha(float a) { setOpacity(byteOf(a)); }
void QIRButton::applyReorder(Node* child, int z) { reorder(this, child, z); }

// ---------------------------------------------------------------- QIRLayer

QIRLayer* QIRLayer::layerAdd(Node* parent) {
    // Goes through the coloured builder so that size and parent are handled in one place; the
    // flag, set afterwards, is what tells this layer from one made with four zeros.
    QIRLayer* l = layerAdd(parent, 0, 0, 0, 0);
    if (l) l->plain = true;
    return l;
}

QIRLayer* QIRLayer::layerAdd(Node* parent, float r, float g, float b, float a) {
    Size win = Director::instance().getWinSize();
    return layerAdd(parent, r, g, b, a, win.width, win.height);
}

QIRLayer* QIRLayer::layerAdd(Node* parent, float r, float g, float b, float a, float w, float h) {
    QIRLayer* l = makeNode<QIRLayer>();
    if (!l || !l->initWithColor(Color4B(byteOf(r), byteOf(g), byteOf(b), byteOf(a)), w, h)) return nullptr;
    if (parent) parent->addChild(l);
    return l;
}

void QIRLayer::applyReorder(Node* child, int z) { reorder(this, child, z); }

void QIRLayer::draw(Renderer& renderer, const Affine& transform) {
    if (!plain) LayerColor::draw(renderer, transform);
}

// ---------------------------------------------------------------- actions

namespace {
// Reads pointers until it meets a null, which is not stored: a, b, null gives a list of two, and a
// null first gives an empty list without touching rest. The closing null is required, because
// va_arg has no way to tell that the arguments have run out.
std::vector<FiniteAction*> collect(FiniteAction* first, va_list rest) {
    std::vector<FiniteAction*> list;
    for (FiniteAction* a = first; a; a = va_arg(rest, FiniteAction*)) list.push_back(a);
    return list;
}
}  // namespace

Sequence* QIRSequence::applyWithTwoActions(FiniteAction* a, FiniteAction* b) { return Sequence::create({a, b}); }

Sequence* QIRSequence::applySequence(FiniteAction* first, ...) {
    va_list ap;
    va_start(ap, first);
    Sequence* s = applyWithVariableList(first, ap);
    va_end(ap);
    return s;
}

Sequence* QIRSequence::applyWithVariableList(FiniteAction* first, va_list rest) {
    return Sequence::create(collect(first, rest));
}

Spawn* QIRSpawn::applyWithTwoActions(FiniteAction* a, FiniteAction* b) { return Spawn::create({a, b}); }

Spawn* QIRSpawn::applySpawn(FiniteAction* first, ...) {
    va_list ap;
    va_start(ap, first);
    Spawn* s = applyWithVariableList(first, ap);
    va_end(ap);
    return s;
}

Spawn* QIRSpawn::applyWithVariableList(FiniteAction* first, va_list rest) { return Spawn::create(collect(first, rest)); }

Ease* qirEase(EaseKind kind, FiniteAction* action, float param) {
    // The cast yields null both for a null action and for one that is not an interval action, so
    // one test covers both cases.
    auto* interval = dynamic_cast<IntervalAction*>(action);
    if (!interval) return nullptr;
    return Ease::create(kind, interval, param);
}

Animate* QIRFrameAnimation::applyFrame(float delay, std::vector<std::string> files) {
    Animation* anim = Animation::create(delay);
    if (!anim) return nullptr;
    for (const auto& f : files) anim->addFrameWithFile(f);
    anim->setLoops(1);
    return Animate::create(anim);
}

// ---------------------------------------------------------------- sound

unsigned QIRSound::playEffect(const std::string& file) { return Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }
unsigned QIRSound::playEffect(const std::string& file, bool loop) {
    return Audio::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}
void QIRSound::stopAllEffects() { Audio::instance().stopAllEffects(); }
void QIRSound::playMusic(const std::string& file, bool loop) { Audio::instance().playBackgroundMusic(file, loop); }
// Defaults to no looping, just as the one-argument playEffect does.
void QIRSound::playMusic(const std::string& file) { playMusic(file, false); }
void QIRSound::applyPreloadMusic(const std::string& file) { Audio::instance().preloadBackgroundMusic(file); }
void QIRSound::stopMusic(bool release) { Audio::instance().stopBackgroundMusic(release); }
void QIRSound::stopMusic() { stopMusic(false); }
void QIRSound::pauseMusic() { Audio::instance().pauseBackgroundMusic(); }
void QIRSound::resumeMusic() { Audio::instance().resumeBackgroundMusic(); }
void QIRSound::rewindMusic() { Audio::instance().rewindBackgroundMusic(); }
bool QIRSound::checkPlayMusic() { return Audio::instance().willPlayBackgroundMusic(); }
bool QIRSound::checkMusicPlaying() { return Audio::instance().isBackgroundMusicPlaying(); }
float QIRSound::fetchMusicVolume() { return Audio::instance().getBackgroundMusicVolume(); }
void QIRSound::applyMusicVolume(float v) { Audio::instance().setBackgroundMusicVolume(v); }
float QIRSound::fetchEffectsVolume() { return Audio::instance().getEffectsVolume(); }
void QIRSound::applyEffectsVolume(float v) { Audio::instance().setEffectsVolume(v); }
void QIRSound::pauseEffect(unsigned id) { Audio::instance().pauseEffect(id); }
void QIRSound::pauseAllEffects() { Audio::instance().pauseAllEffects(); }
void QIRSound::resumeEffect(unsigned id) { Audio::instance().resumeEffect(id); }
void QIRSound::resumeAllEffects() { Audio::instance().resumeAllEffects(); }
void QIRSound::stopEffect(unsigned id) { Audio::instance().stopEffect(id); }
void QIRSound::preloadEffect(const std::string& file) { Audio::instance().preloadEffect(file); }
void QIRSound::unloadEffect(const std::string& file) { Audio::instance().unloadEffect(file); }

// ---------------------------------------------------------------- navigation

void QIRNavigation::presentView(Scene* scene) { Director::instance().replaceScene(scene); }

void QIRNavigation::presentView(Scene* scene, int transition, float duration) {
    // The range test comes before the cast, so a number without a matching kind does not reach the
    // engine. A null scene is refused here as well, while the one-argument form passes its scene
    // straight to the director.
    if (transition < 0 || transition > QIRTransitionZoomFlipY || !scene) return;
    // The kinds keep the engine's order: kind 1 is the fade through black.
    auto kind = static_cast<TransitionKind>(transition);
    Director::instance().replaceScene(TransitionScene::create(kind, duration, scene, Color3B(0, 0, 0)));
}

void QIRNavigation::pushView(Scene* scene) { Director::instance().pushScene(scene); }
void QIRNavigation::popView() { Director::instance().popScene(); }
void QIRNavigation::popToRootView() { Director::instance().popToRootScene(); }
void QIRNavigation::end() { Director::instance().end(); }
void QIRNavigation::pause() { Director::instance().pause(); }
void QIRNavigation::resume() { Director::instance().resume(); }

// ---------------------------------------------------------------- button effects

namespace {
// The shake of kind 9: offsets from the start, x scaled by the x factor; step 4's y is H / 1024.
struct ShakeStep {
    float dx = 0, dy = 0;
    bool windowY = false;  // dy is H / 1024 instead
};
// With an x factor of 2 and a start of (100, 50), step 1 goes to (106, 53) and step 2 to (100,
// 46), since only x is scaled and the steps do not add up. The fourth step, in a window 768 high,
// lies 0.75 above the start. The last step has no offset and so brings the node back.
const ShakeStep kShake[16] = {{3, 3},  {0, -4}, {-5, 0}, {.dx = 3, .dy = 0, .windowY = true},
                              {3, 3},  {0, -5}, {-5, 0}, {3, 3},
                              {0, -4}, {-5, 0}, {3, 3},  {3, 3},
                              {0, -4}, {-5, 0}, {3, 3},  {0, 0}};
}  // namespace

void QIRActionEffects::QIREntryAction(Node* node, float duration, float delay, int kind) {
    if (!node || kind < 0 || kind > ActionEffectsSquash) return;
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height;
    // Read before any case shifts the node, because this is the home position the entering kinds
    // return to. If an earlier effect is still moving the node, its position at that moment counts
    // as home.
    const float x0 = node->getPositionX(), y0 = node->getPositionY();
    const float sx = xFactor(), m = meanFactor();
    auto wait = [&] { return DelayTime::create(delay); };
    // Moves add up tick by tick, so each move kind ends with a place at its exact end point:
    // a node that was moving when the effect began still ends where the effect says.
    auto moveTo = [&](EaseKind ease, Vec2 to) {
        return Sequence::of(wait(), Ease::create(ease, MoveTo::create(duration, to)), Place::create(to));
    };
    const Vec2 home(x0, y0);
    Action* effect = nullptr;
    switch (kind) {
        case ActionEffectsDropFromTop:
            // The shift takes effect at once, so the node waits out the delay a full window height
            // away: at y 300 in a window 768 high it jumps to 1068, waits, then moves back to 300.
            node->setPositionY(y0 + H);
            effect = moveTo(EaseKind::BackOut, home);
            break;
        case ActionEffectsRiseFromBottom:
            node->setPositionY(y0 - H);
            effect = moveTo(EaseKind::BackOut, home);
            break;
        case ActionEffectsFromLeft:
            node->setPositionX(x0 - W);
            effect = moveTo(EaseKind::BackOut, home);
            break;
        case ActionEffectsBounceFromRight:
            node->setPositionX(x0 + W);
            effect = moveTo(EaseKind::BounceOut, home);
            break;
        // The leaving kinds do not shift the node first and do not bring it back; it stays one
        // window height or width from where it started.
        case ActionEffectsLeaveUp: effect = moveTo(EaseKind::BackIn, Vec2(x0, y0 + H)); break;
        case ActionEffectsLeaveDown: effect = moveTo(EaseKind::BackIn, Vec2(x0, y0 - H)); break;
        case ActionEffectsLeaveLeft: effect = moveTo(EaseKind::BackIn, Vec2(x0 - W, y0)); break;
        case ActionEffectsLeaveRight: effect = moveTo(EaseKind::BackIn, Vec2(x0 + W, y0)); break;
        case ActionEffectsPulse:
            // Ends at the mean factor, whatever scale the node had before. Each leg lasts the full
            // duration, so 0.2 with a delay of 0.1 takes 0.5 seconds in all.
            effect = Sequence::of(wait(), ScaleTo::create(duration, 0.8f * m), ScaleTo::create(duration, m));
            break;
        case ActionEffectsShake: {
            std::vector<FiniteAction*> steps{wait()};
            // The duration argument plays no part here: 16 steps of 0.03 seconds make 0.48 seconds
            // after the delay.
            for (const ShakeStep& s : kShake)
                steps.push_back(MoveTo::create(0.03f, Vec2(x0 + s.dx * sx, y0 + (s.windowY ? H / 1024 : s.dy))));
            steps.push_back(Place::create(home));
            effect = Sequence::create(steps);
            break;
        }
        // Narrower first, then flatter, then both axes at m, so the whole effect takes three times
        // the duration.
        case ActionEffectsSquash:
            // No wait: the delay is not used.
            effect = Sequence::of(ScaleTo::create(duration, 0.9f * m, m), ScaleTo::create(duration, m, 0.9f * m),
                                  ScaleTo::create(duration, m, m));
            break;
        // The range test above lets through only 0 to 10, and each of these has a case, so effect
        // is set when runAction is reached.
        default:
            return;
    }
    node->runAction(effect);
}

// ---------------------------------------------------------------- object array

QIRArray* QIRArray::setObjects(Ref* first, ...) {
    if (!first) return nullptr;
    QIRArray* array = makeAutoreleased<QIRArray>();
    if (!array) return nullptr;
    va_list ap;
    va_start(ap, first);
    for (Ref* object = first; object; object = va_arg(ap, Ref*)) array->setObject(object);
    va_end(ap);
    return array;
}

QIRArray::~QIRArray() {
    for (Ref* object : objects) object->release();
}

void QIRArray::setObject(Ref* object) {
    // Nulls are dropped without a log line, so the list holds none and a null from fetchObject
    // means a bad index.
    if (!object) return;
    object->retain();
    objects.push_back(object);
}

Ref* QIRArray::fetchObject(unsigned index) const {
    if (index >= objects.size()) {
        engine::log("QIRArray: no object %u in an array of %zu", index, objects.size());
        return nullptr;
    }
    // The pointer is borrowed: a caller that keeps it beyond the array's life must retain it.
    return objects[index];
}
