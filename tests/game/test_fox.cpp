// The fox teddy: its body and its broken and repaired figures, its seven repair scenes played to
// their end over the counter stand-in and from the counter itself, the tools that miss, and what
// the fox does its own way (the fox's own ear and face coming back, the success line written
// twice, the click on every touch of the new eye, the sticker chooser's settings layer, the arm's
// drop arrow and eyes that never follow the finger); the misses and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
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
#include "teddy_layout.h"

namespace {

using namespace teddy_test;
using teddy_layout::PartOf;

// ---- the fox's body and the seven looks of the broken fox ----

struct Row {
    const char* picture;
    float x, y;
    bool mirrored;
};
constexpr int kFoxParts = 22;
const Row kBody[kFoxParts] = {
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

// The parts a fault or a repair hides and shows again.
const PartOf kRightEar{"Ear.png", 569, 833};
const PartOf kFace{"Face.png", 418, 651};
const PartOf kRightEyeball{"Eye_Boll.png", 465, 711};
const PartOf kLeftEyeball{"Eye_Boll.png", 374, 711};
const PartOf kRightArm{"right_Hand.png", 593, 456};
const PartOf kRightLeg{"Lag.png", 481, 219};

bool isPart(const Row& r, const PartOf& p) { return p.matches({r.picture, r.x, r.y}); }

// A picture of a holder's own among the parts: the part row it comes before (22: after all).
struct Added {
    const char* picture;
    float x, y, scale;
    int beforeRow;
};

struct Look {
    int fault;
    std::vector<PartOf> hidden;
    std::vector<Added> added;
    bool faceMirrored = true;
};
const Look kLooks[7] = {
    {1, {}, {{"Taddy_Cut.png", 261, 664, 1, 22}}},
    {2, {kRightEar}, {}},
    {3, {kRightEyeball}, {{"Taddy_1_Cross.png", 465, 710, 1, 22}}},
    // The stuffed face right after the face, the body's row 9.
    {4, {kRightEar, kFace}, {{"Taddy_Fox_Cotton.png", 536, 754, 1, 0}, {"Taddy_Fox_FaceCoton.png", 418, 651, 1, 9}}, false},
    {5, {kRightArm}, {}},
    {6, {kRightLeg}, {}},
    {7, {}, {{"Stiker_Cotton_1.png", 291, 700, 0.8f, 22}, {"Stiker_Cotton_1.png", 367, 313, 0.6f, 22}}},
};

// The holder's container against the body table and the look: every child in drawing order.
void expectFox(Node* container, const std::vector<QIRImage*>& parts, const Look& look) {
    ASSERT_EQ(parts.size(), static_cast<size_t>(kFoxParts));
    std::vector<Node*> want;
    size_t extra = 0;
    const auto& kids = container->getChildren();
    for (int row = 0; row <= kFoxParts; ++row) {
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
        if (row == kFoxParts) break;
        QIRImage* p = parts[row];
        const Row& r = kBody[row];
        SCOPED_TRACE(std::string("row ") + std::to_string(row) + " " + r.picture);
        EXPECT_EQ(p->pictureName(), r.picture);
        EXPECT_TRUE(near(p->getPosition(), r.x, r.y));
        EXPECT_TRUE(near(p->getAnchorPoint(), 0.5f, 0.5f));
        EXPECT_FLOAT_EQ(p->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(p->getScaleY(), 1.0f);
        EXPECT_EQ(p->isFlippedX(), isPart(r, kFace) ? look.faceMirrored : r.mirrored);
        const bool hidden =
            std::any_of(look.hidden.begin(), look.hidden.end(), [&r](const PartOf& h) { return isPart(r, h); });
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

constexpr int kFox = 2;  // the counter's number for the fox

std::vector<Repair> foxRepairs() {
    return {
        {"TaddyFox_Cut", &TaddyFox_Cut::scene,
         [](RepairPlay& r) {
             r.drop({382, 93}, {261, 684});
             r.sewAfterPush();
         },
         cat({{"Please help me.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TADDY FOX CUT"}, 0, "Wow its like new again.m4a", {}, kFox, 1},
        // The ear's success line comes twice for one hit.
        {"TaddyFox_Ear", &TaddyFox_Ear::scene,
         [](RepairPlay& r) {
             r.drop({257, 90}, {551, 770});
             r.drop({511, 100}, {551, 770});
             r.sewAfterPush();
         },
         cat({{"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TADDY FOX EAR", "SUCUESS TADDY FOX EAR"}, 1, "Wow its like new again.m4a", {}, kFox, 2},
        {"TaddyFox_Eye", &TaddyFox_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {465, 711});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         cat({{"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a"}, celebration()}), {}, 1,
         nullptr, {}, kFox, 3},
        {"TaddyFox_Faceout", &TaddyFox_Faceout::scene,
         [](RepairPlay& r) { r.stuffFace({540, 774}, {540, 800}); },
         cat({{"Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a",
               "partical-2.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"},
              seamCloseUpSounds(), celebration("Awesome.m4a")}),
         {"SUCUESS TADDY FOX FACEOUT"}, 2, "Awesome.m4a", {}, kFox, 4},
        {"TaddyFox_hand", &TaddyFox_hand::scene,
         [](RepairPlay& r) {
             r.drop({257, 80}, {549, 463});
             r.drop({511, 100}, {549, 463});
             r.sewAfterPush();
         },
         cat({{"Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(), celebration()}),
         {"SUCUESS TADDY FOX HAND"}, 1,
         nullptr, {}, kFox, 5},
        {"TaddyFox_Leg", &TaddyFox_Leg::scene,
         [](RepairPlay& r) {
             r.wait(1.0);  // both opening lines have been heard
             r.drop({257, 80}, {483, 267});
             r.drop({511, 100}, {483, 267});
             r.sewAfterPush();
         },
         cat({{"Fix the missing part.m4a", "Please help me.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"},
              seamCloseUpSounds(), celebration("Superb.m4a")}),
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
                      Miss{"EarNeedle", &TaddyFox_Ear::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true,
                           false, {{{257, 90}, {551, 770}}}},
                      Miss{"Eye", &TaddyFox_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true},
                      Miss{"Hand", &TaddyFox_hand::scene, toolOf(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
                      Miss{"HandNeedle", &TaddyFox_hand::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true,
                           false, {{{257, 80}, {549, 463}}}},
                      Miss{"Leg", &TaddyFox_Leg::scene, toolOf(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
                      Miss{"LegNeedle", &TaddyFox_Leg::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true,
                           false, {{{257, 80}, {483, 267}}}, {150, 300}}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Fox, CottonPush,
                         ::testing::Values(FaceStuffing{"TaddyFox_Faceout", &TaddyFox_Faceout::scene, {540, 774},
                                                        {"Taddy_Fox_FaceCoton.png", 418, 651},
                                                        {"Taddy_Fox_Cotton.png", 536, 754}, {"Face.png", 418, 651}}),
                         [](const ::testing::TestParamInfo<FaceStuffing>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fox, FaceToolMiss,
    ::testing::Values(FaceMiss{"Cotton", &TaddyFox_Faceout::scene, FaceTool::Cotton, {540, 774}, {540, 800}, "Ear.png"},
                      FaceMiss{"Ear", &TaddyFox_Faceout::scene, FaceTool::Ear, {540, 774}, {540, 800}, "Ear.png"},
                      FaceMiss{"Needle", &TaddyFox_Faceout::scene, FaceTool::Needle, {540, 774}, {540, 800}, "Ear.png"}),
    [](const ::testing::TestParamInfo<FaceMiss>& info) { return std::string(info.param.name); });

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
    auto* fox = dynamic_cast<TaddyFox_Character*>(taddyfoxcharacter.get());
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
    for (int row = 0; row < kFoxParts; ++row) parts.push_back(frame->part(row));
    ASSERT_NE(parts.front(), nullptr);
    Look inScene = look;
    if (r.fault != 4) inScene.added.clear();
    Node* container = parts.front()->getParent();
    EXPECT_EQ(container->getParent(), frame);
    EXPECT_EQ(container->getLocalZOrder(), 10);
    expectFox(container, parts, inScene);
}

INSTANTIATE_TEST_SUITE_P(Fox, FoxOnCounter, ::testing::ValuesIn(foxRepairs()), repairName);

// ---------------------------------------------------------------- each scene as it is set up

using teddy_layout::Bob;
using teddy_layout::Drawn;
using teddy_layout::HintArrows;
using teddy_layout::SceneAtRest;

// The fox's 22 parts as the body table draws them.
std::vector<Drawn> foxDrawn(bool faceMirrored = true) {
    std::vector<Drawn> rows;
    for (const Row& r : kBody) rows.push_back({r.picture, r.x, r.y, 1, 1, true, isPart(r, kFace) ? faceMirrored : r.mirrored});
    return rows;
}

std::vector<teddy_layout::SceneLayout> foxLayouts() {
    using namespace teddy_layout;
    const std::vector<Drawn> fox = foxDrawn();
    // The stuffing behind the whole fox, the stuffed face right after the (unmirrored) face.
    const std::vector<Drawn> stuffed =
        std::vector<Drawn>{{"Taddy_Fox_Cotton.png", 536, 754}} +
        after(hiding(foxDrawn(false), {kRightEar, kFace}), kFace, {"Taddy_Fox_FaceCoton.png", 418, 651});
    return {
        {"TaddyFox_Cut", [] { return TaddyFox_Cut::create(); }, oneTrayRoom(),
         {fox + std::vector<Drawn>{{"Taddy_Cut.png", 261, 664}, hidden({"Line.png", 261, 664}), target(261, 684),
                                   {"Hand_soi.png", 382, 93}, pickHint(384, 228), dropHint(149, 703)}}},
        {"TaddyFox_Ear", [] { return TaddyFox_Ear::create(); }, twoTrayRoom(),
         {hiding(fox, {kRightEar}) + std::vector<Drawn>{target(551, 770), mirrored(scaled({"Ear.png", 257, 90}, 0.4f)),
                                                         {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                         dropHint(466, 755)}}},
        {"TaddyFox_Eye", [] { return TaddyFox_Eye::create(); }, oneTrayRoom(),
         {hiding(fox, {kRightEyeball}) +
          std::vector<Drawn>{target(465, 711), {"Taddy_1_Cross.png", 465, 710}, scaled({"Eye_Boll.png", 382, 73}, 1.5f),
                             pickHint(384, 200), dropHint(390, 718)}}},
        {"TaddyFox_Faceout", [] { return TaddyFox_Faceout::create(); }, cupboardRoom(),
         {{panel(), tray(157), tray(384), tray(611)},
          stuffed + std::vector<Drawn>{pickHint(148, 196), dropHint(466, 755)},
          {scaled({"Cotton_btn.png", 155, 91}, 1.5f), mirrored(scaled({"Ear.png", 382, 93}, 0.5f)),
           {"Hand_soi.png", 600, 110}, scaled({"Cotton_move.png", 155, 91}, 0), target(540, 774), target(540, 800)}}},
        {"TaddyFox_hand", [] { return TaddyFox_hand::create(); }, twoTrayRoom(),
         {hiding(fox, {kRightArm}) + std::vector<Drawn>{target(549, 463), target(549, 463), {"right_Hand.png", 257, 80},
                                                         {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                         dropHint(367, 378)}}},
        {"TaddyFox_Leg", [] { return TaddyFox_Leg::create(); }, twoTrayRoom(),
         {hiding(fox, {kRightLeg}) + std::vector<Drawn>{target(483, 267), target(483, 267), {"Lag.png", 257, 80},
                                                         {"Hand_soi.png", 511, 100}, pickHint(250, 180),
                                                         dropHint(384, 289)}}},
        {"TaddyFox_Stiker", [] { return TaddyFox_Stiker::create(); }, cupboardRoom(),
         {{panel(), tray(384)},
          fox,
          {{"Button_sticker.png", 407, 85}, scaled({"Stiker_Cotton_1.png", 291, 700}, 0.8f),
           scaled({"Stiker_Cotton_1.png", 367, 313}, 0.6f), target(298, 700), target(367, 323),
           hidden({"Sticker_1.png", 407, 85}), hidden({"Sticker_1.png", 407, 85}), pickHint(389, 191),
           hidden({"Hint_2_Arrow.png", 363, 698})},
          stickerChooser()},
         3,
         stickerChoices()},
    };
}

INSTANTIATE_TEST_SUITE_P(Fox, SceneAtRest, ::testing::ValuesIn(foxLayouts()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fox, HintArrows,
    ::testing::Values(
        teddy_layout::SceneArrows{"TaddyFox_Cut", &TaddyFox_Cut::scene, teddy_layout::pickBob(384, 228),
                                  teddy_layout::dropBob(149, 703)},
        teddy_layout::SceneArrows{"TaddyFox_Ear", &TaddyFox_Ear::scene, teddy_layout::pickBob(238, 228),
                                  teddy_layout::dropBob(466, 755)},
        teddy_layout::SceneArrows{"TaddyFox_Eye", &TaddyFox_Eye::scene, teddy_layout::pickBob(384, 200),
                                  teddy_layout::dropBob(390, 718)},
        teddy_layout::SceneArrows{"TaddyFox_Faceout", &TaddyFox_Faceout::scene, teddy_layout::pickBob(148, 196),
                                  teddy_layout::dropBob(466, 755)},
        // The arm's drop arrow makes for the shoulder from its set-up point first.
        teddy_layout::SceneArrows{"TaddyFox_hand", &TaddyFox_hand::scene, teddy_layout::pickBob(238, 228),
                                  {{471, 445}, {451, 445}}},
        teddy_layout::SceneArrows{"TaddyFox_Leg", &TaddyFox_Leg::scene, teddy_layout::pickBob(250, 180),
                                  teddy_layout::dropBob(384, 289)},
        // The sticker scene's pick arrow bobs just above its point, its drop arrow unmirrored.
        teddy_layout::SceneArrows{"TaddyFox_Stiker", &TaddyFox_Stiker::scene, {{389, 181}, {389, 191}},
                                  {{353, 698}, {373, 698}}}),
    [](const auto& info) { return std::string(info.param.name); });

// What each scene says as it opens, and when: the face stuffing and the arm say nothing.
INSTANTIATE_TEST_SUITE_P(
    Fox, SceneOpening,
    ::testing::Values(Opening{"TaddyFox_Cut", &TaddyFox_Cut::scene, {{"Please help me.m4a", 0}}},
                      Opening{"TaddyFox_Ear", &TaddyFox_Ear::scene, {{"Somthing is missing.m4a", 0}}},
                      Opening{"TaddyFox_Eye", &TaddyFox_Eye::scene, {{"I Guess its broken.m4a", 0}}},
                      Opening{"TaddyFox_Faceout", &TaddyFox_Faceout::scene, {}},
                      Opening{"TaddyFox_hand", &TaddyFox_hand::scene, {}},
                      Opening{"TaddyFox_Leg", &TaddyFox_Leg::scene,
                              {{"Fix the missing part.m4a", 0.5}, {"Please help me.m4a", 2.0}}},
                      Opening{"TaddyFox_Stiker", &TaddyFox_Stiker::scene, {{"Please help me.m4a", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps the game for 100 ticks: each arrow comes to its bob's first place, 0.5 s later to its
// second, and 0.5 s after that to the first again.
void expectBobs(host::Driver& d, const std::vector<std::pair<QIRImage*, Bob>>& arrows) {
    struct Seen {
        int firstAt = -1, secondAt = -1, againAt = -1;
    };
    std::vector<Seen> seen(arrows.size());
    for (int tick = 1; tick <= 100; ++tick) {
        d.step();
        for (size_t i = 0; i < arrows.size(); ++i) {
            const Vec2 at = arrows[i].first->getPosition();
            const Bob& bob = arrows[i].second;
            Seen& s = seen[i];
            if (s.firstAt < 0 && near(at, bob.first.x, bob.first.y)) s.firstAt = tick;
            else if (s.firstAt >= 0 && s.secondAt < 0 && near(at, bob.second.x, bob.second.y)) s.secondAt = tick;
            else if (s.secondAt >= 0 && s.againAt < 0 && near(at, bob.first.x, bob.first.y)) s.againAt = tick;
        }
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(arrows[i].first->pictureName());
        EXPECT_GT(seen[i].firstAt, 0);
        EXPECT_EQ(seen[i].secondAt - seen[i].firstAt, 30);  // half a second of 1/60 s ticks
        EXPECT_EQ(seen[i].againAt - seen[i].secondAt, 30);
    }
}

// ---------------------------------------------------------------- the misses and the ways out

INSTANTIATE_TEST_SUITE_P(
    Fox, CloseUpBackKey,
    ::testing::Values(CloseUpWay{"Seam", &TaddyFox_Cut::scene, 2, false, {382, 93}, {261, 684}},
                      CloseUpWay{"SeamAfterTheStuffing", &TaddyFox_Faceout::scene, 2, false, {600, 110}, {540, 800}, {},
                                 {{{155, 91}, {540, 774}}, {{155, 91}, {540, 774}}, {{155, 91}, {540, 774}},
                                  {{382, 93}, {540, 774}}}},
                      CloseUpWay{"Sticker", &TaddyFox_Stiker::scene, 2, true, {}, {298, 700}, {291, 700}}),
    [](const ::testing::TestParamInfo<CloseUpWay>& info) { return std::string(info.param.name); });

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

// ---------------------------------------------------------------- a part put back

// The ear, arm and leg scenes: the spare that meets its target vanishes from under the finger,
// the fox's own part shows, the sparkles burst on the target and the pick arrow bobs over the
// needle; the lift that follows changes nothing.
struct PartBack {
    const char* name;
    std::function<engine::Scene*()> scene;
    TaddyPoint spare, target;
    PartOf part;         // the fox's own part that shows again
    TaddyPoint parked;   // where the spare goes, window units
};
void PrintTo(const PartBack& p, std::ostream* os) { *os << p.name; }

class FoxPartBack : public TeddyTest, public ::testing::WithParamInterface<PartBack> {};

TEST_P(FoxPartBack, TheSpareGivesWayToTheFoxsOwnPartAndTheArrowMovesOverTheNeedle) {
    const PartBack& p = GetParam();
    host::Driver& d = open(p.scene);
    auto* scene = top<Taddy_Mend>();
    ASSERT_NE(scene, nullptr);
    Node* own = teddy_layout::pictureAt(scene, p.part.picture, p.part.x, p.part.y);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isVisible());
    // The needle waits for the part: a touch on it takes nothing, says nothing, swaps no arrow.
    size_t mark = d.traceMark();
    d.tap(511, 100);
    EXPECT_TRUE(playedSince(d, mark).empty());
    EXPECT_EQ(scene->heldItem(), 0);
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    mark = d.traceMark();
    d.down(p.spare.x, p.spare.y);
    d.step();
    d.move(p.target.x, p.target.y);
    d.step();
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_EQ(scene->heldItem(), 100);
    EXPECT_TRUE(near(scene->spare()->getPosition(), p.parked.x, p.parked.y));
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 510, 191));
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    auto bursts = particles(scene, "dogIsClean.plist");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(near(bursts[0]->getPosition(), p.target.x, p.target.y));
    EXPECT_EQ(bursts[0]->getLocalZOrder(), 4000);
    d.move(300, 300);  // the finger goes on, holding nothing
    d.step();
    d.up(300, 300);
    d.step();
    EXPECT_EQ(scene->heldItem(), 100);
    EXPECT_TRUE(near(scene->spare()->getPosition(), p.parked.x, p.parked.y));
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "partical-2.m4a"}));
    // Nothing is left to take in the left tray.
    mark = d.traceMark();
    d.tap(p.spare.x, p.spare.y);
    EXPECT_TRUE(playedSince(d, mark).empty());
    EXPECT_EQ(scene->heldItem(), 100);
    expectBobs(d, {{scene->firstArrow(), {{510, 181}, {510, 201}}}});
}

INSTANTIATE_TEST_SUITE_P(
    Fox, FoxPartBack,
    ::testing::Values(PartBack{"Ear", &TaddyFox_Ear::scene, {257, 90}, {551, 770}, kRightEar, {10000, 10000}},
                      PartBack{"Hand", &TaddyFox_hand::scene, {257, 80}, {549, 463}, kRightArm, {100000, 100000}},
                      PartBack{"Leg", &TaddyFox_Leg::scene, {257, 80}, {483, 267}, kRightLeg, {100000, 100000}}),
    [](const ::testing::TestParamInfo<PartBack>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the line step

INSTANTIATE_TEST_SUITE_P(
    Fox, SeamLineStep,
    ::testing::Values(
        LineStep{"TaddyFox_Cut", &TaddyFox_Cut::scene, {{{382, 93}, {261, 684}}}, LineKind::SeamShown},
        LineStep{"TaddyFox_Ear", &TaddyFox_Ear::scene, {{{257, 90}, {551, 770}}, {{511, 100}, {551, 770}}},
                 LineKind::NeedleGlidesAway},
        LineStep{"TaddyFox_Faceout", &TaddyFox_Faceout::scene, faceDrops({540, 774}, {540, 800}), LineKind::NeedleHidden},
        LineStep{"TaddyFox_hand", &TaddyFox_hand::scene, {{{257, 80}, {549, 463}}, {{511, 100}, {549, 463}}},
                 LineKind::NeedleGlidesAway},
        LineStep{"TaddyFox_Leg", &TaddyFox_Leg::scene, {{{257, 80}, {483, 267}}, {{511, 100}, {483, 267}}},
                 LineKind::NeedleGlidesAway}),
    [](const ::testing::TestParamInfo<LineStep>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the fox's own ways

TEST_F(TeddyTest, TheFoxsSpareEarGivesWayToItsOwnEarAndTheNeedleIsLoggedTwice) {
    host::Driver& d = open(&TaddyFox_Ear::scene);
    auto* scene = top<TaddyFox_Ear>();
    QIRImage* spare = scene->spare();
    EXPECT_FLOAT_EQ(spare->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(spare->getScaleY(), 0.4f);
    EXPECT_TRUE(spare->isFlippedX());
    Node* ownEar = teddy_layout::pictureAt(scene, kRightEar.picture, kRightEar.x, kRightEar.y);
    ASSERT_NE(ownEar, nullptr);
    EXPECT_FALSE(ownEar->isVisible());
    d.drag(511, 100, 551, 770, 0.5);  // the needle waits for the ear
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 0u);
    d.wait(0.6);
    d.drag(257, 90, 551, 770, 0.5);
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_TRUE(near(spare->getPosition(), 10000, 10000));
    EXPECT_TRUE(ownEar->isVisible());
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
    Node* ownEyeball = teddy_layout::pictureAt(scene, kRightEyeball.picture, kRightEyeball.x, kRightEyeball.y);  // found before the new one lies there too
    ASSERT_NE(ownEyeball, nullptr);
    ASSERT_NE(ownEyeball, eye);
    EXPECT_FALSE(ownEyeball->isVisible());
    EXPECT_TRUE(scene->cross()->isVisible());
    size_t mark = d.traceMark();
    d.drag(382, 73, 465, 711, 0.5);
    EXPECT_TRUE(near(eye->getPosition(), 465, 711));
    EXPECT_FALSE(scene->cross()->isVisible());
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    // It drops into the socket in silence and without sparkles; the grab's click was all.
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_TRUE(particles(scene, "dogIsClean.plist").empty());
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.5f);
    mark = d.traceMark();
    d.tap(465, 711);  // on the eye: the click, then the press
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Eye.m4a"}));
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.2f);
    mark = d.traceMark();
    d.tap(700, 1000);  // anywhere
    // The press and its sparkles; in the tick after, the celebration's own "partical-2.m4a".
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Eye.m4a", "partical-2.m4a", "partical-2.m4a"}));
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.0f);
    EXPECT_EQ(scene->currentStep(), 300);
    auto bursts = particles(scene, "dogIsClean.plist");
    ASSERT_EQ(bursts.size(), 1u);  // on the socket, over everything
    EXPECT_TRUE(near(bursts[0]->getPosition(), 465, 711));
    EXPECT_EQ(bursts[0]->getLocalZOrder(), 4000);
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(ownEyeball->isVisible());  // the new eye takes its place
}

TEST_F(TeddyTest, TheFoxsStuffedHeadShowsItsOwnFaceAndEarAgain) {
    host::Driver& d = open(&TaddyFox_Faceout::scene);
    auto* scene = top<TaddyFox_Faceout>();
    ASSERT_NE(scene, nullptr);
    Node* face = teddy_layout::pictureAt(scene, kFace.picture, kFace.x, kFace.y);
    ASSERT_NE(face, nullptr);
    Node* ownEar = teddy_layout::pictureAt(scene, kRightEar.picture, kRightEar.x, kRightEar.y);
    ASSERT_NE(ownEar, nullptr);
    EXPECT_FALSE(face->isVisible());
    EXPECT_FALSE(face->isFlippedX());
    // A swipe over the head with no cotton in hand pushes nothing.
    d.drag(300, 500, 540, 774, 0.5);
    EXPECT_EQ(scene->pushCount(), 0);
    EXPECT_EQ(scene->heldItem(), 0);
    for (int push = 1; push <= 2; ++push) {
        d.drag(155, 91, 540, 774, 0.5);
        EXPECT_EQ(scene->pushCount(), push);
        EXPECT_TRUE(particles(scene, "dogIsClean.plist").empty());  // only the third push sparkles
        d.wait(1.1);
    }
    // The third push, on one move: the sparkles at once, the pick arrow off to the tray ear, and
    // the fox's own face a second later; the ear can be taken during that second.
    Node* stuffedFace = d.find("Taddy_Fox_FaceCoton.png").front();
    Node* tuft = d.find("Taddy_Fox_Cotton.png").front();
    Node* button = d.find("Cotton_btn.png").front();
    d.down(155, 91);
    d.step();
    d.move(540, 774);
    d.step();
    EXPECT_EQ(scene->pushCount(), 3);
    EXPECT_EQ(scene->currentStep(), 2);
    ASSERT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(particles(scene, "dogIsClean.plist")[0]->getPosition(), 540, 774));
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    d.up(540, 774);
    d.step(30);
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 384, 186));
    d.down(382, 93);
    d.step();
    EXPECT_EQ(scene->heldItem(), 2);
    d.step(28);
    for (Node* n : {stuffedFace, tuft, button}) EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(face->isVisible());
    d.step();  // a second after the push
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 384, 206));
    for (Node* n : {stuffedFace, tuft, button}) EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(face->isVisible());
    EXPECT_FALSE(face->isFlippedX());
    QIRImage* ear = scene->spareEar();
    EXPECT_FLOAT_EQ(ear->getScaleX(), 0.5f);
    d.move(540, 774);
    d.step();
    EXPECT_FALSE(ear->isVisible());
    EXPECT_TRUE(ownEar->isVisible());
    EXPECT_EQ(scene->currentStep(), 3);
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), 2u);
    d.up(540, 774);
    expectBobs(d, {{scene->firstArrow(), {{606, 186}, {606, 206}}}});
    d.drag(600, 110, 540, 800, 0.5);
    EXPECT_EQ(scene->currentStep(), 4);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
}

// After the first close-up the second sticker is pointed to from the left of the belly tear; let
// go short of it, it glides home and only then is hidden, with the button back and the arrows
// swapped back.
TEST_F(TeddyTest, TheFoxsSecondStickerIsPointedToFromTheLeftOfTheBellyTear) {
    host::Driver& d = open(&TaddyFox_Stiker::scene, [] { taddy_no = 2; });
    auto* scene = top<TaddyFox_Stiker>();
    ASSERT_NE(scene, nullptr);
    drag({407, 85}, {298, 700});
    d.wait(0.6);
    tap({165, 183});
    d.wait(0.6);
    tap({291, 700});
    d.wait(1.1);
    sewSticker();
    ASSERT_EQ(d.runningSceneName(), "TaddyFox_Stiker");
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(scene->stickerButton()->isVisible());
    EXPECT_TRUE(near(scene->stickerButton()->getPosition(), 407, 85));
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    d.down(407, 85);
    d.step();
    EXPECT_EQ(scene->heldItem(), 2);
    EXPECT_TRUE(scene->sticker(2)->isVisible());
    EXPECT_FALSE(scene->stickerButton()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isFlippedX());
    expectBobs(d, {{scene->secondArrow(), {{280, 308}, {300, 308}}}});
    d.move(600, 600);
    d.step();
    d.up(600, 600);
    d.step(30);
    EXPECT_TRUE(scene->sticker(2)->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->stickerButton()->isVisible());
    d.step();  // half a second after the lift
    EXPECT_TRUE(near(scene->sticker(2)->getPosition(), 407, 85));
    EXPECT_FALSE(scene->sticker(2)->isVisible());
    EXPECT_TRUE(scene->sticker(1)->isVisible());  // still on its tear
    EXPECT_TRUE(scene->stickerButton()->isVisible());
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
}

TEST_F(TeddyTest, TheFoxsArmDropArrowSwingsBesideTheShoulderAndTheEyesNeverMove) {
    host::Driver& d = open(&TaddyFox_hand::scene);
    auto* scene = top<TaddyFox_hand>();
    ASSERT_NE(scene, nullptr);
    Node* eye = teddy_layout::pictureAt(scene, kLeftEyeball.picture, kLeftEyeball.x, kLeftEyeball.y);
    ASSERT_NE(eye, nullptr);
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
