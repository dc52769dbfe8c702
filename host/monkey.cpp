#include "monkey.h"

#include <cmath>
#include <random>
#include <vector>

#include "engine/callbacks.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace host {

namespace {
std::string checkNode(const engine::Node* n, int depth) {
    if (depth > 200) return "scene graph deeper than 200";
    auto bad = [](float v) { return !std::isfinite(v); };
    if (bad(n->getPositionX()) || bad(n->getPositionY()) || bad(n->getScaleX()) || bad(n->getScaleY()) ||
        bad(n->getRotation()))
        return "a " + n->className() + " has a value that is not a number";
    for (const engine::Node* c : n->getChildren()) {
        std::string e = checkNode(c, depth + 1);
        if (!e.empty()) return e;
    }
    return {};
}
}  // namespace

std::string checkInvariants() {
    auto& d = engine::Director::instance();
    if (d.stackSize() > 32) return "the scene stack keeps growing (" + std::to_string(d.stackSize()) + ")";
    for (const engine::Node* n : d.eventDispatcher().listenerNodes())
        if (!engine::Node::isAlive(n)) return "a listener of a released node is still registered";
    if (engine::Scene* s = d.getRunningScene()) return checkNode(s, 0);
    return {};
}

std::string runMonkey(Driver& driver, int events, uint64_t seed) {
    std::mt19937_64 rng(seed ^ 0x6d6f6e6b6579ULL);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    auto coord = [&](float max) { return static_cast<float>(rng() % 10000) / 10000.0f * max; };
    const std::vector<std::string> oddTexts = {"", "89", "-5", "abc", "99999999999", "12x", " 42", "\xff\xfe", "/mnt/x",
                                               "../../etc", std::string(300, 'a'), "%s%n%d"};
    std::vector<std::string> callbacks = engine::nativeCallbackNames();
    bool down[3] = {false, false, false};
    for (int i = 0; i < events && !driver.ended(); ++i) {
        int kind = pick(100);
        int f = pick(3);
        float x = coord(768), y = coord(1024);
        if (kind < 40) {
            driver.tap(x, y, f);
        } else if (kind < 55) {
            driver.drag(x, y, coord(768), coord(1024), 0.05 + pick(20) / 60.0, f);
        } else if (kind < 70) {
            // Fingers down, moving and up on their own, to interleave several touches.
            if (!down[f]) {
                driver.down(x, y, f);
                down[f] = true;
            } else if (pick(3) == 0) {
                driver.up(x, y, f);
                down[f] = false;
            } else {
                driver.move(x, y, f);
            }
            driver.step(1);
        } else if (kind < 74) {
            driver.cancel(f);
            down[f] = false;
            driver.step(1);
        } else if (kind < 80) {
            driver.key(pick(4) == 0 ? engine::kKeyMenu : engine::kKeyBack);
        } else if (kind < 83) {
            driver.background();
            driver.step(1 + pick(10));
            driver.foreground();
            driver.step(1);
        } else if (kind < 87 && !callbacks.empty()) {
            driver.java(callbacks[static_cast<size_t>(pick(static_cast<int>(callbacks.size())))],
                        oddTexts[static_cast<size_t>(pick(static_cast<int>(oddTexts.size())))]);
            driver.step(1);
        } else {
            driver.step(1 + pick(90));
        }
        std::string broken = checkInvariants();
        if (!broken.empty()) return "event " + std::to_string(i) + ": " + broken;
    }
    return {};
}

}  // namespace host
