#pragma once
// The kit every scene, figure and close-up of the game is written with.
//
// How a new scene uses it:
//  - derive from SceneOf<MyScene, engine::Layer> (or SceneOf<MyScene, XTLayer> for a gesture layer):
//    that gives the create() and scene() the counter and the chooser call;
//  - place pictures in design units (the 768 by 1024 board): SceneKit::stretched(parent, file, x, y)
//    for a picture stretched by the two factors, SceneKit::meanScaled for one kept in proportion,
//    SceneKit::window(x, y) for a point;
//  - bind input with SceneKit::listenForKeys(this) and SceneKit::listenForTouches(this, ...), which
//    call the scene's own handlers.
// One ownership rule for listeners: the engine's dispatcher owns every listener bound here and
// drops it together with its node; the pointer answered is a handle that is valid while the node
// lives, never retained or released by the scene.
#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {
class Node;
class ParticleSystem;
class Scene;
}  // namespace engine
class QIRImage;

// A point on the 768 by 1024 design board.
struct DesignPoint {
    float x = 0, y = 0;
};

// A picture placed at a design point.
struct DesignPicture {
    const char* file = nullptr;
    float x = 0, y = 0;
};

class SceneKit {
public:
    SceneKit() = delete;

    // Design point to window point (x by the x factor, y by the y factor).
    static engine::Vec2 window(float x, float y);
    static engine::Vec2 window(const DesignPoint& p) { return window(p.x, p.y); }
    static engine::Vec2 window(const engine::Vec2& p) { return window(p.x, p.y); }
    // A sprite at a design point, stretched by the two factors times k; null only when the
    // engine cannot make it.
    static QIRImage* stretched(engine::Node* parent, const std::string& file, float x, float y, float k = 1);
    // A sprite at a design point, scaled by the mean factor times k on both axes.
    static QIRImage* meanScaled(engine::Node* parent, const std::string& file, float x, float y, float k = 1);

    // Repeats for ever a 0.5-second move to `first`, then to `second` (design points).
    static void bob(engine::Node* node, const DesignPoint& first, const DesignPoint& second);

    // A particle system from `file` at a window point, scaled by the mean factor, added to
    // `parent` at z; a duration below 0 keeps the file's own. Null when none could be made.
    static engine::ParticleSystem* burst(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                         int z, float duration = -1);
    // A particle system from `file` at a design point, stopped at once (it shows nothing until it
    // is reset), stretched by the two factors, added to `parent` at z.
    static engine::ParticleSystem* stoppedBurst(engine::Node* parent, const std::string& file,
                                                const engine::Vec2& designAt, int z);

    // The touch point in `space`'s own coordinates, so boxes stay right in a shrunken view.
    static engine::Vec2 touchIn(const engine::Node* space, const engine::Touch* touch);
    // The touch point in drawing coordinates (origin bottom left).
    static engine::Vec2 touchInWindow(const engine::Touch* touch);
    // "--->  X : %3.0f  Y : %3.0f", written at every touch end.
    static void logTouchEnd(const engine::Vec2& p);
    // "->applyPosition(POSX*%3.0f, POSY*%3.0f);", the line of scenes that log where a touch ended
    // after answering it.
    static void logPlacement(const engine::Vec2& p);

    // Registers a keyboard listener for `node` whose released keys go to `released`.
    static engine::KeyboardListener* listenKeys(engine::Node* node, std::function<void(int, engine::Event*)> released);
    // Registers a one-by-one listener for `node`. `cancelIsLift`: a touch the system cancels ends
    // the drag exactly as a lift does; otherwise a cancel is not reported.
    static engine::TouchOneByOneListener* listenTouches(engine::Node* node,
                                                        std::function<bool(engine::Touch*, engine::Event*)> began,
                                                        std::function<void(engine::Touch*, engine::Event*)> moved,
                                                        std::function<void(engine::Touch*, engine::Event*)> ended,
                                                        bool swallow, bool cancelIsLift);

    // The scene's own onKeyReleased hears every released key.
    template <class S>
    static engine::KeyboardListener* listenForKeys(S* scene) {
        return listenKeys(scene, [scene](int key, engine::Event* e) { scene->onKeyReleased(key, e); });
    }
    // The scene's own touch handlers (ccTouchesBegan/Moved/Ended unless others are named) hear
    // one touch at a time, with the scene's graph priority.
    template <class S>
    static engine::TouchOneByOneListener* listenForTouches(
        S* scene, bool swallow, bool cancelIsLift, bool (S::*began)(engine::Touch*, engine::Event*) = &S::ccTouchesBegan,
        void (S::*moved)(engine::Touch*, engine::Event*) = &S::ccTouchesMoved,
        void (S::*ended)(engine::Touch*, engine::Event*) = &S::ccTouchesEnded) {
        return listenTouches(
            scene, [scene, began](engine::Touch* t, engine::Event* e) { return (scene->*began)(t, e); },
            [scene, moved](engine::Touch* t, engine::Event* e) { (scene->*moved)(t, e); },
            [scene, ended](engine::Touch* t, engine::Event* e) { (scene->*ended)(t, e); }, swallow, cancelIsLift);
    }

    // Pushes `scene` inside a 1.0-second progress-in-out transition.
    static void pushInProgress(engine::Scene* scene);
    // A new scene holding `layer` (when there is one).
    static engine::Scene* sceneWith(engine::Node* layer);
    // A new scene holding a new T.
    template <class T>
    static engine::Scene* sceneOf() {
        return sceneWith(T::create());
    }
};

// The create() and scene() of a scene class T built on Base.
template <class T, class Base>
class SceneOf : public Base {
public:
    using Base::Base;
    static T* create() { return engine::makeAutoreleased<T>(); }
    static engine::Scene* scene() { return SceneKit::sceneWith(create()); }
};
