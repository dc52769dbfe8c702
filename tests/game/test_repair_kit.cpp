// A toy kind the shop does not have, the music box, written the way a new toy's repair scene and
// close-up are written on the repair kit: a table of its room, figure, targets and voices, and a
// few hooks for its own steps. Played to its end through the driver, as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CloseUpFrame.h"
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
            {"Box%d_Part_%d.png", 0, 0, false, 0.5f, 0.5f, 1, FigureScale::Mean, 0, 7},
        },
        {
            {{{384, 400}, {384, 520}, {520, 430, true}}, {{0, 2}}},
            {{{380, 410}, {380, 530}, {0, 0, false, true}}, {}},
        });
    return box;
}

const RepairLook& musicBoxLook() {
    static const RepairLook look = [] {
        RepairLook l;
        l.room = {{"Wall.png", 384, 512}, {"Cupboard.png", 78, 639}, {"Pannel.png", 384, 145}, {"Shelf_Heer.png", 635, 909}};
        l.layers = {{0, true}};
        l.voices = {{"Wind me up.m4a", 0.5f}, {"Turn the crank.m4a", 3.0f}};
        l.step = {"One_Part_Complete.plist", "Click_In.m4a", true, 0, 200};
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
        if (drag_ != 1) return;
        carry(crank_);
        if (!reaches(crank_, hole_)) return;
        drag_ = 0;
        step_ = 2;
        crank_->setPosition(hole_->getPosition());
        fireStep(hole_->getPosition());
        scheduleOnce([this](float) { Start_Particle(); }, 1.0f, "Start_Particle");
    }
    void touchEnded() override {
        if (drag_ == 1) letGo(crank_, SceneKit::window(384, 80));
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
    EXPECT_EQ(box->dragWord(), 0);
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

}  // namespace
