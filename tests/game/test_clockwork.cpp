// The clockwork toys and the spring box played through the host driver: their counter figures,
// their scenes played to the end by touches at the design points of the board, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

using engine::Director;
using engine::Node;
using engine::Vec2;

// The scene a close-up or repair scene is pushed over and pops back to.
class ClockworkTestBench : public engine::Layer {
public:
    static ClockworkTestBench* create() { return engine::makeAutoreleased<ClockworkTestBench>(); }
};

namespace {

struct Point {
    float x = 0, y = 0;
};

void resetHandOver() {
    TOY_RANDOM_DIGIT = 0;
    RANDOM_Key = 1;
    RANDOM_KEY_LEVEL = 1;
    boxing_int = 0;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    music = effects = 1;
}

bool near(const Vec2& got, float x, float y, float tolerance = 0.01f) {
    return std::fabs(got.x - x) <= tolerance && std::fabs(got.y - y) <= tolerance;
}

class ClockworkTest : public GameTest {
protected:
    void SetUp() override {
        savedKinds_ = Coustom::toyKinds();
        resetHandOver();
    }
    void TearDown() override {
        GameTest::TearDown();
        Coustom::toyKinds() = savedKinds_;
        resetHandOver();
    }

    // The counter as the game shows it, with only `code` of the wired kinds in the shop, so its
    // visit is the first one that brings a toy.
    host::Driver& counterWith(int code, uint64_t seed = 1) {
        auto& kinds = Coustom::toyKinds();
        kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [code](const Coustom::ToyKind& k) { return k.code != code; }),
                    kinds.end());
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
        d.setAfterTick([this] {
            if (BACK_CUT == 100) backCutSeen_.push_back(driver_->time());
        });
        d.step();
        return d;
    }

    // `make` pushed over a bench in the counter's 1-second progress in-out; returns once it is on screen.
    host::Driver& openOverBench(const std::function<engine::Scene*()>& make) {
        host::Options o = gameOptions();
        o.start = [this] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            I5_Height = i5_;
            engine::Scene* bench = engine::Scene::create();
            bench->addChild(ClockworkTestBench::create());
            Director::instance().runWithScene(bench);
        };
        host::Driver& d = startGame(o);
        d.setAfterTick([this] {
            if (BACK_CUT == 100) backCutSeen_.push_back(driver_->time());
            if (celebratedAt_ < 0)
                if (auto* f = top<Clockwork_Frame>(); f && !bursts(f, "my_partical.plist").empty())
                    celebratedAt_ = driver_->time();
        });
        d.step();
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

    std::vector<Coustom::ToyKind> savedKinds_;
    engine::Scene* counterScene_ = nullptr;
    Coustom* counter_ = nullptr;
    std::vector<double> backCutSeen_;
    double celebratedAt_ = -1;  // when a repair scene's closing sparkles first stood
    int i5_ = 44;  // as start-up leaves it; 0 once a car, robot or puzzle scene has run
};

// ---------------------------------------------------------------- the spring box

TEST_F(ClockworkTest, TheSpringBoxStandsClosedOnTheCounterWithItsBackOverItsFront) {
    host::Driver& d = counterWith(Coustom::kSpringBox);
    ASSERT_TRUE(runUntil([&] { return counter_->toyAwaitsRepair(); }, 10));
    EXPECT_EQ(boxing_int, 3);
    auto* box = dynamic_cast<Boxing_Character*>(counter_->brokenFigure());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxingcharacter, box);
    EXPECT_EQ(counter_->repairedFigure(), nullptr);
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
    d.wait(1.05);
    EXPECT_TRUE(near(box->getPosition(), -100, -50));
    ASSERT_EQ(box->getChildren().size(), 2u);
    const char* order[] = {"Blue2_Box_SD.png", "Blue2_Box_Back_SD.png"};
    for (size_t i = 0; i < 2; ++i) {
        auto* s = dynamic_cast<QIRImage*>(box->getChildren()[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pictureName(), order[i]);
        EXPECT_TRUE(near(s->getPosition(), 288, 274 - 44));  // I5_Height is 44 after start-up
        EXPECT_EQ(s->getLocalZOrder(), 0);
    }
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
}

TEST_F(ClockworkTest, TheGloveBreaksThePaneAndTheSceneHandsOver1001FiveSecondsAfterTheTap) {
    host::Driver& d = counterWith(Coustom::kSpringBox);
    const size_t opened = d.traceMark();
    openFromCounter();
    ASSERT_EQ(d.runningSceneName(), "Boxing_View3_SD");
    auto* view = top<Boxing_View3_SD>();
    ASSERT_NE(view, nullptr);
    EXPECT_GE(firstPlay("Tap on the box.m4a", opened), 0);
    QIRImage* indicator = view->sprite(Boxing_View3_SD::kIndicator);
    EXPECT_GT(indicator->getNumberOfRunningActions(), 0u);

    // A touch beside the box does nothing.
    size_t mark = d.traceMark();
    d.tap(700, 100);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_TRUE(view->tapEnabled());

    mark = d.traceMark();
    d.tap(288, 230);
    const double tapped = d.time() - 1.0 / 60;  // the finger went down one tick before the lift
    EXPECT_FALSE(view->tapEnabled());
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Boxing_Spring.m4a"}));
    QIRImage* crack = view->sprite(Boxing_View3_SD::kCrack);
    EXPECT_FALSE(crack->isVisible());
    d.wait(0.15);
    EXPECT_TRUE(crack->isVisible());
    EXPECT_NEAR(firstPlay("Glass_Break.m4a", mark) - tapped, 0.1, 0.02);
    for (auto row : {Boxing_View3_SD::kShard1, Boxing_View3_SD::kShard2, Boxing_View3_SD::kShard3})
        EXPECT_TRUE(view->sprite(row)->isVisible());

    // A second tap on the box starts nothing.
    mark = d.traceMark();
    d.tap(288, 230);
    EXPECT_TRUE(playedSince(mark).empty());

    // Spring and glove come to rest 3.4 s after the tap, the shards off the board.
    d.wait(3.4);
    QIRImage* spring = view->sprite(Boxing_View3_SD::kSpring);
    QIRImage* glove = view->sprite(Boxing_View3_SD::kGlove);
    EXPECT_EQ(spring->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(spring->getScaleX(), 1.0f);
    EXPECT_NEAR(spring->getScaleY(), 0.8f, 1e-4);
    EXPECT_TRUE(near(glove->getPosition(), 542, 678 - 44, 0.05f));
    EXPECT_FLOAT_EQ(glove->getScale(), 1.0f);
    EXPECT_TRUE(near(view->sprite(Boxing_View3_SD::kShard1)->getPosition(), -100, 100 - 44, 0.05f));
    EXPECT_TRUE(near(view->sprite(Boxing_View3_SD::kShard3)->getPosition(), 767, -100 - 44, 0.05f));
    EXPECT_FLOAT_EQ(view->sprite(Boxing_View3_SD::kShard2)->getScale(), 1.3f);
    EXPECT_TRUE(crack->isVisible());

    // 5 s after the tap: the pop and 1001, without BACK_CUT and without stopping the effects.
    mark = d.traceMark();
    ASSERT_TRUE(runUntil([&] { return requests("pop", mark) > 0; }, 2));
    EXPECT_NEAR(d.time() - tapped, 5.0, 0.02);
    EXPECT_EQ(COUSTOM_FLAG, 1001);
    d.step(2);
    EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took it
    EXPECT_EQ(Director::instance().getRunningScene(), counterScene_);
    EXPECT_TRUE(backCutSeen_.empty());
    for (const host::Json& e : d.eventsSince(mark, "sound")) EXPECT_NE(e["op"], "stopAll");
    // The counter reloads at once: the next customer's footsteps 1 s later.
    const size_t reload = d.traceMark();
    d.wait(1.1);
    EXPECT_GE(firstPlay("Footstep.m4a", reload), 0);
}

TEST_F(ClockworkTest, TheSpringBoxLaysItsPicturesOutWithTheLayoutOffset) {
    struct Expect {
        Boxing_View3_SD::Row row;
        const char* picture;
        float x, y;
        int offset;  // how I5_Height moves it: -1 down, 1 up
        bool visible;
    };
    const Expect table[] = {
        {Boxing_View3_SD::kBackground, "MainBg_SD.png", 384, 512, 0, true},
        {Boxing_View3_SD::kCupboard, "Cupboard_SD.png", 74, 636, 1, true},
        {Boxing_View3_SD::kShelf, "Shelf_SD.png", 636, 908, 1, true},
        {Boxing_View3_SD::kPanel, "Pannel_SD.png", 384, 145, -1, true},
        {Boxing_View3_SD::kBoxBack, "Blue2_Box_Back_SD.png", 288, 274, -1, true},
        {Boxing_View3_SD::kSpring, "Boxing_Spring_SD.png", 281, 309, -1, true},
        {Boxing_View3_SD::kGlove, "Boxing_Hand_SD.png", 273, 240, -1, true},
        {Boxing_View3_SD::kBoxFront, "Blue2_Box_SD.png", 288, 274, -1, true},
        {Boxing_View3_SD::kGlassPane, "Glasss_Full_SD.png", 384, 512, 0, true},
        {Boxing_View3_SD::kCrack, "Broken_Glass_SD.png", 451, 694, -1, false},
        {Boxing_View3_SD::kShard1, "Broken_Glass1_SD.png", 570, 788, -1, false},
        {Boxing_View3_SD::kShard2, "Broken_Glass2_SD.png", 618, 769, -1, false},
        {Boxing_View3_SD::kShard3, "Broken_Glass3_SD.png", 636, 798, -1, false},
        {Boxing_View3_SD::kIndicator, "Indicator_SD.png", 550, 269, -1, true},
    };
    for (int i5 : {44, 0}) {
        SCOPED_TRACE(i5);
        i5_ = i5;
        counterWith(Coustom::kSpringBox);
        openFromCounter();
        auto* view = top<Boxing_View3_SD>();
        ASSERT_NE(view, nullptr);
        std::vector<Node*> drawn;
        for (Node* c : view->getChildren())
            if (dynamic_cast<QIRImage*>(c)) drawn.push_back(c);
        ASSERT_EQ(drawn.size(), std::size(table));
        for (size_t i = 0; i < std::size(table); ++i) {
            const Expect& e = table[i];
            SCOPED_TRACE(e.picture);
            QIRImage* s = view->sprite(e.row);
            EXPECT_EQ(drawn[i], s);  // added in the table's order
            EXPECT_EQ(s->pictureName(), e.picture);
            EXPECT_EQ(s->isVisible(), e.visible);
            EXPECT_NEAR(s->getPositionY(), e.y + static_cast<float>(e.offset * i5), 0.01f);
            const float wiggle = e.row == Boxing_View3_SD::kIndicator ? 30 : 0;  // right of its x and back
            EXPECT_NEAR(s->getPositionX(), e.x + wiggle / 2, wiggle / 2 + 0.01f);
        }
        QIRImage* spring = view->sprite(Boxing_View3_SD::kSpring);
        EXPECT_FLOAT_EQ(spring->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(spring->getScaleY(), 0.0f);
        EXPECT_TRUE(near(spring->getAnchorPoint(), 0.3f, 0.0f));
        EXPECT_FLOAT_EQ(view->sprite(Boxing_View3_SD::kGlove)->getScale(), 0.1f);
        Coustom::toyKinds() = savedKinds_;
    }
}

TEST_F(ClockworkTest, ADoubleTapLogsOnceAndStartsTheBoxWhenItsFirstTouchIsOnIt) {
    host::Driver& d = counterWith(Coustom::kSpringBox);
    openFromCounter();
    auto* view = top<Boxing_View3_SD>();
    ASSERT_NE(view, nullptr);
    size_t mark = d.traceMark();
    d.tap(288, 230);
    d.step(3);
    d.tap(288, 230);
    d.wait(0.5);
    auto logs = logsSince(mark);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Double Tap"), 1);
    EXPECT_FALSE(view->tapEnabled());
    const auto played = playedSince(mark);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Boxing_Spring.m4a"), 1);
}

TEST_F(ClockworkTest, TheBackKeyInTheSpringBoxLeavesForOneChooser) {
    for (bool afterTap : {false, true}) {
        SCOPED_TRACE(afterTap ? "after the tap" : "before the tap");
        host::Driver& d = counterWith(Coustom::kSpringBox);
        openFromCounter();
        if (afterTap) {
            d.tap(288, 230);
            d.wait(2.0);
        }
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        expectOneChooser(mark);
        Coustom::toyKinds() = savedKinds_;
    }
}

}  // namespace

// ---------------------------------------------------------------- the glue close-ups

namespace {

struct Glue {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::vector<Point> everyCheckpoint;  // a stroke whose tube passes over all eighteen
    std::vector<Point> someCheckpoints;  // one that leaves some of them untouched
};

void PrintTo(const Glue& g, std::ostream* os) { *os << g.name; }

const Point kTube{150, 173};

class GluePlay : public ClockworkTest, public ::testing::WithParamInterface<Glue> {
protected:
    Zoom_Glue* zoom() const { return top<Zoom_Glue>(); }
    int coveredCount() const {
        int n = 0;
        for (int k = 1; k <= Zoom_Glue::kCheckpoints; ++k) n += zoom()->isCovered(k);
        return n;
    }
};

std::vector<Glue> glues() {
    return {
        {"Zoom_Ear", &Zoom_Ear::scene, {{400, 500}, {400, 660}, {440, 660}}, {{400, 500}, {400, 560}}},
        {"Zoom_Hand", &Zoom_Hand::scene, {{250, 655}, {470, 655}}, {{250, 655}, {330, 655}}},
        {"Zoom_Leg", &Zoom_Leg::scene, {{250, 655}, {480, 655}}, {{250, 655}, {330, 655}, {330, 600}}},
    };
}

TEST_P(GluePlay, BrushedOverEveryCheckpointItSparklesAndPopsBackTwoSecondsLater) {
    host::Driver& d = openOverBench(GetParam().scene);
    ASSERT_EQ(d.runningSceneName(), GetParam().name);
    Zoom_Glue* z = zoom();
    ASSERT_NE(z, nullptr);
    size_t mark = d.traceMark();
    d.tap(kTube.x, kTube.y);
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(z->paintState(), Zoom_Glue::kTubeTaken);

    // Taken once, the tube comes to the finger wherever the next stroke begins.
    const std::vector<Point>& path = GetParam().everyCheckpoint;
    host::Driver& g = game();
    g.down(path[0].x, path[0].y);
    g.step();
    for (size_t i = 1; i < path.size() && z->paintState() != Zoom_Glue::kDone; ++i) {
        const float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        const int n = static_cast<int>(std::ceil(std::hypot(dx, dy) / 8));
        for (int k = 1; k <= n && z->paintState() != Zoom_Glue::kDone; ++k) {
            g.move(path[i - 1].x + dx * k / n, path[i - 1].y + dy * k / n);
            g.step();
        }
    }
    ASSERT_EQ(z->paintState(), Zoom_Glue::kDone);
    const double completed = g.time();
    EXPECT_EQ(coveredCount(), Zoom_Glue::kCheckpoints);
    const auto heard = playedSince(mark);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Glue.m4a"), 1);
    EXPECT_EQ(heard.back(), "partical-2.m4a");
    auto sparkle = bursts(z, "dogIsClean.plist");
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_TRUE(near(sparkle[0]->getPosition(), z->zoomGlue()->getPositionX(), z->zoomGlue()->getPositionY()));
    EXPECT_EQ(sparkle[0]->getLocalZOrder(), 4000);
    size_t stops = 0;
    for (const host::Json& e : driver_->eventsSince(mark, "sound")) stops += e["op"] == "stop";
    EXPECT_GE(stops, 1u);  // the glue loop, at the latest at the completion
    // The tube is back in its place, still upside down; both arrows are hidden.
    EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
    EXPECT_TRUE(z->glueTube()->isFlippedY());
    EXPECT_FALSE(z->firstArrow()->isVisible());
    EXPECT_FALSE(z->secondArrow()->isVisible());

    // Further moves neither paint nor sound; the finger lifts.
    const engine::Image painted = z->paintLayer()->image();
    mark = d.traceMark();
    g.move(300, 300);
    g.step();
    g.up(300, 300);
    g.step();
    EXPECT_TRUE(z->paintLayer()->image() == painted);
    EXPECT_TRUE(playedSince(mark).empty());

    // 2 s after the completing move: BACK_CUT 100, then the pop back to the bench.
    ASSERT_TRUE(runUntil([&] { return !backCutSeen_.empty(); }, 3));
    EXPECT_NEAR(backCutSeen_[0] - completed, 2.0, 0.02);
    EXPECT_EQ(requests("pop", mark), 1u);
    d.wait(1.2);
    EXPECT_EQ(d.runningSceneName(), "ClockworkTestBench");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
}

TEST_P(GluePlay, BrushedOverPartOfItsCheckpointsItNeverCompletes) {
    host::Driver& d = openOverBench(GetParam().scene);
    Zoom_Glue* z = zoom();
    ASSERT_NE(z, nullptr);
    d.tap(kTube.x, kTube.y);
    for (int pass = 0; pass < 3; ++pass) stroke(GetParam().someCheckpoints);
    EXPECT_GT(coveredCount(), 0);
    EXPECT_LT(coveredCount(), Zoom_Glue::kCheckpoints);
    EXPECT_EQ(z->paintState(), Zoom_Glue::kTubeTaken);
    d.wait(5);
    EXPECT_TRUE(backCutSeen_.empty());
    EXPECT_EQ(d.runningSceneName(), GetParam().name);
    EXPECT_TRUE(bursts(z, "dogIsClean.plist").empty());
}

TEST_P(GluePlay, TheBackKeyLeavesForOneChooserWithTheSceneBeneathCleared) {
    host::Driver& d = openOverBench(GetParam().scene);
    d.tap(kTube.x, kTube.y);
    stroke(GetParam().someCheckpoints);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(mark);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, GluePlay, ::testing::ValuesIn(glues()),
                         [](const ::testing::TestParamInfo<Glue>& info) { return std::string(info.param.name); });

// Alpha of the paint layer at a design point (the layer spans the window, row 0 at the top).
int paintAlpha(const Zoom_Glue* z, float x, float y) {
    return z->paintLayer()->image().pixel(static_cast<int>(x), 1023 - static_cast<int>(y)).a;
}

int colourDistance(const engine::Image& a, const engine::Image& b, int x, int y) {
    const engine::Color4B p = a.pixel(x, 1023 - y), q = b.pixel(x, 1023 - y);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

TEST_F(ClockworkTest, TheStrokeErasesThePaintBelowAndRightOfTheFingerAndOnlyTheJointShowsTheGlue) {
    host::Driver& d = openOverBench(&Zoom_Ear::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    const std::string before = d.writablePath() + "/before.png", after = d.writablePath() + "/after.png";
    ASSERT_TRUE(d.shot(before));
    EXPECT_EQ(paintAlpha(z, 425, 560), 255);  // the snapshot covers the whole window
    d.tap(kTube.x, kTube.y);
    // From off the joint (upper left) down onto it: the stamps land 25 right and 50 below.
    stroke({{250, 800}, {400, 600}, {400, 520}});
    EXPECT_NE(z->paintState(), Zoom_Glue::kDone);
    ASSERT_TRUE(d.shot(after));

    for (Point p : {Point{275, 750}, Point{350, 650}, Point{425, 550}, Point{425, 480}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_LT(paintAlpha(z, p.x, p.y), 40);  // on the stroke: erased
    }
    for (Point p : {Point{300, 800}, Point{360, 520}, Point{100, 900}, Point{600, 300}, Point{470, 560}})
        EXPECT_EQ(paintAlpha(z, p.x, p.y), 255);  // beside it: untouched

    engine::Image shown0, shown1;
    ASSERT_TRUE(engine::Image::loadPng(before, shown0));
    ASSERT_TRUE(engine::Image::loadPng(after, shown1));
    // Over the joint the glued picture shows through; off the joint the screen looks unchanged.
    EXPECT_GT(colourDistance(shown0, shown1, 425, 550), 30);
    EXPECT_LE(colourDistance(shown0, shown1, 275, 750), 6);
    EXPECT_LE(colourDistance(shown0, shown1, 100, 900), 0);
}

TEST_F(ClockworkTest, AMoveOfOneUnitOrLessStampsNothingButTheTubeFollowsAndCounts) {
    host::Driver& d = openOverBench(&Zoom_Ear::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    d.tap(kTube.x, kTube.y);
    d.down(404, 527);
    d.step();
    const engine::Image untouched = z->paintLayer()->image();
    d.move(404.8f, 527.5f);
    d.step();
    EXPECT_TRUE(z->paintLayer()->image() == untouched);
    EXPECT_TRUE(near(z->glueTube()->getPosition(), 404.8f, 527.5f, 0.01f));
    EXPECT_TRUE(z->isCovered(5));
    d.move(406.8f, 527.5f);  // 2 units: two stamps
    d.step();
    EXPECT_FALSE(z->paintLayer()->image() == untouched);
    // The brush is drawn into the paint layer only; it is out of sight between moves.
    EXPECT_GT(z->brushSprite()->getPositionX(), 10000.0f);
    EXPECT_EQ(z->brushSprite()->getBlendFunc(), engine::BlendFunc::erase());
    EXPECT_EQ(z->paintLayer()->getSprite()->getBlendFunc(), engine::BlendFunc::premultiplied());
    d.up(406.8f, 527.5f);
    d.step();
}

TEST_F(ClockworkTest, TheGlueSoundRunsWhileTheTubeIsOverTheJointAndStopsWhenItLeavesOrLifts) {
    host::Driver& d = openOverBench(&Zoom_Ear::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    size_t mark = d.traceMark();
    d.tap(kTube.x, kTube.y);
    // Off the joint: no glue; onto it: the loop starts once and keeps on while the tube stays.
    d.down(150, 300);
    d.step();
    auto plays = [&](size_t from) {
        const auto p = playedSince(from);
        return std::count(p.begin(), p.end(), "Glue.m4a");
    };
    for (float y = 310; y <= 560; y += 10) {
        d.move(150 + (y - 300), y);
        d.step();
    }
    EXPECT_TRUE(z->glueSoundOn());
    EXPECT_EQ(plays(mark), 1);
    std::vector<host::Json> glue;
    for (const host::Json& e : driver_->eventsSince(mark, "sound"))
        if (e["op"] == "play" && e["file"] == "Glue.m4a") glue.push_back(e);
    ASSERT_EQ(glue.size(), 1u);
    EXPECT_TRUE(glue[0]["loop"].get<bool>());
    const unsigned id = glue[0]["id"].get<unsigned>();
    auto stopped = [&](size_t from) {
        int n = 0;
        for (const host::Json& e : driver_->eventsSince(from, "sound")) n += e["op"] == "stop" && e["id"] == id;
        return n;
    };
    // Away from the joint, tube and finger both: the loop stops; back on it, it starts again.
    size_t leave = d.traceMark();
    for (float x = 400; x >= 150; x -= 10) {
        d.move(x, 300);
        d.step();
    }
    EXPECT_FALSE(z->glueSoundOn());
    EXPECT_GE(stopped(leave), 1);
    size_t again = d.traceMark();
    for (float y = 300; y <= 560; y += 10) {
        d.move(400, y);
        d.step();
    }
    EXPECT_EQ(plays(again), 1);
    // The lift stops it, sends the tube home upright and brings the tube's arrow back.
    d.up(400, 560);
    d.step();
    EXPECT_FALSE(z->glueSoundOn());
    EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
    EXPECT_FALSE(z->glueTube()->isFlippedY());
    EXPECT_TRUE(z->firstArrow()->isVisible());
    EXPECT_FALSE(z->secondArrow()->isVisible());
}

TEST_F(ClockworkTest, BeforeTheTubeIsTakenATouchChangesNothing) {
    host::Driver& d = openOverBench(&Zoom_Hand::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    const engine::Image untouched = z->paintLayer()->image();
    const size_t mark = d.traceMark();
    stroke({{250, 655}, {470, 655}});
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_TRUE(z->paintLayer()->image() == untouched);
    EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
    EXPECT_EQ(z->paintState(), Zoom_Glue::kWaiting);
    for (int k = 1; k <= Zoom_Glue::kCheckpoints; ++k) EXPECT_FALSE(z->isCovered(k));
    // Every touch end writes its line.
    size_t lines = 0;
    for (const std::string& l : logsSince(mark)) lines += l.rfind("--->  X :", 0) == 0;
    EXPECT_EQ(lines, 1u);
}

TEST_F(ClockworkTest, AFinishedCloseUpIgnoresTheTubeAndPopsOnce) {
    host::Driver& d = openOverBench(&Zoom_Hand::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    d.tap(kTube.x, kTube.y);
    stroke({{250, 655}, {470, 655}});
    ASSERT_EQ(z->paintState(), Zoom_Glue::kDone);
    const size_t mark = d.traceMark();
    d.tap(kTube.x, kTube.y);
    stroke({{250, 655}, {470, 655}});
    EXPECT_EQ(z->paintState(), Zoom_Glue::kDone);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(bursts(z, "dogIsClean.plist").size(), 1u);
    d.wait(2.5);
    EXPECT_EQ(requests("pop", mark), 1u);
}

TEST_F(ClockworkTest, TheCloseUpsLayTheirCheckpointsAndPicturesOverTheirJoints) {
    struct Expect {
        std::function<engine::Scene*()> scene;
        const char* view;
        Point viewAt;
        float viewScale;
        const char* glue;
        Point glueAt;
        Point arrow;
        std::vector<Point> checkpoints;
    };
    auto rows = [](float ninth) {
        std::vector<Point> p;
        for (int k = 1; k <= 8; ++k) p.push_back({264.0f + 20 * (k - 1), 625});
        p.push_back({ninth, 685});
        for (int k = 10; k <= 18; ++k) p.push_back({264.0f + 20 * (k - 10), 685});
        return p;
    };
    const Expect table[] = {
        {&Zoom_Ear::scene, "Vr_Ear_ZoomView.png", {304, 574}, 0.99f, "Vr_Ear_ZoomGlue.png", {414, 570}, {220, 622},
         {{425, 657}, {380, 507}, {404, 507}, {380, 527}, {404, 527}, {380, 547}, {404, 547}, {380, 567}, {404, 567},
          {380, 567}, {404, 587}, {380, 587}, {424, 607}, {380, 607}, {440, 627}, {393, 627}, {465, 657}, {410, 647}}},
        {&Zoom_Hand::scene, "Vr_Hand_ZoomView.png", {384, 576}, 0.98f, "Vr_Hand_ZoomGlue.png", {344, 620}, {220, 622},
         rows(444)},
        {&Zoom_Leg::scene, "Vr_Leg_ZoomView.png", {398, 626}, 0.99f, "Vr_Leg_ZoomGlue.png", {352, 645}, {200, 622},
         rows(464)},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.view);
        openOverBench(e.scene);
        auto* z = top<Zoom_Glue>();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->zoomView()->pictureName(), e.view);
        EXPECT_TRUE(near(z->zoomView()->getPosition(), e.viewAt.x, e.viewAt.y));
        EXPECT_FLOAT_EQ(z->zoomView()->getScale(), e.viewScale);
        EXPECT_EQ(z->zoomGlue()->pictureName(), e.glue);
        EXPECT_TRUE(near(z->zoomGlue()->getPosition(), e.glueAt.x, e.glueAt.y));
        EXPECT_EQ(z->zoomGlue()->getLocalZOrder(), 3);
        EXPECT_EQ(z->paintLayer()->getLocalZOrder(), 3);
        EXPECT_TRUE(near(z->paintLayer()->getPosition(), 384, 512));
        EXPECT_EQ(z->paintLayer()->pixelWidth(), 768);
        EXPECT_EQ(z->paintLayer()->pixelHeight(), 1024);
        // The paint layer covers the glued joint: drawn after it at the same depth.
        const auto& kids = z->getChildren();
        EXPECT_LT(std::find(kids.begin(), kids.end(), z->zoomGlue()), std::find(kids.begin(), kids.end(), z->paintLayer()));
        EXPECT_EQ(z->brushSprite()->getLocalZOrder(), -1);
        EXPECT_FLOAT_EQ(z->brushSprite()->getScale(), 2.0f);
        EXPECT_TRUE(near(z->secondArrow()->getPosition(), e.arrow.x, e.arrow.y, 10.01f));
        EXPECT_FALSE(z->secondArrow()->isVisible());
        EXPECT_TRUE(z->secondArrow()->isFlippedX());
        EXPECT_TRUE(z->firstArrow()->isVisible());
        EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
        EXPECT_EQ(z->glueTube()->getLocalZOrder(), 50);
        for (int k = 1; k <= Zoom_Glue::kCheckpoints; ++k) {
            SCOPED_TRACE(k);
            QIRImage* c = z->checkpoint(k);
            EXPECT_EQ(c->pictureName(), "Vr_Image_Hidden.png");
            EXPECT_FALSE(c->isVisible());
            EXPECT_EQ(c->getLocalZOrder(), 50);
            EXPECT_TRUE(near(c->getPosition(), e.checkpoints[k - 1].x, e.checkpoints[k - 1].y));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- the nine repair scenes

namespace {

class ClockworkPlayer;

struct Repair {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::function<void(ClockworkPlayer&)> play;  // touches until the repair is reported done
    std::vector<std::string> heard;            // in this order, among others
    bool praised = true;
};

void PrintTo(const Repair& r, std::ostream* os) { *os << r.name; }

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
};

class ClockworkPlay : public ClockworkPlayer, public ::testing::WithParamInterface<Repair> {};

std::vector<Repair> repairs() {
    const std::vector<Glue> g = glues();
    return {
        {"Key_Boy_Ear", &Key_Boy_Ear::scene,
         [g](ClockworkPlayer& r) {
             r.drag({257, 80}, {581, 660});
             r.drag({511, 100}, {581, 710});
             r.paintGlue(g[0].everyCheckpoint);
         },
         {"I Guess its broken.m4a", "Ear.m4a", "Button.m4a", "Button.m4a", "partical-2.m4a", "Its glue time.m4a",
          "Button.m4a", "Glue.m4a", "partical-2.m4a", "partical-2.m4a"}},
        {"Key_Boy_Hand", &Key_Boy_Hand::scene,
         [g](ClockworkPlayer& r) {
             r.drag({257, 80}, {352, 364});
             r.drag({511, 100}, {352, 364});
             r.paintGlue(g[1].everyCheckpoint);
         },
         {"Ohhhh i broke it.m4a", "Button.m4a", "Button.m4a", "Hand.m4a", "Its glue time.m4a", "partical-2.m4a",
          "Can you please fix it for me.m4a", "Button.m4a", "Glue.m4a", "partical-2.m4a", "partical-2.m4a"}},
        {"Key_Boy_Leg", &Key_Boy_Leg::scene,
         [g](ClockworkPlayer& r) {
             r.wait(2.1);  // both opening lines first
             r.drag({257, 80}, {362, 250});
             r.drag({511, 100}, {362, 350});
             r.paintGlue(g[2].everyCheckpoint);
         },
         {"Ohhhh i broke it.m4a", "Can you please fix it for me.m4a", "Button.m4a", "Button.m4a", "Leg.m4a",
          "Its glue time.m4a", "partical-2.m4a", "Glue.m4a", "partical-2.m4a", "partical-2.m4a"}},
        {"Key_Boy_Eye", &Key_Boy_Eye::scene,
         [](ClockworkPlayer& r) {
             r.drag({382, 73}, {422, 605});
             r.tap({100, 900});
             r.tap({700, 200});
             r.tap({422, 605});  // on the eye: a click too
         },
         {"I Guess its broken.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Eye.m4a", "partical-2.m4a",
          "partical-2.m4a"}},
        {"Key_Boy_Key", &Key_Boy_Key::scene,
         [](ClockworkPlayer& r) {
             r.drag({382, 73}, {430, 324});
             for (Point p : {Point{100, 900}, Point{700, 100}, Point{600, 800}, Point{50, 500}}) r.tap(p);
             r.wait(1.0);  // the key's turn
         },
         {"Button.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Key.m4a", "Wow its like new again.m4a",
          "partical-2.m4a", "partical-2.m4a"}},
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
         false},
        {"Key_Specship_Hammer", &Key_Specship_Hammer::scene,
         [](ClockworkPlayer& r) {
             r.wait(2.1);
             r.drag({382, 73}, {260, 195});
             r.wait(1.1);  // two strikes while the dent fades
         },
         {"Remove the dents please.m4a", "Fix it all with hammer.m4a", "Button.m4a", "Button.m4a", "Hammering.mp3",
          "Wow its like new again.m4a", "partical-2.m4a", "partical-2.m4a"}},
        {"Key_Specship_Key", &Key_Specship_Key::scene,
         [](ClockworkPlayer& r) {
             r.drag({382, 73}, {480, 205});
             for (Point p : {Point{550, 215}, Point{530, 215}, Point{510, 215}, Point{490, 215}}) r.tap(p);
             r.wait(1.0);
         },
         {"I Guess its broken.m4a", "Button.m4a", "Buttton.m4a", "Button.m4a", "Button.m4a", "Key.m4a",
          "Wow its like new again.m4a", "partical-2.m4a", "partical-2.m4a"}},
        {"Key_Specship_Light", &Key_Specship_Light::scene,
         [](ClockworkPlayer& r) {
             r.tap({340, 320});
             r.wait(0.6);
             r.drag({382, 83}, {340, 320});
         },
         {"I Guess its broken.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Light.m4a", "You are the best.m4a",
          "partical-2.m4a", "partical-2.m4a"}},
    };
}

bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& want) {
    size_t i = 0;
    for (const std::string& s : all)
        if (i < want.size() && s == want[i]) ++i;
    return i == want.size();
}

TEST_P(ClockworkPlay, PlayedToItsEndTheSceneCelebratesAndPopsBackThreeSecondsLater) {
    const Repair& r = GetParam();
    host::Driver& d = openOverBench(r.scene);
    ASSERT_EQ(d.runningSceneName(), r.name);
    EXPECT_EQ(Director::instance().stackSize(), 2u);
    r.play(*this);
    if (HasFatalFailure()) return;

    // BACK_CUT at 100 is seen by the next update: the sparkles, the praise, and 3 s later the pop.
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 5)) << "never reported done";
    const double celebrated = celebratedAt_;
    EXPECT_EQ(BACK_CUT, 0);
    // A close-up sets it after the frame's update, so it is seen one frame later; a scene's own
    // step sets it in a touch or an action, before the update of the same frame.
    if (!backCutSeen_.empty()) {
        EXPECT_NEAR(celebrated - backCutSeen_.front(), 1.0 / 60, 0.002);
    }
    EXPECT_LE(backCutSeen_.size(), 1u);
    EXPECT_EQ(d.runningSceneName(), r.name);
    auto closing = bursts(scene, "my_partical.plist");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_FLOAT_EQ(closing[0]->getDuration(), 2.0f);
    EXPECT_EQ(closing[0]->getLocalZOrder(), 20);
    EXPECT_TRUE(near(closing[0]->getPosition(), 384, 512));
    EXPECT_EQ(scene->particleSystem(), closing[0]);

    std::vector<std::string> heard, atCelebration;
    for (const host::Json& e : driver_->events("sound")) {
        if (e["op"] != "play") continue;
        heard.push_back(e["file"]);
        if (std::fabs(e["t"].get<double>() - celebrated) < 0.002) atCelebration.push_back(e["file"]);
    }
    EXPECT_TRUE(inOrder(heard, r.heard)) << ::testing::PrintToString(heard);
    ASSERT_GE(atCelebration.size(), r.praised ? 2u : 1u);
    // The praise comes after the closing sound.
    EXPECT_EQ(atCelebration[atCelebration.size() - (r.praised ? 2 : 1)], "partical-2.m4a");
    size_t praised = 0;
    for (const std::string& f : atCelebration) praised += std::find(kPraise.begin(), kPraise.end(), f) != kPraise.end();
    EXPECT_EQ(praised, r.praised ? 1u : 0u) << ::testing::PrintToString(atCelebration);

    // The effects stop just before the pop, 3 s after the celebration; then COUSTOM_FLAG is 100.
    size_t mark = 0;
    for (size_t i = 0; i < driver_->trace().size(); ++i)
        if (driver_->trace()[i]["t"].get<double>() >= celebrated - 0.002) {
            mark = i;
            break;
        }
    ASSERT_TRUE(runUntil([&] { return COUSTOM_FLAG == 100; }, 4));
    std::vector<host::Json> switches;
    for (const host::Json& e : driver_->eventsSince(mark, "scene"))
        if (e["stage"] == "request") switches.push_back(e);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.front()["op"], "pop");
    EXPECT_NEAR(switches.front()["t"].get<double>() - celebrated, 3.0, 0.002);
    std::vector<host::Json> stops;
    for (const host::Json& e : driver_->eventsSince(mark, "sound"))
        if (e["op"] == "stopAll") stops.push_back(e);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops[0]["t"].get<double>(), switches.front()["t"].get<double>());
    EXPECT_EQ(COUSTOM_FLAG, 100);
    d.step(2);
    EXPECT_EQ(d.runningSceneName(), "ClockworkTestBench");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
}

TEST_P(ClockworkPlay, TheBackKeyLeavesForOneChooserWithNothingBeneath) {
    openOverBench(GetParam().scene);
    const size_t mark = game().traceMark();
    game().key(engine::kKeyBack);
    expectOneChooser(mark);
}

TEST_P(ClockworkPlay, TheBackKeyDuringTheCelebrationReportsNothing) {
    openOverBench(GetParam().scene);
    BACK_CUT = 100;
    game().wait(1.0);
    const size_t mark = game().traceMark();
    game().key(engine::kKeyBack);
    expectOneChooser(mark);
}

TEST_P(ClockworkPlay, ASceneCompletesOnceHoweverOftenBackCutIsSet) {
    host::Driver& d = openOverBench(GetParam().scene);
    const size_t mark = d.traceMark();
    for (int i = 0; i < 3; ++i) {
        BACK_CUT = 100;
        d.wait(0.5);
    }
    d.wait(3);
    EXPECT_EQ(requests("pop", mark), 1u);
    size_t closings = 0;
    for (const host::Json& e : driver_->eventsSince(mark, "sound")) closings += e["op"] == "stopAll";
    EXPECT_EQ(closings, 1u);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, ClockworkPlay, ::testing::ValuesIn(repairs()),
                         [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); });

}  // namespace

// ---------------------------------------------------------------- the counter figures

namespace {

using Boy = ClockworkBoy;
using Ship = ClockworkShip;

struct BoyLook {
    int fault;
    int missing;  // the part left out, or -1
    bool crossedEye;
};
const BoyLook kBoyLooks[] = {{1, Boy::RightEar, false}, {2, Boy::RightEar, false}, {3, Boy::RightEye, true},
                             {4, Boy::RightLeg, false}, {5, -1, false},            {6, Boy::RightHand, false},
                             {7, Boy::RightLeg, false}};

const char* const kBoyPictures[Boy::kParts] = {
    "Vr_Boy_Left_Hand.png", "Vr_Boy_Left_Leg.png",  "Vr_Boy_Right_Leg.png", "Vr_Boy_Body.png",
    "Vr_Boy_Face.png",      "Vr_Boy_Hair.png",      "Vr_Boy_Right_Hand.png", "Vr_Boy_Left_Ear.png",
    "Vr_Boy_Right_Ear.png", "Vr_Boy_Left_Eye.png",  "Vr_Boy_Right_Eye.png", "Vr_Boy_Lips.png",
    "Vr_Boy_Nose.png"};
const Point kBoyAt[Boy::kParts] = {{313, 408}, {325, 265}, {362, 250}, {345, 360}, {363, 640}, {385, 853}, {347, 350},
                                   {140, 662}, {580, 602}, {278, 605}, {422, 605}, {350, 530}, {350, 590}};

std::vector<std::string> picturesOf(const Node* parent) {
    std::vector<std::string> out;
    for (Node* c : parent->getChildren())
        if (auto* s = dynamic_cast<QIRImage*>(c)) out.push_back(s->pictureName());
    return out;
}

// A figure on the bench, its look loaded the way the counter loads it: once, 0 s after it came.
template <class Figure>
Figure* onBench() {
    Figure* f = Figure::create();
    EXPECT_NE(f, nullptr);
    Director::instance().getRunningScene()->addChild(f, 20);
    f->scheduleOnce([f](float) { f->RandomLoad(); }, 0.0f, "RandomLoad");
    return f;
}

class ClockworkFigures : public ClockworkTest {
protected:
    // The bench at a window whose proportions are not the board's, so stretched and mean-scaled
    // pictures differ (x factor 800 / 768, y factor 1).
    host::Driver& bench(bool wide = false) {
        host::Options o = gameOptions();
        o.start = [wide] {
            Director::instance().setDesignResolution(wide ? 800 : 768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* s = engine::Scene::create();
            s->addChild(ClockworkTestBench::create());
            Director::instance().runWithScene(s);
        };
        host::Driver& d = startGame(o);
        d.step();
        return d;
    }
};

TEST_F(ClockworkFigures, TheBrokenBoyStaysEmptyUntilItsLookLoadsAndShowsWhatItsFaultTakes) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor(), mean = meanFactor();
    ASSERT_NE(fx, fy);
    for (const BoyLook& look : kBoyLooks) {
        SCOPED_TRACE(look.fault);
        TOY_RANDOM_DIGIT = 77;
        RANDOM_Key = look.fault;
        auto* boy = onBench<Key_Character>();
        EXPECT_TRUE(picturesOf(boy->partsLayer()).empty());
        EXPECT_EQ(TOY_RANDOM_DIGIT, 77);  // the previous toy's number until the look loads
        d.step();
        EXPECT_EQ(TOY_RANDOM_DIGIT, look.fault);
        EXPECT_EQ(boy->partsLayer()->getLocalZOrder(), 10);
        std::vector<std::string> want;
        for (int p = 0; p < Boy::kParts; ++p) {
            auto* part = boy->part(static_cast<Boy::Part>(p));
            if (p == look.missing) {
                EXPECT_EQ(part, nullptr);
                continue;
            }
            want.push_back(kBoyPictures[p]);
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(near(part->getPosition(), kBoyAt[p].x * fx, kBoyAt[p].y * fy));
            if (p == Boy::Face) {
                EXPECT_FLOAT_EQ(part->getScaleX(), mean);
                EXPECT_FLOAT_EQ(part->getScaleY(), mean);
            } else {
                EXPECT_FLOAT_EQ(part->getScaleX(), fx);
                EXPECT_FLOAT_EQ(part->getScaleY(), fy);
            }
        }
        if (look.crossedEye) want.push_back("Vr_Eye_Cross.png");  // last, over every part
        EXPECT_EQ(picturesOf(boy->partsLayer()), want);
        if (look.crossedEye) {
            Node* cross = boy->partsLayer()->getChildren().back();
            EXPECT_TRUE(near(cross->getPosition(), 422 * fx, 605 * fy));
        }
        boy->removeFromParent();
    }
}

TEST_F(ClockworkFigures, TheBrokenBoyIgnoresAFaultOutsideItsRangeAndOnlyLogsTheKey) {
    host::Driver& d = bench();
    TOY_RANDOM_DIGIT = 42;
    RANDOM_Key = 8;
    auto* boy = onBench<Key_Character>();
    d.step();
    EXPECT_TRUE(picturesOf(boy->partsLayer()).empty());
    EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"Back Key Click"});
    EXPECT_EQ(javaCalls("getInstance", mark).size(), 1u);
    EXPECT_EQ(requests("replace", mark), 0u);
}

TEST_F(ClockworkFigures, TheRepairedBoyShowsHisKeyBehindHimOnlyAfterTheKeyFault) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor(), mean = meanFactor();
    for (int fault = 1; fault <= 7; ++fault) {
        SCOPED_TRACE(fault);
        RANDOM_Key = fault;
        key_Layer* boy = key_Layer::create();
        ASSERT_NE(boy, nullptr);
        runningScene()->addChild(boy);
        RANDOM_Key = fault == 5 ? 1 : 5;  // read once, when he is built
        d.step();
        EXPECT_EQ(boy->key()->isVisible(), fault == 5);
        std::vector<std::string> want{"Vr_Boy_Key.png"};  // drawn first: behind the body
        for (const char* p : kBoyPictures) want.push_back(p);
        EXPECT_EQ(picturesOf(boy->partsLayer()), want);
        EXPECT_TRUE(near(boy->key()->getPosition(), 460 * fx, 344 * fy));
        EXPECT_FLOAT_EQ(boy->key()->getScaleX(), mean * 0.5f);
        EXPECT_FLOAT_EQ(boy->key()->getScaleY(), mean * 0.5f);
        EXPECT_FLOAT_EQ(boy->part(Boy::Face)->getScaleX(), fx);  // stretched here, unlike on the broken boy
        EXPECT_FLOAT_EQ(boy->part(Boy::Face)->getScaleY(), fy);
        boy->removeFromParent();
    }
}

struct ShipLook {
    int fault;
    std::vector<std::pair<std::string, Point>> rows;  // in drawing order
};

const std::vector<ShipLook>& shipLooks() {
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

TEST_F(ClockworkFigures, TheBrokenSpaceshipDrawsTheLookOfItsFaultAndReportsIt) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor();
    for (const ShipLook& look : shipLooks()) {
        SCOPED_TRACE(look.fault);
        TOY_RANDOM_DIGIT = 77;
        RANDOM_KEY_LEVEL = look.fault;
        auto* ship = onBench<Spaceship_Character>();
        EXPECT_TRUE(ship->parts().empty());
        EXPECT_EQ(TOY_RANDOM_DIGIT, 77);
        d.step();
        EXPECT_EQ(TOY_RANDOM_DIGIT, look.fault);
        ASSERT_EQ(ship->parts().size(), look.rows.size());
        for (size_t i = 0; i < look.rows.size(); ++i) {
            QIRImage* s = ship->parts()[i];
            SCOPED_TRACE(look.rows[i].first);
            EXPECT_EQ(s->pictureName(), look.rows[i].first);
            EXPECT_EQ(s->getParent(), ship->shipLayer());
            EXPECT_TRUE(near(s->getPosition(), look.rows[i].second.x * fx, look.rows[i].second.y * fy));
            EXPECT_FLOAT_EQ(s->getScaleX(), fx);
            EXPECT_FLOAT_EQ(s->getScaleY(), fy);
            EXPECT_EQ(s->getLocalZOrder(), look.rows[i].first == "Vr_Specship_Cut.png" ? 11 : 0);
        }
        ship->removeFromParent();
    }
    RANDOM_KEY_LEVEL = 5;
    TOY_RANDOM_DIGIT = 42;
    auto* empty = onBench<Spaceship_Character>();
    d.step();
    EXPECT_TRUE(empty->parts().empty());
    EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
}

TEST_F(ClockworkFigures, TheRepairedSpaceshipAlwaysHasItsKeyHoleAndShowsItsKeyAsItIsTold) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor();
    Spaceship_Layer* ship = Spaceship_Layer::create();
    ASSERT_NE(ship, nullptr);
    runningScene()->addChild(ship);
    const std::vector<std::pair<std::string, Point>> rows{
        {"Vr_Specship_Up_Body.png", {375, 330}},     {"Vr_Specship_Down_Body.png", {375, 225}},
        {"Vr_Specship_Key_Holl.png", {480, 205}},    {"Vr_Boy_Key.png", {520, 215}},
        {"Vr_Specship_Body_Cut.png", {425, 305}},    {"Vr_Specship_Body_Object.png", {470, 320}},
        {"Vr_Specship_Light_2.png", {363, 200}},     {"Vr_Specship_Object.png", {265, 320}},
        {"Vr_Specship_Light.png", {340, 320}},       {"Vr_Specship_Shit.png", {357, 425}},
        {"Vr_Specship_Glass.png", {375, 530}},       {"Vr_Specship_Window.png", {240, 320}}};
    ASSERT_EQ(ship->parts().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(ship->parts()[i]->pictureName(), rows[i].first);
        EXPECT_TRUE(near(ship->parts()[i]->getPosition(), rows[i].second.x * fx, rows[i].second.y * fy));
    }
    QIRImage* key = ship->key();
    EXPECT_EQ(key, ship->parts()[3]);
    EXPECT_EQ(key->getLocalZOrder(), 8);
    EXPECT_FLOAT_EQ(key->getScaleX(), meanFactor() * 0.5f);
    EXPECT_FALSE(key->isVisible());
    for (bool on : {true, true, false, true, false, false}) {
        on ? ship->key_on() : ship->key_off();
        EXPECT_EQ(key->isVisible(), on);  // the last call decides
    }
    d.step();
}

TEST_F(ClockworkFigures, AKeyReleasedWhileTheBrokenSpaceshipStandsLeavesForOneChooser) {
    host::Driver& d = bench();
    RANDOM_KEY_LEVEL = 2;
    auto* ship = onBench<Spaceship_Character>();
    d.step();
    ship->setVisible(false);  // also once it is hidden at the swap
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    d.step(2);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
    EXPECT_EQ(requests("replace", mark), 1u);
    EXPECT_EQ(Director::instance().stackSize(), 1u);
}

}  // namespace

// ---------------------------------------------------------------- through the counter

namespace {

const Repair& repairNamed(const std::string& name) {
    static const std::vector<Repair> all = repairs();
    for (const Repair& r : all)
        if (name == r.name) return r;
    return all.front();
}

struct Visit {
    int kind;
    int fault;
    const char* scene;
    bool keyShown;  // on the repaired figure after the repair
};

class ClockworkVisit : public ClockworkPlayer, public ::testing::WithParamInterface<Visit> {
protected:
    // A counter whose first toy is the kind with the fault wanted: the seed decides the draw.
    bool counterDrawing(int kind, int fault) {
        for (uint64_t seed = 1; seed < 200; ++seed) {
            counterWith(kind, seed);
            if (!runUntil([&] { return counter_->toyAwaitsRepair(); }, 10)) return false;
            const int drawn = kind == Coustom::kClockworkBoy ? RANDOM_Key : RANDOM_KEY_LEVEL;
            if (drawn == fault) return true;
            Coustom::toyKinds() = savedKinds_;
        }
        return false;
    }
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.scene << " for fault " << v.fault; }

TEST_P(ClockworkVisit, TheToyComesWithItsFaultIsRepairedInItsSceneAndLeavesRepaired) {
    const Visit& v = GetParam();
    ASSERT_TRUE(counterDrawing(v.kind, v.fault));
    host::Driver& d = game();
    Node* broken = counter_->brokenFigure();
    Node* repaired = counter_->repairedFigure();
    EXPECT_EQ(TOY_RANDOM_DIGIT, v.fault);  // reported by the broken figure as its look loaded
    EXPECT_EQ(broken, v.kind == Coustom::kClockworkBoy ? static_cast<Node*>(keycharacter)
                                                       : static_cast<Node*>(spaceshipcharacter));
    EXPECT_EQ(repaired, v.kind == Coustom::kClockworkBoy ? static_cast<Node*>(keylayer)
                                                         : static_cast<Node*>(spaceshiplayer));
    EXPECT_FALSE(repaired->isVisible());
    openFromCounter();
    ASSERT_EQ(d.runningSceneName(), v.scene);
    EXPECT_EQ(Director::instance().stackSize(), 2u);
    repairNamed(v.scene).play(*this);
    ASSERT_TRUE(runUntil([&] { return Director::instance().getRunningScene() == counterScene_; }, 6));
    d.step(2);
    EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took the 100
    EXPECT_FALSE(broken->isVisible());
    EXPECT_TRUE(repaired->isVisible());
    QIRImage* key = v.kind == Coustom::kClockworkBoy ? keylayer->key() : spaceshiplayer->key();
    EXPECT_EQ(key->isVisible(), v.keyShown);
    // The same customer comes back for the toy and leaves with it.
    d.wait(9.2);
    EXPECT_NEAR(repaired->getPositionX(), -600.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, ClockworkVisit,
                         ::testing::Values(Visit{Coustom::kClockworkBoy, 5, "Key_Boy_Key", true},
                                           Visit{Coustom::kClockworkBoy, 3, "Key_Boy_Eye", false},
                                           Visit{Coustom::kClockworkBoy, 6, "Key_Boy_Hand", false},
                                           Visit{Coustom::kSpaceship, 3, "Key_Specship_Key", true},
                                           Visit{Coustom::kSpaceship, 4, "Key_Specship_Light", false}),
                         [](const ::testing::TestParamInfo<Visit>& info) {
                             return std::string(info.param.scene) + "_" + std::to_string(info.param.fault);
                         });

TEST_F(ClockworkTest, EachFaultOpensTheSceneOfItsRow) {
    struct Row {
        int kind;
        std::vector<const char*> scenes;  // by fault from 1
    };
    const Row rows[] = {
        {Coustom::kClockworkBoy,
         {"Key_Boy_Ear", "Key_Boy_Ear", "Key_Boy_Eye", "Key_Boy_Leg", "Key_Boy_Key", "Key_Boy_Hand", "Key_Boy_Leg"}},
        {Coustom::kSpaceship, {"Key_Specship_BrokenGlass", "Key_Specship_Hammer", "Key_Specship_Key", "Key_Specship_Light"}},
        {Coustom::kSpringBox, {nullptr, nullptr, "Boxing_View3_SD"}},
    };
    for (const Row& row : rows) {
        const Coustom::ToyKind* kind = Coustom::findToyKind(row.kind);
        ASSERT_NE(kind, nullptr);
        ASSERT_EQ(kind->scenes.size(), row.scenes.size());
        for (size_t f = 0; f < row.scenes.size(); ++f) {
            SCOPED_TRACE(std::to_string(row.kind) + " fault " + std::to_string(f + 1));
            if (!row.scenes[f]) {
                EXPECT_FALSE(kind->scenes[f].scene);  // pushes nothing
                continue;
            }
            startGame();
            engine::Scene* s = kind->scenes[f].scene();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->traceName(), row.scenes[f]);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- the frame of the nine

namespace {

bool isGlueScene(const std::string& name) { return name == "Key_Boy_Ear" || name == "Key_Boy_Hand" || name == "Key_Boy_Leg"; }

TEST_P(ClockworkPlay, TheSceneStandsInTheWorkshopWithItsLayersAndSettings) {
    host::Driver& d = openOverBench(GetParam().scene);
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr);
    const bool glue = isGlueScene(GetParam().name);
    EXPECT_GE(javaCalls("mainScreenFalse").size(), 1u);
    ASSERT_NE(scene->settings(), nullptr);
    EXPECT_EQ(scene->settings()->getLocalZOrder(), 500);
    EXPECT_TRUE(near(scene->settings()->getPosition(), 50, 0));
    // The toy's layer, and in the glue scenes the tray layer beneath it, made in that order.
    std::vector<Node*> layers;
    for (Node* c : scene->getChildren())
        if (typeid(*c) == typeid(engine::Layer)) layers.push_back(c);
    ASSERT_EQ(layers.size(), glue ? 2u : 1u);
    EXPECT_EQ(layers[0], scene->toyLayer());
    EXPECT_EQ(layers[0]->getLocalZOrder(), glue ? 15 : 10);
    Node* trays = glue ? layers[1] : static_cast<Node*>(scene);
    if (glue) {
        EXPECT_EQ(layers[1]->getLocalZOrder(), 10);
    }
    struct Room {
        const char* picture;
        Point at;
        bool inTrays;
    };
    std::vector<Room> room{{"main_Background.png", {384, 512}, false},
                           {"Zoom_Cupboard.png", {77, 636}, false},
                           {"Zoom_Shelf.png", {636, 909}, false},
                           {"Zoom_Pannel.png", {384, 131}, true}};
    if (glue) {
        room.push_back({"box_cleanning.png", {257, 70}, true});
        room.push_back({"box_cleanning.png", {511, 70}, true});
    } else {
        room.push_back({"box_cleanning.png", {384, 70}, true});
    }
    std::vector<std::pair<std::string, Vec2>> found;
    for (Node* parent : {static_cast<Node*>(scene), trays})
        for (Node* c : parent->getChildren())
            if (auto* s = dynamic_cast<QIRImage*>(c); s && s->getLocalZOrder() == 0)
                found.push_back({s->pictureName(), s->getPosition()});
    for (const Room& r : room) {
        SCOPED_TRACE(r.picture);
        Node* parent = r.inTrays ? trays : static_cast<Node*>(scene);
        bool there = false;
        for (Node* c : parent->getChildren())
            if (auto* s = dynamic_cast<QIRImage*>(c))
                there = there || (s->pictureName() == r.picture && near(s->getPosition(), r.at.x, r.at.y));
        EXPECT_TRUE(there);
    }
    d.step();
}

TEST_P(ClockworkPlay, ATouchAnywhereIsClaimedButNotSwallowed) {
    host::Driver& d = openOverBench(GetParam().scene);
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr);
    // A listener behind the scene's own hears the touch only if the scene lets it through.
    Node* behind = Node::create();
    scene->addChild(behind, -100);
    int heard = 0;
    auto* l = engine::TouchOneByOneListener::create();
    l->onTouchBegan = [&heard](engine::Touch*, engine::Event*) { return ++heard > 0; };
    Director::instance().eventDispatcher().addWithSceneGraphPriority(l, behind);
    d.step();
    const size_t mark = d.traceMark();
    d.tap(20, 1000);
    EXPECT_EQ(heard, 1);
    const auto lines = logsSince(mark);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "--->  X :  20  Y : 1000"), 1);
}

TEST_P(ClockworkPlay, AFlagLeftAtOneHundredDoesNotEndTheNextScene) {
    BACK_CUT = 100;
    host::Driver& d = openOverBench(GetParam().scene);
    d.wait(4);
    EXPECT_LT(celebratedAt_, 0);
    EXPECT_EQ(d.runningSceneName(), GetParam().name);
}

// The opening lines: at once, 2 s and 4 s after the scene starts; a key released first cuts them.
TEST_F(ClockworkTest, EachSceneOpensWithItsOwnLinesAndAKeyCutsTheLaterOnes) {
    struct Opening {
        std::function<engine::Scene*()> scene;
        std::vector<std::string> lines;  // at 0, 2 and 4 s
    };
    const Opening table[] = {
        {&Key_Boy_Ear::scene, {"I Guess its broken.m4a"}},
        {&Key_Boy_Eye::scene, {"I Guess its broken.m4a"}},
        {&Key_Boy_Hand::scene, {"Ohhhh i broke it.m4a", "Can you please fix it for me.m4a"}},
        {&Key_Boy_Key::scene, {}},
        {&Key_Boy_Leg::scene, {"Ohhhh i broke it.m4a", "Can you please fix it for me.m4a"}},
        {&Key_Specship_BrokenGlass::scene,
         {"glass break.m4a", "I Guess its broken.m4a", "Can you please fix it for me.m4a"}},
        {&Key_Specship_Hammer::scene, {"Remove the dents please.m4a", "Fix it all with hammer.m4a"}},
        {&Key_Specship_Key::scene, {"I Guess its broken.m4a"}},
        {&Key_Specship_Light::scene, {"I Guess its broken.m4a"}},
    };
    for (const Opening& o : table) {
        host::Options opts = gameOptions();
        opts.start = [] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* bench = engine::Scene::create();
            bench->addChild(ClockworkTestBench::create());
            Director::instance().runWithScene(bench);
        };
        host::Driver& d = startGame(opts);
        d.step();
        const size_t mark = d.traceMark();
        const double pushed = d.time();
        Director::instance().pushScene(engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, o.scene()));
        d.wait(4.2);
        std::vector<std::pair<std::string, double>> heard;
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play") heard.push_back({e["file"], e["t"].get<double>() - pushed});
        SCOPED_TRACE(d.runningSceneName());
        ASSERT_EQ(heard.size(), o.lines.size()) << ::testing::PrintToString(heard);
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].first, o.lines[i]);
            EXPECT_NEAR(heard[i].second, 2.0 * static_cast<double>(i) + (i ? 1.0 / 60 : 0), 0.02);
        }
        // Left within 2 s, a scene never says its later lines.
        if (o.lines.size() < 2) continue;
        startGame(opts).step();
        Director::instance().pushScene(o.scene());
        game().wait(1.0);
        game().key(engine::kKeyBack);
        const size_t left = game().traceMark();
        game().wait(4);
        for (const host::Json& e : driver_->eventsSince(left, "sound"))
            if (e["op"] == "play") {
                EXPECT_EQ(std::find(o.lines.begin(), o.lines.end(), e["file"].get<std::string>()), o.lines.end());
            }
    }
}

TEST_F(ClockworkTest, TheCrashOfThePaneSceneSoundsBeforeItsSettingsLayerSetsTheVolumes) {
    host::Driver& d = openOverBench(&Key_Specship_BrokenGlass::scene);
    std::vector<std::string> ops;
    for (const host::Json& e : driver_->events("sound"))
        if (e["op"] == "play" || e["op"] == "volume" || e["op"] == "musicVolume" || e["op"] == "effectsVolume")
            ops.push_back(e["op"] == "play" ? e["file"].get<std::string>() : "volume");
    const auto crash = std::find(ops.begin(), ops.end(), "glass break.m4a");
    ASSERT_NE(crash, ops.end());
    EXPECT_NE(std::find(crash, ops.end(), "volume"), ops.end()) << ::testing::PrintToString(ops);
    d.step();
}

// The praise: n = arc4random() % 10 + 1 picks the line of its row, n = 1 first; the pane scene
// has none.
TEST_F(ClockworkTest, ThePraiseLinesStandInTheOrderOfTheDraw) {
    const std::vector<std::string> byDraw{"Awesome.m4a", "Awesome.m4a", "Beautiful.m4a", "Cool.m4a", "Awesome.m4a",
                                          "I am impressed.m4a", "Wow.m4a", "Well done.m4a", "Sweet.m4a", "Awesome.m4a"};
    for (const ClockworkFrameLook* look : {&Key_Boy_Eye::frameLook(), &Key_Specship_Hammer::frameLook(),
                                           &Key_Boy_Ear::look().frame, &Key_Boy_Key::look().frame,
                                           &Key_Specship_Light::look().frame}) {
        const RepairLook r = Clockwork_Frame::repairLook(*look);
        EXPECT_EQ(std::vector<std::string>(r.finish.praiseDraws.begin(), r.finish.praiseDraws.end()), byDraw);
        EXPECT_EQ(r.finish.praise, nullptr);
    }
    EXPECT_TRUE(Clockwork_Frame::repairLook(Key_Specship_BrokenGlass::look().frame).finish.praiseDraws.empty());
}

}  // namespace

// ---------------------------------------------------------------- the glue repairs

namespace {

struct GlueScene {
    const char* name;
    std::function<engine::Scene*()> scene;
    int part;         // the boy's part that is missing, and lies in the tray
    Point snapAt;     // where it snaps
    Point glueAt;     // where the tube must go
    Point arrow2At;   // the arrow beside the target while something is held
    bool arrow2Mirrored;
    const char* closeUp;
};

void PrintTo(const GlueScene& g, std::ostream* os) { *os << g.name; }

class GlueRepair : public ClockworkPlayer, public ::testing::WithParamInterface<GlueScene> {
protected:
    Clockwork_Glue* scene() const { return top<Clockwork_Glue>(); }
    size_t pushes(size_t mark = 0) const { return requests("push", mark); }
};

TEST_P(GlueRepair, TheBoyStandsWithoutThePartWhichLiesEnlargedInTheLeftTrayBesideTheTube) {
    const GlueScene& g = GetParam();
    openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    for (int p = 0; p < Boy::kParts; ++p) {
        SCOPED_TRACE(kBoyPictures[p]);
        if (p == g.part) {
            EXPECT_EQ(s->part(static_cast<Boy::Part>(p)), nullptr);
            continue;
        }
        ASSERT_NE(s->part(static_cast<Boy::Part>(p)), nullptr);
        EXPECT_TRUE(near(s->part(static_cast<Boy::Part>(p))->getPosition(), kBoyAt[p].x, kBoyAt[p].y));
    }
    EXPECT_EQ(s->spare()->pictureName(), kBoyPictures[g.part]);
    EXPECT_TRUE(near(s->spare()->getPosition(), 257, 80));
    EXPECT_FLOAT_EQ(s->spare()->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(s->spare()->getScaleY(), 1.2f);
    EXPECT_TRUE(near(s->glueTube()->getPosition(), 511, 100));
    EXPECT_TRUE(s->glueTube()->isFlippedX());
    EXPECT_FALSE(s->dropZone()->isVisible());
    EXPECT_TRUE(near(s->dropZone()->getPosition(), g.snapAt.x, g.snapAt.y));
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    EXPECT_TRUE(near(s->firstArrow()->getPosition(), 238, 228, 10.01f));
    EXPECT_TRUE(near(s->secondArrow()->getPosition(), g.arrow2At.x, g.arrow2At.y, 10.01f));
    EXPECT_EQ(s->secondArrow()->isFlippedX(), g.arrow2Mirrored);
    for (Node* n : {static_cast<Node*>(s->spare()), static_cast<Node*>(s->glueTube())}) EXPECT_EQ(n->getParent(), s->toyLayer());
}

TEST_P(GlueRepair, TheTubeDoesNothingUntilThePartHasSnappedInDuringTheDrag) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    d.wait(2.1);  // the opening lines are over
    size_t mark = d.traceMark();
    drag({511, 100}, g.glueAt);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(pushes(mark), 0u);
    EXPECT_TRUE(near(s->glueTube()->getPosition(), 511, 100));

    // The part snaps the moment its box meets the target, the finger still down, at plain size.
    d.down(257, 80);
    d.step();
    const float dx = g.snapAt.x - 257, dy = g.snapAt.y - 80;
    int moves = 0;
    for (; moves < 60 && s->partPlaced() == 0; ++moves) {
        d.move(257 + dx * static_cast<float>(moves + 1) / 60, 80 + dy * static_cast<float>(moves + 1) / 60);
        d.step();
    }
    ASSERT_EQ(s->partPlaced(), 100);
    EXPECT_LT(moves, 60);
    EXPECT_TRUE(near(s->spare()->getPosition(), g.snapAt.x, g.snapAt.y));
    EXPECT_FLOAT_EQ(s->spare()->getScaleX(), 1.0f);
    EXPECT_EQ(s->stepWord(), 2);
    EXPECT_EQ(bursts(s, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(s->firstArrow()->getPosition(), 510, 191));
    d.move(100, 900);  // the placed part no longer follows
    d.step();
    d.up(100, 900);
    d.step();
    EXPECT_TRUE(near(s->spare()->getPosition(), g.snapAt.x, g.snapAt.y));
    mark = d.traceMark();
    tap(g.snapAt);  // nor is it taken again
    EXPECT_TRUE(playedSince(mark).empty());
}

TEST_P(GlueRepair, AMissedPartAndAMissedTubeSlideBackAboveWhereTheyLay) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    drag({257, 80}, {100, 400});
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    d.wait(0.55);
    EXPECT_TRUE(near(s->spare()->getPosition(), 257, 100));  // 20 above its start, still enlarged
    EXPECT_FLOAT_EQ(s->spare()->getScaleX(), 1.2f);
    drag({257, 100}, g.snapAt);
    ASSERT_EQ(s->partPlaced(), 100);
    drag({511, 100}, {700, 300});
    EXPECT_EQ(d.runningSceneName(), g.name);
    d.wait(0.55);
    EXPECT_TRUE(near(s->glueTube()->getPosition(), 511, 100));
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
}

TEST_P(GlueRepair, TheTubeOnTheJointPushesTheCloseUpOnceAndStaysHidden) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    drag({257, 80}, g.snapAt);
    ASSERT_EQ(s->partPlaced(), 100);
    const size_t mark = d.traceMark();
    d.down(511, 100);
    d.step();
    for (int i = 1; i <= 40; ++i) {  // on to the joint, and on moving over it during the transition
        d.move(511 + (g.glueAt.x - 511) * std::min(1.0f, i / 20.0f), 100 + (g.glueAt.y - 100) * std::min(1.0f, i / 20.0f));
        d.step();
    }
    d.up(g.glueAt.x, g.glueAt.y);
    d.step();
    EXPECT_EQ(pushes(mark), 1u);
    EXPECT_EQ(s->stepWord(), 3);
    EXPECT_FALSE(s->glueTube()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    d.wait(1.0);
    EXPECT_EQ(d.runningSceneName(), g.closeUp);
    EXPECT_FALSE(s->glueTube()->isVisible());
}

// The ear's glue goes 50 units above its snap point, the leg's 100; the hand's onto the snap point.
TEST_P(GlueRepair, TheTubeMustReachTheJointsOwnGluePoint) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    drag({257, 80}, g.snapAt);
    ASSERT_EQ(scene()->partPlaced(), 100);
    const size_t mark = d.traceMark();
    // Round by the right, then to just below the snap point.
    const Point under{g.snapAt.x, g.snapAt.y - 20};
    stroke({{511, 100}, {720, 100}, {720, under.y}, under});
    EXPECT_EQ(pushes(mark), g.glueAt.y == g.snapAt.y ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, GlueRepair,
                         ::testing::Values(GlueScene{"Key_Boy_Ear", &Key_Boy_Ear::scene, Boy::RightEar, {581, 660},
                                                     {581, 710}, {476, 655}, true, "Zoom_Ear"},
                                           GlueScene{"Key_Boy_Hand", &Key_Boy_Hand::scene, Boy::RightHand, {352, 364},
                                                     {352, 364}, {476, 355}, false, "Zoom_Hand"},
                                           GlueScene{"Key_Boy_Leg", &Key_Boy_Leg::scene, Boy::RightLeg, {362, 250},
                                                     {362, 350}, {306, 305}, true, "Zoom_Leg"}),
                         [](const ::testing::TestParamInfo<GlueScene>& info) { return std::string(info.param.name); });

// The ear scene's own lines and clicks: "Ear.m4a" the first time only; a click at each pick-up and
// at the first move of each drag.
TEST_F(ClockworkPlayer, TheEarSaysItsNameOnceAndEveryDragClicksTwice) {
    host::Driver& d = openOverBench(&Key_Boy_Ear::scene);
    const size_t mark = d.traceMark();
    drag({257, 80}, {100, 400});
    wait(0.6);
    drag({257, 100}, {100, 400});
    wait(0.6);
    EXPECT_EQ(playedSince(mark),
              (std::vector<std::string>{"Ear.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Button.m4a"}));
}

TEST_F(ClockworkPlayer, TheHandClicksOnceAtItsPickUpAndOnceMoreAtItsSnap) {
    host::Driver& d = openOverBench(&Key_Boy_Hand::scene);
    wait(2.1);
    const size_t mark = d.traceMark();
    drag({257, 80}, {352, 364});
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Button.m4a", "Hand.m4a",
                                                           "Its glue time.m4a", "partical-2.m4a"}));
}

// The leg lies among the boy's parts where it belongs, under the body with the other leg; held, it
// is drawn over everything, and it sinks back under the body when it snaps.
TEST_F(ClockworkPlayer, TheLegsAreDrawnUnderTheBodyAndTheHeldLegOverEverything) {
    host::Driver& d = openOverBench(&Key_Boy_Leg::scene);
    auto* s = top<Clockwork_Glue>();
    ASSERT_NE(s, nullptr);
    std::vector<std::string> order;
    for (Node* c : s->toyLayer()->getChildren())
        if (auto* q = dynamic_cast<QIRImage*>(c)) order.push_back(q->pictureName());
    EXPECT_EQ(order, (std::vector<std::string>{"Vr_Boy_Left_Hand.png", "Vr_Boy_Left_Leg.png", "Vr_Boy_Right_Leg.png",
                                               "Vr_Boy_Body.png", "Vr_Boy_Face.png", "Vr_Boy_Hair.png",
                                               "Vr_Boy_Right_Hand.png", "Vr_Boy_Left_Ear.png", "Vr_Boy_Right_Ear.png",
                                               "Vr_Boy_Left_Eye.png", "Vr_Boy_Right_Eye.png", "Vr_Boy_Lips.png",
                                               "Vr_Boy_Nose.png", "Icon-Small.png", "Vr_glue.png", "Hint_1_Arrow.png",
                                               "Hint_2_Arrow.png"}));
    for (Node* c : s->toyLayer()->getChildren()) {
        auto* q = static_cast<QIRImage*>(c);
        const std::string pic = q->pictureName();
        const int want = pic == "Vr_Boy_Left_Leg.png" || pic == "Vr_Boy_Right_Leg.png" ? 4 : pic == "Icon-Small.png" ? 0 : 5;
        EXPECT_EQ(q->getLocalZOrder(), want) << pic;
    }
    d.down(257, 80);
    d.step();
    EXPECT_EQ(s->spare()->getLocalZOrder(), 50);
    d.up(257, 80);
    d.step();
    EXPECT_EQ(s->spare()->getLocalZOrder(), 50);  // until it snaps
    wait(0.6);
    drag({257, 100}, {362, 250});
    ASSERT_EQ(s->partPlaced(), 100);
    EXPECT_EQ(s->spare()->getLocalZOrder(), 4);
}

}  // namespace

// ---------------------------------------------------------------- the eye

namespace {

TEST_F(ClockworkPlayer, TheNewEyeGoesInAndSettlesInThreeTapsAnywhere) {
    host::Driver& d = openOverBench(&Key_Boy_Eye::scene);
    auto* s = top<Key_Boy_Eye>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->part(Boy::RightEye), nullptr);
    EXPECT_TRUE(s->crossEye()->isVisible());
    EXPECT_TRUE(near(s->crossEye()->getPosition(), 422, 605));
    EXPECT_TRUE(near(s->newEye()->getPosition(), 382, 73));
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(s->part(Boy::Face)->getScaleX(), meanFactor());

    // A touch off the eye in the tray does nothing; a touch on it that ends without a move is a
    // release: the eye runs its half-second slide to where it is and cannot be taken meanwhile.
    size_t mark = d.traceMark();
    tap({600, 300});
    EXPECT_TRUE(playedSince(mark).empty());
    tap({382, 73});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_GT(s->newEye()->getNumberOfRunningActions(), 0u);
    mark = d.traceMark();
    tap({382, 73});
    EXPECT_TRUE(playedSince(mark).empty());
    wait(0.5);

    // Every drag clicks twice; the eye snaps in during the move and keeps its size; the rest of
    // that touch, and its lift, count for nothing.
    mark = d.traceMark();
    game().down(382, 73);
    game().step();
    for (int i = 1; i <= 30 && s->dragWord() == 1; ++i) {
        game().move(382 + 40.0f * i / 30, 73 + 532.0f * i / 30);
        game().step();
    }
    EXPECT_EQ(s->stepWord(), 2);
    EXPECT_EQ(s->dragWord(), 1000);
    EXPECT_TRUE(near(s->newEye()->getPosition(), 422, 605));
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.5f);
    EXPECT_FALSE(s->crossEye()->isVisible());
    EXPECT_TRUE(s->secondArrow()->isVisible());
    game().move(100, 100);
    game().step();
    game().up(100, 100);
    game().step();
    EXPECT_TRUE(near(s->newEye()->getPosition(), 422, 605));
    EXPECT_EQ(s->stepWord(), 2);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Button.m4a"}));

    // The taps, wherever they land: 1.2, 1.1, then 1.0 with the eye's line and its sparkles.
    mark = d.traceMark();
    tap({50, 50});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.2f);
    tap({700, 950});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.1f);
    EXPECT_TRUE(playedSince(mark).empty());  // taps off the eye are silent
    tap({422, 605});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.0f);
    EXPECT_EQ(s->stepWord(), 300);
    EXPECT_FALSE(s->secondArrow()->isVisible());
    const auto heard = playedSince(mark);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3),
              (std::vector<std::string>{"Button.m4a", "Eye.m4a", "partical-2.m4a"}));
    auto sparkle = bursts(s, "dogIsClean.plist");
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_TRUE(near(sparkle[0]->getPosition(), 422, 605));
    EXPECT_EQ(sparkle[0]->getLocalZOrder(), 4000);
    // Afterwards a touch on the eye still clicks, and nothing else changes.
    mark = d.traceMark();
    tap({422, 605});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.0f);
}

TEST_F(ClockworkPlayer, AnEyeLetGoOffTheSocketSlidesHomeAndCannotBeTakenOnTheWay) {
    host::Driver& d = openOverBench(&Key_Boy_Eye::scene);
    auto* s = top<Key_Boy_Eye>();
    ASSERT_NE(s, nullptr);
    drag({382, 73}, {200, 300});
    EXPECT_EQ(s->dragWord(), 0);
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    wait(0.2);
    const Vec2 onTheWay = s->newEye()->getPosition();
    const size_t mark = d.traceMark();
    tap({onTheWay.x, onTheWay.y});
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(s->dragWord(), 0);
    wait(0.4);
    EXPECT_TRUE(near(s->newEye()->getPosition(), 382, 73));
    drag({382, 73}, {422, 605});  // taken again once it lies still
    EXPECT_EQ(s->stepWord(), 2);
}

// ---------------------------------------------------------------- the winding keys

TEST_F(ClockworkPlayer, TheBoysKeyGoesInHisBackIsWoundByAnyTapAndLetGoWithATurnAndAHop) {
    host::Driver& d = openOverBench(&Key_Boy_Key::scene);
    auto* s = top<Clockwork_Winding>();
    ASSERT_NE(s, nullptr);
    QIRImage* key = s->draggedKey();
    EXPECT_EQ(key, s->woundKey());
    EXPECT_TRUE(near(key->getPosition(), 382, 73));
    EXPECT_FLOAT_EQ(key->getScale(), 0.5f);
    EXPECT_EQ(s->figure().size(), static_cast<size_t>(Boy::kParts));
    size_t mark = d.traceMark();
    tap({700, 700});  // before the drop a touch away from the key does nothing
    EXPECT_TRUE(playedSince(mark).empty());

    drag({382, 73}, {430, 324});
    EXPECT_EQ(s->stepWord(), 2);
    EXPECT_EQ(s->dragWord(), 1000);
    EXPECT_EQ(key->getLocalZOrder(), -1);  // behind the boy
    EXPECT_FLOAT_EQ(key->getScale(), 1.0f);
    EXPECT_TRUE(near(key->getPosition(), 520, 344));
    EXPECT_TRUE(s->secondArrow()->isVisible());

    // Tap 1 on the key clicks twice (the key, then the turn); the others anywhere.
    mark = d.traceMark();
    tap({520, 344});
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Button.m4a"}));
    EXPECT_TRUE(near(key->getPosition(), 500, 344));
    tap({50, 900});
    EXPECT_TRUE(near(key->getPosition(), 470, 344));
    mark = d.traceMark();
    tap({60, 60});
    EXPECT_TRUE(near(key->getPosition(), 450, 344));
    EXPECT_EQ(s->stepWord(), 5);
    EXPECT_FALSE(s->secondArrow()->isVisible());
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Key.m4a", "Wow its like new again.m4a", "partical-2.m4a"}));
    ASSERT_EQ(bursts(s, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 430, 324));

    // Tap 4: the turn, with the layer's place logged; 1 s later the hop and the repair done.
    mark = d.traceMark();
    tap({300, 600});
    EXPECT_EQ(s->stepWord(), 300);
    const auto lines = logsSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "layer position=== 0.000000  0.000000"), lines.end());
    const double letGo = game().time() - 1.0 / 60;
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 2));
    EXPECT_NEAR(celebratedAt_ - letGo, 1.0, 0.02);
    Node* toy = s->toyLayer();
    // The hop: (0, 400) at 0.8 s, (-150, 100) at 1.8, (150, 100) at 2.1, home at 2.5.
    const double hop = celebratedAt_;
    auto at = [&](double t) {
        while (game().time() < hop + t - 1e-6) game().step();
        return toy->getPosition();
    };
    EXPECT_TRUE(near(at(0.8), 0, 400, 0.5f));
    EXPECT_TRUE(near(at(1.0), 0, 400, 0.5f));
    EXPECT_TRUE(near(at(1.8), -150, 100, 0.5f));
    EXPECT_TRUE(near(at(2.1), 150, 100, 0.5f));
    EXPECT_TRUE(near(at(2.5), 0, 0, 0.5f));
    // A touch on the idle key still clicks (tested where the key stands); nothing advances.
    mark = d.traceMark();
    tap({450, 344});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(s->stepWord(), 300);
}

TEST_F(ClockworkPlayer, TheShipsTrayKeyIsDroppedIntoTheHoleAndOnlyTapsOnThatKeyWindIt) {
    host::Driver& d = openOverBench(&Key_Specship_Key::scene);
    auto* s = top<Clockwork_Winding>();
    ASSERT_NE(s, nullptr);
    QIRImage* tray = s->draggedKey();
    QIRImage* hole = s->woundKey();
    ASSERT_NE(tray, hole);
    EXPECT_EQ(tray->getParent(), s);  // over everything
    EXPECT_EQ(tray->getLocalZOrder(), 500);
    EXPECT_FLOAT_EQ(tray->getScale(), 0.5f);
    EXPECT_EQ(hole->getParent(), s->toyLayer());
    EXPECT_EQ(hole->getLocalZOrder(), 8);
    EXPECT_FALSE(hole->isVisible());
    EXPECT_TRUE(near(hole->getPosition(), 550, 215));
    EXPECT_EQ(s->firstArrow()->getLocalZOrder(), 15);
    EXPECT_EQ(s->secondArrow()->getLocalZOrder(), 15);

    // Let go short of the hole, the key flies back; touched on the way, nothing at all happens.
    drag({382, 73}, {300, 300});
    wait(0.2);
    size_t mark = d.traceMark();
    tap({tray->getPositionX(), tray->getPositionY()});
    EXPECT_TRUE(playedSince(mark).empty());
    wait(0.4);
    EXPECT_TRUE(near(tray->getPosition(), 382, 73));

    mark = d.traceMark();
    drag({382, 73}, {480, 205});
    EXPECT_EQ(s->stepWord(), 2);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Buttton.m4a"}));
    EXPECT_FALSE(tray->isVisible());
    EXPECT_TRUE(near(tray->getPosition(), 20000, 200000));
    EXPECT_TRUE(hole->isVisible());
    EXPECT_FLOAT_EQ(hole->getScaleX(), xFactor());

    mark = d.traceMark();
    tap({300, 800});  // off the key: nothing
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(s->stepWord(), 2);
    for (float x : {550.0f, 530.0f, 510.0f}) tap({x, 215});
    EXPECT_TRUE(near(hole->getPosition(), 490, 215));
    EXPECT_EQ(s->stepWord(), 5);
    ASSERT_EQ(bursts(s, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 480, 205));
    tap({490, 215});
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 2));
    // The ship's hop waits between its steps and comes home more slowly: 3.0 s in all.
    const double hop = celebratedAt_;
    while (game().time() < hop + 2.5 - 1e-6) game().step();
    EXPECT_TRUE(near(s->toyLayer()->getPosition(), 150, 100, 0.5f));
    while (game().time() < hop + 2.9 - 1e-6) game().step();
    EXPECT_FALSE(near(s->toyLayer()->getPosition(), 0, 0, 0.5f));
    while (game().time() < hop + 3.0 - 1e-6) game().step();
    EXPECT_TRUE(near(s->toyLayer()->getPosition(), 0, 0, 0.5f));
    EXPECT_FALSE(tray->isVisible());
    mark = d.traceMark();
    tap({490, 215});  // nothing at all once it is let go
    EXPECT_TRUE(playedSince(mark).empty());
}

// ---------------------------------------------------------------- the pane and the lamp

TEST_F(ClockworkPlayer, TheBrokenPaneFallsWhereverItIsLetGoAndOnlyThenTheNewPaneGoesIn) {
    host::Driver& d = openOverBench(&Key_Specship_BrokenGlass::scene);
    auto* s = top<Clockwork_Swap>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->brokenPiece()->pictureName(), "Vr_Spaceship_Broken-Glass.png");
    EXPECT_EQ(s->newPiece()->pictureName(), "Vr_Specship_Glass.png");
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 0.4f);
    EXPECT_EQ(s->indicator()->getParent(), s);
    EXPECT_EQ(s->indicator()->getLocalZOrder(), 0);
    EXPECT_FALSE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->targetArrow()->isVisible());
    wait(4.1);
    // Before the old pane is off, the new one cannot be taken.
    size_t mark = d.traceMark();
    drag({382, 83}, {356, 399});
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(s->stepWord(), 1);

    // Dragged aside and let go, it falls straight down; meanwhile it is out of reach.
    drag({372, 520}, {600, 700});
    EXPECT_FALSE(s->indicator()->isVisible());
    EXPECT_EQ(s->dragWord(), 100);
    wait(0.25);
    const float x = s->brokenPiece()->getPositionX();
    EXPECT_NEAR(x, 600.0f, 0.5f);
    mark = d.traceMark();
    tap({x, s->brokenPiece()->getPositionY()});
    EXPECT_TRUE(playedSince(mark).empty());
    wait(0.3);
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), 20000, 2000));
    EXPECT_TRUE(s->newPartReady());
    EXPECT_TRUE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->indicator()->isVisible());

    // Missed, the new pane flies home at its small size; the next drag clicks twice again.
    mark = d.traceMark();
    drag({382, 83}, {650, 150});
    EXPECT_TRUE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->targetArrow()->isVisible());
    wait(0.55);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), 382, 83));
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 0.4f);
    // Taken again during its flight home, it stays on the finger.
    drag({382, 83}, {650, 150});
    wait(0.2);
    const Vec2 flying = s->newPiece()->getPosition();
    game().down(flying.x, flying.y);
    game().step();
    wait(0.5);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), flying.x, flying.y));
    game().up(flying.x, flying.y);
    game().step();
    wait(0.55);
    mark = d.traceMark();
    drag({382, 83}, {356, 399});
    EXPECT_EQ(s->stepWord(), 2);
    EXPECT_EQ(s->dragWord(), 1000);
    const auto heard = playedSince(mark);
    // After a miss the next drag clicks twice again: at the touch and at its first move.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"Button.m4a", "Button.m4a", "Glass change.m4a", "Wow its like new again.m4a"}));
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 1.0f);
    wait(0.35);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), 372, 520));
    EXPECT_FALSE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->targetArrow()->isVisible());
    ASSERT_FALSE(bursts(s, "dogIsClean.plist").empty());
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 356, 399));
}

TEST_F(ClockworkPlayer, ALampTakenUpAgainDuringItsFallStaysInHand) {
    host::Driver& d = openOverBench(&Key_Specship_Light::scene);
    auto* s = top<Clockwork_Swap>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->brokenPiece()->pictureName(), "Vr_Spaceship_LightCrack.png");
    EXPECT_EQ(s->indicator()->getLocalZOrder(), 20);  // over the ship
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 1.0f);
    tap({340, 320});  // a tap without a move: it falls from where it is
    EXPECT_EQ(s->dragWord(), 5);
    wait(0.2);
    const Vec2 falling = s->brokenPiece()->getPosition();
    EXPECT_NEAR(falling.x, 340.0f, 0.01f);
    EXPECT_LT(falling.y, 320.0f);
    // Taken up again mid-fall and held past the first fall's end: it stays on the finger.
    game().down(falling.x, falling.y);
    game().step();
    game().move(500, 700);
    game().step();
    wait(0.5);
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), 500, 700));
    EXPECT_EQ(s->dragWord(), 5);
    EXPECT_FALSE(s->newPartReady());
    game().up(500, 700);
    game().step();
    wait(0.25);
    EXPECT_NEAR(s->brokenPiece()->getPositionX(), 500.0f, 0.01f);
    wait(0.3);
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), 20000, 2000));
    EXPECT_TRUE(s->newPartReady());
    EXPECT_EQ(s->dragWord(), 0);
    const size_t mark = d.traceMark();
    drag({382, 83}, {340, 320});
    EXPECT_EQ(s->stepWord(), 2);
    const auto heard = playedSince(mark);
    EXPECT_TRUE(inOrder(heard, {"Light.m4a", "You are the best.m4a", "partical-2.m4a"})) << ::testing::PrintToString(heard);
    wait(0.25);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), 340, 320));
}

// ---------------------------------------------------------------- the dent

TEST_F(ClockworkPlayer, TheHammerStrikesTheDentTwiceWhileItFadesAndThenGoes) {
    host::Driver& d = openOverBench(&Key_Specship_Hammer::scene);
    auto* s = top<Key_Specship_Hammer>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->hammer()->getScale(), 0.5f);
    EXPECT_EQ(s->hammer()->getLocalZOrder(), 20);
    EXPECT_EQ(s->firstArrow()->getLocalZOrder(), 15);
    EXPECT_TRUE(s->secondArrow()->isFlippedX());
    size_t mark = d.traceMark();
    tap({600, 600});
    EXPECT_TRUE(playedSince(mark).empty());

    // Let go short of the dent it flies back; taken again on its way, it stays in hand.
    drag({382, 73}, {500, 400});
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    wait(0.2);
    const Vec2 onTheWay = s->hammer()->getPosition();
    game().down(onTheWay.x, onTheWay.y);
    game().step();
    wait(0.5);
    EXPECT_TRUE(near(s->hammer()->getPosition(), onTheWay.x, onTheWay.y));
    game().up(onTheWay.x, onTheWay.y);
    game().step();
    wait(0.55);

    // The hit: on the invisible target over the dent, during the move.
    mark = d.traceMark();
    game().down(382, 73);
    game().step();
    for (int i = 1; i <= 30 && s->stepWord() == 1; ++i) {
        game().move(382 - 122.0f * i / 30, 73 + 122.0f * i / 30);
        game().step();
    }
    ASSERT_EQ(s->stepWord(), 2);
    const double hit = game().time();
    EXPECT_TRUE(s->hammerSoundOn());
    EXPECT_FLOAT_EQ(s->hammer()->getScale(), 1.0f);
    EXPECT_FALSE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    auto heard = playedSince(mark);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button.m4a", "Button.m4a", "Hammering.mp3"}));
    game().move(100, 900);  // no touch moves it any more
    game().step();
    const Vec2 dent = s->dent()->getPosition();
    while (game().time() < hit + 0.5 - 1e-6) game().step();
    EXPECT_TRUE(near(s->hammer()->getPosition(), dent.x + 25, dent.y + 14, 0.5f));
    while (game().time() < hit + 0.9 - 1e-6) game().step();
    EXPECT_NEAR(s->hammer()->getRotation(), 0.0f, 0.01f);
    mark = d.traceMark();
    game().up(100, 900);
    game().step();
    tap({dent.x + 25, dent.y + 14});  // touched during the strike: a click only
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    ASSERT_TRUE(runUntil([&] { return !s->hammer()->isVisible(); }, 1));
    EXPECT_NEAR(game().time() - hit, 1.0, 0.02);
    EXPECT_FALSE(s->hammerSoundOn());
    EXPECT_TRUE(near(s->dent()->getPosition(), 10000, 10000));
    EXPECT_EQ(s->dent()->getOpacity(), 0);
    EXPECT_TRUE(near(s->hammer()->getPosition(), 20000000, 2000000, 1));
    heard = playedSince(mark);
    EXPECT_TRUE(inOrder(heard, {"Wow its like new again.m4a", "partical-2.m4a"}));
    std::vector<host::Json> stops;
    for (const host::Json& e : driver_->eventsSince(mark, "sound"))
        if (e["op"] == "stop") stops.push_back(e);
    EXPECT_EQ(stops.size(), 1u);  // the hammering loop
    ASSERT_FALSE(bursts(s, "dogIsClean.plist").empty());
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 260, 195));
}

// ---------------------------------------------------------------- fingers and views

TEST_F(ClockworkPlayer, ACancelledTouchEndsTheDragLikeALift) {
    host::Driver& d = openOverBench(&Key_Specship_Hammer::scene);
    auto* s = top<Key_Specship_Hammer>();
    ASSERT_NE(s, nullptr);
    d.down(382, 73);
    d.step();
    d.move(500, 400);
    d.step();
    ASSERT_EQ(s->dragWord(), 1);
    const size_t mark = d.traceMark();
    d.cancel();
    d.step();
    EXPECT_EQ(s->dragWord(), 0);
    EXPECT_EQ(logsSince(mark).size(), 1u);  // the release line
    wait(0.55);
    EXPECT_TRUE(near(s->hammer()->getPosition(), 382, 73));
}

TEST_F(ClockworkPlayer, TouchesAreTestedInTheScenesOwnSpaceWhenTheViewIsShrunk) {
    host::Driver& d = openOverBench(&Key_Boy_Eye::scene);
    auto* s = top<Key_Boy_Eye>();
    ASSERT_NE(s, nullptr);
    engine::Scene* scene = runningScene();
    scene->setAnchorPoint(Vec2(0.5f, 1.0f));
    scene->setScaleY(0.8f);
    auto shown = [](float y) { return 1024 - (1024 - y) * 0.8f; };
    drag({382, 73}, {422, 605});  // the design points miss the shrunken eye
    EXPECT_EQ(s->stepWord(), 1);
    d.wait(0.6);
    drag({382, shown(73)}, {422, shown(605)});
    EXPECT_EQ(s->stepWord(), 2);
}

}  // namespace
