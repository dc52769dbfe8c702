#pragma once
// Small helpers the teddy family's figures, repair scenes and close-ups share: design points
// turned into window values, stretched and mean-scaled sprites, bobbing hint arrows, particle
// bursts, the listeners every scene registers and the push of a close-up.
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
struct TaddyPoint {
    float x = 0, y = 0;
};

// A picture placed at a design point.
struct TaddyPicture {
    const char* file = nullptr;
    float x = 0, y = 0;
};

class TaddyKit {
public:
    TaddyKit() = delete;

    // Design point to window point (x by the x factor, y by the y factor).
    static engine::Vec2 window(float x, float y);
    static engine::Vec2 window(const TaddyPoint& p) { return window(p.x, p.y); }
    // A sprite at a design point, stretched by the two factors times k; null only when the
    // engine cannot make it.
    static QIRImage* stretched(engine::Node* parent, const std::string& file, float x, float y, float k = 1);
    // A sprite at a design point, scaled by the mean factor times k on both axes.
    static QIRImage* meanScaled(engine::Node* parent, const std::string& file, float x, float y, float k = 1);

    // Repeats for ever a 0.5-second move to `first`, then to `second` (design points).
    static void bob(engine::Node* node, const TaddyPoint& first, const TaddyPoint& second);

    // A particle system from `file` at a window point, scaled by the mean factor, added to
    // `parent` at z; a duration below 0 keeps the file's own. Null when none could be made.
    static engine::ParticleSystem* burst(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                         int z, float duration = -1);

    // The touch point in `space`'s own coordinates, so boxes stay right in a shrunken view.
    static engine::Vec2 touchIn(const engine::Node* space, const engine::Touch* touch);
    // "--->  X : %3.0f  Y : %3.0f", written at every touch end.
    static void logTouchEnd(const engine::Vec2& p);

    // Registers a keyboard listener for `node` whose released keys go to `released`.
    static engine::KeyboardListener* listenKeys(engine::Node* node, std::function<void(int, engine::Event*)> released);
    // Registers a one-by-one, not swallowing listener; a cancelled touch ends like a lift.
    static void listenTouches(engine::Node* node, std::function<bool(engine::Touch*, engine::Event*)> began,
                              std::function<void(engine::Touch*, engine::Event*)> moved,
                              std::function<void(engine::Touch*, engine::Event*)> ended);

    // Pushes `scene` inside a 1.0-second progress-in-out transition.
    static void pushInProgress(engine::Scene* scene);
    // A new scene holding `layer` (when there is one).
    static engine::Scene* sceneWith(engine::Node* layer);
};

// The create() and scene() of a teddy scene class T built on Base: every repair scene and
// close-up of every teddy kind is made the same way.
template <class T, class Base>
class TaddySceneOf : public Base {
public:
    using Base::Base;
    static T* create() { return engine::makeAutoreleased<T>(); }
    static engine::Scene* scene() { return TaddyKit::sceneWith(create()); }
};
