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
#include "teddy_layout.h"

namespace {

using namespace teddy_test;

// ---------------------------------------------------------------- the bear, part by part

using teddy_layout::after;
using teddy_layout::anchored;
using teddy_layout::describe;
using teddy_layout::Drawn;
using teddy_layout::drawnIn;
using teddy_layout::hiding;
using teddy_layout::mirrored;
using teddy_layout::PartOf;
using teddy_layout::scaled;

// The bear's eighteen parts, back to front: both hands hang from their shoulders.
const std::vector<Drawn> kBear = {
    anchored({"Taddy_1_Right_Hand.png", 400, 383}, 0, 0.5f),
    anchored(mirrored({"Taddy_1_Right_Hand.png", 315, 387}), 1, 0.5f),
    {"Taddy_1_stomach.png", 362, 334},
    {"Taddy_1_Laft_Lag.png", 270, 271},
    mirrored({"Taddy_1_Laft_Lag.png", 449, 273}),
    {"Taddy_1_Full_Face.png", 367, 626},
    {"Taddy_1_Ear.png", 180, 778},
    mirrored({"Taddy_1_Ear.png", 551, 770}),
    {"Taddy_1_Eye_Shedow.png", 229, 577},
    {"Taddy_1_Eye_Shedow.png", 502, 622},
    {"Taddy_1_Eye_White_Portion.png", 227, 575},
    {"Taddy_1_Eye_Boll.png", 228, 575},
    {"Taddy_1_Eye_White_Portion.png", 502, 621},
    {"Taddy_1_Eye_Boll.png", 502, 621},
    {"Taddy_1_Lips.png", 371, 486},
    {"Taddy_1_Nose.png", 366, 541},
    {"Taddy_1_Nack_Belt.png", 362, 397},
    {"Taddy_1_Mouth_Black_Line.png", 371, 520},
};
const PartOf kRightHand{"Taddy_1_Right_Hand.png", 400, 383};
const PartOf kRightLeg{"Taddy_1_Laft_Lag.png", 449, 273};
const PartOf kFace{"Taddy_1_Full_Face.png", 367, 626};
const PartOf kRightEar{"Taddy_1_Ear.png", 551, 770};
const PartOf kRightEyeWhite{"Taddy_1_Eye_White_Portion.png", 502, 621};
const PartOf kRightEyeball{"Taddy_1_Eye_Boll.png", 502, 621};

// The broken bear's look of each fault: the parts hidden, and its own pictures over or under them.
std::vector<Drawn> brokenBear(int fault) {
    switch (fault) {
        case 1: return kBear + std::vector<Drawn>{{"Taddy_Cut.png", 237, 708}};
        case 2: return hiding(kBear, {kRightEar});
        case 3: return hiding(kBear, {kRightEyeWhite, kRightEyeball}) + std::vector<Drawn>{{"Taddy_1_Cross.png", 502, 621}};
        case 4:
            return std::vector<Drawn>{{"Cotton_2.png", 541, 734}} +
                   after(hiding(kBear, {kFace, kRightEar}), kFace, scaled({"Taddy_Cotton_Face.png", 363, 623}, 1.01f));
        case 5: return hiding(kBear, {kRightHand});
        case 6: return hiding(kBear, {kRightLeg});
        case 7:
            return kBear + std::vector<Drawn>{scaled({"Stiker_Cotton_1.png", 291, 761}, 0.8f),
                                              scaled({"Stiker_Cotton_1.png", 367, 313}, 0.6f)};
        default: return {};
    }
}

// ---------------------------------------------------------------- the broken figure

// Every fault draws its look once RandomLoad has run, and reports its number; each of the
// eighteen parts is kept, hidden ones too.
TEST_F(TeddyTest, TheBrokenBearShowsTheLookOfEachFaultAndReportsIt) {
    startGame();
    for (int fault = 1; fault <= 7; ++fault) {
        SCOPED_TRACE("fault " + std::to_string(fault));
        TOY_RANDOM_DIGIT = 99;
        RANDOM_TADDY = fault;
        Taddy_Character* figure = Taddy_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->parts().empty());  // nothing is drawn before RandomLoad
        EXPECT_TRUE(figure->partsLayer()->getChildren().empty());
        EXPECT_EQ(figure->partsLayer()->getLocalZOrder(), 10);
        figure->RandomLoad();
        EXPECT_EQ(TOY_RANDOM_DIGIT, fault);
        teddy_layout::expectRows(drawnIn(figure->partsLayer()), brokenBear(fault));
        ASSERT_EQ(figure->parts().size(), 18u);
        for (QIRImage* part : figure->parts()) {
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->getParent(), figure->partsLayer());
        }
    }
}

// ---------------------------------------------------------------- the repaired figure

// The whole bear, the two stickers hidden on the spots of the sticker fault, and the stitch line
// of the ear fault.
TEST_F(TeddyTest, TheRepairedBearShowsTheStitchLineOnlyAfterTheEarFault) {
    startGame();
    for (int fault = 1; fault <= 7; ++fault) {
        SCOPED_TRACE("fault " + std::to_string(fault));
        RANDOM_TADDY = fault;
        Taddy_Layer* figure = Taddy_Layer::create();
        ASSERT_NE(figure, nullptr);
        const std::vector<Node*> layers = teddy_layout::layersOf(figure);
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0]->getLocalZOrder(), 10);
        Drawn line{"Line.png", 237, 708};
        line.visible = fault == 2;
        teddy_layout::expectRows(drawnIn(layers[0]), kBear + std::vector<Drawn>{teddy_layout::hidden({"Sticker_1.png", 291, 761}),
                                                                                 teddy_layout::hidden({"Sticker_1.png", 367, 313}), line});
        ASSERT_EQ(figure->parts().size(), 18u);
        EXPECT_EQ(figure->stitchLine()->isVisible(), fault == 2);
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

// ---------------------------------------------------------------- every view at rest

using teddy_layout::HintArrows;
using teddy_layout::SceneAtRest;

// Every picture of a figure, a freshly made repair scene or close-up stands where its table says:
// on the holder itself, then in each container layer (at z 10), and the menus of a layer that
// has them.
TEST_P(SceneAtRest, ShowsEveryPictureWhereItsTableSays) {
    using namespace teddy_layout;
    const SceneLayout& l = GetParam();
    startGame();
    Node* made = l.make();
    ASSERT_NE(made, nullptr);
    expectRows(drawnIn(made), l.room, "on the holder: ");
    const std::vector<Node*> layers = layersOf(made);
    ASSERT_EQ(layers.size(), l.layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(layers[i]->getLocalZOrder(), 10);
        expectRows(drawnIn(layers[i]), l.layers[i], "in layer " + std::to_string(i + 1) + ": ");
        if (static_cast<int>(i) == l.menuLayer) expectRows(menusIn(layers[i]), l.menus, "menu ");
    }
}

// From the moment a repair scene opens, its pick arrow bobs between its two places and its drop
// arrow, hidden, between its own, each going to its first place first, half a second a way.
TEST_P(HintArrows, BobBetweenTheirTwoPlacesFromTheStart) {
    using namespace teddy_layout;
    const SceneArrows& a = GetParam();
    host::Options o = gameOptions();
    o.start = [&a] {
        Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
        Director::instance().runWithScene(a.scene());
    };
    host::Driver& d = startGame(o);
    d.step();  // the scene is shown
    auto* frame = top<Taddy_Frame>();
    ASSERT_NE(frame, nullptr);
    std::vector<std::vector<int>> when;
    const auto turns = turnsOf(d, {frame->firstArrow(), frame->secondArrow()}, 100, &when);
    EXPECT_TRUE(bobsAs(turns[0], a.pick)) << describe(turns[0]);
    EXPECT_TRUE(bobsAs(turns[1], a.drop)) << describe(turns[1]);
    for (size_t arrow = 0; arrow < 2; ++arrow) {
        SCOPED_TRACE(arrow ? "drop arrow" : "pick arrow");
        ASSERT_GE(when[arrow].size(), 3u);
        EXPECT_EQ(when[arrow][1] - when[arrow][0], 30);  // half a second from one place to the other
        EXPECT_EQ(when[arrow][2] - when[arrow][1], 30);
    }
    EXPECT_FALSE(frame->secondArrow()->isVisible());
}

Node* brokenBearFigure(int fault) { return teddy_layout::brokenFigure<Taddy_Character>(fault); }

// The seam close-up's fur, glass and tear, its five stitches and arrows along the tear, the
// needle, the fifteen hit points and the three probes, all hidden but the first arrow.
std::vector<Drawn> seamCloseUp(const char* fur, float furScale) {
    using namespace teddy_layout;
    std::vector<Drawn> out{{"BlurBG.png", 384, 512}, {"AllZoomView BlackImage.png", 384, 512}, {"handle.png", 528, 120}};
    if (fur) out.push_back(scaled({fur, 384, 580}, furScale));
    out = out + std::vector<Drawn>{{"Glass.png", 384, 580}, {"Frame.png", 384, 580}, turned({"Outer_Creak.png", 384, 580}, -30)};
    const TaddyPoint stitch[5] = {{200, 478}, {268, 526}, {358, 577}, {449, 624}, {531, 677}};
    for (int i = 0; i < 5; ++i) out.push_back(hidden({"Stiches_" + std::to_string(i + 1) + ".png", stitch[i].x, stitch[i].y}));
    for (int i = 0; i < 5; ++i) {
        Drawn arrow = turned(scaled({"arrow.png", stitch[i].x, stitch[i].y}, 0.5f), i % 2 ? 150 : -30);
        out.push_back(i == 0 ? arrow : hidden(arrow));
    }
    out.push_back(atZ({"Niddale.png", 352, 217}, 50));
    for (const TaddyPoint& p : kSeamPoints) out.push_back(hidden({"Icon-Small.png", p.x, p.y}));
    for (const TaddyPoint& p : {TaddyPoint{285, 338}, TaddyPoint{345, 233}, TaddyPoint{411, 119}})
        out.push_back(hidden({"Icon-Small.png", p.x, p.y}));
    return out;
}

// The sticker close-up: the same fur under glass, the chosen sticker large and turned, its stitch
// picture, the smaller needle, twelve hit points, the three probes and the bobbing arrow.
std::vector<Drawn> stickerCloseUp(const char* fur, float furScale, int sticker) {
    using namespace teddy_layout;
    std::vector<Drawn> out{{"BlurBG.png", 384, 512}, {"AllZoomView BlackImage.png", 384, 512}, {"handle.png", 528, 120}};
    if (fur) out.push_back(scaled({fur, 384, 580}, furScale));
    out = out + std::vector<Drawn>{{"Glass.png", 384, 580},
                                   {"Frame.png", 384, 580},
                                   turned({"Big_Stikers_" + std::to_string(sticker) + ".png", 384, 580}, -17),
                                   {"Stiker_Stich.png", 384, 580},
                                   atZ(turned(scaled({"Stiker_Niddale.png", 352, 217}, 0.7f), -17), 50)};
    for (const TaddyPoint& p : kStickerPoints) out.push_back(hidden({"Icon-Small.png", p.x, p.y}));
    for (const TaddyPoint& p : {TaddyPoint{285, 338}, TaddyPoint{345, 233}, TaddyPoint{411, 119}})
        out.push_back(hidden({"Niddel_Spot.png", p.x, p.y}));
    out.push_back(turned({"smallaroow.png", 381, 421}, -20));
    return out;
}

template <class CloseUp>
std::function<Node*()> closeUpFor(int kind, int sticker = 1) {
    return [kind, sticker]() -> Node* {
        taddy_no = kind;
        Stiker_Globel = sticker;
        return CloseUp::create();
    };
}

std::vector<teddy_layout::SceneLayout> bearLayouts() {
    using namespace teddy_layout;
    const std::vector<Drawn> stickerLayer = {{"Button_sticker.png", 407, 85},
                                             scaled({"Stiker_Cotton_1.png", 291, 761}, 0.8f),
                                             scaled({"Stiker_Cotton_1.png", 367, 313}, 0.6f),
                                             target(298, 761),
                                             target(367, 323),
                                             hidden({"Sticker_1.png", 407, 85}),
                                             hidden({"Sticker_1.png", 407, 85}),
                                             pickHint(389, 191),
                                             hidden({"Hint_2_Arrow.png", 380, 760})};
    std::vector<SceneLayout> out;
    for (int fault = 1; fault <= 7; ++fault)
        out.push_back({nullptr, [fault] { return brokenBearFigure(fault); }, {}, {brokenBear(fault)}});
    const char* names[7] = {"BrokenCut", "BrokenEar", "BrokenEye", "BrokenFace", "BrokenHand", "BrokenLeg", "BrokenStickers"};
    for (int i = 0; i < 7; ++i) out[static_cast<size_t>(i)].name = names[i];
    const std::vector<SceneLayout> scenes = {
        {"Taddy_Cut", [] { return Taddy_Cut::create(); }, oneTrayRoom(),
         {kBear + std::vector<Drawn>{{"Taddy_Cut.png", 237, 708}, hidden({"Line.png", 237, 708}), target(237, 790),
                                     {"Hand_soi.png", 382, 93}, pickHint(384, 228), dropHint(149, 703)}}},
        {"Taddy_Ear", [] { return Taddy_Ear::create(); }, twoTrayRoom(),
         {hiding(kBear, {kRightEar}) + std::vector<Drawn>{target(551, 770), mirrored({"Taddy_1_Ear.png", 257, 100}),
                                                          hidden({"Line_Ear.png", 531, 758}), {"Hand_soi.png", 511, 100},
                                                          pickHint(238, 228), dropHint(466, 755)}}},
        {"Taddy_Eye", [] { return Taddy_Eye::create(); }, oneTrayRoom(),
         {hiding(kBear, {kRightEyeWhite, kRightEyeball}) +
          std::vector<Drawn>{target(502, 621), {"Taddy_1_Cross.png", 502, 621}, scaled({"Taddy_1_Eye_Boll.png", 382, 73}, 1.5f),
                             pickHint(384, 200), dropHint(410, 620)}}},
        {"Taddy_Faceout", [] { return Taddy_Faceout::create(); }, cupboardRoom(),
         {{panel(), tray(157), tray(384), tray(611)},
          brokenBear(4) + std::vector<Drawn>{pickHint(148, 196), dropHint(466, 755)},
          {scaled({"Cotton_btn.png", 155, 91}, 1.5f), mirrored({"Taddy_1_Ear.png", 382, 93}), {"Hand_soi.png", 600, 110},
           scaled({"Cotton_move.png", 155, 91}, 0), target(540, 774), target(540, 800)}}},
        {"Taddy_hand", [] { return Taddy_hand::create(); }, twoTrayRoom(),
         {hiding(kBear, {kRightHand}) + std::vector<Drawn>{target(428, 382), target(428, 452), {"Hand_Move.png", 257, 80},
                                                           {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                           dropHint(367, 378)}}},
        {"Taddy_Leg", [] { return Taddy_Leg::create(); }, twoTrayRoom(),
         {hiding(kBear, {kRightLeg}) + std::vector<Drawn>{target(456, 273), target(456, 350), {"leg_Move.png", 257, 80},
                                                          {"Hand_soi.png", 511, 100}, pickHint(250, 180),
                                                          dropHint(384, 289)}}},
        {"Taddy_Stiker", [] { return Taddy_Stiker::create(); }, cupboardRoom(),
         {{panel(), tray(384)}, kBear, stickerLayer, stickerChooser()}, 3, stickerChoices()},
        {"Stichise_Zoom_Bear", closeUpFor<Stichise_Zoom>(1), seamCloseUp("Teddy Bear.png", 0.99f), {}},
        {"Stichise_Zoom_Fox", closeUpFor<Stichise_Zoom>(2), seamCloseUp("taddy_fox_texture.png", 0.9f), {}},
        {"Stichise_Zoom_Giraffe", closeUpFor<Stichise_Zoom>(3), seamCloseUp("taddy_ziraf_texture.png", 0.9f), {}},
        {"Stichise_Zoom_Panda", closeUpFor<Stichise_Zoom>(4), seamCloseUp("taddy_panda_texture.png", 0.9f), {}},
        {"Stichise_Zoom_NoKind", closeUpFor<Stichise_Zoom>(0), seamCloseUp(nullptr, 0), {}},
        {"Stichise_Zoom_Stiker_Bear", closeUpFor<Stichise_Zoom_Stiker>(1, 7),
         stickerCloseUp("Teddy Bear.png", 0.99f, 7), {}},
        {"Stichise_Zoom_Stiker_Panda", closeUpFor<Stichise_Zoom_Stiker>(4, 20),
         stickerCloseUp("taddy_panda_texture.png", 0.9f, 20), {}},
    };
    out.insert(out.end(), scenes.begin(), scenes.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Teddy, SceneAtRest, ::testing::ValuesIn(bearLayouts()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Teddy, HintArrows,
    ::testing::Values(
        teddy_layout::SceneArrows{"Taddy_Cut", &Taddy_Cut::scene, teddy_layout::pickBob(384, 228), teddy_layout::dropBob(149, 703)},
        teddy_layout::SceneArrows{"Taddy_Ear", &Taddy_Ear::scene, teddy_layout::pickBob(238, 228), teddy_layout::dropBob(466, 755)},
        teddy_layout::SceneArrows{"Taddy_Eye", &Taddy_Eye::scene, teddy_layout::pickBob(384, 200), teddy_layout::dropBob(410, 620)},
        teddy_layout::SceneArrows{"Taddy_Faceout", &Taddy_Faceout::scene, teddy_layout::pickBob(148, 196),
                                  teddy_layout::dropBob(466, 755)},
        teddy_layout::SceneArrows{"Taddy_hand", &Taddy_hand::scene, teddy_layout::pickBob(238, 228), teddy_layout::dropBob(367, 378)},
        teddy_layout::SceneArrows{"Taddy_Leg", &Taddy_Leg::scene, teddy_layout::pickBob(250, 180), teddy_layout::dropBob(384, 289)},
        // The sticker scene's pick arrow bobs just above its place, its drop arrow unmirrored.
        teddy_layout::SceneArrows{"Taddy_Stiker", &Taddy_Stiker::scene, {{389, 181}, {389, 191}}, {{370, 760}, {390, 760}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the line step after the seam

// The line step is still to come while the seam close-up is on top (the scene stands still under
// it), runs as soon as the scene is back, and takes the needle and the drop arrow away.
TEST_P(SeamLineStep, RunsOnTheScenesReturnFromTheCloseUpAndTakesTheNeedleAway) {
    const LineStep& l = GetParam();
    host::Driver& d = open(l.scene);
    auto* frame = top<Taddy_Frame>();
    ASSERT_NE(frame, nullptr);
    for (const auto& [from, to] : l.drops) {
        drag(from, to);
        d.wait(1.1);  // the face turns whole after the cotton; after the needle the close-up is on top
    }
    ASSERT_EQ(pushesOf("Stichise_Zoom"), 1u);
    ASSERT_EQ(d.runningSceneName(), "Stichise_Zoom");
    QIRImage* needle = nullptr;
    if (auto* cut = dynamic_cast<Taddy_Cut*>(frame)) needle = cut->needle();
    if (auto* mend = dynamic_cast<Taddy_Mend*>(frame)) needle = mend->needle();
    if (auto* face = dynamic_cast<Taddy_Faceout*>(frame)) needle = face->needle();
    ASSERT_NE(needle, nullptr);
    const Vec2 met = needle->getPosition();  // where the needle met its seam
    EXPECT_TRUE(needle->isVisible());
    EXPECT_TRUE(frame->secondArrow()->isVisible());
    EXPECT_EQ(needle->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(frame->heldItem(), 0);
    const int stepWhileSewing = frame->currentStep();
    sewSeam();  // pops 2.0 s after the fifth stitch; the scene is back for under 0.1 s
    ASSERT_EQ(d.runningSceneName(), l.name);
    EXPECT_FALSE(frame->firstArrow()->isVisible());
    EXPECT_FALSE(frame->secondArrow()->isVisible());
    switch (l.kind) {
        case LineKind::SeamShown: {
            auto* cut = static_cast<Taddy_Cut*>(frame);
            EXPECT_EQ(stepWhileSewing, 100);
            EXPECT_TRUE(cut->seamLine()->isVisible());
            EXPECT_FALSE(cut->cutMark()->isVisible());
            EXPECT_EQ(cut->heldItem(), 1000);
            EXPECT_EQ(cut->currentStep(), 100);
            EXPECT_TRUE(near(needle->getPosition(), 100000, 100000));
            break;
        }
        case LineKind::NeedleGlidesAway: {
            auto* mend = static_cast<Taddy_Mend*>(frame);
            EXPECT_EQ(stepWhileSewing, 2);
            EXPECT_EQ(mend->currentStep(), 1000);
            EXPECT_EQ(mend->heldItem(), 0);
            if (mend->seamLine()) {
                EXPECT_TRUE(mend->seamLine()->isVisible());
            }
            // A straight glide in half a second: what is left of the way takes what is left of it.
            const Vec2 away(5000, 50000), now = needle->getPosition();
            const float done = (now.y - met.y) / (away.y - met.y);
            ASSERT_LT(done, 0.5f);
            int ticks = 0;
            while (!near(needle->getPosition(), away.x, away.y) && ticks < 60) {
                d.step();
                ++ticks;
            }
            EXPECT_NEAR(ticks, 30 * (1 - done), 1.0) << "the glide off the board takes half a second";
            break;
        }
        case LineKind::NeedleHidden:
            EXPECT_EQ(stepWhileSewing, 4);
            EXPECT_FALSE(needle->isVisible());
            EXPECT_TRUE(near(needle->getPosition(), met.x, met.y));  // hidden where it met the seam
            EXPECT_EQ(needle->getNumberOfRunningActions(), 0u);
            break;
    }
}

// The line step falls due only once the close-up has popped: a finger that takes the needle in that
// first frame back takes nothing and opens no second close-up (where the resting needle clicks at
// a touch, the click is all).
TEST_P(SeamLineStep, TheNeedleThatOpenedTheCloseUpTakesNoTouchInTheFirstFrameBack) {
    const LineStep& l = GetParam();
    host::Driver& d = open(l.scene);
    auto* frame = top<Taddy_Frame>();
    ASSERT_NE(frame, nullptr);
    for (const auto& [from, to] : l.drops) {
        drag(from, to);
        d.wait(1.1);
    }
    ASSERT_EQ(d.runningSceneName(), "Stichise_Zoom");
    for (int s = 1; s <= 5; ++s) sweep(seamPath(s));
    Director& director = Director::instance();
    for (int i = 0; i < 200 && director.getNextScene() == director.getRunningScene(); ++i) d.step();
    ASSERT_EQ(director.getNextScene()->traceName(), l.name);
    QIRImage* needle = nullptr;
    if (auto* cut = dynamic_cast<Taddy_Cut*>(frame)) needle = cut->needle();
    if (auto* mend = dynamic_cast<Taddy_Mend*>(frame)) needle = mend->needle();
    if (auto* face = dynamic_cast<Taddy_Faceout*>(frame)) needle = face->needle();
    ASSERT_NE(needle, nullptr);
    const Vec2 at = needle->getPosition();  // where it met its seam
    const size_t mark = d.traceMark();
    d.down(at.x, at.y);
    d.move(at.x + 2, at.y + 2);
    d.step();
    // The line step or the celebration may move the drag word on in this frame; it never names the
    // needle (3 in the face scenes, 1 elsewhere).
    EXPECT_NE(frame->heldItem(), l.kind == LineKind::NeedleHidden ? 3 : 1) << "the needle was taken again";
    d.up(at.x + 2, at.y + 2);
    d.step(3);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    EXPECT_EQ(d.runningSceneName(), l.name);
    // The celebration begins in this frame too; of the touch's sounds only a click may come.
    std::vector<std::string> touched;
    for (const std::string& s : heardSince(d, mark))
        if (s == "Button.m4a" || s == "Hand.m4a") touched.push_back(s);
    EXPECT_EQ(touched, l.needleClicksWhenStill ? std::vector<std::string>{"Button.m4a"} : std::vector<std::string>{})
        << "a touch on the needle in the first frame back";
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, SeamLineStep,
    ::testing::Values(LineStep{"Taddy_Cut", &Taddy_Cut::scene, {{{382, 93}, {237, 790}}}, LineKind::SeamShown},
                      LineStep{"Taddy_Ear", &Taddy_Ear::scene, {{{257, 100}, {551, 770}}, {{511, 100}, {551, 770}}},
                               LineKind::NeedleGlidesAway},
                      LineStep{"Taddy_Faceout", &Taddy_Faceout::scene, faceDrops({540, 774}, {540, 800}), LineKind::NeedleHidden},
                      LineStep{"Taddy_hand", &Taddy_hand::scene, {{{257, 80}, {428, 382}}, {{511, 100}, {428, 452}}},
                               LineKind::NeedleGlidesAway},
                      LineStep{"Taddy_Leg", &Taddy_Leg::scene, {{{257, 80}, {456, 273}}, {{511, 100}, {456, 350}}},
                               LineKind::NeedleGlidesAway}),
    [](const ::testing::TestParamInfo<LineStep>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what each scene says as it opens

// The scene made as the game starts, at 0 s: its opening lines, each at its time, and nothing else
// in the first two and a half seconds.
TEST_P(SceneOpening, SaysItsOpeningLinesAtTheirTimes) {
    const Opening& op = GetParam();
    host::Options o = gameOptions();
    o.start = [&op] {
        Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
        Director::instance().runWithScene(op.scene());
    };
    host::Driver& d = startGame(o);
    d.wait(2.5);
    std::vector<std::pair<std::string, double>> heard;
    for (const host::Json& e : d.events("sound"))
        if (e["op"] == "play") heard.emplace_back(e["file"], e["t"].get<double>());
    ASSERT_EQ(heard.size(), op.lines.size()) << ::testing::PrintToString(heard);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].first, op.lines[i].first);
        EXPECT_NEAR(heard[i].second, op.lines[i].second, kTraceRounding) << heard[i].first;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, SceneOpening,
    ::testing::Values(Opening{"Taddy_Cut", &Taddy_Cut::scene, {{"Please help me.m4a", 0}}},
                      Opening{"Taddy_Ear", &Taddy_Ear::scene, {{"Somthing is missing.m4a", 0}}},
                      Opening{"Taddy_Eye", &Taddy_Eye::scene, {{"I Guess its broken.m4a", 0}}},
                      Opening{"Taddy_Faceout", &Taddy_Faceout::scene, {}},
                      Opening{"Taddy_hand", &Taddy_hand::scene, {}},
                      Opening{"Taddy_Leg", &Taddy_Leg::scene, {{"Fix the missing part.m4a", 0.5}, {"Please help me.m4a", 2.0}}},
                      Opening{"Taddy_Stiker", &Taddy_Stiker::scene, {{"Please help me.m4a", 0}}},
                      // The close-ups: only the sticker close-up speaks.
                      Opening{"Stichise_Zoom", &Stichise_Zoom::scene, {}},
                      Opening{"Stichise_Zoom_Stiker", &Stichise_Zoom_Stiker::scene,
                              {{"Use needle or stickers to get it done.m4a", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the seven repairs, to their end

constexpr int kBearKind = 1;  // the counter's number for the bear

std::vector<Repair> repairs() {
    return {
        {"Taddy_Cut", &Taddy_Cut::scene,
         [](RepairPlay& r) {
             r.drop({382, 93}, {237, 790});
             r.sewAfterPush();
         },
         cat({{"Please help me.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TADDY CUT"}, 0, "Wow its like new again.m4a", {}, kBearKind, 1},
        {"Taddy_Ear", &Taddy_Ear::scene,
         [](RepairPlay& r) {
             r.drop({257, 100}, {551, 770});
             r.drop({511, 100}, {551, 770});
             r.sewAfterPush();
         },
         cat({{"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TADDY EAR"}, 1, "Wow its like new again.m4a", {}, kBearKind, 2},
        {"Taddy_Eye", &Taddy_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {502, 621});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         // The drop is silent; each tap presses, the second with its sparkles.
         cat({{"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a"}, celebration()}), {}, 1,
         nullptr, {}, kBearKind, 3},
        {"Taddy_Faceout", &Taddy_Faceout::scene,
         [](RepairPlay& r) { r.stuffFace({540, 774}, {540, 800}); },
         cat({{"Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a",
               "partical-2.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"},
              seamCloseUpSounds(), celebration("Awesome.m4a")}),
         {"SUCUESS TADDY FACEOUT"}, 2, "Awesome.m4a", {}, kBearKind, 4},
        {"Taddy_hand", &Taddy_hand::scene,
         [](RepairPlay& r) {
             r.drop({257, 80}, {428, 382});
             r.drop({511, 100}, {428, 452});
             r.sewAfterPush();
         },
         cat({{"Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(), celebration()}),
         {"SUCUESS TADDY HAND"}, 1, nullptr, {}, kBearKind, 5},
        {"Taddy_Leg", &Taddy_Leg::scene,
         [](RepairPlay& r) {
             r.wait(1.0);  // both opening lines have been heard
             r.drop({257, 80}, {456, 273});
             r.drop({511, 100}, {456, 350});
             r.sewAfterPush();
         },
         cat({{"Fix the missing part.m4a", "Please help me.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"},
              seamCloseUpSounds(), celebration("Superb.m4a")}),
         {"SUCUESS TADDY LEG"}, 1, "Superb.m4a", {}, kBearKind, 6},
        stickerRepair("Taddy_Stiker", &Taddy_Stiker::scene, {{298, 761}, {291, 761}, "SUCUESS TADDY STICKER"},
                      {{367, 323}, {367, 313}, "SUCUESS TADDY STICKER 2"},
                      [] {
                          RANDOM_TADDY = 7;  // the bear's sticker fault
                          return Taddy_Layer::create();
                      },
                      {291, 761}, {367, 313}, kBearKind, 7),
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
    EXPECT_EQ(handOverLines(logsSince(mark)), r.logs);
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

    // Touches once it is done change nothing: no sound, no scene, no line, no second celebration.
    const size_t doneMark = d.traceMark();
    touchAfterDone();
    EXPECT_EQ(heardSince(d, doneMark), std::vector<std::string>{}) << "touches after the repair was done";
    EXPECT_TRUE(handOverLines(logsSince(doneMark)).empty());
    EXPECT_TRUE(sceneRequests("push", doneMark).empty());
    EXPECT_EQ(BACK_CUT, 0);

    // 3 s after the celebration began the scene pops itself back to the counter and tells it so.
    ASSERT_LT(d.time() - done, 2.9);
    d.wait(done + 3.1 - d.time());
    auto pops = sceneRequests("pop", mark);
    ASSERT_FALSE(pops.empty());
    EXPECT_NEAR(pops.back()["t"].get<double>() - done, 3.0, kTraceRounding);
    EXPECT_EQ(COUSTOM_FLAG, 100);
    EXPECT_EQ(d.runningSceneName(), "TeddyTestCounter");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
    // All the play let a person hear, from the opening to the pop.
    EXPECT_EQ(heardSince(d), r.sounds);
    if (r.after) r.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Teddy, RepairPlay, ::testing::ValuesIn(repairs()),
                         [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Teddy, CounterVisit, ::testing::ValuesIn(repairs()),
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
    const char* fur = r.kind == 2   ? "taddy_fox_texture.png"
                      : r.kind == 3 ? "taddy_ziraf_texture.png"
                      : r.kind == 4 ? "taddy_panda_texture.png"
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

// A released key in a close-up leaves for one chooser with nothing beneath, the repair scene under
// the close-up included; the close-up's pending end never comes, so nothing is reported and a
// sticker close-up counts nothing.
TEST_P(CloseUpBackKey, LeavesForOneChooserAndReportsNothing) {
    const CloseUpWay& w = GetParam();
    host::Driver& d = open(w.scene, [&w] { taddy_no = w.kind; });
    if (w.sticker) {
        drag({407, 85}, w.to);
        d.wait(0.6);
        tap({172, 740});  // sticker 1
        d.wait(0.6);
        tap(w.at);
    } else {
        for (const auto& [from, to] : w.before) {
            drag(from, to);
            d.wait(1.1);
        }
        drag(w.from, w.to);
    }
    d.wait(1.1);
    ASSERT_EQ(d.runningSceneName(), w.sticker ? "Stichise_Zoom_Stiker" : "Stichise_Zoom");
    EXPECT_EQ(Director::instance().stackSize(), 3u);
    sweep(w.sticker ? stickerPath(1) : seamPath(1));
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(d, mark);
    EXPECT_EQ(BACK_CUT, 0);
    EXPECT_EQ(count_stiker, 0);
    EXPECT_TRUE(sceneRequests("pop", mark).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, CloseUpBackKey,
    ::testing::Values(CloseUpWay{"Seam", &Taddy_Cut::scene, 1, false, {382, 93}, {237, 790}},
                      CloseUpWay{"SeamAfterTheEar", &Taddy_Ear::scene, 1, false, {511, 100}, {551, 770}, {},
                                 {{{257, 100}, {551, 770}}}},
                      CloseUpWay{"Sticker", &Taddy_Stiker::scene, 1, true, {}, {298, 761}, {291, 761}}),
    [](const ::testing::TestParamInfo<CloseUpWay>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a tool dropped away from its target

// A tool let go short of its target glides home in a straight line in half a second (half way
// there after a quarter), with the hints swapped back at once; while it glides it cannot be taken.
TEST_P(ToolMiss, SlidesHomeInHalfASecondWithTheHintsSwappedBack) {
    const Miss& m = GetParam();
    host::Driver& d = open(m.scene);
    Node* layer = runningScene()->getChildren().front();
    auto* frame = dynamic_cast<Taddy_Frame*>(layer);
    ASSERT_NE(frame, nullptr);
    for (const auto& [from, to] : m.before) {
        drag(from, to);
        d.wait(0.6);
    }
    QIRImage* tool = m.tool(layer);
    ASSERT_NE(tool, nullptr);

    d.down(m.from.x, m.from.y);
    d.step();
    EXPECT_NE(frame->heldItem(), 0);
    EXPECT_FALSE(frame->firstArrow()->isVisible());
    EXPECT_TRUE(frame->secondArrow()->isVisible());
    const TaddyPoint letGo{m.from.x + m.away.x, m.from.y + m.away.y};
    for (int i = 1; i <= 10; ++i) {
        d.move(m.from.x + m.away.x * i / 10, m.from.y + m.away.y * i / 10);
        d.step();
    }
    EXPECT_TRUE(near(tool->getPosition(), letGo.x, letGo.y));
    d.up(letGo.x, letGo.y);
    d.step();
    const double released = d.time();
    EXPECT_EQ(frame->heldItem(), 0);
    EXPECT_TRUE(frame->firstArrow()->isVisible());
    EXPECT_FALSE(frame->secondArrow()->isVisible());
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);

    d.step(15);  // a quarter of a second: half way home
    EXPECT_TRUE(near(tool->getPosition(), (letGo.x + m.home.x) / 2, (letGo.y + m.home.y) / 2, 1))
        << "a quarter of a second after the release, half way home; it is at " << tool->getPosition().x << ", "
        << tool->getPosition().y;
    const Vec2 sliding = tool->getPosition();
    const size_t mark = d.traceMark();
    d.tap(sliding.x, sliding.y);
    if (m.waitsToStandStill) {
        EXPECT_EQ(frame->heldItem(), 0);
        EXPECT_EQ(heardSince(d, mark), m.clicksWhileSliding ? std::vector<std::string>{"Button.m4a"} : std::vector<std::string>{});
    }
    ASSERT_TRUE(stepUntil(d, [&] { return near(tool->getPosition(), m.home.x, m.home.y); }, 1.0))
        << "stopped at " << tool->getPosition().x << ", " << tool->getPosition().y;
    EXPECT_NEAR(d.time() - released, 0.5, 1e-6) << "home in exactly half a second";
    EXPECT_TRUE(frame->firstArrow()->isVisible());
    EXPECT_FALSE(frame->secondArrow()->isVisible());
    d.wait(0.5);
    EXPECT_TRUE(near(tool->getPosition(), m.home.x, m.home.y));  // and stays
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, ToolMiss,
    ::testing::Values(Miss{"Cut", &Taddy_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
                      Miss{"Ear", &Taddy_Ear::scene, toolOf<Taddy_Mend>(&Taddy_Mend::spare), {257, 100}, {257, 100}, true},
                      Miss{"EarNeedle", &Taddy_Ear::scene, toolOf<Taddy_Mend>(&Taddy_Mend::needle), {511, 100}, {511, 100},
                           true, false, {{{257, 100}, {551, 770}}}},
                      Miss{"Eye", &Taddy_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true},
                      Miss{"Hand", &Taddy_hand::scene, toolOf<Taddy_Mend>(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
                      Miss{"HandNeedle", &Taddy_hand::scene, toolOf<Taddy_Mend>(&Taddy_Mend::needle), {511, 100}, {511, 100},
                           true, false, {{{257, 80}, {428, 382}}}},
                      Miss{"Leg", &Taddy_Leg::scene, toolOf<Taddy_Mend>(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
                      Miss{"LegNeedle", &Taddy_Leg::scene, toolOf<Taddy_Mend>(&Taddy_Mend::needle), {511, 100}, {511, 100},
                           true, false, {{{257, 80}, {456, 273}}}}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// Let go short, the tool glides home in half a second (half way after a quarter) and the hints
// swap back; the cotton piece then shrinks to nothing in the next half second. Taken again on its
// way (the cotton by its button) it stays in hand where it was taken, and goes on to its target.
TEST_P(FaceToolMiss, GlidesHomeAndCanBeTakenAgainOnTheWay) {
    const FaceMiss& m = GetParam();
    host::Driver& d = open(m.scene);
    auto* scene = top<Taddy_Faceout>();
    ASSERT_NE(scene, nullptr);
    if (m.tool != FaceTool::Cotton)
        for (int push = 0; push < 3; ++push) {
            drag({155, 91}, m.faceTarget);
            d.wait(1.1);
        }
    if (m.tool == FaceTool::Needle) {
        drag({382, 93}, m.faceTarget);
        d.wait(0.6);
    }
    const TaddyPoint trays[] = {{155, 91}, {382, 93}, {600, 110}};
    const TaddyPoint letGoAt[] = {{300, 400}, {250, 400}, {450, 400}};
    const int which = static_cast<int>(m.tool);
    const TaddyPoint home = trays[which], letGo = letGoAt[which];
    const char* pictures[] = {"Cotton_move.png", m.spareEar, "Hand_soi.png"};
    Node* tool = teddy_layout::pictureAt(scene, pictures[which], home.x, home.y);
    ASSERT_NE(tool, nullptr) << pictures[which];
    auto carry = [&](const TaddyPoint& from, const TaddyPoint& to, int ticks) {
        for (int i = 1; i <= ticks; ++i) {
            d.move(from.x + (to.x - from.x) * i / ticks, from.y + (to.y - from.y) * i / ticks);
            d.step();
        }
    };

    d.down(home.x, home.y);
    d.step();
    EXPECT_EQ(scene->heldItem(), which + 1);
    carry(home, letGo, 36);  // the cotton has grown to its full size by now
    EXPECT_TRUE(near(tool->getPosition(), letGo.x, letGo.y));
    const size_t released = d.traceMark();
    d.up(letGo.x, letGo.y);
    d.step();
    EXPECT_EQ(scene->heldItem(), 0);
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    d.step(15);
    EXPECT_TRUE(near(tool->getPosition(), (letGo.x + home.x) / 2, (letGo.y + home.y) / 2, 1))
        << "a quarter of a second after the release, half way home; it is at " << tool->getPosition().x << ", "
        << tool->getPosition().y;
    d.step(15);
    EXPECT_TRUE(near(tool->getPosition(), home.x, home.y))
        << "half a second after the release, home; it is at " << tool->getPosition().x << ", " << tool->getPosition().y;
    if (m.tool == FaceTool::Cotton) {
        EXPECT_FLOAT_EQ(tool->getScaleX(), 1.0f);  // shrinks only once home
        d.step(15);
        EXPECT_NEAR(tool->getScaleX(), 0.5f, 0.01f);
        d.step(15);
        EXPECT_FLOAT_EQ(tool->getScaleX(), 0.0f);
    }
    EXPECT_EQ(heardSince(d, released), std::vector<std::string>{});
    EXPECT_EQ(scene->pushCount(), m.tool == FaceTool::Cotton ? 0 : 3);  // a cotton piece let go pushes nothing

    // Again, and taken on its way home.
    d.down(home.x, home.y);
    d.step();
    carry(home, letGo, 36);
    d.up(letGo.x, letGo.y);
    d.step(10);
    const Vec2 caught = tool->getPosition();
    const TaddyPoint grip = m.tool == FaceTool::Cotton ? home : TaddyPoint{caught.x, caught.y};
    const size_t retaken = d.traceMark();
    d.down(grip.x, grip.y);
    d.step(20);
    EXPECT_EQ(scene->heldItem(), which + 1);
    EXPECT_EQ(heardSince(d, retaken), std::vector<std::string>{"Button.m4a"});
    EXPECT_TRUE(near(tool->getPosition(), caught.x, caught.y)) << "carried on home while in hand";
    if (m.tool == FaceTool::Cotton) {
        d.step(20);
        EXPECT_FLOAT_EQ(tool->getScaleX(), 1.0f) << "the cotton in hand shrank";
    }
    const TaddyPoint target = m.tool == FaceTool::Needle ? m.needleTarget : m.faceTarget;
    carry(grip, target, 20);
    d.up(target.x, target.y);
    d.step();
    switch (m.tool) {
        case FaceTool::Cotton: EXPECT_EQ(scene->pushCount(), 1); break;
        case FaceTool::Ear: EXPECT_EQ(scene->currentStep(), 3); break;
        case FaceTool::Needle: EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, FaceToolMiss,
    ::testing::Values(FaceMiss{"Cotton", &Taddy_Faceout::scene, FaceTool::Cotton, {540, 774}, {540, 800}, "Taddy_1_Ear.png"},
                      FaceMiss{"Ear", &Taddy_Faceout::scene, FaceTool::Ear, {540, 774}, {540, 800}, "Taddy_1_Ear.png"},
                      FaceMiss{"Needle", &Taddy_Faceout::scene, FaceTool::Needle, {540, 774}, {540, 800}, "Taddy_1_Ear.png"}),
    [](const ::testing::TestParamInfo<FaceMiss>& info) { return std::string(info.param.name); });

// Each push: the piece, grown in half a second where it rests, is carried onto the face target;
// on the move that meets it the piece flies to the target in half a second, then shrinks to
// nothing in the next half; a second after the third the stuffing gives way to the face.
TEST_P(CottonPush, EachPushSinksThePieceAndTheThirdMendsTheFaceASecondLater) {
    const FaceStuffing& f = GetParam();
    host::Driver& d = open(f.scene);
    auto* scene = top<Taddy_Faceout>();
    ASSERT_NE(scene, nullptr);
    Node* piece = teddy_layout::pictureAt(scene, "Cotton_move.png", 155, 91);
    Node* stuffedFace = teddy_layout::pictureAt(scene, f.stuffedFace.picture, f.stuffedFace.x, f.stuffedFace.y);
    Node* tuft = teddy_layout::pictureAt(scene, f.tuft.picture, f.tuft.x, f.tuft.y);
    Node* face = teddy_layout::pictureAt(scene, f.face.picture, f.face.x, f.face.y);
    Node* button = teddy_layout::pictureAt(scene, "Cotton_btn.png", 155, 91);
    for (Node* n : {piece, stuffedFace, tuft, face, button}) ASSERT_NE(n, nullptr);
    // The bear's and the fox's face is hidden under the stuffing; the panda's lies under it all along.
    const bool faceHidden = !face->isVisible();
    TaddyPoint rest{155, 91};  // where the piece grows: on the button, later on the face
    for (int push = 1; push <= 3; ++push) {
        SCOPED_TRACE("push " + std::to_string(push));
        d.down(155, 91);
        d.step(16);
        EXPECT_NEAR(piece->getScaleX(), 0.5f, 0.01f) << "half grown a quarter of a second after the touch";
        EXPECT_TRUE(near(piece->getPosition(), rest.x, rest.y));
        d.step(15);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f);
        const size_t mark = d.traceMark();
        Vec2 at;
        for (int i = 1; i <= 30 && scene->pushCount() < push; ++i) {
            at = piece->getPosition();
            d.move(155 + (f.faceTarget.x - 155) * i / 30.0f, 91 + (f.faceTarget.y - 91) * i / 30.0f);
            d.step();
        }
        ASSERT_EQ(scene->pushCount(), push);
        const double pushed = playedAt("Cotton press.m4a", mark);
        ASSERT_GE(pushed, 0);
        at = piece->getPosition();  // where the finger had it when it met the target
        d.up(at.x, at.y);
        stepToTicksAfter(pushed, 15);
        EXPECT_TRUE(near(piece->getPosition(), (at.x + f.faceTarget.x) / 2, (at.y + f.faceTarget.y) / 2, 1))
            << "half way into the head a quarter of a second after the push: " << piece->getPosition().x << ", "
            << piece->getPosition().y;
        stepToTicksAfter(pushed, 30);
        EXPECT_TRUE(near(piece->getPosition(), f.faceTarget.x, f.faceTarget.y));
        EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f);
        stepToTicksAfter(pushed, 45);
        EXPECT_NEAR(piece->getScaleX(), 0.5f, 0.01f) << "half sunk three quarters of a second after the push";
        if (push == 3) {
            EXPECT_EQ(scene->currentStep(), 2);
            ASSERT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
            EXPECT_TRUE(near(particles(scene, "dogIsClean.plist")[0]->getPosition(), f.faceTarget.x, f.faceTarget.y));
            stepToTicksAfter(pushed, 59);
            for (Node* n : {stuffedFace, tuft, button}) EXPECT_TRUE(n->isVisible()) << "gone before the second was up";
            EXPECT_EQ(face->isVisible(), !faceHidden);
        }
        stepToTicksAfter(pushed, 60);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 0.0f);
        EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), push == 3 ? 1u : 0u) << "only the third push sparkles";
        rest = f.faceTarget;
    }
    for (Node* n : {stuffedFace, tuft, button}) EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(face->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Teddy, CottonPush,
                         ::testing::Values(FaceStuffing{"Taddy_Faceout", &Taddy_Faceout::scene, {540, 774},
                                                        {"Taddy_Cotton_Face.png", 363, 623}, {"Cotton_2.png", 541, 734},
                                                        {"Taddy_1_Full_Face.png", 367, 626}}),
                         [](const ::testing::TestParamInfo<FaceStuffing>& info) { return std::string(info.param.name); });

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
    Node* eye = teddy_layout::pictureAt(scene, "Taddy_1_Eye_Boll.png", 228, 575);
    ASSERT_NE(eye, nullptr);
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
    // The eyeballs as the bear shows them at rest (every scene of these draws the whole bear's eyes).
    Node* left = teddy_layout::pictureAt(scene, "Taddy_1_Eye_Boll.png", 228, 575);
    Node* right = teddy_layout::pictureAt(scene, "Taddy_1_Eye_Boll.png", 502, 621);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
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
    Node* ownRightEar = teddy_layout::pictureAt(scene, "Taddy_1_Ear.png", 551, 770);  // the bear's own, hidden
    ASSERT_NE(ownRightEar, nullptr);
    d.drag(511, 100, 551, 770, 0.5);  // the needle waits for the ear
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 0u);
    d.wait(0.6);
    d.drag(257, 100, 551, 770, 0.5);
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_TRUE(near(scene->spare()->getPosition(), 551, 770));
    EXPECT_TRUE(scene->spare()->isFlippedX());
    EXPECT_FALSE(ownRightEar->isVisible());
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
    Node* rightHand = teddy_layout::pictureAt(scene, "Taddy_1_Right_Hand.png", 400, 383);
    ASSERT_NE(rightHand, nullptr);
    EXPECT_FALSE(rightHand->isVisible());
    d.drag(257, 80, 428, 382, 0.5);
    EXPECT_TRUE(rightHand->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 100000, 100000));
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
    EXPECT_EQ(particles(scene, "dogIsClean.plist")[0]->getLocalZOrder(), 4000);
}

TEST_F(TeddyTest, TheSpareEyeSettlesInTwoTapsAnywhere) {
    host::Driver& d = open(&Taddy_Eye::scene);
    auto* scene = top<Taddy_Eye>();
    Node* eyeWhite = teddy_layout::pictureAt(scene, "Taddy_1_Eye_White_Portion.png", 502, 621);
    ASSERT_NE(eyeWhite, nullptr);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.5f);
    d.drag(382, 73, 502, 621, 0.5);
    EXPECT_TRUE(near(scene->spare()->getPosition(), 502, 621));
    EXPECT_FALSE(scene->cross()->isVisible());
    EXPECT_EQ(scene->currentStep(), 2);
    d.tap(50, 50);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.2f);
    EXPECT_FALSE(eyeWhite->isVisible());
    d.tap(700, 1000);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.0f);
    EXPECT_TRUE(eyeWhite->isVisible());
    EXPECT_EQ(scene->currentStep(), 300);
}

TEST_F(TeddyTest, TheFaceTurnsWholeASecondAfterTheThirdPush) {
    host::Driver& d = open(&Taddy_Faceout::scene);
    auto* scene = top<Taddy_Faceout>();
    Node* face = teddy_layout::pictureAt(scene, "Taddy_1_Full_Face.png", 367, 626);
    ASSERT_NE(face, nullptr);
    double pushed = 0;
    for (int push = 1; push <= 3; ++push) {
        const size_t mark = d.traceMark();
        d.drag(155, 91, 540, 774, 0.5);
        EXPECT_EQ(scene->pushCount(), push);
        pushed = playedAt("Cotton press.m4a", mark);
        if (push < 3) d.wait(1.1);
        EXPECT_FALSE(face->isVisible());
    }
    EXPECT_EQ(scene->currentStep(), 2);
    // The face turns whole a second after the third push, not before.
    ASSERT_TRUE(stepUntil(d, [&] { return face->isVisible(); }, 2.0));
    EXPECT_NEAR(d.time() - pushed, 1.0, kTick + kTraceRounding);
    d.wait(0.2);
    EXPECT_FLOAT_EQ(scene->cottonPiece()->getScaleX(), 0.0f);  // sunk into the head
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
    const int64_t markTick = d.tick();
    for (int s = 1; s <= 5; ++s) sweep(seamPath(s));
    auto* zoom = top<Stichise_Zoom>();
    EXPECT_EQ(zoom->hitCount(), 15);
    sweep(seamPath(5));  // nothing counts after the fifth
    EXPECT_EQ(zoom->hitCount(), 15);
    d.wait(2.1);
    EXPECT_EQ(d.runningSceneName(), "TeddyTestCounter");
    EXPECT_EQ(BACK_CUT, 100);
    ASSERT_FALSE(backCutSeen_.empty());
    const auto pops = sceneRequests("pop", mark);
    ASSERT_EQ(pops.size(), 1u);
    // The fifth stitch finished with its sound; the pop and BACK_CUT two seconds later, not before.
    double fifth = -1;
    for (const host::Json& e : d.eventsSince(mark, "sound"))
        if (e["file"] == "Needle_UP.m4a") fifth = e["t"].get<double>();
    EXPECT_NEAR(pops[0]["t"].get<double>() - fifth, 2.0, kTraceRounding);
    EXPECT_NEAR(backCutSeen_.front() - fifth, 2.0, kTraceRounding);
    // One line a frame while the close-up runs, the frame of its pop included, each with the count
    // of that moment.
    std::vector<std::string> perFrame;
    for (const std::string& l : logsSince(mark))
        if (l.rfind("INT_TOUCH=", 0) == 0) perFrame.push_back(l);
    EXPECT_EQ(static_cast<int64_t>(perFrame.size()), pops[0]["tick"].get<int64_t>() - markTick);
    ASSERT_FALSE(perFrame.empty());
    EXPECT_EQ(perFrame.front(), "INT_TOUCH=0");
    EXPECT_EQ(perFrame.back(), "INT_TOUCH=15");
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
    float tearBefore = 1;
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        const Row& row = rows[s - 1];
        const size_t mark = d.traceMark();
        sweep(seamPath(s));
        // The stitch is finished with its sound; the needle turns in half a second, the tear closes
        // in a whole one, each at an even pace.
        const double finished = playedAt(row.sound, mark);
        ASSERT_GE(finished, 0);
        stepToTicksAfter(finished, 29);
        EXPECT_NE(zoom->needle()->getRotation(), row.angle) << "the needle turned in less than half a second";
        stepToTicksAfter(finished, 30);
        EXPECT_FLOAT_EQ(zoom->needle()->getRotation(), row.angle) << "the needle's turn took more than half a second";
        EXPECT_NEAR(zoom->tear()->getScaleY(), (tearBefore + row.tearY) / 2, 0.005f) << "the tear half closed";
        stepToTicksAfter(finished, 59);
        EXPECT_NE(zoom->tear()->getScaleY(), row.tearY) << "the tear closed in less than a second";
        stepToTicksAfter(finished, 60);
        tearBefore = row.tearY;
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
        stepToTicksAfter(done, 29);
        EXPECT_NE(zoom->needle()->getRotation(), row.angle) << "the needle turned in less than half a second";
        EXPECT_FALSE(near(zoom->hintArrow()->getPosition(), row.first.x, row.first.y, 0.05f)) << "the arrow came too soon";
        stepToTicksAfter(done, 30);
        EXPECT_FLOAT_EQ(zoom->needle()->getRotation(), row.angle) << "the needle's turn took more than half a second";
        EXPECT_FLOAT_EQ(zoom->hintArrow()->getRotation(), row.arrowRotation);
        EXPECT_TRUE(near(zoom->hintArrow()->getPosition(), row.first.x, row.first.y, 0.05f))
            << "the arrow half a second on: " << zoom->hintArrow()->getPosition().x << ", "
            << zoom->hintArrow()->getPosition().y;
        if (s == 12) break;  // the close-up pops 1.0 s after its last stitch
        stepToTicksAfter(done, 60);
        EXPECT_TRUE(near(zoom->hintArrow()->getPosition(), row.second.x, row.second.y, 0.05f))
            << "the arrow a second on: " << zoom->hintArrow()->getPosition().x << ", " << zoom->hintArrow()->getPosition().y;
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
        const auto pops = sceneRequests("pop", mark);
        ASSERT_EQ(pops.size(), 1u);
        // A second after the twelfth stitch finished: the two lines, and the pop in that moment.
        double twelfth = -1;
        for (const host::Json& e : d.eventsSince(mark, "sound"))
            if (e["file"] == "Needle_down.m4a") twelfth = e["t"].get<double>();
        EXPECT_NEAR(pops[0]["t"].get<double>() - twelfth, 1.0, kTraceRounding);
        EXPECT_NEAR(playedAt("Sticker_Placing.m4a", mark) - twelfth, 1.0, kTraceRounding);
        EXPECT_NEAR(playedAt("Wow its looking great.m4a", mark) - twelfth, 1.0, kTraceRounding);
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
