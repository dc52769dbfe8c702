/*
 * Places, scales and wires up what a scene shows, so scenes can think in design units. Design
 * points pass through window(), which the sprite helpers, bob and stoppedBurst share; touches come
 * back through touchInWindow, and touchIn takes them on into one node's space. The sprite and
 * particle helpers answer null when the engine makes nothing, so callers check the result. No
 * state is kept between calls.
 */
#include "SceneKit.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"
#include "engine/scene.h"
#include "engine/transition.h"

using engine::Vec2;

// The axes scale independently: with factors 2 and 1.5, design point (100, 200) becomes (200,
// 300).
Vec2 SceneKit::window(float x, float y) { return Vec2(x * xFactor(), y * yFactor()); }

QIRImage* SceneKit::stretched(engine::Node* parent, const std::string& file, float x, float y, float k) {
    const Vec2 at = window(x, y);
    QIRImage* s = QIRImage::imageAdd(parent, file, at.x, at.y);
    if (!s) return nullptr;
    s->applyScaleX(xFactor() * k);
    s->applyScaleY(yFactor() * k);
    return s;
}

QIRImage* SceneKit::meanScaled(engine::Node* parent, const std::string& file, float x, float y, float k) {
    const Vec2 at = window(x, y);
    QIRImage* s = QIRImage::imageAdd(parent, file, at.x, at.y);
    // One factor on both axes keeps the picture's proportions even where its position is stretched
    // unevenly.
    if (s) s->applyScale(meanFactor() * k);
    return s;
}

void SceneKit::bob(engine::Node* node, const DesignPoint& first, const DesignPoint& second) {
    if (!node) return;
    // The first leg starts from wherever the node stands, so a node placed away from both points
    // glides in before it settles into the loop.
    auto* there = QIRMoveTo::applyMove(0.5f, window(first).x, window(first).y);
    auto* back = QIRMoveTo::applyMove(0.5f, window(second).x, window(second).y);
    node->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(there, back)));
}

engine::ParticleSystem* SceneKit::burst(engine::Node* parent, const std::string& file, const Vec2& at, int z,
                                        float duration) {
    if (!parent) return nullptr;
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    if (!p) return nullptr;
    p->setPosition(at);
    p->setScale(meanFactor());
    // Zero counts as a real duration here; just a negative value leaves the one read from the
    // file.
    if (duration >= 0) p->setDuration(duration);
    parent->addChild(p, z);
    return p;
}

engine::ParticleSystem* SceneKit::stoppedBurst(engine::Node* parent, const std::string& file, const Vec2& designAt,
                                               int z) {
    if (!parent) return nullptr;
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    if (!p) return nullptr;
    // Stopped before it joins the parent, so it never gets a frame in which to emit.
    p->stopSystem();
    p->setScaleX(xFactor());
    p->setScaleY(yFactor());
    p->setPosition(window(designAt));
    parent->addChild(p, z);
    return p;
}

Vec2 SceneKit::touchIn(const engine::Node* space, const engine::Touch* touch) {
    // A point this far out lies in no picture's box, so callers can hit-test the answer without
    // checking for a missing touch.
    if (!space || !touch) return Vec2(-1e9f, -1e9f);
    return space->convertToNodeSpace(touchInWindow(touch));
}

Vec2 SceneKit::touchInWindow(const engine::Touch* touch) {
    if (!touch) return Vec2(-1e9f, -1e9f);
    return engine::Director::instance().convertToGL(touch->getLocationInView());
}

void SceneKit::logTouchEnd(const Vec2& p) { engine::log("--->  X : %3.0f  Y : %3.0f", p.x, p.y); }

void SceneKit::logPlacement(const Vec2& p) { engine::log("->applyPosition(POSX*%3.0f, POSY*%3.0f);", p.x, p.y); }

engine::KeyboardListener* SceneKit::listenKeys(engine::Node* node, std::function<void(int, engine::Event*)> released) {
    auto* keys = engine::KeyboardListener::create();
    // Without a node there is nothing to bind the listener to, so nothing is registered.
    if (!keys || !node) return nullptr;
    keys->onKeyReleased = std::move(released);
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(keys, node);
    return keys;
}

engine::TouchOneByOneListener* SceneKit::listenTouches(engine::Node* node,
                                                       std::function<bool(engine::Touch*, engine::Event*)> began,
                                                       std::function<void(engine::Touch*, engine::Event*)> moved,
                                                       std::function<void(engine::Touch*, engine::Event*)> ended,
                                                       bool swallow, bool cancelIsLift) {
    auto* touches = engine::TouchOneByOneListener::create();
    if (!touches || !node) return nullptr;
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = std::move(began);
    touches->onTouchMoved = std::move(moved);
    // The copy for a cancel has to be taken before the next line moves `ended` away; swapped, the
    // cancel handler could be left empty.
    if (cancelIsLift) touches->onTouchCancelled = ended;
    touches->onTouchEnded = std::move(ended);
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(touches, node);
    return touches;
}

void SceneKit::pushInProgress(engine::Scene* scene) {
    if (!scene) return;
    // The transition wraps the scene, and it is the wrapper that goes on the stack.
    auto* t = engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, scene);
    if (t) engine::Director::instance().pushScene(t);
}

engine::Scene* SceneKit::sceneWith(engine::Node* layer) { return engine::Scene::createWith(layer); }
