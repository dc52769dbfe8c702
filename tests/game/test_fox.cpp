// The fox teddy: its body and its broken and repaired figures, its seven repair scenes played to
// their end over the counter stand-in and from the counter itself, the tools that miss, and what
// the fox does its own way (the fox's own ear and face coming back, the success line written
// twice, the click on every touch of the new eye, the sticker chooser's settings layer, the arm's
// drop arrow and eyes that never follow the finger); the misses and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "TaddyFox_Body.h"
#include "TaddyFox_Character.h"
#include "TaddyFox_Cut.h"
#include "TaddyFox_Ear.h"
#include "TaddyFox_Eye.h"
#include "TaddyFox_Faceout.h"
#include "TaddyFox_Layer.h"
#include "TaddyFox_Leg.h"
#include "TaddyFox_Stiker.h"
#include "TaddyFox_hand.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "teddy_fixture.h"

namespace {

using namespace teddy_test;
using F = TaddyFox_Body;

// ---- the fox's body and the seven looks of the broken fox ----

struct Row {
    const char* picture;
    float x, y;
    bool mirrored;
};
const Row kBody[F::kFoxParts] = {
    {"Lag.png", 337, 217, false},
    {"Lag.png", 481, 219, false},
    {"Tail.png", 180, 344, false},
    {"stomach.png", 411, 382, false},
    {"Laft_Hand.png", 244, 405, false},
    {"right_Hand.png", 593, 456, false},
    {"Ear.png", 569, 833, true},
    {"Ear.png", 278, 836, false},
    {"Face.png", 418, 651, true},
    {"Eye_Back_Portion.png", 465, 711, false},
    {"Eye_Back_Portion.png", 374, 711, false},
    {"Eye_Back_Portion_2.png", 465, 711, false},
    {"Eye_Back_Portion_2.png", 374, 711, false},
    {"Eye_Boll.png", 465, 711, false},
    {"Eye_Boll.png", 374, 711, false},
    {"Eye_Brow.png", 418, 766, false},
    {"Mouth_Back_White.png", 414, 565, false},
    {"Mouth_Black_Line.png", 420, 581, false},
    {"Lips.png", 418, 573, false},
    {"Nose.png", 405, 642, false},
    {"stomach_White.png", 412, 375, false},
    {"Yellow_Round.png", 408, 663, false},
};

// A picture of a holder's own among the parts: the part row it comes before (22: after all).
struct Added {
    const char* picture;
    float x, y, scale;
    int beforeRow;
};

struct Look {
    int fault;
    std::vector<int> hidden;
    std::vector<Added> added;
    bool faceMirrored = true;
};
const Look kLooks[7] = {
    {1, {}, {{"Taddy_Cut.png", 261, 664, 1, 22}}},
    {2, {F::RightEar}, {}},
    {3, {F::RightEyeball}, {{"Taddy_1_Cross.png", 465, 710, 1, 22}}},
    {4, {F::RightEar, F::Face},
     {{"Taddy_Fox_Cotton.png", 536, 754, 1, 0}, {"Taddy_Fox_FaceCoton.png", 418, 651, 1, F::Face + 1}}, false},
    {5, {F::RightArm}, {}},
    {6, {F::RightLeg}, {}},
    {7, {}, {{"Stiker_Cotton_1.png", 291, 700, 0.8f, 22}, {"Stiker_Cotton_1.png", 367, 313, 0.6f, 22}}},
};

// The holder's container against the body table and the look: every child in drawing order.
void expectFox(Node* container, const std::vector<QIRImage*>& parts, const Look& look) {
    ASSERT_EQ(parts.size(), static_cast<size_t>(F::kFoxParts));
    std::vector<Node*> want;
    size_t extra = 0;
    const auto& kids = container->getChildren();
    for (int row = 0; row <= F::kFoxParts; ++row) {
        for (const Added& a : look.added) {
            if (a.beforeRow != row) continue;
            ASSERT_LT(want.size(), kids.size());
            Node* n = kids[want.size()];
            EXPECT_EQ(n->pictureName(), a.picture);
            EXPECT_TRUE(near(n->getPosition(), a.x, a.y)) << a.picture;
            EXPECT_FLOAT_EQ(n->getScaleX(), a.scale);
            EXPECT_FLOAT_EQ(n->getScaleY(), a.scale);
            EXPECT_TRUE(n->isVisible());
            want.push_back(n);
            ++extra;
        }
        if (row == F::kFoxParts) break;
        QIRImage* p = parts[row];
        const Row& r = kBody[row];
        SCOPED_TRACE(std::string("row ") + std::to_string(row) + " " + r.picture);
        EXPECT_EQ(p->pictureName(), r.picture);
        EXPECT_TRUE(near(p->getPosition(), r.x, r.y));
        EXPECT_TRUE(near(p->getAnchorPoint(), 0.5f, 0.5f));
        EXPECT_FLOAT_EQ(p->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(p->getScaleY(), 1.0f);
        EXPECT_EQ(p->isFlippedX(), row == F::Face ? look.faceMirrored : r.mirrored);
        const bool hidden = std::count(look.hidden.begin(), look.hidden.end(), row) > 0;
        EXPECT_EQ(p->isVisible(), !hidden);
        want.push_back(p);
    }
    EXPECT_EQ(extra, look.added.size());
    std::vector<Node*> got(kids.begin(), kids.begin() + static_cast<long>(std::min(kids.size(), want.size())));
    EXPECT_EQ(got, want);  // in drawing order
}

// ---------------------------------------------------------------- the figures

TEST_F(TeddyTest, TheBrokenFoxDrawsItsBodyWithTheLookOfEachFaultAndReportsIt) {
    host::Driver& d = startGame();
    for (const Look& look : kLooks) {
        SCOPED_TRACE("fault " + std::to_string(look.fault));
        TOY_RANDOM_DIGIT = 99;
        RANDOM_TADDY = look.fault;
        TaddyFox_Character* fox = TaddyFox_Character::create();
        ASSERT_NE(fox, nullptr);
        EXPECT_TRUE(fox->partsLayer()->getChildren().empty());  // nothing until RandomLoad
        EXPECT_EQ(fox->partsLayer()->getLocalZOrder(), 10);
        fox->RandomLoad();
        EXPECT_EQ(TOY_RANDOM_DIGIT, look.fault);
        expectFox(fox->partsLayer(), fox->parts(), look);
    }
    // A fault outside 1 to 7 draws nothing and reports nothing.
    TOY_RANDOM_DIGIT = 42;
    RANDOM_TADDY = 8;
    TaddyFox_Character* none = TaddyFox_Character::create();
    none->RandomLoad();
    EXPECT_TRUE(none->parts().empty());
    EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
    // It hides the promotion pop-up and, unlike the bear, answers no key.
    EXPECT_EQ(javaCalls("mainScreenFalse").size(), 8u);
    engine::Scene* s = engine::Scene::create();
    s->addChild(none);
    Director::instance().replaceScene(s);
    d.step(2);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    EXPECT_TRUE(logsSince(mark).empty());
    EXPECT_TRUE(sceneRequests("replace", mark).empty());
}

TEST_F(TeddyTest, TheRepairedFoxIsTheWholeFoxAndShowsTheStickersChosenWhenStikerShowRuns) {
    startGame();
    RANDOM_TADDY = 2;  // the bear's stitch-line fault: the fox has none
    stiker_1 = 3;
    stiker_2 = 8;
    TaddyFox_Layer* fox = TaddyFox_Layer::create();
    ASSERT_NE(fox, nullptr);
    Node* container = fox->parts().front()->getParent();
    EXPECT_EQ(container->getLocalZOrder(), 10);
    expectFox(container, fox->parts(), Look{0, {}, {}});
    ASSERT_EQ(container->getChildren().size(), 24u);  // the body, then the two stickers
    EXPECT_EQ(fox->stitchLine(), nullptr);
    EXPECT_EQ(container->getChildren()[22], fox->firstSticker());
    EXPECT_EQ(fox->firstSticker()->pictureName(), "Sticker_3.png");
    EXPECT_FALSE(fox->firstSticker()->isVisible());
    EXPECT_FALSE(fox->secondSticker()->isVisible());
    EXPECT_TRUE(javaCalls("mainScreenFalse").empty());
}

// ---------------------------------------------------------------- the seven repairs, to their end

constexpr int kFox = Coustom::kFox;

std::vector<Repair> foxRepairs() {
    return {
        {"TaddyFox_Cut", &TaddyFox_Cut::scene,
         [](RepairPlay& r) {
             r.drop({382, 93}, {261, 684});
             r.sewAfterPush();
         },
         {"Please help me.m4a", "Button.m4a", "Hand.m4a", "Wow its like new again.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY FOX CUT"}, 0, "Wow its like new again.m4a", {}, kFox, 1},
        // The ear's success line comes twice for one hit (its own test counts it).
        {"TaddyFox_Ear", &TaddyFox_Ear::scene,
         [](RepairPlay& r) {
             r.drop({257, 90}, {551, 770});
             r.drop({511, 100}, {551, 770});
             r.sewAfterPush();
         },
         {"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Wow its like new again.m4a", "partical-2.m4a"},
         {}, 1, "Wow its like new again.m4a", {}, kFox, 2},
        {"TaddyFox_Eye", &TaddyFox_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {465, 711});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         {"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a", "partical-2.m4a"}, {}, 1,
         nullptr, {}, kFox, 3},
        {"TaddyFox_Faceout", &TaddyFox_Faceout::scene,
         [](RepairPlay& r) { r.stuffFace({540, 774}, {540, 800}); },
         {"Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a",
          "partical-2.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a", "Awesome.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY FOX FACEOUT"}, 2, "Awesome.m4a", {}, kFox, 4},
        {"TaddyFox_hand", &TaddyFox_hand::scene,
         [](RepairPlay& r) {
             r.drop({257, 80}, {549, 463});
             r.drop({511, 100}, {549, 463});
             r.sewAfterPush();
         },
         {"Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a", "partical-2.m4a"}, {"SUCUESS TADDY FOX HAND"}, 1,
         nullptr, {}, kFox, 5},
        {"TaddyFox_Leg", &TaddyFox_Leg::scene,
         [](RepairPlay& r) {
             r.wait(1.0);  // both opening lines have been heard
             r.drop({257, 80}, {483, 267});
             r.drop({511, 100}, {483, 267});
             r.sewAfterPush();
         },
         {"Fix the missing part.m4a", "Please help me.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Superb.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY FOX LEG"}, 1, "Superb.m4a", {}, kFox, 6},
        stickerRepair("TaddyFox_Stiker", &TaddyFox_Stiker::scene,
                      {{298, 700}, {291, 700}, "SUCUESS TADDY FOX STICKER"},     // on the head
                      {{367, 323}, {367, 313}, "SUCUESS TADDY FOX STICKER 2"},  // on the belly
                      [] { return static_cast<Taddy_Layer*>(TaddyFox_Layer::create()); }, {291, 700}, {367, 313}, kFox, 7),
    };
}

auto repairName = [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Fox, RepairPlay, ::testing::ValuesIn(foxRepairs()), repairName);
INSTANTIATE_TEST_SUITE_P(Fox, CounterVisit, ::testing::ValuesIn(foxRepairs()), repairName);

INSTANTIATE_TEST_SUITE_P(
    Fox, ToolMiss,
    ::testing::Values(Miss{"Cut", &TaddyFox_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
                      Miss{"Ear", &TaddyFox_Ear::scene, toolOf(&Taddy_Mend::spare), {257, 90}, {257, 90}, true},
                      Miss{"Eye", &TaddyFox_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true},
                      Miss{"Hand", &TaddyFox_hand::scene, toolOf(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
                      Miss{"Leg", &TaddyFox_Leg::scene, toolOf(&Taddy_Mend::spare), {257, 80}, {257, 100}, true}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- on the counter

// The fox on the counter shows its fault; the tap opens the scene of that fault, which draws the
// fox with the same parts missing and hides the promotion pop-up (all but the stuffing scene).
class FoxOnCounter : public CounterVisit {};

TEST_P(FoxOnCounter, TheTapOpensTheSceneOfTheFaultTheFoxShows) {
    const Repair& r = GetParam();
    ASSERT_NO_FATAL_FAILURE(openFromCounter(r.kind, r.fault));
    host::Driver& d = game();
    EXPECT_EQ(RANDOM_TADDY, r.fault);
    EXPECT_EQ(taddy_no, 2);
    auto* fox = dynamic_cast<TaddyFox_Character*>(taddyfoxcharacter);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(static_cast<Node*>(fox), counter_->brokenFigure());
    EXPECT_TRUE(near(fox->getPosition(), -100, -220));
    EXPECT_FLOAT_EQ(fox->getScale(), 0.4f);
    EXPECT_EQ(fox->getLocalZOrder(), 20);
    const Look& look = kLooks[r.fault - 1];
    expectFox(fox->partsLayer(), fox->parts(), look);

    auto pushes = sceneRequests("push");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["scene"], r.name);
    EXPECT_EQ(pushes[0]["transition"]["kind"], "ProgressInOut");
    EXPECT_EQ(pushes[0]["transition"]["duration"], 1.0);
    size_t hides = 0;  // as the scene is built
    for (const host::Json& call : javaCalls("mainScreenFalse")) hides += call["t"] == pushes[0]["t"];
    EXPECT_EQ(hides, r.fault == 4 ? 0u : 1u);
    EXPECT_EQ(countOf(d.logLines(), "RANDOM TOY 2  TOY_RANDOM_DIGIT " + std::to_string(r.fault)), 1u);

    // The scene's fox: the parts the broken fox hides; of its own pictures only the stuffing's
    // lie among the parts.
    auto* frame = top<Taddy_Frame>();
    ASSERT_NE(frame, nullptr);
    std::vector<QIRImage*> parts;
    for (int row = 0; row < F::kFoxParts; ++row) parts.push_back(frame->part(row));
    ASSERT_NE(parts.front(), nullptr);
    Look inScene = look;
    if (r.fault != 4) inScene.added.clear();
    Node* container = parts.front()->getParent();
    EXPECT_EQ(container->getParent(), frame);
    EXPECT_EQ(container->getLocalZOrder(), 10);
    expectFox(container, parts, inScene);
}

INSTANTIATE_TEST_SUITE_P(Fox, FoxOnCounter, ::testing::ValuesIn(foxRepairs()), repairName);

// ---------------------------------------------------------------- the misses and the ways out

TEST_F(TeddyTest, TheBackKeyInEitherOfTheFoxsCloseUpsClearsTheRepairSceneToo) {
    struct Case {
        std::function<engine::Scene*()> scene;
        std::function<void(host::Driver&)> toCloseUp;
        const char* closeUp;
    };
    const Case cases[] = {
        {&TaddyFox_Cut::scene, [](host::Driver& d) { d.drag(382, 93, 261, 684, 0.5); }, "Stichise_Zoom"},
        {&TaddyFox_Stiker::scene,
         [](host::Driver& d) {
             d.drag(407, 85, 298, 700, 0.5);
             d.wait(0.6);
             d.tap(165, 183);
             d.wait(0.6);
             d.tap(291, 700);
         },
         "Stichise_Zoom_Stiker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeUp);
        host::Driver& d = open(c.scene, [] { taddy_no = 2; });
        c.toCloseUp(d);
        d.wait(1.1);
        ASSERT_EQ(d.runningSceneName(), c.closeUp);
        EXPECT_EQ(Director::instance().stackSize(), 3u);
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        expectOneChooser(d, mark);
        EXPECT_EQ(BACK_CUT, 0);
        EXPECT_EQ(count_stiker, 0);
        driver_.reset();
    }
}

TEST_F(TeddyTest, ACancelledTouchEndsTheFoxsDragLikeALift) {
    struct Case {
        std::function<engine::Scene*()> scene;
        TaddyPoint from;
        std::function<QIRImage*(Node*)> tool;
        TaddyPoint home;
    };
    const Case cases[] = {{&TaddyFox_Cut::scene, {382, 93}, toolOf(&Taddy_Cut::needle), {382, 93}},
                          {&TaddyFox_Faceout::scene, {155, 91}, toolOf(&Taddy_Faceout::cottonPiece), {155, 91}},
                          {&TaddyFox_Leg::scene, {257, 80}, toolOf(&Taddy_Mend::spare), {257, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.x);
        open(c.scene);
        expectCancelIsLift(c.tool(top<Taddy_Frame>()), c.from, {c.from.x + 60, c.from.y + 200}, c.home);
        driver_.reset();
    }
}

// The line step falls due only once the close-up has popped: a finger that takes the needle in
// that first frame back cannot open a second close-up.
TEST_F(TeddyTest, TheFoxsNeedleThatOpenedTheCloseUpCannotOpenASecondOne) {
    host::Driver& d = open(&TaddyFox_Ear::scene);
    auto* scene = top<TaddyFox_Ear>();
    drag({257, 90}, {551, 770});
    drag({511, 100}, {551, 770});
    d.wait(1.1);
    expectNoSecondCloseUp(scene, "TaddyFox_Ear");
}

// ---------------------------------------------------------------- the fox's own ways

TEST_F(TeddyTest, TheFoxsSpareEarGivesWayToItsOwnEarAndTheNeedleIsLoggedTwice) {
    host::Driver& d = open(&TaddyFox_Ear::scene);
    auto* scene = top<TaddyFox_Ear>();
    QIRImage* spare = scene->spare();
    EXPECT_FLOAT_EQ(spare->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(spare->getScaleY(), 0.4f);
    EXPECT_TRUE(spare->isFlippedX());
    EXPECT_FALSE(scene->part(F::RightEar)->isVisible());
    d.drag(511, 100, 551, 770, 0.5);  // the needle waits for the ear
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 0u);
    d.wait(0.6);
    d.drag(257, 90, 551, 770, 0.5);
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_TRUE(near(spare->getPosition(), 10000, 10000));
    EXPECT_TRUE(scene->part(F::RightEar)->isVisible());
    EXPECT_EQ(scene->seamLine(), nullptr);
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 510, 191, 10.1f));
    const size_t mark = d.traceMark();
    d.drag(511, 100, 551, 770, 0.5);
    EXPECT_EQ(countOf(logsSince(mark), "SUCUESS TADDY FOX EAR"), 2u);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
}

TEST_F(TeddyTest, TheFoxsNewEyeClicksAtEveryTouchAndTwoTapsAnywherePressItHome) {
    host::Driver& d = open(&TaddyFox_Eye::scene);
    auto* scene = top<TaddyFox_Eye>();
    QIRImage* eye = scene->spare();
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.5f);
    EXPECT_FALSE(scene->part(F::RightEyeball)->isVisible());
    EXPECT_TRUE(scene->cross()->isVisible());
    d.drag(382, 73, 465, 711, 0.5);
    EXPECT_TRUE(near(eye->getPosition(), 465, 711));
    EXPECT_FALSE(scene->cross()->isVisible());
    EXPECT_EQ(scene->stepWord(), 2);
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    size_t mark = d.traceMark();
    d.tap(465, 711);  // on the eye: the click, then the press
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Eye.m4a"}));
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.2f);
    mark = d.traceMark();
    d.tap(700, 1000);  // anywhere
    // The press and its sparkles; in the tick after, the celebration's own "partical-2.m4a".
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Eye.m4a", "partical-2.m4a", "partical-2.m4a"}));
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.0f);
    EXPECT_EQ(scene->stepWord(), 300);
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->part(F::RightEyeball)->isVisible());  // the new eye takes its place
}

TEST_F(TeddyTest, TheFoxsStuffedHeadShowsItsOwnFaceAndEarAgain) {
    host::Driver& d = open(&TaddyFox_Faceout::scene);
    auto* scene = top<TaddyFox_Faceout>();
    ASSERT_NE(scene, nullptr);
    QIRImage* face = scene->part(F::Face);
    EXPECT_FALSE(face->isVisible());
    EXPECT_FALSE(face->isFlippedX());
    // A swipe over the head with no cotton in hand pushes nothing.
    d.drag(300, 500, 540, 774, 0.5);
    EXPECT_EQ(scene->pushCount(), 0);
    EXPECT_EQ(scene->dragWord(), 0);
    for (int push = 1; push <= 3; ++push) {
        d.drag(155, 91, 540, 774, 0.5);
        EXPECT_EQ(scene->pushCount(), push);
        d.wait(1.1);
    }
    EXPECT_TRUE(face->isVisible());
    EXPECT_FALSE(face->isFlippedX());
    EXPECT_EQ(scene->stepWord(), 2);
    QIRImage* ear = scene->spareEar();
    EXPECT_FLOAT_EQ(ear->getScaleX(), 0.5f);
    d.drag(382, 93, 540, 774, 0.5);
    EXPECT_FALSE(ear->isVisible());
    EXPECT_TRUE(scene->part(F::RightEar)->isVisible());
    EXPECT_EQ(scene->stepWord(), 3);
    d.drag(600, 110, 540, 800, 0.5);
    EXPECT_EQ(scene->stepWord(), 4);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
}

TEST_F(TeddyTest, TheFoxsStickerChooserParksItsOwnSettingsLayerWhileItIsOpen) {
    host::Driver& d = open(&TaddyFox_Stiker::scene);
    auto* scene = top<TaddyFox_Stiker>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(setting_btn_fox, nullptr);
    EXPECT_EQ(setting_btn_fox->getParent(), scene);
    EXPECT_EQ(setting_btn_fox->getLocalZOrder(), 500);
    EXPECT_TRUE(near(setting_btn_fox->getPosition(), 50, 0));
    d.drag(407, 85, 298, 700, 0.5);
    EXPECT_TRUE(scene->chooserOpen());
    EXPECT_TRUE(near(setting_btn_fox->getPosition(), 500000000, 5000000, 64));
    d.wait(0.6);
    d.tap(165, 183);  // sticker 5
    EXPECT_TRUE(near(setting_btn_fox->getPosition(), 50, 0));
    EXPECT_EQ(stiker_1, 5);
    EXPECT_EQ(Stiker_Globel, 5);
    d.wait(0.6);
    EXPECT_EQ(scene->sticker(1)->pictureName(), "Sticker_5.png");
    EXPECT_TRUE(near(scene->sticker(1)->getPosition(), 291, 700));
    driver_.reset();
    EXPECT_EQ(setting_btn_fox, nullptr);  // the global goes with its scene
}

TEST_F(TeddyTest, TheFoxsArmDropArrowSwingsBesideTheShoulderAndTheEyesNeverMove) {
    host::Driver& d = open(&TaddyFox_hand::scene);
    auto* scene = top<TaddyFox_hand>();
    ASSERT_NE(scene, nullptr);
    QIRImage* eye = scene->part(F::LeftEyeball);
    d.wait(0.6);  // the drop arrow has left its set-up point (367, 378) for the shoulder
    d.down(257, 80);
    d.step();
    QIRImage* arrow = scene->secondArrow();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_NEAR(arrow->getPositionY(), 445, 0.01f);
    EXPECT_GE(arrow->getPositionX(), 451 - 0.01f);
    EXPECT_LE(arrow->getPositionX(), 471 + 0.01f);
    d.move(700, 900);
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 374, 711));
    d.up(700, 900);
    d.wait(0.6);
    EXPECT_TRUE(near(eye->getPosition(), 374, 711));
}

}  // namespace
