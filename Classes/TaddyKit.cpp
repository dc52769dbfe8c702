/*
 * Gives the teddy scenes shared building blocks and keeps no state: the window factors are read
 * again at each call. Sprites and bobbing arrows take design points and pass them through
 * window(), while burst() takes a point already in window values, so a design point must be
 * converted before it goes there. Listeners are tied to a node through its place in the scene
 * graph.
 */
#include "TaddyKit.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"
#include "engine/scene.h"
#include "engine/transition.h"

using engine::Vec2;

Vec2 TaddyKit::window(float x, float y) { return Vec2(x * xFactor(), y * yFactor()); }

QIRImage* TaddyKit::stretched(engine::Node* parent, const std::string& file, float x, float y, float k) {
    const Vec2 at = window(x, y);
    QIRImage* s = QIRImage::imageAdd(parent, file, at.x, at.y);
    if (!s) return nullptr;
    s->applyScaleX(xFactor() * k);
    s->applyScaleY(yFactor() * k);
    return s;
}

QIRImage* TaddyKit::meanScaled(engine::Node* parent, const std::string& file, float x, float y, float k) {
    const Vec2 at = window(x, y);
    QIRImage* s = QIRImage::imageAdd(parent, file, at.x, at.y);
    if (s) s->applyScale(meanFactor() * k);
    return s;
}

// Both targets are converted once, here, so a later change of the window factors does not reach a
// running arrow. One full cycle takes a second.
void TaddyKit::bob(engine::Node* node, const TaddyPoint& first, const TaddyPoint& second) {
    if (!node) return;
    auto* there = QIRMoveTo::applyMove(0.5f, window(first).x, window(first).y);
    auto* back = QIRMoveTo::applyMove(0.5f, window(second).x, window(second).y);
    node->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(there, back)));
}

engine::ParticleSystem* TaddyKit::burst(engine::Node* parent, const std::string& file, const Vec2& at, int z,
                                        float duration) {
    if (!parent) return nullptr;
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    if (!p) return nullptr;
    p->setPosition(at);
    p->setScale(meanFactor());
    // Zero is passed on as a real duration; only a negative value leaves the file's own in place.
    if (duration >= 0) p->setDuration(duration);
    parent->addChild(p, z);
    return p;
}

Vec2 TaddyKit::touchIn(const engine::Node* space, const engine::Touch* touch) {
    // Without a node or touch the answer is a point so far away that ordinary hit boxes miss it,
    // which spares callers a separate null check.
    if (!space || !touch) return Vec2(-1e9f, -1e9f);
    return space->convertToNodeSpace(engine::Director::instance().convertToGL(touch->getLocationInView()));
}

void TaddyKit::logTouchEnd(const Vec2& p) { engine::log("--->  X : %3.0f  Y : %3.0f", p.x, p.y); }

engine::KeyboardListener* TaddyKit::listenKeys(engine::Node* node, std::function<void(int, engine::Event*)> released) {
    auto* keys = engine::KeyboardListener::create();
    if (!keys) return nullptr;
    keys->onKeyReleased = std::move(released);
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(keys, node);
    return keys;
}

void TaddyKit::listenTouches(engine::Node* node, std::function<bool(engine::Touch*, engine::Event*)> began,
                             std::function<void(engine::Touch*, engine::Event*)> moved,
                             std::function<void(engine::Touch*, engine::Event*)> ended) {
    auto* touches = engine::TouchOneByOneListener::create();
    if (!touches) return;
    touches->setSwallowTouches(false);
    touches->onTouchBegan = std::move(began);
    touches->onTouchMoved = std::move(moved);
    // The handler is copied here because the next line moves it away; with the two lines swapped,
    // a cancelled touch would get an empty function.
    touches->onTouchCancelled = ended;
    touches->onTouchEnded = std::move(ended);
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(touches, node);
}

void TaddyKit::pushInProgress(engine::Scene* scene) {
    if (!scene) return;
    auto* t = engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, scene);
    if (t) engine::Director::instance().pushScene(t);
}

engine::Scene* TaddyKit::sceneWith(engine::Node* layer) { return engine::Scene::createWith(layer); }
