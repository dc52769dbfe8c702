#pragma once
// What the tests of the clockwork toys and the spring box share: the game started in-process with
// a scene pushed over a bench or the counter alone with one kind, touches at design points as a
// child plays them, and the tables of what the boy and the glue close-ups are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "Boxing_Character.h"
#include "Boxing_View3_SD.h"
#include "ClockworkBoy.h"
#include "ClockworkShip.h"
#include "Clockwork_Frame.h"
#include "Clockwork_Glue.h"
#include "Clockwork_Swap.h"
#include "Clockwork_Winding.h"
#include "Coustom.h"
#include "GameGlobals.h"
#include "Key_Boy_Ear.h"
#include "Key_Boy_Eye.h"
#include "Key_Boy_Hand.h"
#include "Key_Boy_Key.h"
#include "Key_Boy_Leg.h"
#include "Key_Character.h"
#include "Key_Specship_BrokenGlass.h"
#include "Key_Specship_Hammer.h"
#include "Key_Specship_Key.h"
#include "Key_Specship_Light.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "Spaceship_Character.h"
#include "Spaceship_Layer.h"
#include "key_Layer.h"
#include "Zoom_Ear.h"
#include "Zoom_Glue.h"
#include "Zoom_Hand.h"
#include "Zoom_Leg.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/particle.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"

// The scene a close-up or repair scene is pushed over and pops back to.
class ClockworkTestBench : public engine::Layer {
public:
    static ClockworkTestBench* create() { return engine::makeAutoreleased<ClockworkTestBench>(); }
};

namespace clockwork_test {

using engine::Director;
using engine::Node;
using engine::Vec2;

struct Point {
    float x = 0, y = 0;
};

inline void resetHandOver() {
    TOY_RANDOM_DIGIT = 0;
    RANDOM_Key = 1;
    RANDOM_KEY_LEVEL = 1;
    boxing_int = 0;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    music = effects = 1;
}

inline bool near(const Vec2& got, float x, float y, float tolerance = 0.01f) {
    return std::fabs(got.x - x) <= tolerance && std::fabs(got.y - y) <= tolerance;
}

class ClockworkTest : public GameTest {
protected:
    void SetUp() override {
        savedRotation_ = Coustom::visitRotation();
        resetHandOver();
    }
    void TearDown() override {
        GameTest::TearDown();
        Coustom::visitRotation() = savedRotation_;
        resetHandOver();
    }

    // The counter as the game shows it, whose every visit brings the kind `code`.
    host::Driver& counterWith(int code, uint64_t seed = 1) {
        Coustom::visitRotation().fill(code);
        host::Options o = gameOptions(seed);
        o.start = [this] {
            Director& d = Director::instance();
            d.setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            I5_Height = i5_;
            counterScene_ = Coustom::scene();
            counter_ = static_cast<Coustom*>(counterScene_->getChildren().front());
            d.runWithScene(counterScene_);
        };
        host::Driver& d = startGame(o);
        d.step();
        return d;
    }

    // The game started with a bench as its scene on a window `width` design units wide (768: the
    // board; wider, stretched and evenly scaled pictures differ), one tick in.
    host::Driver& startBench(float width = 768) {
        host::Options o = gameOptions();
        o.start = [this, width] {
            Director::instance().setDesignResolution(width, 1024, engine::ResolutionPolicy::ExactFit);
            I5_Height = i5_;
            engine::Scene* bench = engine::Scene::create();
            bench->addChild(ClockworkTestBench::create());
            Director::instance().runWithScene(bench);
        };
        host::Driver& d = startGame(o);
        d.step();
        return d;
    }

    // `make` pushed over a bench in the counter's 1-second progress in-out; returns once it is on screen.
    host::Driver& openOverBench(const std::function<engine::Scene*()>& make) {
        host::Driver& d = startBench();
        d.setAfterTick([this] {
            if (celebratedAt_ < 0)
                if (auto* f = top<Clockwork_Frame>(); f && !bursts(f, "my_partical.plist").empty())
                    celebratedAt_ = driver_->time();
        });
        Director::instance().pushScene(engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, make()));
        d.wait(1.1);
        return d;
    }

    // A finger down at the first point, moved along the path in steps of at most `step` units
    // (one a tick), and lifted at the last point.
    void stroke(const std::vector<Point>& path, float step = 8) {
        host::Driver& d = game();
        d.down(path.front().x, path.front().y);
        d.step();
        for (size_t i = 1; i < path.size(); ++i) {
            const float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / step)));
            for (int k = 1; k <= n; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(n);
                d.move(path[i - 1].x + dx * t, path[i - 1].y + dy * t);
                d.step();
            }
        }
        d.up(path.back().x, path.back().y);
        d.step();
    }

    static std::vector<engine::ParticleSystem*> bursts(Node* under, const std::string& file) {
        std::vector<engine::ParticleSystem*> out;
        for (Node* c : under->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c); p && p->fileName() == file) out.push_back(p);
        return out;
    }

    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = game().time() + seconds;
        while (!done()) {
            if (game().time() >= end) return false;
            game().step();
        }
        return true;
    }
    // Waits for the toy to stand on the counter, taps it and waits for its scene.
    void openFromCounter() {
        ASSERT_TRUE(runUntil([&] { return counter_->toyAwaitsRepair(); }, 10));
        game().wait(1.0);  // slid all the way on
        game().tap(274, 303);
        game().wait(1.1);
    }

    template <class T>
    T* top() const {
        engine::Scene* s = runningScene();
        if (!s) return nullptr;
        for (Node* c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    std::vector<std::string> playedSince(size_t mark) const {
        std::vector<std::string> out;
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play") out.push_back(e["file"]);
        return out;
    }
    double firstPlay(const std::string& file, size_t mark = 0) const {
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play" && e["file"] == file) return e["t"].get<double>();
        return -1;
    }
    size_t requests(const std::string& op, size_t mark = 0) const {
        size_t n = 0;
        for (const host::Json& e : driver_->eventsSince(mark, "scene")) n += e["op"] == op && e["stage"] == "request";
        return n;
    }

    // One chooser however many handlers answer the key, with nothing left beneath it, and
    // nothing reported to the counter.
    void expectOneChooser(size_t mark) {
        game().step(2);
        EXPECT_EQ(game().runningSceneName(), "LevelScreen");
        EXPECT_EQ(Director::instance().stackSize(), 1u);
        EXPECT_EQ(requests("replace", mark), 1u);
        size_t stops = 0;
        for (const host::Json& e : driver_->eventsSince(mark, "sound")) stops += e["op"] == "stopAll";
        EXPECT_EQ(stops, 1u);
        game().wait(6);
        EXPECT_EQ(COUSTOM_FLAG, 0);
        EXPECT_EQ(game().runningSceneName(), "LevelScreen");
    }

    std::array<int, 9> savedRotation_{};
    engine::Scene* counterScene_ = nullptr;
    Coustom* counter_ = nullptr;
    double celebratedAt_ = -1;  // when a repair scene's closing sparkles first stood
    int i5_ = 44;  // as start-up leaves it; 0 once a car, robot or puzzle scene has run
};

struct Glue {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::vector<Point> everyCheckpoint;  // a stroke whose tube passes over all eighteen
    std::vector<Point> someCheckpoints;  // one that leaves some of them untouched
    Point joint;                         // the glued joint's picture, where the sparkle comes
};

inline void PrintTo(const Glue& g, std::ostream* os) { *os << g.name; }

const Point kTube{150, 173};

inline std::vector<Glue> glues() {
    return {
        {"Zoom_Ear", &Zoom_Ear::scene, {{400, 500}, {400, 660}, {440, 660}}, {{400, 500}, {400, 560}}, {414, 570}},
        {"Zoom_Hand", &Zoom_Hand::scene, {{250, 655}, {470, 655}}, {{250, 655}, {330, 655}}, {344, 620}},
        {"Zoom_Leg", &Zoom_Leg::scene, {{250, 655}, {480, 655}}, {{250, 655}, {330, 655}, {330, 600}}, {352, 645}},
    };
}

class ClockworkPlayer;

struct Repair {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::function<void(ClockworkPlayer&)> play;  // touches until the repair is reported done
    std::vector<std::string> heard;            // every sound played, in order, up to the praise
    bool praised = true;
    // The repair is reported done (BACK_CUT 100) `doneAfter` seconds after the first `cue` (a
    // sound or a log line) that follows `after` (when one is named).
    const char* cue;
    double doneAfter = 0;
    const char* after = nullptr;
    // A close-up reports it as it pops, after the scene's update of that frame: seen one frame later.
    bool fromCloseUp = false;
};

inline void PrintTo(const Repair& r, std::ostream* os) { *os << r.name; }

const std::vector<std::string> kPraise = {"Awesome.m4a", "Beautiful.m4a", "Cool.m4a", "I am impressed.m4a",
                                          "Wow.m4a", "Well done.m4a", "Sweet.m4a"};

// Touches at design points, as a child plays the scenes.
class ClockworkPlayer : public ClockworkTest {
public:
    void drag(Point from, Point to) { game().drag(from.x, from.y, to.x, to.y, 0.5); }
    void tap(Point at) { game().tap(at.x, at.y); }
    void wait(double seconds) { game().wait(seconds); }
    // The glue close-up on top: the tube taken, every checkpoint brushed, the pop 2 s later.
    void paintGlue(const std::vector<Point>& path) {
        wait(1.1);
        ASSERT_NE(top<Zoom_Glue>(), nullptr);
        tap(kTube);
        stroke(path);
        wait(2.1);
    }
    // The time of the first sound played or line logged with this text, after `after` if named.
    double firstCue(const std::string& cue, const char* after = nullptr) const {
        bool open = after == nullptr;
        for (const host::Json& e : driver_->trace()) {
            const bool sound = e["type"] == "sound" && e["op"] == "play";
            const std::string text = sound ? e["file"].get<std::string>()
                                           : e["type"] == "log" ? e["text"].get<std::string>() : std::string();
            if (!open && sound && after && text == after) open = true;
            else if (open && text == cue) return e["t"].get<double>();
        }
        return -1;
    }
};

inline std::vector<Repair> repairs() {
    const std::vector<Glue> g = glues();
    const char* const letGo = "layer position=== 0.000000  0.000000";
    return {
        {"Key_Boy_Ear", &Key_Boy_Ear::scene,
         [g](ClockworkPlayer& r) {
             r.drag({257, 80}, {581, 660});
             r.drag({511, 100}, {581, 710});
             r.paintGlue(g[0].everyCheckpoint);
         },
         {"I Guess its broken.m4a", "Ear.m4a", "Button.m4a", "Button.m4a", "partical-2.m4a", "Its glue time.m4a",
          "Button.m4a", "Button.m4a", "Glue.m4a", "partical-2.m4a", "partical-2.m4a"},
         true, "partical-2.m4a", 2.0, "Glue.m4a", true},
        {"Key_Boy_Hand", &Key_Boy_Hand::scene,
         [g](ClockworkPlayer& r) {
             r.drag({257, 80}, {352, 364});
             r.drag({511, 100}, {352, 364});
             r.paintGlue(g[1].everyCheckpoint);
         },
         {"Ohhhh i broke it.m4a", "Button.m4a", "Button.m4a", "Hand.m4a", "Its glue time.m4a", "partical-2.m4a",
          "Button.m4a", "Can you please fix it for me.m4a", "Button.m4a", "Glue.m4a", "partical-2.m4a", "partical-2.m4a"},
         true, "partical-2.m4a", 2.0, "Glue.m4a", true},
        {"Key_Boy_Leg", &Key_Boy_Leg::scene,
         [g](ClockworkPlayer& r) {
             r.wait(2.1);  // both opening lines first
             r.drag({257, 80}, {362, 250});
             r.drag({511, 100}, {362, 350});
             r.paintGlue(g[2].everyCheckpoint);
         },
         {"Ohhhh i broke it.m4a", "Can you please fix it for me.m4a", "Button.m4a", "Button.m4a", "Leg.m4a",
          "Its glue time.m4a", "partical-2.m4a", "Button.m4a", "Button.m4a", "Glue.m4a", "partical-2.m4a",
          "partical-2.m4a"},
         true, "partical-2.m4a", 2.0, "Glue.m4a", true},
        {"Key_Boy_Eye", &Key_Boy_Eye::scene,
         [](ClockworkPlayer& r) {
             r.drag({382, 73}, {422, 605});
             r.tap({100, 900});
             r.tap({700, 200});
             r.tap({422, 605});  // on the eye: a click too
         },
         {"I Guess its broken.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Eye.m4a", "partical-2.m4a",
          "partical-2.m4a"},
         true, "Eye.m4a"},
        {"Key_Boy_Key", &Key_Boy_Key::scene,
         [](ClockworkPlayer& r) {
             r.drag({382, 73}, {430, 324});
             for (Point p : {Point{100, 900}, Point{700, 100}, Point{600, 800}, Point{50, 500}}) r.tap(p);
             r.wait(1.0);  // the key's turn
         },
         {"Button.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Key.m4a", "Wow its like new again.m4a",
          "partical-2.m4a", "partical-2.m4a"},
         true, letGo, 1.0},
        {"Key_Specship_BrokenGlass", &Key_Specship_BrokenGlass::scene,
         [](ClockworkPlayer& r) {
             r.wait(4.1);  // the crash and both lines after it
             r.tap({372, 520});
             r.wait(0.6);  // fallen
             r.drag({382, 83}, {356, 399});
         },
         {"glass break.m4a", "I Guess its broken.m4a", "Can you please fix it for me.m4a", "Button.m4a",
          "Button.m4a", "Button.m4a", "Glass change.m4a", "Wow its like new again.m4a", "partical-2.m4a",
          "partical-2.m4a"},
         false, "Glass change.m4a"},
        {"Key_Specship_Hammer", &Key_Specship_Hammer::scene,
         [](ClockworkPlayer& r) {
             r.wait(2.1);
             r.drag({382, 73}, {260, 195});
             r.wait(1.1);  // two strikes while the dent fades
         },
         {"Remove the dents please.m4a", "Fix it all with hammer.m4a", "Button.m4a", "Button.m4a", "Hammering.mp3",
          "Wow its like new again.m4a", "partical-2.m4a", "partical-2.m4a"},
         true, "Hammering.mp3", 1.0},
        {"Key_Specship_Key", &Key_Specship_Key::scene,
         [](ClockworkPlayer& r) {
             r.drag({382, 73}, {480, 205});
             for (Point p : {Point{550, 215}, Point{530, 215}, Point{510, 215}, Point{490, 215}}) r.tap(p);
             r.wait(1.0);
         },
         {"I Guess its broken.m4a", "Button.m4a", "Buttton.m4a", "Button.m4a", "Button.m4a", "Key.m4a",
          "Wow its like new again.m4a", "partical-2.m4a", "partical-2.m4a"},
         true, letGo, 1.0},
        {"Key_Specship_Light", &Key_Specship_Light::scene,
         [](ClockworkPlayer& r) {
             r.tap({340, 320});
             r.wait(0.6);
             r.drag({382, 83}, {340, 320});
         },
         {"I Guess its broken.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Light.m4a", "You are the best.m4a",
          "partical-2.m4a", "partical-2.m4a"},
         true, "Light.m4a"},
    };
}

inline bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& want) {
    size_t i = 0;
    for (const std::string& s : all)
        if (i < want.size() && s == want[i]) ++i;
    return i == want.size();
}

using Boy = ClockworkBoy;
using Ship = ClockworkShip;

// The boy's thirteen parts in drawing order, and their design points.
const char* const kBoyPictures[13] = {
    "Vr_Boy_Left_Hand.png", "Vr_Boy_Left_Leg.png",  "Vr_Boy_Right_Leg.png", "Vr_Boy_Body.png",
    "Vr_Boy_Face.png",      "Vr_Boy_Hair.png",      "Vr_Boy_Right_Hand.png", "Vr_Boy_Left_Ear.png",
    "Vr_Boy_Right_Ear.png", "Vr_Boy_Left_Eye.png",  "Vr_Boy_Right_Eye.png", "Vr_Boy_Lips.png",
    "Vr_Boy_Nose.png"};
const Point kBoyAt[13] = {{313, 408}, {325, 265}, {362, 250}, {345, 360}, {363, 640}, {385, 853}, {347, 350},
                                   {140, 662}, {580, 602}, {278, 605}, {422, 605}, {350, 530}, {350, 590}};

// ---------------------------------------------------------------- what the board shows

// The children of a node in the order they are drawn: by local z, then by arrival.
inline std::vector<Node*> drawOrder(const Node* parent) {
    std::vector<Node*> out(parent->getChildren().begin(), parent->getChildren().end());
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->orderOfArrival() < b->orderOfArrival();
    });
    return out;
}

// The nth sprite of a picture among a node's children, in drawing order.
inline engine::Sprite* nthPicture(const Node* parent, const std::string& picture, int nth = 0) {
    if (!parent) return nullptr;
    for (Node* c : drawOrder(parent))
        if (auto* s = dynamic_cast<engine::Sprite*>(c); s && s->pictureName() == picture && nth-- == 0) return s;
    return nullptr;
}

// A value that runs straight from each (time, value) point to the next, and stays after the last.
inline double piecewise(const std::vector<std::pair<double, double>>& points, double t) {
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i)
        if (t < points[i].first) {
            const auto& [t0, v0] = points[i - 1];
            const auto& [t1, v1] = points[i];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    return points.back().second;
}

// Where a sprite of a scene is laid out, row by row as the scene's description gives it: picture,
// design point, the layer that holds it, local z, scale, and whether it shows and is mirrored.
enum class In { Scene, Toys, Trays };
struct Laid {
    const char* picture;
    Point at;
    In in = In::Toys;
    int z = 0;
    float mean = 0;     // scaled by the mean factor times this; 0: stretched
    float stretch = 1;  // stretched: times each factor
    bool shown = true;
    bool mirrored = false;
};

inline const char* holderName(In in) { return in == In::Scene ? "scene layer" : in == In::Toys ? "toy layer" : "tray layer"; }

// The container layers of a scene layer: plain layers, the toy's one over the trays' one.
inline Node* holder(Node* sceneLayer, In in) {
    if (in == In::Scene) return sceneLayer;
    std::vector<Node*> layers;
    for (Node* c : sceneLayer->getChildren())
        if (typeid(*c) == typeid(engine::Layer)) layers.push_back(c);
    std::sort(layers.begin(), layers.end(), [](Node* a, Node* b) { return a->getLocalZOrder() > b->getLocalZOrder(); });
    const size_t i = in == In::Toys ? 0 : 1;
    return i < layers.size() ? layers[i] : nullptr;
}

// Each holder's pictures, in drawing order, are the rows laid in it, in the rows' order (equal z
// in order of addition), at their points and scales on a window whose factors are fx and fy. The
// shown pictures are compared in drawing order; the hidden ones (targets, arrows that wait) only
// in their own order, since where they lie among the others shows nowhere.
inline void expectLaidOut(Node* sceneLayer, const std::vector<Laid>& rows, float fx, float fy) {
    const float mean = (fx + fy) / 2;
    for (In in : {In::Scene, In::Toys, In::Trays}) {
        Node* parent = holder(sceneLayer, in);
        for (bool shown : {true, false}) {
            std::vector<const Laid*> want;
            for (const Laid& r : rows)
                if (r.in == in && r.shown == shown) want.push_back(&r);
            std::stable_sort(want.begin(), want.end(), [](const Laid* a, const Laid* b) { return a->z < b->z; });
            if (!parent) {
                EXPECT_TRUE(want.empty()) << "no " << holderName(in);
                continue;
            }
            std::vector<engine::Sprite*> got;
            for (Node* c : drawOrder(parent))
                if (auto* s = dynamic_cast<engine::Sprite*>(c); s && s->isVisible() == shown) got.push_back(s);
            std::vector<std::string> wantNames, gotNames;
            for (const Laid* r : want) wantNames.push_back(r->picture);
            for (const engine::Sprite* s : got) gotNames.push_back(s->pictureName());
            EXPECT_EQ(gotNames, wantNames) << "the " << (shown ? "shown" : "hidden") << " pictures of the "
                                           << holderName(in) << " in drawing order";
            for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
                const Laid& r = *want[i];
                const engine::Sprite* s = got[i];
                if (s->pictureName() != r.picture) continue;
                std::ostringstream where;
                where << r.picture << " laid at (" << r.at.x << ", " << r.at.y << ") in the " << holderName(in) << ": ";
                const std::string w = where.str();
                const Vec2 p = s->getPosition();
                if (!near(p, r.at.x * fx, r.at.y * fy))
                    ADD_FAILURE() << w << "at (" << p.x << ", " << p.y << "), not at (" << r.at.x * fx << ", "
                                  << r.at.y * fy << ")";
                EXPECT_EQ(s->getLocalZOrder(), r.z) << w << "z";
                EXPECT_FLOAT_EQ(s->getScaleX(), r.mean ? mean * r.mean : fx * r.stretch) << w << "x scale";
                EXPECT_FLOAT_EQ(s->getScaleY(), r.mean ? mean * r.mean : fy * r.stretch) << w << "y scale";
                EXPECT_EQ(s->isFlippedX(), r.mirrored) << w << "mirrored";
            }
        }
    }
}

// A step of a motion repeated for ever: a move to a design point in `seconds`, or a wait.
struct Leg {
    Point to;
    double seconds;
    bool wait = false;
};
inline Leg pause(double seconds) { return {{}, seconds, true}; }

// Where a node that runs `legs` from `from` stands `t` seconds after it started; repeated for
// ever, each round starts where the last one ended.
inline Point along(Point from, const std::vector<Leg>& legs, double t, bool forever = true) {
    double cycle = 0;
    Point last = from;
    for (const Leg& l : legs) {
        cycle += l.seconds;
        if (!l.wait) last = l.to;
    }
    Point at = from;
    if (forever && cycle > 0 && t >= cycle) {
        t = std::fmod(t - cycle, cycle);
        at = last;
    }
    for (const Leg& l : legs) {
        const Point to = l.wait ? at : l.to;
        if (t < l.seconds - 1e-9) {
            const double k = t / l.seconds;
            return {static_cast<float>(at.x + (to.x - at.x) * k), static_cast<float>(at.y + (to.y - at.y) * k)};
        }
        t -= l.seconds;
        at = to;
    }
    return at;
}

// A node followed along a motion: where it should be at each moment of play.
struct Track {
    std::string what;
    Node* node;
    std::function<Point(double)> at;  // design units at a time since the motion started
    float tolerance = 0.05f;
};

// Seconds as a reader writes them: 0.55 s, not 0.55000001192092896.
inline std::string secs(double t) {
    std::ostringstream o;
    o << std::setprecision(4) << t << " s";
    return o.str();
}

// A value followed along a motion: a rotation, an opacity, a scale.
struct Gauge {
    std::string what;
    std::function<double()> got;
    std::function<double(double)> want;  // at a time since the motion started
    double tolerance = 0.05;
};

// Steps the game to each moment (seconds since `start`) and checks every track and gauge there.
inline void followAlong(host::Driver& d, double start, const std::vector<Track>& tracks, const std::vector<double>& moments,
                        float fx = 1, float fy = 1, const std::vector<Gauge>& gauges = {}) {
    for (double t : moments) {
        while (d.time() - start < t - 1e-6) d.step();
        for (const Track& k : tracks) {
            const Point want = k.at(t);
            const Vec2 got = k.node->getPosition();
            if (!near(got, want.x * fx, want.y * fy, k.tolerance))
                ADD_FAILURE() << k.what << " at " << secs(t) << ": at (" << got.x << ", " << got.y << "), not at ("
                << want.x * fx << ", " << want.y * fy << ")";
        }
        for (const Gauge& g : gauges)
            if (std::fabs(g.got() - g.want(t)) > g.tolerance)
                ADD_FAILURE() << g.what << " at " << secs(t) << ": " << g.got() << ", not " << g.want(t);
    }
}

// The writes of a hand-over global in the trace, as (time, value), from a mark on.
inline std::vector<std::pair<double, int>> globalWrites(const host::Driver& d, const std::string& name, size_t mark = 0) {
    std::vector<std::pair<double, int>> out;
    for (const host::Json& e : d.eventsSince(mark, "global"))
        if (e["name"] == name) out.push_back({e["t"].get<double>(), e["value"].get<int>()});
    return out;
}

// The boy's part of a picture, by its row.
inline int boyRow(const std::string& picture) {
    for (int i = 0; i < 13; ++i)
        if (picture == kBoyPictures[i]) return i;
    return -1;
}

// The broken spaceship's four looks, each part at its design point, in drawing order.
struct ShipLook {
    int fault;
    std::vector<std::pair<std::string, Point>> rows;  // in drawing order
};

inline const std::vector<ShipLook>& shipLooks() {
    static const std::vector<ShipLook> looks{
        {1, {{"Vr_Specship_Up_Body.png", {380, 330}}, {"Vr_Specship_Down_Body.png", {375, 225}},
             {"Vr_Specship_Body_Cut.png", {425, 305}}, {"Vr_Specship_Body_Object.png", {470, 320}},
             {"Vr_Specship_Light_2.png", {363, 200}}, {"Vr_Specship_Object.png", {265, 320}},
             {"Vr_Specship_Light.png", {340, 320}}, {"Vr_Specship_Shit.png", {357, 420}},
             {"Vr_Spaceship_Broken-Glass.png", {372, 520}}, {"Vr_Specship_Window.png", {240, 320}}}},
        {2, {{"Vr_Specship_Down_Body.png", {375, 225}}, {"Vr_Specship_Up_Body.png", {380, 330}},
             {"Vr_Specship_Body_Cut.png", {425, 305}}, {"Vr_Specship_Body_Object.png", {470, 320}},
             {"Vr_Specship_Object.png", {265, 320}}, {"Vr_Specship_Light.png", {340, 320}},
             {"Vr_Specship_Shit.png", {357, 420}}, {"Vr_Specship_Glass.png", {372, 520}},
             {"Vr_Spaceship_Creck_1.png", {260, 195}}, {"Vr_Specship_Cut.png", {440, 196}},
             {"Vr_Specship_Window.png", {240, 320}}, {"Vr_Specship_Light_2.png", {353, 200}}}},
        {3, {{"Vr_Specship_Down_Body.png", {375, 225}}, {"Vr_Specship_Up_Body.png", {380, 330}},
             {"Vr_Specship_Body_Cut.png", {425, 305}}, {"Vr_Specship_Body_Object.png", {470, 320}},
             {"Vr_Specship_Object.png", {265, 320}}, {"Vr_Specship_Light.png", {340, 320}},
             {"Vr_Specship_Shit.png", {357, 420}}, {"Vr_Specship_Glass.png", {372, 520}},
             {"Vr_Specship_Key_Holl.png", {480, 205}}, {"Vr_Specship_Cut.png", {440, 196}},
             {"Vr_Specship_Window.png", {240, 320}}, {"Vr_Specship_Light_2.png", {353, 200}}}},
        {4, {{"Vr_Specship_Up_Body.png", {380, 330}}, {"Vr_Specship_Down_Body.png", {375, 225}},
             {"Vr_Specship_Body_Cut.png", {425, 305}}, {"Vr_Specship_Body_Object.png", {470, 320}},
             {"Vr_Specship_Light_2.png", {363, 200}}, {"Vr_Specship_Object.png", {265, 320}},
             {"Vr_Specship_Shit.png", {357, 420}}, {"Vr_Specship_Glass.png", {372, 520}},
             {"Vr_Specship_Window.png", {240, 320}}, {"Vr_Spaceship_LightCrack.png", {340, 320}}}},
    };
    return looks;
}

inline std::vector<std::string> picturesOf(const Node* parent) {
    std::vector<std::string> out;
    for (Node* c : parent->getChildren())
        if (auto* s = dynamic_cast<QIRImage*>(c)) out.push_back(s->pictureName());
    return out;
}

}  // namespace clockwork_test
