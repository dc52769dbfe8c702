// The panda teddy: its broken figure's looks and level line, its seven repair scenes played to
// their end over the counter stand-in and from the counter itself, the tools that miss, and what
// the panda does its own way (the parts it leaves out, the clicks, the silent seam, the face
// stuffing, the shrunken limbs, the sticker chooser's settings layer and arrow); and, beside the
// giraffe, the figures of both kinds and the back key on the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "TaddyGiraffe_Character.h"
#include "TaddyGiraffe_Layer.h"
#include "TaddyGiraffe_Sticker.h"
#include "TaddyPanda_Character.h"
#include "TaddyPanda_Cut.h"
#include "TaddyPanda_Ear.h"
#include "TaddyPanda_Eye.h"
#include "TaddyPanda_Facecut.h"
#include "TaddyPanda_Layer.h"
#include "TaddyPanda_Leg.h"
#include "TaddyPanda_Sticker.h"
#include "TaddyPanda_hand.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "teddy_fixture.h"
#include "teddy_layout.h"

namespace {

using namespace teddy_test;
using teddy_layout::after;
using teddy_layout::Drawn;
using teddy_layout::hiding;
using teddy_layout::scaled;
using teddy_layout::without;

// Coustom's back-key test picks the visiting toy by these numbers, and the repairs below carry the
// panda's number beside the fault number.
constexpr int kPandaKind = 4, kGiraffeKind = 3;  // the counter's numbers for the two kinds

// The panda's fifteen pictures, back to front.
const std::vector<Drawn> kPanda = {
    {"Vr_TaddyPanda_Stomach.png", 387, 385},
    {"Vr_TaddyPanda_Left_Leg.png", 253, 263},
    {"Vr_TaddyPanda_Right_Leg.png", 485, 270},
    {"Vr_TaddyPanda_Ear.png", 274, 697},
    {"Vr_TaddyPanda_Right_Ear.png", 486, 693},
    {"Vr_TaddyPanda_Right_Hand.png", 343, 415},
    {"Vr_TaddyPanda_Left_Hand.png", 400, 415},
    {"Vr_TaddyPanda_Neck.png", 373, 457},
    {"Vr_TaddyPanda_Face.png", 380, 610},
    {"Vr_TaddyPanda_Mouth.png", 378, 555},
    {"Vr_TaddyPanda_Left_Eye_Back_Part.png", 362, 575},
    {"Vr_TaddyPanda_Right_Eye_Back_Part.png", 372, 575},
    {"Vr_TaddyPanda_Left_Eye_Boll.png", 290, 605},
    {"Vr_TaddyPanda_Eye_Boll.png", 447, 608},
    {"Vr_TaddyPanda_Nose.png", 378, 545},
};

// The broken panda's look of each fault: the missing ear and the crossed eye are left out, the
// stuffed face lies over the face and under the mouth, the tuft above everything.
std::vector<Drawn> brokenPandaLook(int fault) {
    // Rows joined on with + go to the end of the list and so are drawn in front of the whole
    // panda. A part taken out by without() has no row at all, while one passed to hiding() keeps
    // its row and place as an unseen picture. The two are not interchangeable: the count of made
    // parts is 14 for faults 2 and 3 but 15 for 5, 6 and 7.
    switch (fault) {
        case 1: return kPanda + std::vector<Drawn>{{"Vr_TaddyPanda Cut.png", 294, 700}};
        case 2: return without(kPanda, {"Vr_TaddyPanda_Ear.png"});
        case 3: return without(kPanda, {"Vr_TaddyPanda_Eye_Boll.png"}) + std::vector<Drawn>{{"Taddy_1_Cross.png", 452, 621}};
        case 4:
            // The two cotton tufts lie at (228, 226) and (365, 377), the very places where the
            // repaired panda later shows its two stickers.
            return kPanda + std::vector<Drawn>{scaled({"Stiker_Cotton_1.png", 228, 226}, 0.8f),
                                               scaled({"Stiker_Cotton_1.png", 365, 377}, 0.6f)};
        case 5:
            return after(hiding(kPanda, {"Vr_TaddyPanda_Right_Ear.png"}), {"Vr_TaddyPanda_Face.png"},
                         scaled({"Vr_TeddyPanda_CottonFace.png", 380, 610}, 1.01f)) +
                   std::vector<Drawn>{scaled({"Cotton_2.png", 484, 670}, 0.6f)};
        case 6: return hiding(kPanda, {"Vr_TaddyPanda_Right_Hand.png"});
        case 7: return hiding(kPanda, {"Vr_TaddyPanda_Right_Leg.png"});
        // A number outside 1 to 7 has no look. The callers here pass 1 to 7, so an empty list
        // would point to a wrong fault number in a table.
        default: return {};
    }
}

// ---------------------------------------------------------------- the broken panda

TEST_F(TeddyTest, TheBrokenPandaLogsItsLevelAndShowsTheLookOfEachFault) {
    host::Driver& d = startGame();
    for (int fault = 1; fault <= 7; ++fault) {
        SCOPED_TRACE("fault " + std::to_string(fault));
        // 99 is no fault's number, so finding the fault in TOY_RANDOM_DIGIT afterwards proves that
        // RandomLoad wrote it and that it was not left over from the round before.
        TOY_RANDOM_DIGIT = 99;
        RANDOM_TADDY = fault;
        TaddyPanda_Character* figure = TaddyPanda_Character::create();
        ASSERT_NE(figure, nullptr);
        // create() makes just the empty parts layer at its depth. The pictures come from
        // RandomLoad, which reads RANDOM_TADDY, so the global has to be set before that call.
        EXPECT_TRUE(figure->partsLayer()->getChildren().empty());
        EXPECT_EQ(figure->partsLayer()->getLocalZOrder(), 10);
        // Taken anew for each fault, after create() and right before RandomLoad. With one mark for
        // the whole test the level lines of earlier faults would add up and the count of one would
        // fail from the second round on.
        const size_t mark = d.traceMark();
        figure->RandomLoad();
        const auto lines = logsSince(mark);
        // An assertion that stops the test, since front() on an empty list is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "LEVEL=0");  // before any picture is made
        EXPECT_EQ(countOf(lines, "LEVEL=0"), 1u);
        EXPECT_EQ(TOY_RANDOM_DIGIT, fault);
        teddy_layout::expectRows(teddy_layout::drawnIn(figure->partsLayer()), brokenPandaLook(fault));
        // A part left out is not made at all.
        const auto kept = std::count_if(figure->parts().begin(), figure->parts().end(), [](QIRImage* p) { return p; });
        // parts() keeps a null entry for a part that was not made, so non-null pointers are
        // counted instead of taking the size. Of fifteen parts, the missing ear or eye leaves 14;
        // a part that is merely hidden still counts.
        EXPECT_EQ(kept, fault == 2 || fault == 3 ? 14 : 15);
    }
}

// ---------------------------------------------------------------- both kinds' figures

struct FigureKind {
    const char* name;
    // The create functions return their own figure types. Held as a function returning the base
    // type, they let one test body serve both kinds.
    std::function<Taddy_Character*()> broken;
    // Values of RANDOM_TADDY for which RandomLoad must do nothing. They include the numbers just
    // outside the kind's range, such as 0 and 5 for the giraffe or 0 and 8 for the panda.
    std::vector<int> faultsItLacks;
    std::vector<std::string> keyLines;  // what a released key writes
    std::function<Taddy_Layer*()> repaired;
    // How many pictures the repaired figure is made of; stickers are not counted among them.
    size_t parts;
    // Where the first and the second chosen sticker must show on the repaired figure.
    TaddyPoint spot1, spot2;
};

// The giraffe's empty key lines state that it writes nothing on a released key, while the panda's
// single entry is compared as the whole log, so an extra line from either kind fails too.
const FigureKind kFigureKinds[] = {
    {"giraffe", &TaddyGiraffe_Character::create, {0, 5, 6, 7, 8}, {}, &TaddyGiraffe_Layer::create, 9, {250, 761},
     {430, 313}},
    {"panda", &TaddyPanda_Character::create, {0, 8, -1}, {"Back Key Click"}, &TaddyPanda_Layer::create, 15, {228, 226},
     {365, 377}},
};

TEST_F(TeddyTest, ABrokenFigureBuildsNothingOutsideItsFaultsAndOnlyThePandaHearsKeys) {
    for (const FigureKind& k : kFigureKinds) {
        SCOPED_TRACE(k.name);
        host::Driver& d = startGame();
        for (int fault : k.faultsItLacks) {
            // A marker value that has to survive: outside its faults RandomLoad must return before
            // it copies the fault into TOY_RANDOM_DIGIT.
            TOY_RANDOM_DIGIT = 42;
            RANDOM_TADDY = fault;
            Taddy_Character* figure = k.broken();
            const size_t mark = d.traceMark();
            figure->RandomLoad();
            // Empty here means no entries whatever, not even the null ones that stand for a
            // left-out part.
            EXPECT_TRUE(figure->parts().empty()) << fault;
            EXPECT_TRUE(figure->partsLayer()->getChildren().empty()) << fault;
            EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
            EXPECT_TRUE(logsSince(mark).empty());  // not even the panda's level line
        }
        // Fault 2 is in neither kind's list of lacking faults, so both figures are really built
        // before the key is tried.
        RANDOM_TADDY = 2;
        Taddy_Character* figure = k.broken();
        figure->RandomLoad();
        // Until now the figure stood in no scene. It is put into a running one here so that a key
        // can reach it.
        engine::Scene* s = engine::Scene::create();
        s->addChild(figure);
        Director::instance().replaceScene(s);
        d.step(2);
        // Marked after the scene change has been requested and stepped through. Taken earlier, the
        // test's own replaceScene would be counted against the figure in the check that it goes
        // nowhere.
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        EXPECT_EQ(logsSince(mark), k.keyLines);
        // One Java call goes with each logged key line: none for the giraffe, one for the panda.
        EXPECT_EQ(javaCalls("getInstance", mark).size(), k.keyLines.size());
        EXPECT_TRUE(sceneRequests("replace", mark).empty());  // the figure itself goes nowhere
        // Ends this kind's game so that the next round's startGame begins afresh, with no scene or
        // trace carried over.
        driver_.reset();
    }
}

TEST_F(TeddyTest, ARepairedFigureShowsTheStickersChosenWhenStikerShowRuns) {
    for (const FigureKind& k : kFigureKinds) {
        SCOPED_TRACE(k.name);
        startGame();
        // Set before the figure is made, because its stickers take their first pictures from these
        // globals at creation. The later pair, 7 and 12, differs from 3 and 8 in both places, so a
        // sticker that failed to reload or was swapped with the other would be noticed.
        stiker_1 = 3;
        stiker_2 = 8;
        Taddy_Layer* figure = k.repaired();
        ASSERT_NE(figure, nullptr);
        // The size is checked before the loop over the parts, which would otherwise pass without
        // checking anything if the list were empty.
        ASSERT_EQ(figure->parts().size(), k.parts);
        for (QIRImage* p : figure->parts()) EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(figure->stitchLine(), nullptr);
        EXPECT_FALSE(figure->firstSticker()->isVisible());
        EXPECT_FALSE(figure->secondSticker()->isVisible());
        EXPECT_EQ(figure->firstSticker()->pictureName(), "Sticker_3.png");  // as the globals stand when made
        EXPECT_EQ(figure->secondSticker()->pictureName(), "Sticker_8.png");
        stiker_1 = 7;
        stiker_2 = 12;
        // StikerShow does two things that are checked apart: it makes both stickers visible and
        // loads the pictures for the numbers the globals hold now, not those from creation.
        figure->StikerShow();
        EXPECT_TRUE(figure->firstSticker()->isVisible());
        EXPECT_TRUE(figure->secondSticker()->isVisible());
        EXPECT_EQ(figure->firstSticker()->pictureName(), "Sticker_7.png");
        EXPECT_EQ(figure->secondSticker()->pictureName(), "Sticker_12.png");
        EXPECT_TRUE(near(figure->firstSticker()->getPosition(), k.spot1.x, k.spot1.y));
        EXPECT_TRUE(near(figure->secondSticker()->getPosition(), k.spot2.x, k.spot2.y));
        driver_.reset();
    }
}

// ---------------------------------------------------------------- every view at rest

using teddy_layout::HintArrows;
using teddy_layout::SceneAtRest;
using teddy_layout::hidden;

// Fixes the figure type, so that the rows below need to give nothing but the fault number.
Node* brokenPanda(int fault) { return teddy_layout::brokenFigure<TaddyPanda_Character>(fault); }

std::vector<teddy_layout::SceneLayout> pandaLayouts() {
    using namespace teddy_layout;
    // Each row gives a name, a maker, the room around the view and the pictures expected in
    // groups. The bare figures have an empty room. The ear and eye scenes leave the panda's own
    // part out, because the spare becomes that part; the hand and leg scenes hide it, because it
    // is shown again when the spare goes on. Tray scales such as 0.6 for the hand and 0.5 for the
    // leg must agree with the limb table further down.
    return {
        {"BrokenCut", [] { return brokenPanda(1); }, {}, {brokenPandaLook(1)}},
        {"BrokenEar", [] { return brokenPanda(2); }, {}, {brokenPandaLook(2)}},
        {"BrokenEye", [] { return brokenPanda(3); }, {}, {brokenPandaLook(3)}},
        {"BrokenStickers", [] { return brokenPanda(4); }, {}, {brokenPandaLook(4)}},
        {"BrokenFace", [] { return brokenPanda(5); }, {}, {brokenPandaLook(5)}},
        {"BrokenHand", [] { return brokenPanda(6); }, {}, {brokenPandaLook(6)}},
        {"BrokenLeg", [] { return brokenPanda(7); }, {}, {brokenPandaLook(7)}},
        {"Repaired", [] { return TaddyPanda_Layer::create(); }, {},
         {kPanda + std::vector<Drawn>{hidden({"Sticker_1.png", 228, 226}), hidden({"Sticker_1.png", 365, 377})}}},
        {"TaddyPanda_Cut", [] { return TaddyPanda_Cut::create(); }, oneTrayRoom(),
         {kPanda + std::vector<Drawn>{{"Vr_TaddyPanda Cut.png", 294, 700}, hidden({"Line.png", 294, 700}),
                                      target(294, 790), {"Hand_soi.png", 382, 93}, pickHint(384, 228),
                                      dropHint(199, 703)}}},
        {"TaddyPanda_Ear", [] { return TaddyPanda_Ear::create(); }, twoTrayRoom(),
         {without(kPanda, {"Vr_TaddyPanda_Ear.png"}) + std::vector<Drawn>{target(274, 697), {"Vr_TaddyPanda_Ear.png", 257, 100},
                                                               {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                               dropHint(200, 735)}}},
        {"TaddyPanda_Eye", [] { return TaddyPanda_Eye::create(); }, oneTrayRoom(),
         {without(kPanda, {"Vr_TaddyPanda_Eye_Boll.png"}) +
          std::vector<Drawn>{target(442, 621), {"Taddy_1_Cross.png", 452, 621},
                             scaled({"Vr_TaddyPanda_Eye_Boll.png", 382, 73}, 1.5f), pickHint(384, 200),
                             dropHint(350, 620)}}},
        {"TaddyPanda_Sticker", [] { return TaddyPanda_Sticker::create(); }, cupboardRoom(),
         {{panel(), tray(384)},
          kPanda,
          {{"Button_sticker.png", 407, 85}, scaled({"Stiker_Cotton_1.png", 228, 226}, 0.8f),
           scaled({"Stiker_Cotton_1.png", 365, 377}, 0.6f), target(228, 235), target(365, 377),
           hidden({"Sticker_1.png", 407, 85}), hidden({"Sticker_1.png", 407, 85}), pickHint(389, 191),
           hidden({"Hint_2_Arrow.png", 350, 260})},
          stickerChooser()},
         3,
         stickerChoices()},
        {"TaddyPanda_Facecut", [] { return TaddyPanda_Facecut::create(); }, cupboardRoom(),
         {{panel(), tray(157), tray(384), tray(611)},
          brokenPandaLook(5) + std::vector<Drawn>{pickHint(148, 196), dropHint(410, 755)},
          {scaled({"Cotton_btn.png", 155, 91}, 1.5f), {"Vr_TaddyPanda_Right_Ear.png", 382, 93}, {"Hand_soi.png", 600, 110},
           scaled({"Cotton_move.png", 155, 91}, 0), target(487, 673), target(480, 740)}}},
        {"TaddyPanda_hand", [] { return TaddyPanda_hand::create(); }, twoTrayRoom(),
         {hiding(kPanda, {"Vr_TaddyPanda_Right_Hand.png"}) + std::vector<Drawn>{target(470, 425), target(428, 452),
                                                             scaled({"Vr_TaddyPanda_Right_Hand.png", 177, 80}, 0.6f),
                                                             {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                             dropHint(367, 378)}}},
        {"TaddyPanda_Leg", [] { return TaddyPanda_Leg::create(); }, twoTrayRoom(),
         {hiding(kPanda, {"Vr_TaddyPanda_Right_Leg.png"}) + std::vector<Drawn>{target(456, 273), target(456, 350),
                                                            scaled({"Vr_TaddyPanda_Right_Leg.png", 257, 80}, 0.5f),
                                                            {"Hand_soi.png", 511, 100}, pickHint(250, 180),
                                                            dropHint(384, 289)}}},
    };
}

// The row's name becomes the end of the test's name, so names in this table must be unique and
// made of letters, digits and underscores; googletest accepts no others.
INSTANTIATE_TEST_SUITE_P(Panda, SceneAtRest, ::testing::ValuesIn(pandaLayouts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The points are those of the pick and drop hints in the layout table, so a moved hint has to be
// changed in both. The sticker scene spells out its ends: the first arrow moves between y 181 and
// 191, and the chooser's arrow moves sideways, x 340 to 360 around its resting 350.
INSTANTIATE_TEST_SUITE_P(
    Panda, HintArrows,
    ::testing::Values(
        teddy_layout::SceneArrows{"TaddyPanda_Cut", &TaddyPanda_Cut::scene, teddy_layout::pickBob(384, 228),
                                  teddy_layout::dropBob(199, 703)},
        teddy_layout::SceneArrows{"TaddyPanda_Ear", &TaddyPanda_Ear::scene, teddy_layout::pickBob(238, 228),
                                  teddy_layout::dropBob(200, 735)},
        teddy_layout::SceneArrows{"TaddyPanda_Eye", &TaddyPanda_Eye::scene, teddy_layout::pickBob(384, 200),
                                  teddy_layout::dropBob(350, 620)},
        teddy_layout::SceneArrows{"TaddyPanda_Sticker", &TaddyPanda_Sticker::scene, {{389, 181}, {389, 191}},
                                  {{340, 260}, {360, 260}}},
        teddy_layout::SceneArrows{"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene, teddy_layout::pickBob(148, 196),
                                  teddy_layout::dropBob(410, 755)},
        teddy_layout::SceneArrows{"TaddyPanda_hand", &TaddyPanda_hand::scene, teddy_layout::pickBob(238, 228),
                                  teddy_layout::dropBob(367, 378)},
        teddy_layout::SceneArrows{"TaddyPanda_Leg", &TaddyPanda_Leg::scene, teddy_layout::pickBob(250, 180),
                                  teddy_layout::dropBob(384, 289)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the seven repairs, to their end

std::vector<Repair> pandaRepairs() {
    // A row holds the moves that play the repair and what must come of them: the sounds in the
    // order heard and the success lines logged. The last number is the fault, the same 1 to 7 as
    // in brokenPandaLook, so a row's scene has to be the one that mends that look.
    const int panda = kPandaKind;
    return {
        {"TaddyPanda_Cut", &TaddyPanda_Cut::scene,
         [](RepairPlay& r) {
             // The needle goes straight from its tray to the seam target, as no part has to be
             // attached first. The drop opens the close-up, which is then sewn to its end.
             r.drop({382, 93}, {294, 790});
             r.sewAfterPush();
         },
         // The needle reaches the seam in silence.
         cat({{"Please help me.m4a", "Button.m4a"}, seamCloseUpSounds(), celebration("Wow its like new again.m4a")}),
         {"SUCUESS TaddyPanda_Cut"}, 0, "Wow its like new again.m4a", {}, panda, 1},
        {"TaddyPanda_Ear", &TaddyPanda_Ear::scene,
         [](RepairPlay& r) {
             // The order matters: the needle is not taken until the ear is on. Both drops go to
             // the same target, the ear's place on the head.
             r.drop({257, 100}, {274, 697});
             r.drop({511, 100}, {274, 697});
             r.sewAfterPush();
         },
         cat({{"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TaddyPanda_Ear"}, 1, "Wow its like new again.m4a", {}, panda, 2},
        {"TaddyPanda_Eye", &TaddyPanda_Eye::scene,
         [](RepairPlay& r) {
             // The eye needs no needle. Dropped on the socket it stays enlarged, and the two taps
             // that follow fasten it, each with one Eye.m4a in the list below. They land far from
             // the socket on purpose, since a tap elsewhere counts as well. With no seam there is
             // no success line to expect.
             r.drop({382, 73}, {442, 621});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         // The eye snaps in with a sound.
         cat({{"I Guess its broken.m4a", "Button.m4a", "Hand.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a"}, celebration()}),
         {}, 1, nullptr, {}, panda, 3},
        stickerRepair("TaddyPanda_Sticker", &TaddyPanda_Sticker::scene,
                      {{228, 235}, {228, 226}, "SUCUESS TADDY Panda STICKER"},     // on the leg
                      {{365, 377}, {365, 377}, "SUCUESS TADDY Panda STICKER 2"},  // on the hand
                      &TaddyPanda_Layer::create, {228, 226}, {365, 377}, panda, 4),
        {"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene,
         [](RepairPlay& r) { r.stuffFace({487, 673}, {480, 740}); },
         cat({{"Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a",
               "partical-2.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"},
              seamCloseUpSounds(), celebration("Awesome.m4a")}),
         {"SUCUESS TaddyPanda_Facecut"}, 2, "Awesome.m4a", {}, panda, 5},
        {"TaddyPanda_hand", &TaddyPanda_hand::scene,
         [](RepairPlay& r) {
             // The hand goes on first, then the needle. Unlike the ear, the limb's target and the
             // needle's are different points, here (470, 425) and (428, 452).
             r.drop({177, 80}, {470, 425});
             r.drop({511, 100}, {428, 452});
             r.sewAfterPush();
         },
         cat({{"Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(), celebration()}),
         {"SUCUESS TaddyPanda_HAnd"}, 1, nullptr, {}, panda, 6},
        {"TaddyPanda_Leg", &TaddyPanda_Leg::scene,
         [](RepairPlay& r) {
             r.wait(1.0);  // both opening lines have been heard
             // Same order as for the hand: the leg on its own target, then the needle on the seam
             // at (456, 350), 77 higher than where the leg was dropped.
             r.drop({257, 80}, {456, 273});
             r.drop({511, 100}, {456, 350});
             r.sewAfterPush();
         },
         cat({{"Fix the missing part.m4a", "Please help me.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"},
              seamCloseUpSounds(), celebration("Superb.m4a")}),
         {"SUCUESS TaddyPanda_Leg"}, 1, "Superb.m4a", {}, panda, 7},
    };
}

// Kept in a variable because two suites below are made from the same list of repairs and name
// their tests alike.
auto repairName = [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); };

// Each row lists the drops that lead up to the close-up, then what becomes of the needle or the
// seam. The face takes its drops from faceDrops, as cotton, ear and needle must all have their
// turn first. The eye has no row, since it is fastened by taps and has no seam.
INSTANTIATE_TEST_SUITE_P(
    Panda, SeamLineStep,
    ::testing::Values(
        LineStep{"TaddyPanda_Cut", &TaddyPanda_Cut::scene, {{{382, 93}, {294, 790}}}, LineKind::SeamShown, true},
        LineStep{"TaddyPanda_Ear", &TaddyPanda_Ear::scene, {{{257, 100}, {274, 697}}, {{511, 100}, {274, 697}}},
                 LineKind::NeedleGlidesAway, true},
        LineStep{"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene, faceDrops({487, 673}, {480, 740}), LineKind::NeedleHidden},
        LineStep{"TaddyPanda_hand", &TaddyPanda_hand::scene, {{{177, 80}, {470, 425}}, {{511, 100}, {428, 452}}},
                 LineKind::NeedleGlidesAway, true},
        LineStep{"TaddyPanda_Leg", &TaddyPanda_Leg::scene, {{{257, 80}, {456, 273}}, {{511, 100}, {456, 350}}},
                 LineKind::NeedleGlidesAway}),
    [](const ::testing::TestParamInfo<LineStep>& info) { return std::string(info.param.name); });

// The leg's row carries an extra first drop, the limb itself, for without it the needle could not
// be taken and no close-up would open. The cut needs none. For the sticker, the target at (228,
// 235) is not the place where its picture rests, (228, 226).
INSTANTIATE_TEST_SUITE_P(
    Panda, CloseUpBackKey,
    ::testing::Values(CloseUpWay{"Seam", &TaddyPanda_Cut::scene, 4, false, {382, 93}, {294, 790}},
                      CloseUpWay{"SeamAfterTheLeg", &TaddyPanda_Leg::scene, 4, false, {511, 100}, {456, 350}, {},
                                 {{{257, 80}, {456, 273}}}},
                      CloseUpWay{"Sticker", &TaddyPanda_Sticker::scene, 4, true, {}, {228, 235}, {228, 226}}),
    [](const ::testing::TestParamInfo<CloseUpWay>& info) { return std::string(info.param.name); });

// An empty list is a claim too: the face and hand scenes open without a spoken line, which is why
// their sounds in the repair table begin with the button click. A line added to an opening has to
// be added there as well.
INSTANTIATE_TEST_SUITE_P(
    Panda, SceneOpening,
    ::testing::Values(Opening{"TaddyPanda_Cut", &TaddyPanda_Cut::scene, {{"Please help me.m4a", 0}}},
                      Opening{"TaddyPanda_Ear", &TaddyPanda_Ear::scene, {{"Somthing is missing.m4a", 0}}},
                      Opening{"TaddyPanda_Eye", &TaddyPanda_Eye::scene, {{"I Guess its broken.m4a", 0}}},
                      Opening{"TaddyPanda_Sticker", &TaddyPanda_Sticker::scene, {{"Please help me.m4a", 0}}},
                      Opening{"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene, {}},
                      Opening{"TaddyPanda_hand", &TaddyPanda_hand::scene, {}},
                      Opening{"TaddyPanda_Leg", &TaddyPanda_Leg::scene,
                              {{"Fix the missing part.m4a", 0.5}, {"Please help me.m4a", 2.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Panda, RepairPlay, ::testing::ValuesIn(pandaRepairs()), repairName);
INSTANTIATE_TEST_SUITE_P(Panda, CounterVisit, ::testing::ValuesIn(pandaRepairs()), repairName);

// The first point is where the tool is picked up and the second where it must come to rest after a
// miss. They differ for the limbs alone: the hand lies at y 80 but returns to y 100, and so does
// the leg. The needle rows of the ear, hand and leg begin with the drop that attaches the part,
// because the needle cannot be taken earlier.
INSTANTIATE_TEST_SUITE_P(
    Panda, ToolMiss,
    ::testing::Values(
        Miss{"Cut", &TaddyPanda_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
        Miss{"Ear", &TaddyPanda_Ear::scene, toolOf(&Taddy_Mend::spare), {257, 100}, {257, 100}, true, true},
        Miss{"EarNeedle", &TaddyPanda_Ear::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true, false,
             {{{257, 100}, {274, 697}}}},
        Miss{"Eye", &TaddyPanda_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true},
        Miss{"Hand", &TaddyPanda_hand::scene, toolOf(&Taddy_Mend::spare), {177, 80}, {177, 100}, true, true},
        Miss{"HandNeedle", &TaddyPanda_hand::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true, false,
             {{{177, 80}, {470, 425}}}},
        Miss{"Leg", &TaddyPanda_Leg::scene, toolOf(&Taddy_Mend::spare), {257, 80}, {257, 100}, true},
        Miss{"LegNeedle", &TaddyPanda_Leg::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true, false,
             {{{257, 80}, {456, 273}}}}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// The point is the one where the cotton is pushed in; the pictures after it are the stuffed face,
// the tuft and the face beneath, at the same places as in the layout table.
INSTANTIATE_TEST_SUITE_P(Panda, CottonPush,
                         ::testing::Values(FaceStuffing{"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene, {487, 673},
                                                        {"Vr_TeddyPanda_CottonFace.png", 380, 610},
                                                        {"Cotton_2.png", 484, 670}, {"Vr_TaddyPanda_Face.png", 380, 610}}),
                         [](const ::testing::TestParamInfo<FaceStuffing>& info) { return std::string(info.param.name); });

// The three rows share both targets and differ in the tool that misses. The ear is tried after the
// cotton and the needle after the ear, following the scene's own steps.
INSTANTIATE_TEST_SUITE_P(
    Panda, FaceToolMiss,
    ::testing::Values(
        FaceMiss{"Cotton", &TaddyPanda_Facecut::scene, FaceTool::Cotton, {487, 673}, {480, 740}, "Vr_TaddyPanda_Right_Ear.png"},
        FaceMiss{"Ear", &TaddyPanda_Facecut::scene, FaceTool::Ear, {487, 673}, {480, 740}, "Vr_TaddyPanda_Right_Ear.png"},
        FaceMiss{"Needle", &TaddyPanda_Facecut::scene, FaceTool::Needle, {487, 673}, {480, 740}, "Vr_TaddyPanda_Right_Ear.png"}),
    [](const ::testing::TestParamInfo<FaceMiss>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the panda's own ways

// Every scene but the face stuffing: nothing follows the finger.
TEST_F(TeddyTest, ThePandasEyesNeverMove) {
    // The three scene functions have one and the same type, which lets the braced list be looped
    // over directly.
    for (auto scene : {&TaddyPanda_Cut::scene, &TaddyPanda_Ear::scene, &TaddyPanda_hand::scene}) {
        host::Driver& d = open(scene);
        auto* frame = top<Taddy_Frame>();
        ASSERT_NE(frame, nullptr);
        // The finger is pressed in one corner and dragged to the opposite one, and the eyes are
        // looked for while it is still down. After the lift an eye that had followed might already
        // be back in place.
        d.down(700, 900);
        d.move(50, 50);
        d.step();
        // Each eyeball is still where it rests.
        EXPECT_NE(teddy_layout::pictureAt(frame, "Vr_TaddyPanda_Left_Eye_Boll.png", 290, 605), nullptr);
        // pictureAt searches by place as well as by name, so an eyeball that had moved away would
        // give null.
        EXPECT_NE(teddy_layout::pictureAt(frame, "Vr_TaddyPanda_Eye_Boll.png", 447, 608), nullptr);
        d.up(50, 50);
        d.step();
        driver_.reset();
    }
}

TEST_F(TeddyTest, ThePandasNeedleReachesTheSeamInSilenceAndClicksOnceWhenTaken) {
    host::Driver& d = open(&TaddyPanda_Cut::scene);
    auto* scene = top<TaddyPanda_Cut>();
    EXPECT_TRUE(near(scene->cutMark()->getPosition(), 294, 700));
    EXPECT_EQ(scene->cutMark()->pictureName(), "Vr_TaddyPanda Cut.png");
    // Taken before the grab, so the list holds every sound from the pick-up to the seam. That the
    // click stands alone in it proves the silence: the other scenes add Hand.m4a when their needle
    // arrives.
    const size_t mark = d.traceMark();
    drag({382, 93}, {294, 790});
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    EXPECT_EQ(countOf(logsSince(mark), "SUCUESS TaddyPanda_Cut"), 1u);
    // The seam shows 1.0 s after the needle met it, so 1.1 s is just past that moment.
    d.wait(1.1);
    sewSeam();
    // Two ticks bring the game back from the close-up before the scene beneath is looked at.
    d.step(2);
    // The seam line takes the place of the cut: one shown, the other hidden.
    EXPECT_TRUE(scene->seamLine()->isVisible());
    EXPECT_FALSE(scene->cutMark()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    // The used needle is parked far outside the 768 by 1024 view instead of being removed, so
    // scene->needle() can still be asked for its place.
    EXPECT_TRUE(near(scene->needle()->getPosition(), 100000, 100000));
}

TEST_F(TeddyTest, ThePandasEarScenesLeaveTheMissingEarOutAndTheSpareStaysOnTheHead) {
    host::Driver& d = open(&TaddyPanda_Ear::scene);
    auto* scene = top<TaddyPanda_Ear>();
    EXPECT_EQ(teddy_layout::pictureAt(scene, "Vr_TaddyPanda_Ear.png", 274, 697), nullptr);  // left out
    // Counted over the whole game, which together with the check before it shows that the panda's
    // own ear is not hidden but absent.
    EXPECT_EQ(d.find("Vr_TaddyPanda_Ear.png").size(), 1u);  // the spare alone
    size_t mark = d.traceMark();
    d.tap(511, 100);  // the needle waits for the ear but clicks
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    // The click alone does not mean a grab; the held item still being 0 shows that the needle
    // stayed in its tray.
    EXPECT_EQ(scene->heldItem(), 0);
    drag({257, 100}, {274, 697});
    EXPECT_EQ(scene->partAttached(), 100);
    // The spare stays visible at the ear's place and serves as the ear from now on. The limbs work
    // the other way round: there the spare is parked away and the panda's own part appears.
    EXPECT_TRUE(scene->spare()->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 274, 697));
    mark = d.traceMark();
    // The tap falls on the spare's new place. Silence means that it can no longer be picked up
    // once it is attached.
    d.tap(274, 697);  // the ear on the head takes nothing
    EXPECT_TRUE(playedSince(d, mark).empty());
}

TEST_F(TeddyTest, ThePandasEyeSnapsInWithASoundAndIsTheEyeItself) {
    host::Driver& d = open(&TaddyPanda_Eye::scene);
    auto* scene = top<TaddyPanda_Eye>();
    EXPECT_TRUE(d.find("Vr_TaddyPanda_Eye_Boll.png").size() == 1u);  // the spare alone: the socket's is left out
    EXPECT_TRUE(near(scene->cross()->getPosition(), 452, 621));
    size_t mark = d.traceMark();
    drag({382, 73}, {442, 621});
    // The second sound marks the arrival in the socket, before any tap has fastened the eye.
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Hand.m4a"}));
    EXPECT_TRUE(near(scene->spare()->getPosition(), 442, 621));
    // Still at the tray's enlarged size: the drop moves the eye but does not shrink it.
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.5f);
    // Two taps in a far corner finish the work and bring the scale from 1.5 to 1.0.
    tap({50, 950});
    tap({50, 950});
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.0f);
    EXPECT_EQ(BACK_CUT, 0);  // seen at once by the scene's own update
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
    // The burst appears at the mended eye, not in the middle of the screen.
    EXPECT_TRUE(near(particles(scene, "dogIsClean.plist")[0]->getPosition(), 442, 621));
}

TEST_F(TeddyTest, ThePandasFaceIsStuffedUnderItsOwnFaceAndTheEarGoesBackUnmirrored) {
    host::Driver& d = open(&TaddyPanda_Facecut::scene);
    auto* scene = top<TaddyPanda_Facecut>();
    // The face under its cotton, the panda's own right ear hidden (the rest of the layout is its
    // table's, checked at rest).
    Node* face = teddy_layout::pictureAt(scene, "Vr_TaddyPanda_Face.png", 380, 610);
    // Found although hidden, as pictureAt looks at name and place and not at visibility.
    Node* rightEar = teddy_layout::pictureAt(scene, "Vr_TaddyPanda_Right_Ear.png", 486, 693);
    Node* cottonFace = teddy_layout::pictureAt(scene, "Vr_TeddyPanda_CottonFace.png", 380, 610);
    Node* tuft = teddy_layout::pictureAt(scene, "Cotton_2.png", 484, 670);
    // All four are used through their pointers below, so the test must stop here if one is not
    // found.
    for (Node* n : {face, rightEar, cottonFace, tuft}) ASSERT_NE(n, nullptr);
    EXPECT_TRUE(face->isVisible());
    EXPECT_FALSE(rightEar->isVisible());
    // The spare ear is drawn as the picture comes, without mirroring.
    EXPECT_FALSE(scene->spareEar()->isFlippedX());
    // A swipe over the face without cotton in hand pushes nothing.
    d.drag(300, 500, 487, 673, 0.5);
    EXPECT_EQ(scene->pushCount(), 0);
    // Each round takes a fresh piece from the button at (155, 91). The half second after it lets
    // the push finish before the next grab.
    for (int push = 1; push <= 3; ++push) {
        drag({155, 91}, {487, 673});
        EXPECT_EQ(scene->pushCount(), push);
        d.wait(0.5);
    }
    // The step moves on with the third push, while the stuffed face is still showing; its
    // disappearance comes later.
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(cottonFace->isVisible());
    // With the 0.5 s already waited in the last round this makes 1.1 s since the third push, just
    // past the one second after which the cotton is gone.
    d.wait(0.6);  // a second after the third push
    EXPECT_FALSE(cottonFace->isVisible());
    const auto toEar = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);  // glides over to the ear
    // The arrow now bobs between y 186 and 206 above the ear in the middle tray, ten either way
    // from 196.
    EXPECT_TRUE(teddy_layout::bobsAs(toEar[0], {{384, 186}, {384, 206}})) << teddy_layout::describe(toEar[0]);
    EXPECT_FALSE(tuft->isVisible());
    EXPECT_TRUE(face->isVisible());
    // The ear is dropped on the target at (487, 673) but settles at (486, 693), exactly where the
    // panda's own ear is.
    drag({382, 93}, {487, 673});
    EXPECT_TRUE(near(scene->spareEar()->getPosition(), 486, 693));
    // The panda's own ear stays hidden for good; the spare remains in its place, as in the ear
    // scene.
    EXPECT_FALSE(rightEar->isVisible());
    EXPECT_EQ(scene->currentStep(), 3);
    const auto toNeedle = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);  // glides over to the needle
    EXPECT_TRUE(teddy_layout::bobsAs(toNeedle[0], {{606, 186}, {606, 206}})) << teddy_layout::describe(toNeedle[0]);
    // Works now because the ear is on: step 3 is the needle's turn and the drop on the seam makes
    // it step 4.
    drag({600, 110}, {480, 740});
    EXPECT_EQ(scene->currentStep(), 4);
    d.wait(1.1);
    sewSeam();
    d.step(2);
    EXPECT_EQ(scene->currentStep(), 1000);
    // At the end both the step and the held item are set to 1000, a value that none of the working
    // steps 2 to 4 uses.
    EXPECT_EQ(scene->heldItem(), 1000);
    EXPECT_FALSE(scene->firstArrow()->isVisible());  // since the needle went, and parked now
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->needle()->isVisible());
    // Parked as the celebration starts, where they go on bobbing.
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 500000, 50000, 10.1f));
    // The tolerance is 10.1 because the parked arrow still bobs up to ten from its centre; a
    // tighter one would pass or fail with the moment of looking.
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 500000, 50000, 10.1f));
}

// A touch on the cotton button grows the cotton piece where it rests, to its full size in 0.5 s;
// the lift slides it home and shrinks it. A second after the third push the button is gone.
TEST_F(TeddyTest, ThePandasCottonGrowsInHalfASecondAndTheButtonGoesAfterTheLastPush) {
    host::Driver& d = open(&TaddyPanda_Facecut::scene);
    auto* scene = top<TaddyPanda_Facecut>();
    QIRImage* cotton = scene->cottonPiece();
    // Pressed and held without moving, so that the growth can be measured apart from any drag.
    d.down(155, 91);
    // One tick to start and fifteen of growth. At 60 ticks a second that is 0.25 s, half of the
    // half second, so the scale must be 0.5.
    d.step(16);  // the grow starts in the tick after the touch
    EXPECT_NEAR(cotton->getScaleX(), 0.5f, 0.001f);
    // Fifteen more ticks make thirty, the full 0.5 s, and the scale reaches 1.
    d.step(15);
    EXPECT_FLOAT_EQ(cotton->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(cotton->getScaleY(), 1.0f);
    EXPECT_TRUE(near(cotton->getPosition(), 155, 91));
    d.up(155, 91);
    // Time for the piece to slide home and shrink away; its scale is back at 0, as at rest.
    d.wait(1.1);
    EXPECT_FLOAT_EQ(cotton->getScaleX(), 0.0f);
    auto buttons = d.find("Cotton_btn.png");
    // Checked before the loop, which reads the first entry.
    ASSERT_EQ(buttons.size(), 1u);
    for (int push = 0; push < 3; ++push) {
        drag({155, 91}, {487, 673});
        // Also true right after the third push: the button goes with the delay that follows, not
        // with the push itself.
        EXPECT_TRUE(buttons[0]->isVisible());
        d.wait(0.5);
    }
    d.wait(0.6);  // a second after the third push
    EXPECT_FALSE(buttons[0]->isVisible());
}

struct Limb {
    const char* name;
    std::function<engine::Scene*()> scene;
    teddy_layout::PartOf own;  // the panda's part that shows when the limb goes on
    // The limb is dragged from tray to target. The needle comes later and goes to the seam, which
    // is another point.
    TaddyPoint tray, target, seam;
    // The scale of the limb while it lies in the tray. The panda's own part is shown in its place,
    // so the spare is not enlarged for the body.
    float scale;
    bool clicksIdle;  // on the needle before the limb is on, and on the limb while it slides home
};

// Joins the game helpers of TeddyTest with googletest's parameter, so one body plays the hand and
// the leg.
class PandaLimb : public TeddyTest, public ::testing::WithParamInterface<Limb> {};

TEST_P(PandaLimb, GoesOnFromTheTrayWhereItLiesShrunk) {
    const Limb& l = GetParam();
    host::Driver& d = open(l.scene);
    auto* scene = top<Taddy_Mend>();
    ASSERT_NE(scene, nullptr);
    // Fetched before the limb goes on, so that the same node can be seen hidden first and shown
    // afterwards.
    Node* own = teddy_layout::pictureAt(scene, l.own.picture, l.own.x, l.own.y);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isVisible());
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), l.scale);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleY(), l.scale);
    EXPECT_TRUE(near(scene->spare()->getPosition(), l.tray.x, l.tray.y));
    size_t mark = d.traceMark();
    d.tap(511, 100);  // the needle before the limb
    // The hand scene clicks on the waiting needle and the leg scene stays silent. In both the
    // needle is not taken.
    EXPECT_EQ(playedSince(d, mark).size(), l.clicksIdle ? 1u : 0u);
    EXPECT_EQ(scene->heldItem(), 0);
    drag(l.tray, l.target);
    EXPECT_TRUE(own->isVisible());
    // A swap: the panda's own hidden part appears and the spare is parked out of view. Showing
    // both would draw the limb twice.
    EXPECT_TRUE(near(scene->spare()->getPosition(), 100000, 100000));
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_EQ(scene->currentStep(), 2);
    const auto turns = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);  // above the needle now
    EXPECT_TRUE(teddy_layout::bobsAs(turns[0], {{510, 181}, {510, 201}})) << teddy_layout::describe(turns[0]);
    mark = d.traceMark();
    // Pressed by hand instead of through drag(), since the arrow has to be checked in every tick
    // between grab and seam.
    d.down(511, 100);
    d.step();
    EXPECT_EQ(scene->heldItem(), 1);  // taken now
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    // The drop arrow stays shown from the grab until the seam shows, 1.0 s after the needle met it.
    for (int i = 1; i <= 30 && pushesOf("Stichise_Zoom") == 0; ++i) {
        // Moves in thirty equal parts along a straight line. For the hand, seam (428, 452), the
        // fifteenth part is at (469.5, 276). The loop ends early once the close-up is requested,
        // because the needle meets the seam before reaching its centre exactly.
        d.move(511 + (l.seam.x - 511) * i / 30.0f, 100 + (l.seam.y - 100) * i / 30.0f);
        d.step();
        EXPECT_TRUE(scene->secondArrow()->isVisible());
    }
    ASSERT_EQ(pushesOf("Stichise_Zoom"), 1u);
    d.up(l.seam.x, l.seam.y);
    // 0.9 s is short of the 1.0 s delay, so the arrow must still show; the 0.2 s further down
    // crosses it.
    d.wait(0.9);
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    d.wait(0.2);
    sewSeam();
    d.step(2);
    // The close-up was pushed on top, so the very same scene object has to be running again, and
    // the pointer taken at the start still serves.
    ASSERT_EQ(top<Taddy_Mend>(), scene);  // back from the close-up
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_EQ(scene->currentStep(), 1000);
}

// Tray points, targets and scales repeat those of the layout and repair tables, and must change
// together with them.
INSTANTIATE_TEST_SUITE_P(
    Panda, PandaLimb,
    ::testing::Values(Limb{"Hand", &TaddyPanda_hand::scene, {"Vr_TaddyPanda_Right_Hand.png", 343, 415}, {177, 80}, {470, 425}, {428, 452}, 0.6f, true},
                      Limb{"Leg", &TaddyPanda_Leg::scene, {"Vr_TaddyPanda_Right_Leg.png", 485, 270}, {257, 80}, {456, 273}, {456, 350}, 0.5f, false}),
    [](const ::testing::TestParamInfo<Limb>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the panda on the counter

// A key released on the counter: the panda figure logs it (the giraffe does not), and the counter
// leaves for one chooser. The second customer's returning form logs the key as well.
TEST_F(TeddyTest, TheBackKeyOnTheCounterWithThePandaLogsItAndLeavesForOneChooser) {
    struct Case {
        int kind;
        const char* figure;
        // The panda's two lines are one from the figure and one from the returning form; with the
        // silent giraffe just the latter is left.
        size_t lines;
    };
    for (const Case& c : {Case{kPandaKind, "TaddyPanda_Character", 2}, Case{kGiraffeKind, "TaddyGiraffe_Character", 1}}) {
        SCOPED_TRACE(c.figure);
        // A named object, so that it lasts for the whole round and keeps the visitors to this kind
        // while the counter picks its customer.
        const VisitsOnlyOf kept({c.kind});
        host::Options o = gameOptions(3);
        // Declared outside the start function, which fills it by reference when the game starts;
        // it must outlive that call because the rest of the round works through it.
        Coustom* counter = nullptr;
        o.start = [&counter] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* s = Coustom::scene();
            // The cast is unchecked and relies on the counter being the first child of its scene.
            counter = static_cast<Coustom*>(s->getChildren().front());
            Director::instance().runWithScene(s);
        };
        host::Driver& d = startGame(o);
        // Waits for the customer to hand over the toy, at most 600 ticks or ten seconds at 60 a
        // second, so that a counter that never gets there fails at the next line instead of
        // hanging.
        for (int i = 0; i < 600 && !counter->toyAwaitsRepair(); ++i) d.step();
        ASSERT_TRUE(counter->toyAwaitsRepair());
        // Confirms that the right kind came in before its log lines are counted; otherwise a wrong
        // count could not be told from a wrong toy.
        EXPECT_EQ(counter->brokenFigure()->className(), c.figure);
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        EXPECT_EQ(countOf(logsSince(mark), "Back Key Click"), c.lines);
        expectOneChooser(d, mark);
        driver_.reset();
    }
}

}  // namespace
