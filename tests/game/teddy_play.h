#pragma once
// What the tests of the teddy kinds share: point and sequence checks, the trace's scene requests
// and sounds, and the plays that every kind's repair scenes answer alike (a tool let go away
// from its target, a cancelled touch, the needle taken again after its close-up, the back key).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "QIRImage.h"
#include "Taddy_Frame.h"
#include "Taddy_Layer.h"
#include "Taddy_Mend.h"
#include "driver.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace teddyplay {

inline bool near(const engine::Vec2& got, float x, float y, float tolerance = 0.01f) {
    return std::fabs(got.x - x) <= tolerance && std::fabs(got.y - y) <= tolerance;
}

// Whether `want` appears in `all` in this order (other entries may come between).
inline bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& want) {
    size_t i = 0;
    for (const std::string& s : all)
        if (i < want.size() && s == want[i]) ++i;
    return i == want.size();
}

inline size_t countOf(const std::vector<std::string>& all, const std::string& what) {
    return static_cast<size_t>(std::count(all.begin(), all.end(), what));
}

inline std::vector<host::Json> sceneRequests(const host::Driver& d, const std::string& op, size_t mark = 0) {
    std::vector<host::Json> out;
    for (const host::Json& e : d.eventsSince(mark, "scene"))
        if (e["op"] == op && e["stage"] == "request") out.push_back(e);
    return out;
}

inline size_t pushesOf(const host::Driver& d, const std::string& scene, size_t mark = 0) {
    size_t n = 0;
    for (const host::Json& e : sceneRequests(d, "push", mark)) n += e["scene"] == scene;
    return n;
}

// The files played since `mark`.
inline std::vector<std::string> playedSince(const host::Driver& d, size_t mark) {
    std::vector<std::string> out;
    for (const host::Json& e : d.eventsSince(mark, "sound"))
        if (e["op"] == "play") out.push_back(e["file"].get<std::string>());
    return out;
}

// The hand-over globals as the game starts them, with `kind` on the counter.
inline void resetGlobals(int kind) {
    TOY_RANDOM_DIGIT = 0;
    RANDOM_TADDY = 1;
    taddy_no = kind;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    stiker_1 = stiker_2 = Stiker_Globel = 1;
    count_stiker = 0;
    music = effects = 1;
}

// The first layer of the running scene that is a T.
template <class T>
T* topOf() {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    if (!s) return nullptr;
    for (engine::Node* c : s->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// A getter of a scene's tool, for tables of scenes.
template <class Scene>
std::function<QIRImage*(engine::Node*)> toolOf(QIRImage* (Scene::*get)() const) {
    return [get](engine::Node* n) {
        auto* scene = dynamic_cast<Scene*>(n);
        return scene ? (scene->*get)() : nullptr;
    };
}

// A released key: one chooser however many handlers answer, the effects stopped once, nothing
// left beneath it, and nothing reported to the counter.
inline void expectOneChooser(host::Driver& d, size_t mark) {
    d.step(2);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
    EXPECT_EQ(engine::Director::instance().stackSize(), 1u);
    size_t replaces = 0, stops = 0;
    for (const host::Json& e : d.eventsSince(mark, "scene")) replaces += e["op"] == "replace" && e["stage"] == "request";
    for (const host::Json& e : d.eventsSince(mark, "sound")) stops += e["op"] == "stopAll";
    EXPECT_EQ(replaces, 1u);
    EXPECT_EQ(stops, 1u);
    d.wait(4);
    EXPECT_EQ(COUSTOM_FLAG, 0);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
}

// StikerShow on a repaired figure shows both stickers with the pictures chosen by then (5 and
// 12), each on its spot.
inline void expectStikerShow(Taddy_Layer* figure, const TaddyPoint& spot1, const TaddyPoint& spot2) {
    ASSERT_NE(figure, nullptr);
    stiker_1 = 5;
    stiker_2 = 12;
    figure->StikerShow();
    EXPECT_TRUE(figure->firstSticker()->isVisible());
    EXPECT_TRUE(figure->secondSticker()->isVisible());
    EXPECT_EQ(figure->firstSticker()->pictureName(), "Sticker_5.png");
    EXPECT_EQ(figure->secondSticker()->pictureName(), "Sticker_12.png");
    EXPECT_TRUE(near(figure->firstSticker()->getPosition(), spot1.x, spot1.y));
    EXPECT_TRUE(near(figure->secondSticker()->getPosition(), spot2.x, spot2.y));
}

// The tool taken at `from`, carried to `away` and let go there: it glides home in 0.5 s with
// the hint arrows swapped back; one that must stand still cannot be caught on the way.
inline void expectGlideHome(host::Driver& d, Taddy_Frame* frame, QIRImage* tool, const TaddyPoint& from,
                            const TaddyPoint& away, const TaddyPoint& home, bool waitsToStandStill) {
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(tool, nullptr);
    d.down(from.x, from.y);
    d.step();
    EXPECT_NE(frame->dragWord(), 0);
    EXPECT_FALSE(frame->firstArrow()->isVisible());
    EXPECT_TRUE(frame->secondArrow()->isVisible());
    for (int i = 1; i <= 10; ++i) {
        d.move(from.x + (away.x - from.x) * static_cast<float>(i) / 10, from.y + (away.y - from.y) * static_cast<float>(i) / 10);
        d.step();
    }
    EXPECT_TRUE(near(tool->getPosition(), away.x, away.y));
    d.up(away.x, away.y);
    d.step();
    EXPECT_EQ(frame->dragWord(), 0);
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);

    d.wait(0.2);
    const engine::Vec2 gliding = tool->getPosition();
    const size_t mark = d.traceMark();
    d.tap(gliding.x, gliding.y);
    if (waitsToStandStill) {
        EXPECT_EQ(frame->dragWord(), 0);
        EXPECT_TRUE(d.eventsSince(mark, "sound").empty());
    }
    d.wait(0.4);
    EXPECT_TRUE(near(tool->getPosition(), home.x, home.y));
    EXPECT_TRUE(frame->firstArrow()->isVisible());
    EXPECT_FALSE(frame->secondArrow()->isVisible());
    EXPECT_EQ(frame->stepWord(), 1);
}

// The tool taken at `from` and carried to `to`, then the touch cancelled: the drag ends as a
// lift does, and the tool glides home.
inline void expectCancelIsLift(host::Driver& d, Taddy_Frame* frame, QIRImage* tool, const TaddyPoint& from,
                               const TaddyPoint& to, const TaddyPoint& home) {
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(tool, nullptr);
    d.down(from.x, from.y);
    d.step();
    d.move(to.x, to.y);
    d.step();
    ASSERT_NE(frame->dragWord(), 0);
    const size_t mark = d.traceMark();
    d.cancel();
    d.step();
    EXPECT_EQ(frame->dragWord(), 0);
    EXPECT_TRUE(frame->firstArrow()->isVisible());
    EXPECT_FALSE(frame->secondArrow()->isVisible());
    size_t lines = 0;
    for (const host::Json& e : d.eventsSince(mark, "log")) lines += e.contains("text");
    EXPECT_EQ(lines, 1u);  // the release line
    d.wait(0.55);
    EXPECT_TRUE(near(tool->getPosition(), home.x, home.y));
}

// The seam close-up has had its last stitch: in the first frame back, before the line step has
// run, a finger that takes the needle again opens no second close-up.
inline void expectNoSecondCloseUp(host::Driver& d, const std::string& sceneName) {
    engine::Director& director = engine::Director::instance();
    Taddy_Mend* scene = nullptr;
    for (int i = 0; i < 200 && !scene; ++i) {
        d.step();
        if (director.getNextScene() && director.getNextScene() != director.getRunningScene())
            for (engine::Node* c : director.getNextScene()->getChildren())
                if (auto* mend = dynamic_cast<Taddy_Mend*>(c)) scene = mend;
    }
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(director.getNextScene()->traceName(), sceneName);
    EXPECT_EQ(scene->stepWord(), 2);  // the line step has not run yet
    const engine::Vec2 needle = scene->needle()->getPosition();
    d.down(needle.x, needle.y);
    d.move(needle.x + 2, needle.y + 2);
    d.step();
    d.up(needle.x + 2, needle.y + 2);
    d.step(3);
    EXPECT_EQ(pushesOf(d, "Stichise_Zoom"), 1u);
    EXPECT_EQ(d.runningSceneName(), sceneName);
}

}  // namespace teddyplay
