// The teddy bear: its broken and repaired figures, the seven repair scenes played to their end by
// touches at the design points of the board, the two needle close-ups, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "Main_Character_Back.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "Second_Character_Back.h"
#include "Stichise_Zoom.h"
#include "Stichise_Zoom_Stiker.h"
#include "Taddy_Character.h"
#include "Taddy_Cut.h"
#include "Taddy_Ear.h"
#include "Taddy_Eye.h"
#include "Taddy_Faceout.h"
#include "Taddy_Layer.h"
#include "Taddy_Leg.h"
#include "Taddy_Stiker.h"
#include "Taddy_hand.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/particle.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"
#include "teddy_fixture.h"

namespace {

using namespace teddy_test;

// ---------------------------------------------------------------- the broken figure

struct LookCase {
    int fault;
    std::vector<int> hidden;          // body rows switched off
    std::vector<std::string> added;   // pictures beside the 18 parts, in drawing order
};

TEST_F(TeddyTest, TheBrokenBearShowsTheLookOfEachFaultAndReportsIt) {
    using B = Taddy_Body;
    const LookCase cases[] = {
        {1, {}, {"Taddy_Cut.png"}},
        {2, {B::RightEar}, {}},
        {3, {B::RightEyeWhite, B::RightEyeball}, {"Taddy_1_Cross.png"}},
        {4, {B::Face, B::RightEar}, {"Cotton_2.png", "Taddy_Cotton_Face.png"}},
        {5, {B::RightHand}, {}},
        {6, {B::RightLeg}, {}},
        {7, {}, {"Stiker_Cotton_1.png", "Stiker_Cotton_1.png"}},
    };
    startGame();
    for (const LookCase& c : cases) {
        SCOPED_TRACE("fault " + std::to_string(c.fault));
        TOY_RANDOM_DIGIT = 99;
        RANDOM_TADDY = c.fault;
        Taddy_Character* figure = Taddy_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->parts().empty());  // nothing is drawn before RandomLoad
        figure->RandomLoad();
        EXPECT_EQ(TOY_RANDOM_DIGIT, c.fault);
        ASSERT_EQ(figure->parts().size(), 18u);
        for (int row = 0; row < 18; ++row) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), row) != c.hidden.end();
            EXPECT_EQ(figure->parts()[row]->isVisible(), !hidden) << "row " << row;
        }
        std::vector<std::string> added;
        for (Node* n : figure->partsLayer()->getChildren())
            if (std::find(figure->parts().begin(), figure->parts().end(), n) == figure->parts().end())
                added.push_back(n->pictureName());
        EXPECT_EQ(added, c.added);
    }
}

TEST_F(TeddyTest, TheBrokenBearPlacesItsPartsAndLaysTheStuffingBeneathThem) {
    startGame();
    RANDOM_TADDY = 4;
    Taddy_Character* figure = Taddy_Character::create();
    figure->RandomLoad();
    const auto& kids = figure->partsLayer()->getChildren();
    ASSERT_EQ(kids.size(), 20u);
    EXPECT_EQ(kids[0]->pictureName(), "Cotton_2.png");  // beneath every part
    EXPECT_EQ(kids[7]->pictureName(), "Taddy_Cotton_Face.png");  // right after the face
    EXPECT_NEAR(kids[7]->getScaleX(), 1.01f, 1e-4f);
    QIRImage* rightHand = figure->parts()[Taddy_Body::RightHand];
    EXPECT_TRUE(near(rightHand->getPosition(), 400, 383));
    EXPECT_TRUE(near(rightHand->getAnchorPoint(), 0, 0.5f));
    QIRImage* leftHand = figure->parts()[Taddy_Body::LeftHand];
    EXPECT_TRUE(leftHand->isFlippedX());
    EXPECT_TRUE(near(leftHand->getAnchorPoint(), 1, 0.5f));
    EXPECT_TRUE(figure->parts()[Taddy_Body::RightEar]->isFlippedX());
    EXPECT_FALSE(figure->parts()[Taddy_Body::RightEyeShadow]->isFlippedX());
}

TEST_F(TeddyTest, TheBrokenBearIgnoresAFaultOutsideItsRangeAndOnlyLogsKeys) {
    host::Driver& d = startGame();
    TOY_RANDOM_DIGIT = 42;
    RANDOM_TADDY = 8;
    Taddy_Character* figure = Taddy_Character::create();
    figure->RandomLoad();
    EXPECT_TRUE(figure->parts().empty());
    EXPECT_EQ(TOY_RANDOM_DIGIT, 42);

    engine::Scene* s = engine::Scene::create();
    s->addChild(figure);
    Director::instance().replaceScene(s);
    d.step(2);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyMenu);
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"Back Key Click"});
    EXPECT_TRUE(sceneRequests("replace", mark).empty());
    d.tap(384, 512);
    EXPECT_TRUE(near(figure->lastTouchPoint(), 0, 0));  // no listener feeds its touch hooks
}

// ---------------------------------------------------------------- the repaired figure

TEST_F(TeddyTest, TheRepairedBearShowsTheStitchLineOnlyAfterTheEarFault) {
    startGame();
    for (int fault = 1; fault <= 7; ++fault) {
        RANDOM_TADDY = fault;
        Taddy_Layer* figure = Taddy_Layer::create();
        ASSERT_NE(figure, nullptr);
        ASSERT_EQ(figure->parts().size(), 18u);
        for (QIRImage* p : figure->parts()) EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(figure->stitchLine()->isVisible(), fault == 2) << fault;
        EXPECT_FALSE(figure->firstSticker()->isVisible());
        EXPECT_FALSE(figure->secondSticker()->isVisible());
    }
}

TEST_F(TeddyTest, StikerShowShowsTheStickersChosenWhenItRuns) {
    startGame();
    stiker_1 = 3;
    stiker_2 = 8;
    Taddy_Layer* figure = Taddy_Layer::create();
    EXPECT_EQ(figure->firstSticker()->pictureName(), "Sticker_3.png");
    stiker_1 = 5;
    stiker_2 = 12;
    figure->StikerShow();
    EXPECT_TRUE(figure->firstSticker()->isVisible());
    EXPECT_TRUE(figure->secondSticker()->isVisible());
    EXPECT_EQ(figure->firstSticker()->pictureName(), "Sticker_5.png");
    EXPECT_EQ(figure->secondSticker()->pictureName(), "Sticker_12.png");
    EXPECT_TRUE(near(figure->firstSticker()->getPosition(), 291, 761));
    EXPECT_TRUE(near(figure->secondSticker()->getPosition(), 367, 313));
}

// ---------------------------------------------------------------- the seven repairs, to their end

std::vector<Repair> repairs() {
    return {
        {"Taddy_Cut", &Taddy_Cut::scene,
         [](RepairPlay& r) {
             r.drop({382, 93}, {237, 790});
             r.sewAfterPush();
         },
         {"Please help me.m4a", "Hand.m4a", "Needle.m4a", "Needle_UP.m4a", "Wow its like new again.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY CUT"}, 0, "Wow its like new again.m4a"},
        {"Taddy_Ear", &Taddy_Ear::scene,
         [](RepairPlay& r) {
             r.drop({257, 100}, {551, 770});
             r.drop({511, 100}, {551, 770});
             r.sewAfterPush();
         },
         {"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Hand.m4a", "Wow its like new again.m4a",
          "partical-2.m4a"},
         {"SUCUESS TADDY EAR"}, 1, "Wow its like new again.m4a"},
        {"Taddy_Eye", &Taddy_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {502, 621});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         {"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a", "partical-2.m4a"}, {}, 1,
         nullptr},
        {"Taddy_Faceout", &Taddy_Faceout::scene,
         [](RepairPlay& r) { r.stuffFace({540, 774}, {540, 800}); },
         {"Cotton press.m4a", "Cotton press.m4a", "Cotton press.m4a", "partical-2.m4a", "partical-2.m4a", "Hand.m4a",
          "Awesome.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY FACEOUT"}, 2, "Awesome.m4a"},
        {"Taddy_hand", &Taddy_hand::scene,
         [](RepairPlay& r) {
             r.drop({257, 80}, {428, 382});
             r.drop({511, 100}, {428, 452});
             r.sewAfterPush();
         },
         {"Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a", "Needle_UP.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY HAND"}, 1, nullptr},
        {"Taddy_Leg", &Taddy_Leg::scene,
         [](RepairPlay& r) {
             r.wait(1.0);  // both opening lines have been heard
             r.drop({257, 80}, {456, 273});
             r.drop({511, 100}, {456, 350});
             r.sewAfterPush();
         },
         {"Fix the missing part.m4a", "Please help me.m4a", "partical-2.m4a", "Hand.m4a", "Superb.m4a",
          "partical-2.m4a"},
         {"SUCUESS TADDY LEG"}, 1, "Superb.m4a"},
        stickerRepair("Taddy_Stiker", &Taddy_Stiker::scene, {{298, 761}, {291, 761}, "SUCUESS TADDY STICKER"},
                      {{367, 323}, {367, 313}, "SUCUESS TADDY STICKER 2"},
                      [] {
                          RANDOM_TADDY = 7;  // the bear's sticker fault
                          return Taddy_Layer::create();
                      },
                      {291, 761}, {367, 313}),
    };
}

TEST_P(RepairPlay, PlayedToItsEndTheSceneCelebratesAndPopsBackThreeSecondsLater) {
    const Repair& r = GetParam();
    host::Driver& d = open(r.scene);
    ASSERT_EQ(d.runningSceneName(), r.name);
    const size_t mark = d.traceMark();
    r.play(*this);
    if (HasFatalFailure()) return;

    // The completion: all effects stopped, the praise, "partical-2.m4a" and the closing sparkles.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 10 && firstSoundTime("stopAll", mark) < 0; ++i) d.step();
        return firstSoundTime("stopAll", mark) >= 0;
    }());
    const double done = firstSoundTime("stopAll", mark);
    EXPECT_EQ(d.runningSceneName(), r.name);
    auto* scene = top<Taddy_Frame>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(BACK_CUT, 0);
    const std::string name = r.name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, "_Eye") != 0) {  // the eye repairs open no close-up
        // The close-up set BACK_CUT to 100 on popping; the scene cleared it in its next frame.
        ASSERT_EQ(backCutSeen_.size(), 1u);
        EXPECT_NEAR(done - backCutSeen_[0], kTick, kTraceRounding);
    }
    auto closing = particles(scene, "my_partical.plist");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_FLOAT_EQ(closing[0]->getDuration(), 2.0f);
    EXPECT_EQ(closing[0]->getLocalZOrder(), 20);
    EXPECT_TRUE(near(closing[0]->getPosition(), 384, 512));
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), r.stepBursts);
    std::vector<std::string> heard;
    for (const host::Json& e : d.events("sound"))  // the opening lines came before the mark
        if (e["op"] == "play") heard.push_back(e["file"]);
    EXPECT_TRUE(inOrder(heard, r.voices)) << ::testing::PrintToString(heard);
    for (const std::string& line : r.logs) EXPECT_EQ(countOf(logsSince(mark), line), 1u) << line;
    if (r.praise) {
        EXPECT_EQ(countOf(heard, r.praise), 1u);
    }
    // The celebration's own sounds, right after the stop: the praise line where the scene has one,
    // then "partical-2.m4a"; nothing else.
    std::vector<std::string> celebration;
    bool stopped = false;
    for (const host::Json& e : d.eventsSince(mark, "sound")) {
        if (!stopped) {
            stopped = e["op"] == "stopAll";
            continue;
        }
        if (e["t"].get<double>() != done) break;
        if (e["op"] == "play") celebration.push_back(e["file"]);
    }
    std::vector<std::string> want{"partical-2.m4a"};
    if (r.praise) want.insert(want.begin(), r.praise);
    EXPECT_EQ(celebration, want);

    // 3 s later the scene pops itself back to the counter and tells it so.
    d.wait(3.1);
    auto pops = sceneRequests("pop", mark);
    ASSERT_FALSE(pops.empty());
    EXPECT_NEAR(pops.back()["t"].get<double>() - done, 3.0, kTraceRounding);
    EXPECT_EQ(COUSTOM_FLAG, 100);
    EXPECT_EQ(d.runningSceneName(), "TeddyTestCounter");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
    if (r.after) r.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Teddy, RepairPlay, ::testing::ValuesIn(repairs()),
                         [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a repair from the counter to the customer

// The counter's own tap opens the repair; played to its end, the scene pops back, the same
// customer returns for the repaired teddy (with its stickers after a sticker repair), and leaves
// with it. Each teddy kind instantiates it with the rows that say where the counter brings them.
TEST_P(CounterVisit, PlayedFromTheCounterTheCustomerTakesTheRepairedTeddy) {
    const Repair& r = GetParam();
    ASSERT_NE(r.kind, 0);
    ASSERT_NO_FATAL_FAILURE(openFromCounter(r.kind, r.fault));
    host::Driver& d = game();
    ASSERT_EQ(d.runningSceneName(), r.name);
    EXPECT_EQ(taddy_no, r.kind);
    r.play(*this);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 600 && !counterOnTop(); ++i) d.step();
    ASSERT_TRUE(counterOnTop());
    const double back = d.time();
    EXPECT_EQ(Director::instance().stackSize(), 1u);
    EXPECT_EQ(COUSTOM_FLAG, 0);  // seen by the counter and cleared
    EXPECT_EQ(BACK_CUT, 0);
    Node* returning = counter_->customer() == 1 ? static_cast<Node*>(secondchar) : static_cast<Node*>(secondsecondchar);
    ASSERT_NE(returning, nullptr);
    EXPECT_GT(returning->getNumberOfRunningActions(), 0u);  // coming back for the toy
    // Every close-up showed the fur of the teddy on the counter.
    const char* fur = r.kind == Coustom::kFox       ? "taddy_fox_texture.png"
                      : r.kind == Coustom::kGiraffe ? "taddy_ziraf_texture.png"
                      : r.kind == Coustom::kPanda   ? "taddy_panda_texture.png"
                                                    : "Teddy Bear.png";
    for (const std::string& f : furs_) EXPECT_EQ(f, fur);
    Node* repaired = counter_->repairedFigure();
    ASSERT_NE(repaired, nullptr);
    EXPECT_TRUE(repaired->isVisible());
    EXPECT_FALSE(counter_->brokenFigure()->isVisible());
    d.wait(0.15);
    auto* teddy = static_cast<Taddy_Layer*>(repaired);
    EXPECT_EQ(teddy->firstSticker()->isVisible(), r.stickers);
    EXPECT_EQ(teddy->secondSticker()->isVisible(), r.stickers);
    if (r.stickers) {
        EXPECT_EQ(teddy->firstSticker()->pictureName(), "Sticker_5.png");
        EXPECT_EQ(teddy->secondSticker()->pictureName(), "Sticker_12.png");
    }
    d.wait(back + 9.1 - d.time());  // the customer leaves with it 8 s after coming back
    EXPECT_NEAR(repaired->getPositionX(), -600.0f, 0.01f);
}

// ---------------------------------------------------------------- leaving by the back key

TEST_P(RepairPlay, TheBackKeyLeavesForOneChooserWithNothingBeneath) {
    host::Driver& d = open(GetParam().scene);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(d, mark);
}

TEST_P(RepairPlay, TheBackKeyDuringTheCelebrationReportsNothing) {
    host::Driver& d = open(GetParam().scene);
    BACK_CUT = 100;
    d.wait(1.0);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(d, mark);
}

TEST_F(TeddyTest, TheBackKeyInTheSeamCloseUpClearsTheRepairSceneToo) {
    host::Driver& d = open(&Taddy_Cut::scene);
    drag({382, 93}, {237, 790});
    d.wait(1.1);
    ASSERT_EQ(d.runningSceneName(), "Stichise_Zoom");
    sweep(seamPath(1));
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(d, mark);
    EXPECT_EQ(BACK_CUT, 0);
}

TEST_F(TeddyTest, TheBackKeyInTheStickerCloseUpLeavesTheCountAsItWas) {
    host::Driver& d = open(&Taddy_Stiker::scene);
    drag({407, 85}, {298, 761});
    d.wait(0.6);
    tap({172, 740});
    d.wait(0.6);
    tap({291, 761});
    d.wait(1.1);
    ASSERT_EQ(d.runningSceneName(), "Stichise_Zoom_Stiker");
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(d, mark);
    EXPECT_EQ(count_stiker, 0);
    EXPECT_EQ(BACK_CUT, 0);
}

// ---------------------------------------------------------------- a tool dropped away from its target

TEST_P(ToolMiss, SlidesHomeInHalfASecondWithTheHintsSwappedBack) {
    const Miss& m = GetParam();
    host::Driver& d = open(m.scene);
    Node* layer = runningScene()->getChildren().front();
    auto* frame = dynamic_cast<Taddy_Frame*>(layer);
    ASSERT_NE(frame, nullptr);
    QIRImage* tool = m.tool(layer);
    ASSERT_NE(tool, nullptr);

    d.down(m.from.x, m.from.y);
    d.step();
    EXPECT_NE(frame->heldItem(), 0);
    EXPECT_FALSE(frame->firstArrow()->isVisible());
    EXPECT_TRUE(frame->secondArrow()->isVisible());
    for (int i = 1; i <= 10; ++i) {  // up and to the left, away from every target
        d.move(m.from.x - 20 * i, m.from.y + 30 * i);
        d.step();
    }
    EXPECT_TRUE(near(tool->getPosition(), m.from.x - 200, m.from.y + 300));
    d.up(m.from.x - 200, m.from.y + 300);
    d.step();
    const double released = d.time();
    EXPECT_EQ(frame->heldItem(), 0);
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);

    d.wait(0.2);
    const Vec2 sliding = tool->getPosition();
    const size_t mark = d.traceMark();
    d.tap(sliding.x, sliding.y);
    if (m.waitsToStandStill) {
        EXPECT_EQ(frame->heldItem(), 0);
        std::vector<std::string> heard;
        for (const host::Json& e : d.eventsSince(mark, "sound")) heard.push_back(e["file"]);
        EXPECT_EQ(heard, m.clicksWhileSliding ? std::vector<std::string>{"Button.m4a"} : std::vector<std::string>{});
    }
    ASSERT_TRUE(stepUntil(d, [&] { return near(tool->getPosition(), m.home.x, m.home.y); }, 1.0));
    EXPECT_NEAR(d.time() - released, 0.5, 1e-6);  // home in exactly half a second
    EXPECT_TRUE(frame->firstArrow()->isVisible());
    EXPECT_FALSE(frame->secondArrow()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, ToolMiss,
    ::testing::Values(Miss{"Cut", &Taddy_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
                      Miss{"Ear", &Taddy_Ear::scene, toolOf<Taddy_Mend>(&Taddy_Mend::spare), {257, 100}, {257, 100}, true},
                      Miss{"Eye", &Taddy_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true},
                      Miss{"Hand", &Taddy_hand::scene, toolOf<Taddy_Mend>(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
                      Miss{"Leg", &Taddy_Leg::scene, toolOf<Taddy_Mend>(&Taddy_Mend::spare), {257, 80}, {257, 100}, true}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

TEST_F(TeddyTest, AMissedCottonPieceGlidesBackToTheButtonAndShrinks) {
    host::Driver& d = open(&Taddy_Faceout::scene);
    auto* scene = top<Taddy_Faceout>();
    d.drag(155, 91, 300, 400, 0.5);
    EXPECT_EQ(scene->heldItem(), 0);
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    d.wait(0.55);
    EXPECT_TRUE(near(scene->cottonPiece()->getPosition(), 155, 91));
    d.wait(0.5);
    EXPECT_FLOAT_EQ(scene->cottonPiece()->getScaleX(), 0.0f);
    EXPECT_EQ(scene->pushCount(), 0);
}

TEST_F(TeddyTest, AMissedStickerGlidesHomeAndHidesWhileTheButtonComesBack) {
    host::Driver& d = open(&Taddy_Stiker::scene);
    auto* scene = top<Taddy_Stiker>();
    d.drag(407, 85, 600, 500, 0.5);
    EXPECT_EQ(scene->heldItem(), 0);
    EXPECT_TRUE(scene->sticker(1)->isVisible());  // until it is home
    EXPECT_FALSE(scene->stickerButton()->isVisible());
    d.wait(0.55);
    EXPECT_TRUE(near(scene->sticker(1)->getPosition(), 407, 85));
    EXPECT_FALSE(scene->sticker(1)->isVisible());
    EXPECT_TRUE(scene->stickerButton()->isVisible());
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
}

TEST_F(TeddyTest, OnlyAMoveDropsATool) {
    host::Driver& d = open(&Taddy_Cut::scene);
    auto* scene = top<Taddy_Cut>();
    d.tap(382, 93);  // touched and let go without moving
    EXPECT_EQ(scene->currentStep(), 1);
    d.drag(300, 300, 382, 93, 0.3);  // a touch that begins elsewhere takes nothing
    d.wait(0.6);
    d.drag(300, 300, 237, 790, 0.5);
    EXPECT_TRUE(near(scene->needle()->getPosition(), 382, 93));
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 0u);
}

// ---------------------------------------------------------------- scene details

TEST_F(TeddyTest, TheFrameCarriesItsSettingsLayerAndHidesThePromotionPopUp) {
    struct Case {
        std::function<engine::Scene*()> scene;
        int z;
    };
    for (const Case& c : {Case{&Taddy_Cut::scene, 500}, Case{&Taddy_Stiker::scene, 50}}) {
        host::Driver& d = open(c.scene);
        auto* frame = top<Taddy_Frame>();
        ASSERT_NE(frame, nullptr);
        Node* settings = nullptr;
        for (Node* n : frame->getChildren())
            if (n->className() == "SettingButton") settings = n;
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->getLocalZOrder(), c.z);
        EXPECT_TRUE(near(settings->getPosition(), 50, 0));
        EXPECT_EQ(static_cast<Node*>(setting_btn_new), c.z == 50 ? settings : nullptr);
        EXPECT_EQ(javaCalls("mainScreenFalse").size(), 1u);
        EXPECT_EQ(d.runningSceneName(), frame->className());
        driver_.reset();
    }
    EXPECT_EQ(setting_btn_new, nullptr);  // the global goes with its scene
}

TEST_F(TeddyTest, TheEyesLeanAHundredthTowardsTheFingerAndComeBack) {
    host::Driver& d = open(&Taddy_Cut::scene);
    auto* scene = top<Taddy_Cut>();
    QIRImage* eye = scene->part(Taddy_Body::LeftEyeball);
    d.down(528, 575);
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 231, 575));
    d.up(528, 575);
    d.wait(0.15);
    EXPECT_TRUE(near(eye->getPosition(), 228, 575));
}

// A touch while the eyes still slide home from the last lift: the lean lands on its own point and
// the eyes come to rest at home, in every scene whose eyes follow the finger.
struct EyeScene {
    const char* name;
    std::function<engine::Scene*()> scene;
};
void PrintTo(const EyeScene& e, std::ostream* os) { *os << e.name; }

class EyesComeHome : public TeddyTest, public ::testing::WithParamInterface<EyeScene> {};

TEST_P(EyesComeHome, ATouchDuringTheSlideHomeLandsExactlyAndTheEyesRestAtHome) {
    host::Driver& d = open(GetParam().scene);
    auto* scene = top<Taddy_Frame>();
    ASSERT_NE(scene, nullptr);
    QIRImage* left = scene->part(Taddy_Body::LeftEyeball);
    QIRImage* right = scene->part(Taddy_Body::RightEyeball);
    d.down(700, 900);
    d.step();
    d.up(700, 900);
    d.step(2);
    d.down(100, 100);
    d.step();
    // home + (touch - home) * 0.01, nothing of the interrupted slide added
    EXPECT_TRUE(near(left->getPosition(), 228 + (100 - 228) * 0.01f, 575 + (100 - 575) * 0.01f, 1e-3f))
        << left->getPosition().x << ", " << left->getPosition().y;
    EXPECT_TRUE(near(right->getPosition(), 502 + (100 - 502) * 0.01f, 621 + (100 - 621) * 0.01f, 1e-3f));
    d.up(100, 100);
    d.step();  // the lift is handled: the slide home starts
    d.wait(0.1);
    EXPECT_TRUE(near(left->getPosition(), 228, 575, 1e-3f)) << left->getPosition().x << ", " << left->getPosition().y;
    EXPECT_TRUE(near(right->getPosition(), 502, 621, 1e-3f));
    d.wait(1);
    EXPECT_TRUE(near(left->getPosition(), 228, 575, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Teddy, EyesComeHome,
                         ::testing::Values(EyeScene{"Taddy_Cut", &Taddy_Cut::scene}, EyeScene{"Taddy_Ear", &Taddy_Ear::scene},
                                           EyeScene{"Taddy_hand", &Taddy_hand::scene}),
                         [](const ::testing::TestParamInfo<EyeScene>& info) { return std::string(info.param.name); });

TEST_F(TeddyTest, TheEarGoesOnBeforeTheNeedleAndSnapsIntoItsPlace) {
    host::Driver& d = open(&Taddy_Ear::scene);
    auto* scene = top<Taddy_Ear>();
    d.drag(511, 100, 551, 770, 0.5);  // the needle waits for the ear
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 0u);
    d.wait(0.6);
    d.drag(257, 100, 551, 770, 0.5);
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_TRUE(near(scene->spare()->getPosition(), 551, 770));
    EXPECT_TRUE(scene->spare()->isFlippedX());
    EXPECT_FALSE(scene->part(Taddy_Body::RightEar)->isVisible());
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 510, 191, 10.1f));
    d.drag(551, 770, 300, 300, 0.3);  // the attached ear stays
    EXPECT_TRUE(near(scene->spare()->getPosition(), 551, 770));
    d.drag(511, 100, 551, 770, 0.5);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    d.wait(1.1);
    sewSeam();
    d.step(2);
    // Back from the close-up, the line step shows the seam and the needle slides out of the window.
    EXPECT_TRUE(scene->seamLine()->isVisible());
    EXPECT_EQ(scene->currentStep(), 1000);
    d.wait(0.5);
    EXPECT_TRUE(near(scene->needle()->getPosition(), 5000, 50000));
}

TEST_F(TeddyTest, TheLimbThatGoesOnShowsTheTeddysOwnPart) {
    host::Driver& d = open(&Taddy_hand::scene);
    auto* scene = top<Taddy_hand>();
    EXPECT_FALSE(scene->part(Taddy_Body::RightHand)->isVisible());
    d.drag(257, 80, 428, 382, 0.5);
    EXPECT_TRUE(scene->part(Taddy_Body::RightHand)->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 100000, 100000));
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
    EXPECT_EQ(particles(scene, "dogIsClean.plist")[0]->getLocalZOrder(), 4000);
}

TEST_F(TeddyTest, TheSpareEyeSettlesInTwoTapsAnywhere) {
    host::Driver& d = open(&Taddy_Eye::scene);
    auto* scene = top<Taddy_Eye>();
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.5f);
    d.drag(382, 73, 502, 621, 0.5);
    EXPECT_TRUE(near(scene->spare()->getPosition(), 502, 621));
    EXPECT_FALSE(scene->cross()->isVisible());
    EXPECT_EQ(scene->currentStep(), 2);
    d.tap(50, 50);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.2f);
    EXPECT_FALSE(scene->part(Taddy_Body::RightEyeWhite)->isVisible());
    d.tap(700, 1000);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.0f);
    EXPECT_TRUE(scene->part(Taddy_Body::RightEyeWhite)->isVisible());
    EXPECT_EQ(scene->currentStep(), 300);
}

TEST_F(TeddyTest, TheFaceTurnsWholeASecondAfterTheThirdPush) {
    host::Driver& d = open(&Taddy_Faceout::scene);
    auto* scene = top<Taddy_Faceout>();
    for (int push = 1; push <= 3; ++push) {
        d.drag(155, 91, 540, 774, 0.5);
        EXPECT_EQ(scene->pushCount(), push);
        d.wait(1.1);
        EXPECT_FLOAT_EQ(scene->cottonPiece()->getScaleX(), 0.0f);  // sunk into the head
    }
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(scene->part(Taddy_Body::Face)->isVisible());
    d.drag(382, 93, 540, 774, 0.5);
    EXPECT_TRUE(near(scene->spareEar()->getPosition(), 551, 770));
    EXPECT_EQ(scene->currentStep(), 3);
    d.drag(600, 110, 540, 800, 0.5);
    EXPECT_EQ(scene->currentStep(), 4);
    EXPECT_EQ(countOf(logsSince(0), "SUCUESS TADDY FACEOUT"), 1u);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
}

// ---------------------------------------------------------------- the seam close-up

TEST_F(TeddyTest, SeamHitsCountOnlyInTheirOrderAndEachOnce) {
    host::Driver& d = open(&Stichise_Zoom::scene);
    auto* zoom = top<Stichise_Zoom>();
    const auto path = seamPath(1);  // probe 1 on point 3, probe 2 on point 2, probe 3 on point 1
    sweep({path[1]});               // probe 2 over point 2 first: nothing
    EXPECT_EQ(zoom->hitCount(), 0);
    sweep({path[0], {300, 200}, path[0]});  // the first hit, and going back over it adds nothing
    EXPECT_EQ(zoom->hitCount(), 1);
    const size_t mark = d.traceMark();
    sweep({path[1], path[2]});
    EXPECT_EQ(zoom->hitCount(), 3);
    auto sounds = d.eventsSince(mark, "sound");
    ASSERT_GE(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["file"], "Needle.m4a");  // with the last hit of stitch 1
    EXPECT_EQ(zoom->currentStitch(), 2);
    d.wait(1.0);
    EXPECT_FLOAT_EQ(zoom->needle()->getRotation(), 180.0f);
    EXPECT_FLOAT_EQ(zoom->tear()->getScaleY(), 0.9f);
    EXPECT_TRUE(zoom->stitch(1)->isVisible());
    EXPECT_FALSE(zoom->arrow(1)->isVisible());
    EXPECT_TRUE(zoom->arrow(2)->isVisible());
    // Stitch 2 sounds its needle with its first hit.
    const size_t second = d.traceMark();
    sweep({seamPath(2)[0]});
    EXPECT_EQ(zoom->hitCount(), 4);
    auto first = d.eventsSince(second, "sound");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["file"], "Needle.m4a");
}

TEST_F(TeddyTest, TheSeamCloseUpPopsTwoSecondsAfterTheFifthStitchAndSetsBackCut) {
    host::Driver& d = open(&Stichise_Zoom::scene);
    const size_t mark = d.traceMark();
    for (int s = 1; s <= 5; ++s) sweep(seamPath(s));
    auto* zoom = top<Stichise_Zoom>();
    EXPECT_EQ(zoom->hitCount(), 15);
    sweep(seamPath(5));  // nothing counts after the fifth
    EXPECT_EQ(zoom->hitCount(), 15);
    d.wait(2.1);
    EXPECT_EQ(d.runningSceneName(), "TeddyTestCounter");
    EXPECT_EQ(BACK_CUT, 100);
    EXPECT_FALSE(backCutSeen_.empty());
    EXPECT_EQ(sceneRequests("pop", mark).size(), 1u);
    size_t perFrame = 0;
    for (const std::string& l : logsSince(mark)) perFrame += l.rfind("INT_TOUCH=", 0) == 0;
    EXPECT_GT(perFrame, 100u);  // one line a frame
}

TEST_F(TeddyTest, TheCloseUpsShowTheFurOfTheTeddyOnTheCounter) {
    const struct {
        int kind;
        const char* fur;
        float scale;
    } furs[] = {{1, "Teddy Bear.png", 0.99f}, {2, "taddy_fox_texture.png", 0.9f}, {3, "taddy_ziraf_texture.png", 0.9f},
                {4, "taddy_panda_texture.png", 0.9f}, {0, nullptr, 0}};
    for (const auto& f : furs) {
        open(&Stichise_Zoom::scene, [&] { taddy_no = f.kind; });
        auto* zoom = top<Stichise_Zoom>();
        ASSERT_NE(zoom, nullptr);
        if (!f.fur) {
            EXPECT_EQ(zoom->fur(), nullptr);
        } else {
            ASSERT_NE(zoom->fur(), nullptr);
            EXPECT_EQ(zoom->fur()->pictureName(), f.fur);
            EXPECT_FLOAT_EQ(zoom->fur()->getScaleX(), f.scale);
        }
        driver_.reset();
    }
}

// ---------------------------------------------------------------- the sticker close-up

TEST_F(TeddyTest, TheStickerCloseUpShowsTheStickerChosenLast) {
    host::Driver& d = open(&Stichise_Zoom_Stiker::scene, [] { Stiker_Globel = 7; });
    auto* zoom = top<Stichise_Zoom_Stiker>();
    EXPECT_EQ(zoom->sticker()->pictureName(), "Big_Stikers_7.png");
    EXPECT_FLOAT_EQ(zoom->sticker()->getRotation(), -17.0f);
    EXPECT_EQ(countOf(logsSince(0), "Stiker_Globel=7"), 1u);
    EXPECT_EQ(countOf(d.soundsPlayed(), "Use needle or stickers to get it done.m4a"), 1u);
}

TEST_F(TeddyTest, StickerProbesCountTogetherInAnOddStitchAndOneByOneInAnEvenOne) {
    host::Driver& d = open(&Stichise_Zoom_Stiker::scene);
    auto* zoom = top<Stichise_Zoom_Stiker>();
    sweep({{366, 446}});  // probes 1 and 2 over the point of stitch 1 at once
    EXPECT_EQ(zoom->hitCount(), 2);
    sweep({stickerPath(1)[2]});
    EXPECT_EQ(zoom->hitCount(), 3);
    d.step();
    // Stitch 2 counts probe 3 first: a move with probes 3 and 2 on its point counts only one.
    const TaddyPoint p = kStickerPoints[1];
    sweep({{p.x - 19, p.y + 30}});
    EXPECT_EQ(zoom->hitCount(), 4);
    EXPECT_EQ(zoom->currentStitch(), 2);
}

TEST_F(TeddyTest, StitchEightSoundsItsNeedleWithTheThirdHit) {
    host::Driver& d = open(&Stichise_Zoom_Stiker::scene);
    auto* zoom = top<Stichise_Zoom_Stiker>();
    for (int s = 1; s <= 7; ++s) sweep(stickerPath(s));
    ASSERT_EQ(zoom->currentStitch(), 8);
    const auto path = stickerPath(8);
    std::vector<size_t> needleAt;
    for (size_t i = 0; i < path.size(); ++i) {
        const size_t mark = d.traceMark();
        sweep({path[i]});
        for (const host::Json& e : d.eventsSince(mark, "sound"))
            if (e["file"] == "Needle.m4a") needleAt.push_back(i);
    }
    EXPECT_EQ(needleAt, std::vector<size_t>{2});
    EXPECT_EQ(zoom->hitCount(), 24);
}

// Every finished seam stitch: the needle's turn, the tear's closing, the stitch shown, the
// arrow moved on and the stitch's own sound.
TEST_F(TeddyTest, EachSeamStitchTurnsTheNeedleClosesTheTearAndMovesTheArrowOn) {
    struct Row {
        float angle, tearY;
        const char* sound;
    };
    const Row rows[5] = {{180, 0.9f, "Needle_UP.m4a"},
                         {360, 0.8f, "Needle_down.m4a"},
                         {180, 0.6f, "Needle_UP.m4a"},
                         {360, 0.5f, "Needle_down.m4a"},
                         {180, 0.4f, "Needle_UP.m4a"}};
    host::Driver& d = open(&Stichise_Zoom::scene);
    auto* zoom = top<Stichise_Zoom>();
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        const Row& row = rows[s - 1];
        const size_t mark = d.traceMark();
        sweep(seamPath(s));
        d.wait(1.0);  // the needle's 0.5-second turn and the tear's 1.0-second closing
        EXPECT_FLOAT_EQ(zoom->needle()->getRotation(), row.angle);
        EXPECT_FLOAT_EQ(zoom->tear()->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(zoom->tear()->getScaleY(), row.tearY);
        EXPECT_TRUE(zoom->stitch(s)->isVisible());
        EXPECT_FALSE(zoom->arrow(s)->isVisible());
        if (s < 5) {
            EXPECT_TRUE(zoom->arrow(s + 1)->isVisible());
        }
        EXPECT_EQ(countOf(playedSince(d, mark), row.sound), 1u);
        EXPECT_EQ(countOf(playedSince(d, mark), "Needle.m4a"), 1u);
    }
}

// Every finished sticker stitch: the needle's turn, the hint arrow's new turn and bob next to
// the following stitch, and the stitch's own sound.
TEST_F(TeddyTest, EachStickerStitchTurnsTheNeedleAndSendsTheArrowToTheNext) {
    struct Row {
        float angle, arrowRotation;
        TaddyPoint first, second;
        const char* sound;
    };
    const Row rows[12] = {
        {160, -200, {295, 692}, {295, 712}, "Needle_UP.m4a"},   {340, -10, {422, 454}, {422, 434}, "Needle_down.m4a"},
        {160, 160, {342, 720}, {342, 700}, "Needle_UP.m4a"},    {340, -10, {465, 480}, {470, 448}, "Needle_down.m4a"},
        {160, 160, {390, 739}, {390, 719}, "Needle_UP.m4a"},    {70, 80, {278, 500}, {258, 500}, "Needle_down.m4a"},
        {-110, -100, {541, 572}, {521, 572}, "Needle_UP.m4a"},  {70, 80, {258, 542}, {238, 542}, "Needle_down.m4a"},
        {-110, -100, {521, 618}, {501, 618}, "Needle_UP.m4a"},  {70, 80, {245, 595}, {225, 595}, "Needle_down.m4a"},
        {-110, -100, {505, 665}, {485, 665}, "Needle_UP.m4a"},  {70, 80, {100010, 667}, {99990, 667}, "Needle_down.m4a"},
    };
    host::Driver& d = open(&Stichise_Zoom_Stiker::scene);
    auto* zoom = top<Stichise_Zoom_Stiker>();
    for (int s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        const Row& row = rows[s - 1];
        const size_t mark = d.traceMark();
        sweep(stickerPath(s));
        EXPECT_EQ(countOf(playedSince(d, mark), row.sound), 1u);
        // The row's sound starts with the arrow's new bob; half a second on it reaches its first
        // point (within a frame's move), and another half second the second.
        double done = -1;
        for (const host::Json& e : d.eventsSince(mark, "sound"))
            if (e["file"] == row.sound) done = e["t"].get<double>();
        ASSERT_GE(done, 0);
        d.wait(done + 0.5 - d.time());
        EXPECT_FLOAT_EQ(zoom->needle()->getRotation(), row.angle);
        EXPECT_FLOAT_EQ(zoom->hintArrow()->getRotation(), row.arrowRotation);
        EXPECT_TRUE(near(zoom->hintArrow()->getPosition(), row.first.x, row.first.y, 1.5f));
        if (s == 12) break;  // the close-up pops 1.0 s after its last stitch
        d.wait(0.5);
        EXPECT_TRUE(near(zoom->hintArrow()->getPosition(), row.second.x, row.second.y, 1.5f));
    }
    EXPECT_EQ(zoom->hitCount(), 36);
}

TEST_F(TeddyTest, TheSecondStickerCloseUpOfARepairFinishesIt) {
    struct Case {
        int countBefore;
        bool finishes;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        host::Driver& d = open(&Stichise_Zoom_Stiker::scene, [&] { count_stiker = c.countBefore; });
        const size_t mark = d.traceMark();
        for (int s = 1; s <= 12; ++s) sweep(stickerPath(s));
        auto* zoom = top<Stichise_Zoom_Stiker>();
        EXPECT_EQ(zoom->hitCount(), 36);
        d.wait(0.5);
        EXPECT_TRUE(near(zoom->hintArrow()->getPosition(), 100010, 667, 21));  // out of the window
        EXPECT_FLOAT_EQ(zoom->needle()->getRotation(), 70.0f);
        d.wait(0.6);
        EXPECT_EQ(d.runningSceneName(), "TeddyTestCounter");
        EXPECT_EQ(count_stiker, c.countBefore + 1);
        EXPECT_EQ(BACK_CUT, c.finishes ? 100 : 0);
        auto heard = d.soundsPlayed();
        EXPECT_TRUE(inOrder(heard, {"Sticker_Placing.m4a", "Wow its looking great.m4a"}));
        EXPECT_EQ(sceneRequests("pop", mark).size(), 1u);
        driver_.reset();
    }
}

// ---------------------------------------------------------------- mended faults

// A view shrunk for a banner: the scene is scaled about the middle of its top edge, and the
// touches that land on the pictures still take and drop them.
TEST_F(TeddyTest, TouchesAreTestedInTheScenesOwnSpaceWhenTheViewIsShrunk) {
    host::Driver& d = open(&Taddy_Cut::scene);
    engine::Scene* scene = runningScene();
    scene->setAnchorPoint(Vec2(0.5f, 1.0f));
    scene->setScaleY(0.8f);
    auto shown = [](float y) { return 1024 - (1024 - y) * 0.8f; };
    d.drag(382, 93, 237, 790, 0.5);  // the design points themselves miss the shrunken needle
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 0u);
    d.wait(0.6);
    d.drag(382, shown(93), 237, shown(790), 0.5);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
}

TEST_F(TeddyTest, ASceneCompletesOnceHoweverOftenBackCutIsSet) {
    host::Driver& d = open(&Taddy_Cut::scene);
    const size_t mark = d.traceMark();
    BACK_CUT = 100;
    d.step();
    BACK_CUT = 100;
    d.wait(3.5);
    size_t stops = 0;
    for (const host::Json& e : d.eventsSince(mark, "sound")) stops += e["op"] == "stopAll";
    EXPECT_EQ(stops, 1u);
    EXPECT_EQ(countOf(d.soundsPlayed(), "Wow its like new again.m4a"), 1u);
    EXPECT_EQ(sceneRequests("pop", mark).size(), 1u);
    EXPECT_EQ(BACK_CUT, 0);
}

// The line step falls due only once the close-up has popped: a finger that takes the needle in
// that first frame back cannot open a second close-up.
TEST_F(TeddyTest, TheNeedleThatOpenedTheCloseUpCannotOpenASecondOne) {
    host::Driver& d = open(&Taddy_Ear::scene);
    auto* scene = top<Taddy_Ear>();
    drag({257, 100}, {551, 770});
    drag({511, 100}, {551, 770});
    d.wait(1.1);
    expectNoSecondCloseUp(scene, "Taddy_Ear");
}

TEST_F(TeddyTest, TheStickerRepairStartsCleanWhateverAnEarlierOneLeft) {
    host::Driver& d = open(&Taddy_Stiker::scene, [] {
        count_stiker = 1;  // a sticker repair left by the back key after its first close-up
        BACK_CUT = 100;    // and a flag left in the frame of a completion
    });
    EXPECT_EQ(count_stiker, 0);
    EXPECT_EQ(BACK_CUT, 0);
    d.wait(0.5);
    EXPECT_EQ(d.runningSceneName(), "Taddy_Stiker");
    EXPECT_TRUE(std::none_of(d.trace().begin(), d.trace().end(),
                             [](const host::Json& e) { return e["type"] == "sound" && e["op"] == "stopAll"; }));
}

TEST_F(TeddyTest, ARepairSceneStartsWithBackCutCleared) {
    host::Driver& d = open(&Taddy_Leg::scene, [] { BACK_CUT = 100; });
    d.wait(1.0);
    EXPECT_EQ(d.runningSceneName(), "Taddy_Leg");
    EXPECT_EQ(countOf(d.soundsPlayed(), "Superb.m4a"), 0u);
    EXPECT_TRUE(particles(top<Taddy_Leg>(), "my_partical.plist").empty());
}

TEST_F(TeddyTest, ACancelledChooserLeavesTheNumbersMatchingTheStickerShown) {
    host::Driver& d = open(&Taddy_Stiker::scene, [] { stiker_1 = 9; Stiker_Globel = 9; });
    auto* scene = top<Taddy_Stiker>();
    d.down(407, 85);
    d.step();
    EXPECT_EQ(stiker_1, 1);  // taking the sticker shows sticker 1 and says so
    EXPECT_EQ(Stiker_Globel, 1);
    for (int i = 1; i <= 30; ++i) {
        d.move(407 + (298 - 407) * i / 30.0f, 85 + (761 - 85) * i / 30.0f);
        d.step();
    }
    d.up(298, 761);
    d.wait(0.6);
    ASSERT_TRUE(scene->chooserOpen());
    // While the chooser is open the scene itself takes no touch: the placed sticker (tapped
    // beside the chooser's buttons) waits.
    const size_t mark = d.traceMark();
    tap({250, 761});
    EXPECT_EQ(pushesOf("Stichise_Zoom_Stiker", mark), 0u);
    EXPECT_EQ(scene->placedWord(), 1);
    tap({695, 898});  // Cancel
    EXPECT_FALSE(scene->chooserOpen());
    d.wait(0.6);
    EXPECT_EQ(scene->sticker(1)->pictureName(), "Sticker_1.png");
    EXPECT_EQ(stiker_1, 1);
    tap({291, 761});
    EXPECT_EQ(pushesOf("Stichise_Zoom_Stiker", mark), 1u);
    d.wait(1.1);
    EXPECT_EQ(countOf(logsSince(mark), "Stiker_Globel=1"), 1u);
}

TEST_F(TeddyTest, AStickerTakenAgainDuringItsGlideHomeStaysInHand) {
    host::Driver& d = open(&Taddy_Stiker::scene);
    auto* scene = top<Taddy_Stiker>();
    d.drag(407, 85, 600, 500, 0.5);
    d.wait(0.2);
    d.down(407, 85);  // the button's place, where the hidden button still answers
    d.step();
    EXPECT_EQ(scene->heldItem(), 1);
    d.wait(0.5);
    EXPECT_TRUE(scene->sticker(1)->isVisible());
    EXPECT_FALSE(scene->stickerButton()->isVisible());
    for (int i = 1; i <= 30; ++i) {
        d.move(407 + (298 - 407) * i / 30.0f, 85 + (761 - 85) * i / 30.0f);
        d.step();
    }
    d.up(298, 761);
    d.step();
    EXPECT_EQ(scene->placedWord(), 1);
    EXPECT_TRUE(scene->chooserOpen());
}

TEST_F(TeddyTest, CottonTakenAgainDuringItsGlideIsNotShrunkInHand) {
    host::Driver& d = open(&Taddy_Faceout::scene);
    auto* scene = top<Taddy_Faceout>();
    d.drag(155, 91, 300, 400, 0.5);
    d.wait(0.2);
    d.down(155, 91);
    d.step();
    d.wait(1.0);
    EXPECT_EQ(scene->heldItem(), 1);
    EXPECT_FLOAT_EQ(scene->cottonPiece()->getScaleX(), 1.0f);
    d.up(155, 91);
    d.step();
}

TEST_F(TeddyTest, ACancelledTouchEndsTheDragLikeALift) {
    open(&Taddy_Cut::scene);
    expectCancelIsLift(top<Taddy_Cut>()->needle(), {382, 93}, {420, 300}, {382, 93});
}

TEST_F(TeddyTest, ASwipeOverTheFaceWithoutCottonPushesNothing) {
    host::Driver& d = open(&Taddy_Faceout::scene);
    auto* scene = top<Taddy_Faceout>();
    d.drag(300, 500, 540, 774, 0.5);
    d.drag(400, 900, 540, 774, 0.5);
    EXPECT_EQ(scene->pushCount(), 0);
    EXPECT_EQ(countOf(d.soundsPlayed(), "Cotton press.m4a"), 0u);
    EXPECT_EQ(scene->heldItem(), 0);
}

}  // namespace
