// A toy kind the shop does not have, the music box, written the way a new toy's repair scene and
// close-up are written on the repair kit: a table of its room, figure, targets and voices, and a
// few hooks for its own steps; and the way a new kind comes to the counter: its builder and its
// rows. Played to its end through the driver, as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CloseUpFrame.h"
#include "Coustom.h"
#include "FigureTable.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "RepairFrame.h"
#include "SceneKit.h"
#include "XTLayer.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/layer.h"
#include "engine/particle.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"

using engine::Director;
using engine::Node;
using engine::Vec2;

// ---------------------------------------------------------------- the music box, on the kit

namespace {
// Two models; the crank is the part the repair puts back, so the broken box draws it parked.
const FigureTable& musicBox() {
    static const FigureTable box(
        {
            {"Box%d_Body.png"},
            {"Box%d_Lid.png"},
            {.file = "Box%d_Part_%d.png", .scaling = FigureScale::Mean, .number = 7},
        },
        {
            {.spots = {{384, 400}, {384, 520}, {.x = 520, .y = 430, .mirrored = true}},
             .zOrders = {{.row = 0, .z = 2}}},
            {.spots = {{380, 410}, {380, 530}, {.parked = true}}},
        });
    return box;
}

const RepairLook& musicBoxLook() {
    static const RepairLook look = [] {
        RepairLook l;
        l.room = {{"Wall.png", 384, 512}, {"Cupboard.png", 78, 639}, {"Pannel.png", 384, 145}, {"Shelf_Heer.png", 635, 909}};
        l.layers = {{.z = 0, .halfWindow = true}};
        l.voices = {{"Wind me up.m4a", 0.5f}, {"Turn the crank.m4a", 3.0f}};
        l.step = {.file = "One_Part_Complete.plist", .sound = "Click_In.m4a", .made = true, .layer = 0, .z = 200};
        l.confetti.used = true;
        l.finish.praiseDraws = {"Sweet.m4a", "Awesome.m4a"};
        return l;
    }();
    return look;
}
}  // namespace

// The crank from the panel into its hole; a second later the confetti finish.
class MusicBox_Crank : public SceneOf<MusicBox_Crank, RepairFrame<engine::Layer>> {
public:
    MusicBox_Crank() : SceneOf(musicBoxLook()) {}
    QIRImage* crank() const { return crank_; }
    const std::vector<QIRImage*>& parts() const { return parts_; }
    engine::Node* boxLayer() { return layer(0); }
    const Vec2& boxPoint() const { return boxPoint_; }

protected:
    bool buildScene() override {
        crank_ = add(-1, "Spare_Crank.png", 384, 80);
        hole_ = addTarget(0, {520, 430});
        return musicBox().build(layer(0), parts_, FigureOptions{Car_Selection}) && crank_ && hole_;
    }
    void touchBegan() override {
        boxPoint_ = touchIn(layer(0));
        if (step_ == 1 && touching(crank_, false)) grab(crank_, 1);
    }
    void touchMoved() override {
        if (heldItem_ != 1) return;
        carry(crank_);
        if (!reaches(crank_, hole_)) return;
        heldItem_ = 0;
        step_ = 2;
        crank_->setPosition(hole_->getPosition());
        fireStep(hole_->getPosition());
        scheduleOnce([this](float) { Start_Particle(); }, 1.0f, "Start_Particle");
    }
    void touchEnded() override {
        if (heldItem_ == 1) letGo(crank_, SceneKit::window(384, 80));
    }
    bool finishPasses() override { return step_ == 2; }

private:
    std::vector<QIRImage*> parts_;
    QIRImage* crank_ = nullptr;
    QIRImage* hole_ = nullptr;
    Vec2 boxPoint_;
};

// The close-up: the cloth rubbed over the three dull spots of the lid; a second later it pops.
class MusicBox_Polish : public SceneOf<MusicBox_Polish, CloseUpFrame<XTLayer>> {
public:
    int polished() const { return polished_; }

protected:
    LoupePicture subject() const override { return {"Box_Lid_Zoom.png", 384, 580, FigureScale::Mean, 0.9f}; }
    bool buildScene() override {
        for (const DesignPoint& p : kSpots) {
            QIRImage* spot = add("Icon-Small.png", p.x, p.y);
            if (!spot) return false;
            spot->setVisible(false);
            spots_.push_back(spot);
        }
        return true;
    }
    void touchMoved() override {
        for (QIRImage*& spot : spots_)
            if (spot && spot->getBoundingBox().containsPoint(touchPoint_)) {
                spot = nullptr;
                if (++polished_ == static_cast<int>(std::size(kSpots)))
                    scheduleOnce([this](float) { popBack(); }, 1.0f, "popBack");
            }
    }

private:
    static constexpr DesignPoint kSpots[3] = {{300, 580}, {384, 600}, {470, 580}};
    std::vector<QIRImage*> spots_;
    int polished_ = 0;
};

// ---------------------------------------------------------------- the music box at the counter

// The music box on the counter for the model the visit drew: broken, it lacks its crank and
// reports its fault once the counter asks it to draw itself; repaired, it is whole.
class MusicBoxFigure : public engine::Layer {
public:
    static constexpr size_t kCrankRow = 2;
    explicit MusicBoxFigure(bool repaired) : repaired_(repaired) {}
    static MusicBoxFigure* create(bool repaired) { return engine::makeAutoreleased<MusicBoxFigure>(repaired); }
    bool init() override { return engine::Layer::init() && (!repaired_ || musicBox().build(this, parts_, model())); }
    void RandomLoad() {
        FigureOptions look = model();
        look.hidden = {static_cast<int>(kCrankRow)};
        if (musicBox().build(this, parts_, look)) TOY_RANDOM_DIGIT = 1;
    }
    const std::vector<QIRImage*>& parts() const { return parts_; }

private:
    static FigureOptions model() { return {.model = Car_Selection}; }
    bool repaired_;
    std::vector<QIRImage*> parts_;
};

namespace {
constexpr int kMusicBox = 20;  // a code no kind of the shop has

// The music box as a kind of the counter. With its row in the counter's table and in the visit
// rotation (and its scene's row in the scene registry) the shop would sell it.
Coustom::ToyKind musicBoxKind() {
    return {
        .code = kMusicBox,
        .draw = [] { Car_Selection = 1 + static_cast<int>(arc4random() % 2); },
        .makeBroken = []() -> Node* { return MusicBoxFigure::create(false); },
        .randomLoad = [](Node* figure) { static_cast<MusicBoxFigure*>(figure)->RandomLoad(); },
        .makeRepaired = []() -> Node* { return MusicBoxFigure::create(true); },
        .fault = [] { return int(TOY_RANDOM_DIGIT); },
        .scenes = {{.scene = &MusicBox_Crank::scene, .logName = "MusicBox_Crank"}},
        .start = Vec2(-600, -220),
        .end = Vec2(-100, -220),
    };
}

// While it lives, the music box is a kind of the counter and every visit brings it.
class MusicBoxInTheShop {
public:
    MusicBoxInTheShop() : saved_(Coustom::toyKinds()), visits_({kMusicBox}) { Coustom::toyKinds().push_back(musicBoxKind()); }
    ~MusicBoxInTheShop() { Coustom::toyKinds() = saved_; }
    MusicBoxInTheShop(const MusicBoxInTheShop&) = delete;
    MusicBoxInTheShop& operator=(const MusicBoxInTheShop&) = delete;

private:
    std::vector<Coustom::ToyKind> saved_;
    VisitsOnlyOf visits_;
};
}  // namespace

// ---------------------------------------------------------------- the tests

class KitTestCounter : public engine::Layer {
public:
    static KitTestCounter* create() { return engine::makeAutoreleased<KitTestCounter>(); }
};

namespace {

bool near(const Vec2& got, float x, float y) { return std::fabs(got.x - x) < 0.01f && std::fabs(got.y - y) < 0.01f; }

class RepairKitTest : public GameTest {
protected:
    void SetUp() override {
        BACK_CUT = 0;
        COUSTOM_FLAG = 0;
        Car_Selection = 1;
    }

    // A counter stand-in, then `scene` pushed over it in the counter's 1-second transition.
    host::Driver& open(const std::function<engine::Scene*()>& scene) {
        host::Options o = gameOptions();
        o.start = [] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* counter = engine::Scene::create();
            counter->addChild(KitTestCounter::create());
            Director::instance().runWithScene(counter);
        };
        host::Driver& d = startGame(o);
        d.setAfterTick([this] {  // each time BACK_CUT becomes 100
            if (BACK_CUT == 100 && !backCutHeld_) backCutAt_.push_back(driver_->time());
            backCutHeld_ = BACK_CUT == 100;
        });
        d.step(1);
        Director::instance().pushScene(
            engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, scene()));
        d.wait(1.1);
        mark_ = d.traceMark();
        return d;
    }

    template <class T>
    T* top() const {
        engine::Scene* s = Director::instance().getRunningScene();
        if (!s) return nullptr;
        for (Node* c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    std::vector<std::string> soundsSince(size_t mark) const {
        std::vector<std::string> out;
        for (const host::Json& e : game().eventsSince(mark, "sound"))
            if (e["op"] == "play") out.push_back(e["file"].get<std::string>());
        return out;
    }
    double soundTime(const std::string& file) const {
        for (const host::Json& e : game().events("sound"))
            if (e["op"] == "play" && e["file"] == file) return e["t"].get<double>();
        return -1;
    }
    host::Driver& game() const { return *driver_; }

    // The shop counter alone, as the level chooser opens it (no transition).
    Coustom* openCounter(uint64_t seed) {
        host::Options o = gameOptions(seed);
        Coustom* counter = nullptr;
        o.start = [&counter] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* scene = Coustom::scene();
            counter = static_cast<Coustom*>(scene->getChildren().front());
            Director::instance().runWithScene(scene);
        };
        startGame(o).step(1);
        mark_ = game().traceMark();
        return counter;
    }

    std::vector<double> backCutAt_;
    bool backCutHeld_ = false;
    size_t mark_ = 0;
};

TEST_F(RepairKitTest, ANewKindsSceneIsItsTableAndHooksAndPlaysToItsEnd) {
    host::Driver& d = open(&MusicBox_Crank::scene);
    auto* box = top<MusicBox_Crank>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(d.runningSceneName(), "MusicBox_Crank");
    // The room of the table, in its order, under the box layer.
    std::vector<std::string> room;
    for (Node* n : box->getChildren())
        if (auto* s = dynamic_cast<QIRImage*>(n)) room.push_back(s->pictureName());
    EXPECT_EQ(std::vector<std::string>(room.begin(), room.begin() + 4),
              (std::vector<std::string>{"Wall.png", "Cupboard.png", "Pannel.png", "Shelf_Heer.png"}));

    d.wait(3.0);  // both voices have come at their times after the scene was built
    EXPECT_NEAR(soundTime("Turn the crank.m4a") - soundTime("Wind me up.m4a"), 2.5, 0.02);

    d.drag(384, 80, 520, 430, 0.5);
    EXPECT_TRUE(near(box->crank()->getPosition(), 520, 430));
    EXPECT_TRUE(box->stepBurst()->isActive());
    EXPECT_TRUE(near(box->stepBurst()->getPosition(), 520, 430));
    const Confetti& c = box->confetti();
    EXPECT_FALSE(c.system(Confetti::Right, Confetti::White)->isActive());

    d.wait(1.0);  // Start_Particle: the sides now, the top 0.8 s later with BACK_CUT
    EXPECT_TRUE(c.system(Confetti::Right, Confetti::White)->isActive());
    EXPECT_TRUE(c.system(Confetti::Left, Confetti::Blue)->isActive());
    EXPECT_FALSE(c.system(Confetti::Middle, Confetti::Blue)->isActive());
    EXPECT_TRUE(backCutAt_.empty());
    d.wait(0.85);
    EXPECT_TRUE(c.system(Confetti::Middle, Confetti::Blue)->isActive());
    ASSERT_EQ(backCutAt_.size(), 1u);
    EXPECT_EQ(BACK_CUT, 0);

    const std::vector<std::string> heard = soundsSince(mark_);
    const std::vector<std::string> tail(heard.end() - 3, heard.end());
    EXPECT_EQ(tail[0], "Click_In.m4a");
    EXPECT_EQ(tail[1], "Partical_3.m4a");
    EXPECT_TRUE(tail[2] == "Sweet.m4a" || tail[2] == "Awesome.m4a") << tail[2];
    EXPECT_EQ(COUSTOM_FLAG, 0);

    d.wait(3.05);  // the pop 3 s after the celebration, and the word to the counter
    EXPECT_EQ(COUSTOM_FLAG, 100);
    EXPECT_NE(top<KitTestCounter>(), nullptr);
}

TEST_F(RepairKitTest, TheFigureTableDrawsEachModelWithItsPicturesPlacesAndZOrders) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        Car_Selection = model;
        open(&MusicBox_Crank::scene);
        const std::vector<QIRImage*>& parts = top<MusicBox_Crank>()->parts();
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0]->pictureName(), engine::format("Box%d_Body.png", model));
        EXPECT_EQ(parts[2]->pictureName(), engine::format("Box%d_Part_7.png", model));
        EXPECT_FLOAT_EQ(parts[2]->getScaleX(), meanFactor());
        if (model == 1) {
            EXPECT_TRUE(near(parts[1]->getPosition(), 384, 520));
            EXPECT_TRUE(parts[2]->isFlippedX());
            EXPECT_EQ(parts[0]->getLocalZOrder(), 2);
        } else {
            EXPECT_TRUE(near(parts[1]->getPosition(), 380, 530));
            EXPECT_TRUE(near(parts[2]->getPosition(), FigureTable::kParked, FigureTable::kParked));
            EXPECT_EQ(parts[0]->getLocalZOrder(), 0);
        }
    }
}

TEST_F(RepairKitTest, AHalfWindowLayerGrowsAboutItsPivotAndTheHooksReadTheTouchInItsSpace) {
    host::Driver& d = open(&MusicBox_Crank::scene);
    auto* box = top<MusicBox_Crank>();
    box->boxLayer()->setScale(0.5f);
    EXPECT_FALSE(box->touch());
    d.tap(292, 356);  // 100 right and up of the pivot (192, 256), 50 in the halved layer
    EXPECT_TRUE(near(box->boxPoint(), 192 + 200, 256 + 200)) << box->boxPoint().x << ", " << box->boxPoint().y;
    EXPECT_TRUE(near(box->touchPoint(), 292, 356));
    EXPECT_FALSE(box->touch());
}

TEST_F(RepairKitTest, AMissedPartGlidesHomeAndAGrabDuringTheGlideKeepsItInHand) {
    host::Driver& d = open(&MusicBox_Crank::scene);
    auto* box = top<MusicBox_Crank>();
    d.drag(384, 80, 200, 700, 0.5);
    EXPECT_EQ(box->heldItem(), 0);
    d.wait(0.25);  // half way home
    const Vec2 halfWay = box->crank()->getPosition();
    EXPECT_FALSE(near(halfWay, 384, 80));
    d.down(halfWay.x, halfWay.y);
    d.step();
    d.move(100, 900);
    d.wait(0.5);  // no earlier glide carries it off from under the finger
    EXPECT_TRUE(near(box->crank()->getPosition(), 100, 900));
    d.up(100, 900);
    d.step();
    d.wait(0.55);
    EXPECT_TRUE(near(box->crank()->getPosition(), 384, 80));
}

TEST_F(RepairKitTest, TheConfettiFinishWaitsForAWholeRepair) {
    host::Driver& d = open(&MusicBox_Crank::scene);
    auto* box = top<MusicBox_Crank>();
    box->Start_Particle();  // nothing is fitted yet
    d.wait(1.0);
    EXPECT_FALSE(box->confetti().system(Confetti::Right, Confetti::Purple)->isActive());
    EXPECT_TRUE(backCutAt_.empty());
    const std::vector<std::string> heard = soundsSince(mark_);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Partical_3.m4a"), 0);
}

TEST_F(RepairKitTest, TheBackKeyLeavesForOneChooserAndTellsTheCounterNothing) {
    host::Driver& d = open(&MusicBox_Crank::scene);
    d.drag(384, 80, 520, 430, 0.5);
    d.wait(1.2);  // in the celebration
    d.key(6);
    d.wait(4);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
    EXPECT_EQ(COUSTOM_FLAG, 0);
    EXPECT_EQ(engine::Director::instance().stackSize(), 1u);
}

TEST_F(RepairKitTest, ANewCloseUpStandsOnTheLoupeAndPopsBackOnceWithBackCut) {
    host::Driver& d = open(&MusicBox_Polish::scene);
    auto* zoom = top<MusicBox_Polish>();
    ASSERT_NE(zoom, nullptr);
    zoom->retain();  // still asked after it has gone
    ASSERT_NE(zoom->subjectSprite(), nullptr);
    EXPECT_EQ(zoom->subjectSprite()->pictureName(), "Box_Lid_Zoom.png");
    EXPECT_FLOAT_EQ(zoom->subjectSprite()->getScaleX(), 0.9f * meanFactor());
    EXPECT_EQ(d.find("Glass.png").size(), 1u);
    d.down(300, 580);
    d.step();
    for (const Vec2& p : {Vec2(300, 580), Vec2(384, 600), Vec2(470, 580)}) {
        d.move(p.x, p.y);
        d.step();
    }
    d.up(470, 580);
    d.step();
    EXPECT_EQ(zoom->polished(), 3);
    d.wait(0.9);
    EXPECT_TRUE(backCutAt_.empty());
    d.wait(0.2);
    ASSERT_EQ(backCutAt_.size(), 1u);
    zoom->popBack();  // a second end does nothing
    d.wait(1.2);
    EXPECT_NE(top<KitTestCounter>(), nullptr);
    EXPECT_EQ(backCutAt_.size(), 1u);
    zoom->release();
}

TEST_F(RepairKitTest, TheCounterBringsANewKindByItsRowsAndItsRepairSendsTheCustomerBack) {
    MusicBoxInTheShop shop;
    Car_Selection = 0;  // the visit's draw picks the model
    Coustom* counter = openCounter(3);
    host::Driver& d = game();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(stepUntil(d, [&] { return counter->brokenFigure() != nullptr; }, 7));
    EXPECT_NEAR(d.time(), 5.0, 0.02);
    auto* broken = dynamic_cast<MusicBoxFigure*>(counter->brokenFigure());
    auto* repaired = dynamic_cast<MusicBoxFigure*>(counter->repairedFigure());
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(repaired, nullptr);
    EXPECT_TRUE(near(broken->getPosition(), -600, -220));
    EXPECT_FLOAT_EQ(broken->getScale(), 0.4f);
    EXPECT_TRUE(near(repaired->getPosition(), -100, -220));
    EXPECT_FALSE(repaired->isVisible());
    d.step();  // the broken box draws itself and shows its fault
    ASSERT_TRUE(counter->toyAwaitsRepair());
    const int model = Car_Selection;
    ASSERT_TRUE(model == 1 || model == 2) << model;
    EXPECT_EQ(TOY_RANDOM_DIGIT, 1);
    // The broken box lacks its crank; the repaired one waits whole where the broken one goes.
    ASSERT_EQ(broken->parts().size(), 3u);
    ASSERT_EQ(repaired->parts().size(), 3u);
    EXPECT_EQ(broken->parts()[0]->pictureName(), engine::format("Box%d_Body.png", model));
    EXPECT_FALSE(broken->parts()[MusicBoxFigure::kCrankRow]->isVisible());
    EXPECT_TRUE(repaired->parts()[MusicBoxFigure::kCrankRow]->isVisible());
    d.wait(0.5);
    EXPECT_GT(broken->getPositionX(), -600.0f);
    EXPECT_LT(broken->getPositionX(), -100.0f);
    d.wait(0.55);
    EXPECT_TRUE(near(broken->getPosition(), -100, -220));

    // The tap opens the crank repair over the counter, in its one-second transition.
    d.tap(274, 303);
    const std::vector<std::string> lines = d.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RANDOM TOY 20  TOY_RANDOM_DIGIT 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MusicBox_Crank"), lines.end());
    d.wait(1.1);
    ASSERT_EQ(d.runningSceneName(), "MusicBox_Crank");
    EXPECT_EQ(Director::instance().stackSize(), 2u);
    EXPECT_EQ(pushesAndPops(d).pushed.size(), 1u);

    // Repaired: the crank into its hole, the confetti, the pop 3 s after the celebration.
    d.drag(384, 80, 520, 430, 0.5);
    d.wait(1.0 + 0.85 + 3.05);
    ASSERT_NE(top<Coustom>(), nullptr);
    EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took the word
    EXPECT_TRUE(repaired->isVisible());
    EXPECT_FALSE(broken->isVisible());

    // The customer comes back for the box and leaves with it 8 s later; the next visit brings
    // the music box again.
    d.wait(8.0);
    d.wait(1.05);
    EXPECT_TRUE(near(repaired->getPosition(), -600, -220));
    ASSERT_TRUE(stepUntil(d, [&] { return counter->toysBroughtCount() == 2; }, 14));
    EXPECT_EQ(counter->toyKind(), kMusicBox);
    EXPECT_NE(dynamic_cast<MusicBoxFigure*>(counter->brokenFigure()), nullptr);
}

}  // namespace
