#pragma once
// The teddy family's repair scenes played in-process: a counter stand-in to push them over, the
// close-ups' hit points and the finger paths that sew them, and the fixtures whose parametrised
// tests each teddy kind instantiates with its own table (a repair played to its end, a tool
// dropped away from its target).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "Stichise_Zoom.h"
#include "Stichise_Zoom_Stiker.h"
#include "Taddy_Frame.h"
#include "Taddy_Layer.h"
#include "Taddy_Mend.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/particle.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"

// The counter as the repair scenes see it: the scene they are pushed over and pop back to.
class TeddyTestCounter : public engine::Layer {
public:
    static TeddyTestCounter* create() { return engine::makeAutoreleased<TeddyTestCounter>(); }
};

namespace teddy_test {

using engine::Director;
using engine::Node;
using engine::Vec2;

constexpr double kTick = 1.0 / 60;
constexpr double kTraceRounding = 0.002;  // trace times are rounded to 1/1000 s

// ---- the close-ups' hit points and probes, as the board gives them ----

const TaddyPoint kSeamPoints[15] = {{171, 527}, {200, 480}, {232, 427}, {239, 576}, {272, 519},
                                    {299, 468}, {313, 648}, {362, 570}, {402, 501}, {485, 563},
                                    {450, 622}, {417, 682}, {506, 722}, {532, 677}, {561, 628}};
const TaddyPoint kSeamProbes[3] = {{-60, 100}, {0, 0}, {60, -100}};

const TaddyPoint kStickerPoints[12] = {{365, 476}, {308, 659}, {414, 484}, {357, 671}, {459, 503}, {403, 686},
                                       {309, 506}, {492, 563}, {293, 555}, {475, 609}, {279, 599}, {465, 656}};
const TaddyPoint kUprightProbes[3] = {{-10, 60}, {8, 0}, {30, -60}};
const TaddyPoint kFlatProbes[3] = {{60, 30}, {0, 0}, {-60, -30}};

inline TaddyPoint minus(const TaddyPoint& p, const TaddyPoint& o) { return {p.x - o.x, p.y - o.y}; }

// Odd stitches count their probes 1, 2, 3, even ones 3, 2, 1.
inline std::vector<int> countingOrder(int stitch) { return stitch % 2 ? std::vector<int>{0, 1, 2} : std::vector<int>{2, 1, 0}; }

// Where the finger goes, in order, for the hits of seam stitch s (1 to 5): probe 1 on its last
// point, probe 2 on its middle one, probe 3 on its first.
inline std::vector<TaddyPoint> seamPath(int s) {
    const int points[3] = {3 * s - 1, 3 * s - 2, 3 * s - 3};
    std::vector<TaddyPoint> path;
    for (int probe : countingOrder(s)) path.push_back(minus(kSeamPoints[points[probe]], kSeamProbes[probe]));
    return path;
}

inline std::vector<TaddyPoint> stickerPath(int s) {
    const TaddyPoint* probes = s < 7 ? kUprightProbes : kFlatProbes;
    std::vector<TaddyPoint> path;
    for (int probe : countingOrder(s)) path.push_back(minus(kStickerPoints[s - 1], probes[probe]));
    return path;
}

inline bool near(const Vec2& got, float x, float y, float tolerance = 0.01f) {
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

// ---- what a repair lets a person hear, as its Parts list it ----

// The sounds in order: every file played, and "stopAll" where all effects were stopped.
inline std::vector<std::string> heardSince(const host::Driver& d, size_t mark = 0) {
    std::vector<std::string> out;
    for (const host::Json& e : d.eventsSince(mark, "sound")) {
        if (e["op"] == "play") out.push_back(e["file"]);
        if (e["op"] == "stopAll") out.push_back("stopAll");
    }
    return out;
}

// Lists joined in order.
inline std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The seam close-up: each stitch's needle, then the stitch's own sound as it is finished (up for
// stitches 1, 3 and 5, down for 2 and 4).
inline std::vector<std::string> seamCloseUpSounds() {
    std::vector<std::string> out;
    for (int s = 1; s <= 5; ++s) out.insert(out.end(), {"Needle.m4a", s % 2 ? "Needle_UP.m4a" : "Needle_down.m4a"});
    return out;
}

// The sticker close-up: its voice as it opens, twelve stitches the same way, and the praise as it
// closes.
inline std::vector<std::string> stickerCloseUpSounds() {
    std::vector<std::string> out{"Use needle or stickers to get it done.m4a"};
    for (int s = 1; s <= 12; ++s) out.insert(out.end(), {"Needle.m4a", s % 2 ? "Needle_UP.m4a" : "Needle_down.m4a"});
    out.insert(out.end(), {"Sticker_Placing.m4a", "Wow its looking great.m4a"});
    return out;
}

// A repair scene's celebration: all effects stopped, its praise where it has one, the sparkles'
// sound.
inline std::vector<std::string> celebration(const char* praise = nullptr) {
    std::vector<std::string> out{"stopAll"};
    if (praise) out.push_back(praise);
    out.push_back("partical-2.m4a");
    return out;
}

// The lines a repair writes when it hands a seam or a sticker over to a close-up, and the sticker
// the sticker close-up says it shows, in order.
inline std::vector<std::string> handOverLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind("SUCUESS", 0) == 0 || l.rfind("Stiker_Globel=", 0) == 0) out.push_back(l);
    return out;
}

inline void resetGlobals() {
    TOY_RANDOM_DIGIT = 0;
    RANDOM_TADDY = 1;
    taddy_no = 1;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    stiker_1 = stiker_2 = Stiker_Globel = 1;
    count_stiker = 0;
    music = effects = 1;
}

class TeddyTest : public GameTest {
protected:
    void SetUp() override { resetGlobals(); }

    host::Driver& open(const std::function<engine::Scene*()>& repair, const std::function<void()>& globals = {}) {
        return openOver<TeddyTestCounter>(repair, globals);
    }

    // Down at the first point, then through every point in turn, then up at the last.
    void sweep(const std::vector<TaddyPoint>& path, int ticksPerLeg = 6) {
        host::Driver& d = game();
        d.down(path.front().x, path.front().y);
        d.step();
        d.move(path.front().x, path.front().y);
        d.step();
        for (size_t i = 1; i < path.size(); ++i) {
            for (int k = 1; k <= ticksPerLeg; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(ticksPerLeg);
                d.move(path[i - 1].x + (path[i].x - path[i - 1].x) * t, path[i - 1].y + (path[i].y - path[i - 1].y) * t);
                d.step();
            }
        }
        d.up(path.back().x, path.back().y);
        d.step();
    }

    void drag(const TaddyPoint& from, const TaddyPoint& to) { game().drag(from.x, from.y, to.x, to.y, 0.5); }
    void tap(const TaddyPoint& at) { game().tap(at.x, at.y); }

    // A close-up on top sewn stitch by stitch along `path`, then the wait for its pop back.
    void sew(const std::string& closeUp, int stitches, std::vector<TaddyPoint> (*path)(int), double popWait) {
        ASSERT_EQ(game().runningSceneName(), closeUp);
        for (int s = 1; s <= stitches; ++s) sweep(path(s));
        auto* zoom = top<Stichise_Frame>();
        ASSERT_NE(zoom, nullptr);
        EXPECT_EQ(zoom->hitCount(), 3 * stitches);
        EXPECT_EQ(zoom->currentStitch(), stitches + 1);
        EXPECT_EQ(particles(zoom, "dogIsClean.plist").size(), static_cast<size_t>(stitches));
        game().wait(popWait);
    }
    // The seam close-up pops 2.0 s after its fifth stitch, the sticker close-up 1.0 s after its twelfth.
    void sewSeam() { sew("Stichise_Zoom", 5, &seamPath, 2.1); }
    void sewSticker() { sew("Stichise_Zoom_Stiker", 12, &stickerPath, 1.1); }

    static std::vector<engine::ParticleSystem*> particles(Node* under, const std::string& file) {
        std::vector<engine::ParticleSystem*> out;
        for (Node* c : under->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c); p && p->fileName() == file) out.push_back(p);
        return out;
    }

    // `tool` taken at `from` and carried to `to`, then the touch cancelled: the drag ends as a
    // lift does, and the tool glides home.
    void expectCancelIsLift(QIRImage* tool, const TaddyPoint& from, const TaddyPoint& to, const TaddyPoint& home) {
        host::Driver& d = game();
        auto* frame = top<Taddy_Frame>();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(tool, nullptr);
        d.down(from.x, from.y);
        d.step();
        d.move(to.x, to.y);
        d.step();
        ASSERT_NE(frame->heldItem(), 0);
        const size_t mark = d.traceMark();
        d.cancel();
        d.step();
        EXPECT_EQ(frame->heldItem(), 0);
        EXPECT_TRUE(frame->firstArrow()->isVisible());
        EXPECT_FALSE(frame->secondArrow()->isVisible());
        EXPECT_EQ(logsSince(mark).size(), 1u);  // the release line
        d.wait(0.55);
        EXPECT_TRUE(near(tool->getPosition(), home.x, home.y));
    }

    std::vector<host::Json> sceneRequests(const std::string& op, size_t mark = 0) const {
        std::vector<host::Json> out;
        for (const host::Json& e : driver_->eventsSince(mark, "scene"))
            if (e["op"] == op && e["stage"] == "request") out.push_back(e);
        return out;
    }
    size_t pushesOf(const std::string& scene, size_t mark = 0) const {
        size_t n = 0;
        for (const host::Json& e : sceneRequests("push", mark)) n += e["scene"] == scene;
        return n;
    }
    // Steps the game until it has reached `ticks` ticks after the moment `from` (game seconds, as
    // the trace rounds them).
    void stepToTicksAfter(double from, int ticks) {
        host::Driver& d = game();
        while (d.time() < from + (ticks - 0.5) * kTick) d.step();
    }
    // When `file` was first played since `mark` (-1: not at all).
    double playedAt(const std::string& file, size_t mark = 0) const {
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play" && e["file"] == file) return e["t"].get<double>();
        return -1;
    }
    double firstSoundTime(const std::string& op, size_t mark) const {
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == op) return e["t"].get<double>();
        return -1;
    }
};

// ---------------------------------------------------------------- a repair played to its end

class RepairPlay;

struct Repair;
void PrintTo(const Repair& r, std::ostream* os);

struct Repair {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::function<void(RepairPlay&)> play;  // touches until the repair is reported done
    std::vector<std::string> sounds;       // everything heard from the opening to the pop, in order
    std::vector<std::string> logs;         // the hand-over lines, in order
    size_t stepBursts;                     // "dogIsClean.plist" bursts of the scene itself
    const char* praise;
    std::function<void(RepairPlay&)> after = {};  // checks once the scene has popped
    // Where the counter brings it: the toy kind and the fault, and whether the repaired teddy
    // then shows the chosen stickers (0: the row is played over the counter stand-in only).
    int kind = 0, fault = 0;
    bool stickers = false;
};

inline void PrintTo(const Repair& r, std::ostream* os) { *os << r.name; }

class RepairPlay : public TeddyTest, public ::testing::WithParamInterface<Repair> {
public:
    // The needle, or the spare part, dragged from its tray onto its target.
    void drop(const TaddyPoint& from, const TaddyPoint& to) { drag(from, to); }
    void wait(double seconds) { game().wait(seconds); }
    void tapAt(const TaddyPoint& at) { tap(at); }
    bool repairReported() const { return !backCutSeen_.empty(); }

    // The counter's swap after a sticker repair: the repaired teddy, hidden until then, shows
    // and 0.1 s later takes the chosen stickers (5 and 12) at its two spots.
    void showRepaired(Taddy_Layer* teddy, const TaddyPoint& spot1, const TaddyPoint& spot2) {
        ASSERT_NE(teddy, nullptr);
        runningScene()->addChild(teddy, 20);
        teddy->scheduleOnce([teddy](float) { teddy->StikerShow(); }, 0.1f, "StikerShow");
        EXPECT_FALSE(teddy->firstSticker()->isVisible());
        game().wait(0.15);
        EXPECT_TRUE(teddy->firstSticker()->isVisible());
        EXPECT_TRUE(teddy->secondSticker()->isVisible());
        EXPECT_EQ(teddy->firstSticker()->pictureName(), "Sticker_5.png");
        EXPECT_EQ(teddy->secondSticker()->pictureName(), "Sticker_12.png");
        EXPECT_TRUE(near(teddy->firstSticker()->getPosition(), spot1.x, spot1.y));
        EXPECT_TRUE(near(teddy->secondSticker()->getPosition(), spot2.x, spot2.y));
        if (teddy->stitchLine()) {
            EXPECT_FALSE(teddy->stitchLine()->isVisible());
        }
    }
    // Once its close-up is done, the sticker on its spot takes no tap: no click, no second close-up.
    void expectSewnStickerTakesNoTap(const TaddyPoint& at) {
        const size_t mark = game().traceMark();
        tap(at);
        game().step();
        EXPECT_EQ(pushesOf("Stichise_Zoom_Stiker", mark), 0u) << "a tap on the sewn sticker opened its close-up again";
        EXPECT_EQ(heardSince(game(), mark), std::vector<std::string>{}) << "a tap on the sewn sticker";
    }
    // Touches once the repair is done: a tap on the board and a drag from each tray's place. The
    // tools are gone or put to rest, so nothing answers.
    void touchAfterDone() {
        host::Driver& d = game();
        d.tap(100, 900);
        for (const TaddyPoint& from : {TaddyPoint{155, 91}, TaddyPoint{177, 80}, TaddyPoint{257, 90}, TaddyPoint{257, 100},
                                       TaddyPoint{382, 73}, TaddyPoint{382, 93}, TaddyPoint{407, 85}, TaddyPoint{511, 100},
                                       TaddyPoint{600, 110}})
            d.drag(from.x, from.y, 384, 600, 0.1);
    }
    void sewAfterPush() {
        game().wait(1.1);
        sewSeam();
    }
    // The face stuffing: three pieces of cotton from the left tray pushed into the head at
    // `face`, the spare ear from the middle tray onto it, then the needle from the right tray
    // to `seam`, and the seam sewn.
    void stuffFace(const TaddyPoint& face, const TaddyPoint& seam) {
        for (int push = 0; push < 3; ++push) {
            drop({155, 91}, face);
            wait(1.1);
        }
        drop({382, 93}, face);
        drop({600, 110}, seam);
        sewAfterPush();
    }
    void stickerSpot(const TaddyPoint& target, const TaddyPoint& choice, const TaddyPoint& spot) {
        drag({407, 85}, target);
        game().wait(0.6);  // the chooser has opened
        tap(choice);
        game().wait(0.6);  // and closed
        tap(spot);
        game().wait(1.1);
        sewSticker();
    }
};

// A sticker repair played through: sticker 5 (chosen at (165, 183)) dragged onto the first spot's
// target and tapped where it lies, then sticker 12 (at (309, 464)) on the second; once the scene
// has popped, the repaired teddy made by `repaired` shows them at its two spots.
struct StickerSpot {
    TaddyPoint target, placed;
    const char* successLog;
};

inline Repair stickerRepair(const char* name, std::function<engine::Scene*()> scene, StickerSpot first,
                            StickerSpot second, std::function<Taddy_Layer*()> repaired, TaddyPoint at1, TaddyPoint at2,
                            int kind = 0, int fault = 0) {
    Repair r{name, std::move(scene),
             [first, second](RepairPlay& p) {
                 p.stickerSpot(first.target, {165, 183}, first.placed);
                 EXPECT_FALSE(p.repairReported());  // the first close-up finishes nothing
                 EXPECT_EQ(count_stiker, 1);
                 p.expectSewnStickerTakesNoTap(first.placed);
                 p.stickerSpot(second.target, {309, 464}, second.placed);
             },
             // Each spot: the click of the grab, the chooser's two lines as the sticker lands, the
             // click of the choice and of the tap that opens the close-up, then the close-up.
             cat({{"Please help me.m4a"},
                  {"Button.m4a", "Stickers popup.m4a", "use sticker to get it done.m4a", "Button.m4a", "Button.m4a"},
                  stickerCloseUpSounds(),
                  {"Button.m4a", "Stickers popup.m4a", "use sticker to get it done.m4a", "Button.m4a", "Button.m4a"},
                  stickerCloseUpSounds(), celebration()}),
             {first.successLog, "Stiker_Globel=5", second.successLog, "Stiker_Globel=12"},
             0,
             nullptr,
             [repaired, at1, at2](RepairPlay& p) {
                 EXPECT_EQ(stiker_1, 5);
                 EXPECT_EQ(stiker_2, 12);
                 EXPECT_EQ(count_stiker, 0);
                 p.showRepaired(repaired(), at1, at2);
             }};
    r.kind = kind;
    r.fault = fault;
    r.stickers = kind != 0;
    return r;
}

// The files played since `mark`.
inline std::vector<std::string> playedSince(host::Driver& d, size_t mark) {
    std::vector<std::string> out;
    for (const host::Json& e : d.eventsSince(mark, "sound"))
        if (e["op"] == "play") out.push_back(e["file"].get<std::string>());
    return out;
}

// ---------------------------------------------------------------- a repair opened from the counter

// The shop counter whose every visit brings one teddy kind, started with the first seed whose first
// visit brings the repair's fault; the toy is tapped once it stands on the counter.
class CounterVisit : public RepairPlay {
protected:
    void TearDown() override {
        RepairPlay::TearDown();
        if (rotationSaved_) Coustom::visitRotation() = savedRotation_;
    }

    void openFromCounter(int kind, int fault) {
        savedRotation_ = Coustom::visitRotation();
        rotationSaved_ = true;
        Coustom::visitRotation().fill(kind);
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            host::Options o = gameOptions(seed);
            o.start = [this] {
                Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
                counterScene_ = Coustom::scene();
                counter_ = static_cast<Coustom*>(counterScene_->getChildren().front());
                Director::instance().runWithScene(counterScene_);
            };
            resetGlobals();
            backCutSeen_.clear();
            furs_.clear();
            zoomShown_ = false;
            host::Driver& d = startGame(o);
            d.setAfterTick([this] { afterTick(); });
            for (int i = 0; i < 600 && !counter_->toyAwaitsRepair(); ++i) d.step();
            ASSERT_TRUE(counter_->toyAwaitsRepair());
            if (counter_->toyKind() != kind || TOY_RANDOM_DIGIT != fault) continue;
            d.wait(1.0);  // on the counter
            d.tap(274, 303);
            d.wait(1.1);
            ASSERT_NE(runningScene(), counterScene_);
            return;
        }
        FAIL() << "no seed brings kind " << kind << " with fault " << fault;
    }

    bool counterOnTop() const {
        return runningScene() == counterScene_ && !Director::instance().isTransitionRunning();
    }

    Coustom* counter_ = nullptr;
    engine::Scene* counterScene_ = nullptr;
    std::vector<std::string> furs_;  // the fur of each close-up, as it first shows

private:
    void afterTick() {
        if (BACK_CUT == 100) backCutSeen_.push_back(driver_->time());
        engine::Scene* s = runningScene();
        if (!s || s->getChildren().empty()) return;
        auto* zoom = dynamic_cast<Stichise_Frame*>(s->getChildren().front());
        if (zoom && !zoomShown_) furs_.push_back(zoom->fur() ? zoom->fur()->pictureName() : "");
        zoomShown_ = zoom != nullptr;
    }

    std::array<int, 9> savedRotation_{};
    bool rotationSaved_ = false;
    bool zoomShown_ = false;
};

// ---------------------------------------------------------------- the line step after the seam

// What the needle scenes do 1.0 s after the needle met its seam: the cut scenes show the sewn seam
// for the tear and put the needle far away; the part scenes let it glide off the board in half a
// second (the bear's ear scene shows its seam line as well); the face scenes hide it where it is.
enum class LineKind { SeamShown, NeedleGlidesAway, NeedleHidden };
struct LineStep {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::vector<std::pair<TaddyPoint, TaddyPoint>> drops;  // the last one takes the needle to its seam
    LineKind kind;
    bool needleClicksWhenStill = false;  // a touch on the resting needle clicks, taken or not
};
inline void PrintTo(const LineStep& l, std::ostream* os) { *os << l.name; }

// The face scenes' drops: three pieces of cotton from the left tray, the ear from the middle one,
// the needle from the right one.
inline std::vector<std::pair<TaddyPoint, TaddyPoint>> faceDrops(const TaddyPoint& face, const TaddyPoint& seam) {
    return {{{155, 91}, face}, {{155, 91}, face}, {{155, 91}, face}, {{382, 93}, face}, {{600, 110}, seam}};
}

class SeamLineStep : public TeddyTest, public ::testing::WithParamInterface<LineStep> {};

// ---------------------------------------------------------------- the back key in a close-up

// The way into a close-up: the needle dragged from its tray to its seam (after the drops that come
// first), or a sticker carried to its spot's target, sticker 1 chosen and the placed sticker tapped.
struct CloseUpWay {
    const char* name;
    std::function<engine::Scene*()> scene;
    int kind;  // taddy_no
    bool sticker;
    TaddyPoint from, to;  // the needle's tray and seam, or (sticker) the spot's target
    TaddyPoint at = {};   // the placed sticker
    std::vector<std::pair<TaddyPoint, TaddyPoint>> before = {};
};
inline void PrintTo(const CloseUpWay& w, std::ostream* os) { *os << w.name; }

class CloseUpBackKey : public TeddyTest, public ::testing::WithParamInterface<CloseUpWay> {};

// ---------------------------------------------------------------- what a scene says as it opens

struct Opening {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::vector<std::pair<std::string, double>> lines;  // file, seconds after the scene was made
};
inline void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

class SceneOpening : public TeddyTest, public ::testing::WithParamInterface<Opening> {};

// ---------------------------------------------------------------- a tool dropped away from its target

struct Miss {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::function<QIRImage*(Node* scene)> tool;
    TaddyPoint from, home;
    bool waitsToStandStill;  // cannot be caught while it slides home
    bool clicksWhileSliding = false;  // a touch on it then still clicks
    // Where the tool is first put on its target, for a tool whose step comes later (the needle
    // after the part): the part is carried there first.
    std::vector<std::pair<TaddyPoint, TaddyPoint>> before = {};
    TaddyPoint away{-200, 300};  // where the finger goes from the tray before it lets go, away from every target
};

inline void PrintTo(const Miss& m, std::ostream* os) { *os << m.name; }

template <class Scene>
std::function<QIRImage*(Node*)> toolOf(QIRImage* (Scene::*get)() const) {
    return [get](Node* n) { return n ? (static_cast<Scene*>(n)->*get)() : nullptr; };
}

class ToolMiss : public TeddyTest, public ::testing::WithParamInterface<Miss> {};

// The face-stuffing scenes' three tools: the cotton taken at its button, the spare ear and the
// needle; each let go short of its target glides home, and can be taken again on the way.
enum class FaceTool { Cotton, Ear, Needle };
struct FaceMiss {
    const char* name;
    std::function<engine::Scene*()> scene;
    FaceTool tool;
    TaddyPoint faceTarget, needleTarget;
    const char* spareEar;  // its picture in the middle tray
};
inline void PrintTo(const FaceMiss& m, std::ostream* os) { *os << m.name; }

class FaceToolMiss : public TeddyTest, public ::testing::WithParamInterface<FaceMiss> {};

// A face-stuffing scene's stuffing: the stuffed face and the tuft that give way to the teddy's own
// face a second after the third push (each picture by its name and design point).
struct Shown {
    const char* picture;
    float x, y;
};
struct FaceStuffing {
    const char* name;
    std::function<engine::Scene*()> scene;
    TaddyPoint faceTarget;
    Shown stuffedFace, tuft, face;
};
inline void PrintTo(const FaceStuffing& f, std::ostream* os) { *os << f.name; }

class CottonPush : public TeddyTest, public ::testing::WithParamInterface<FaceStuffing> {};

}  // namespace teddy_test
