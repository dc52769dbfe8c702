// The giraffe teddy: its broken figure's looks, its four repair scenes played to their end over
// the counter stand-in and from the counter itself, the tools that miss, and what the giraffe does
// its own way (the eye that leans towards the finger, the clicks, the ear on its root, the sticker
// chooser's settings layer and second arrow). What it shares with the panda is tested beside the
// panda's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "TaddyGiraffe_Character.h"
#include "TaddyGiraffe_Cut.h"
#include "TaddyGiraffe_Ear.h"
#include "TaddyGiraffe_Eye.h"
#include "TaddyGiraffe_Layer.h"
#include "TaddyGiraffe_Sticker.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "teddy_fixture.h"
#include "teddy_layout.h"

namespace {

using namespace teddy_test;

// Each row of giraffeRepairs carries this number, followed by a fault from 1 to 4 that matches the
// cases of brokenGiraffeLook.
constexpr int kGiraffeKind = 3;  // the counter's number for the giraffe

// ---------------------------------------------------------------- the giraffe, part by part

using teddy_layout::after;
using teddy_layout::Drawn;
using teddy_layout::hiding;
using teddy_layout::scaled;

// The giraffe's nine pictures, back to front.
const std::vector<Drawn> kGiraffe = {
    {"Vr_TaddyGiraffe_Body.png", 340, 557},     {"Vr_TaddyGiraffe_Body_Pattern.png", 475, 477},
    {"Vr_TaddyGiraffe_Ear_Back.png", 565, 752}, {"Vr_TaddyGiraffe_Ear.png", 565, 738},
    {"var_bow_test_123.png", 522, 775},         {"Vr_TaddyGiraffe_Eye1.png", 333, 782},
    {"Vr_TaddyGiraffe_Lips.png", 223, 706},     {"Vr_TaddyGiraffe_Nose.png", 183, 864},
    {"Vr_TaddyGiraffe_Towel.png", 495, 525},
};

// The broken giraffe's look of each fault: the missing ear leaves its root, the crossed eye is
// hidden under its cross.
std::vector<Drawn> brokenGiraffeLook(int fault) {
    // Each look starts from the whole giraffe and changes just what the fault changes. Pictures
    // added with + come last, so they lie on top of the figure, because the lists run back to
    // front. A number outside 1 to 4 gives an empty list.
    switch (fault) {
        case 1: return kGiraffe + std::vector<Drawn>{{"Taddy_Cut.png", 207, 748}};
        case 2: return hiding(kGiraffe, {"Vr_TaddyGiraffe_Ear.png"});
        case 3:
            // The cross takes the eye's own coordinates, so moving the eye in kGiraffe means
            // moving the cross here and in the eye scene's layout too.
            return hiding(kGiraffe, {"Vr_TaddyGiraffe_Eye1.png"}) +
                   std::vector<Drawn>{{"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782}};
        case 4:
            // The two spots, head and towel, are the ones the sticker scene covers with cotton,
            // but that scene draws a different picture there, Vr_TaddyGiraffe_Cotton_1.png, so the
            // two lists cannot share their rows.
            return kGiraffe + std::vector<Drawn>{scaled({"Stiker_Cotton_1.png", 188, 738}, 0.8f),
                                                 scaled({"Stiker_Cotton_1.png", 465, 494}, 0.6f)};
        default: return {};
    }
}

// ---------------------------------------------------------------- the broken giraffe

TEST_F(TeddyTest, TheBrokenGiraffeShowsTheLookOfEachFaultAndReportsIt) {
    startGame();
    for (int fault = 1; fault <= 4; ++fault) {
        SCOPED_TRACE("fault " + std::to_string(fault));
        // 99 is none of the four faults, so the check after RandomLoad passes only if the load
        // itself wrote the number. It is set again on each turn, otherwise the value of the turn
        // before would linger.
        TOY_RANDOM_DIGIT = 99;
        // The fault is forced through this global before the figure exists. RandomLoad is then
        // expected to build that look and to copy the same number into TOY_RANDOM_DIGIT.
        RANDOM_TADDY = fault;
        TaddyGiraffe_Character* figure = TaddyGiraffe_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->parts().empty());  // nothing is drawn before RandomLoad
        EXPECT_TRUE(figure->partsLayer()->getChildren().empty());
        EXPECT_EQ(figure->partsLayer()->getLocalZOrder(), 10);
        figure->RandomLoad();
        EXPECT_EQ(TOY_RANDOM_DIGIT, fault);
        teddy_layout::expectRows(teddy_layout::drawnIn(figure->partsLayer()), brokenGiraffeLook(fault));
        // The count stays at nine for all four faults: a hidden ear or eye is still a part, while
        // the cut, the cross and the cotton are drawn in the layer without being counted as parts.
        EXPECT_EQ(figure->parts().size(), 9u);
    }
}

// ---------------------------------------------------------------- every view of the giraffe at rest

using teddy_layout::HintArrows;
using teddy_layout::SceneAtRest;
using teddy_layout::hidden;


Node* brokenGiraffe(int fault) { return teddy_layout::brokenFigure<TaddyGiraffe_Character>(fault); }

// One row per view: its name, how to make it, the room around it, and the pictures expected in
// drawing order. Pictures marked hidden must exist but not be seen. The sticker scene spreads its
// pictures over four lists where the other views need one. Tools and targets stand at the
// coordinates that the drags in giraffeRepairs start from and end at, so a moved picture has to be
// changed in both places.
std::vector<teddy_layout::SceneLayout> giraffeLayouts() {
    using namespace teddy_layout;
    return {
        {"BrokenCut", [] { return brokenGiraffe(1); }, {}, {brokenGiraffeLook(1)}},
        {"BrokenEar", [] { return brokenGiraffe(2); }, {}, {brokenGiraffeLook(2)}},
        {"BrokenEye", [] { return brokenGiraffe(3); }, {}, {brokenGiraffeLook(3)}},
        {"BrokenStickers", [] { return brokenGiraffe(4); }, {}, {brokenGiraffeLook(4)}},
        {"Repaired", [] { return TaddyGiraffe_Layer::create(); }, {},
         {kGiraffe + std::vector<Drawn>{hidden({"Sticker_1.png", 250, 761}), hidden({"Sticker_1.png", 430, 313})}}},
        {"TaddyGiraffe_Cut", [] { return TaddyGiraffe_Cut::create(); }, oneTrayRoom(),
         {kGiraffe + std::vector<Drawn>{{"Taddy_Cut.png", 207, 748}, hidden({"Line.png", 207, 748}), target(207, 830),
                                        {"Hand_soi.png", 382, 93}, pickHint(384, 228), dropHint(109, 743)}}},
        {"TaddyGiraffe_Ear", [] { return TaddyGiraffe_Ear::create(); }, twoTrayRoom(),
         {hiding(kGiraffe, {"Vr_TaddyGiraffe_Ear.png"}) + std::vector<Drawn>{target(565, 738), {"Vr_TaddyGiraffe_Ear.png", 257, 90},
                                                         {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                         dropHint(450, 735)}}},
        {"TaddyGiraffe_Eye", [] { return TaddyGiraffe_Eye::create(); }, oneTrayRoom(),
         {hiding(kGiraffe, {"Vr_TaddyGiraffe_Eye1.png"}) + std::vector<Drawn>{target(333, 782), {"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782},
                                                         scaled({"Vr_TaddyGiraffe_Eye1.png", 382, 73}, 1.5f),
                                                         pickHint(384, 200), dropHint(240, 782)}}},
        {"TaddyGiraffe_Sticker", [] { return TaddyGiraffe_Sticker::create(); }, cupboardRoom(),
         {{panel(), tray(384)},
          kGiraffe,
          {{"Button_sticker.png", 407, 85}, {"Vr_TaddyGiraffe_Cotton_1.png", 188, 738},
           {"Vr_TaddyGiraffe_Cotton_1.png", 465, 494}, target(188, 738), target(465, 494),
           hidden({"Sticker_1.png", 407, 85}), hidden({"Sticker_1.png", 407, 85}), pickHint(389, 191),
           hidden({"Hint_2_Arrow.png", 300, 738})},
          stickerChooser()},
         3,
         stickerChoices()},
    };
}

// The row's name becomes part of the test's name. GoogleTest refuses duplicates and characters
// other than letters, digits and underscores, so a new row needs a name of its own in that form.
INSTANTIATE_TEST_SUITE_P(Giraffe, SceneAtRest, ::testing::ValuesIn(giraffeLayouts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The first three scenes repeat the arrow positions given to pickHint and dropHint in
// giraffeLayouts, so the two tables must change together. The sticker scene spells out the ends of
// each swing instead: its second arrow moves sideways from 290 to 310, around its resting place at
// 300, and its first moves between 181 and 191 in height.
INSTANTIATE_TEST_SUITE_P(
    Giraffe, HintArrows,
    ::testing::Values(
        teddy_layout::SceneArrows{"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene, teddy_layout::pickBob(384, 228),
                                  teddy_layout::dropBob(109, 743)},
        teddy_layout::SceneArrows{"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene, teddy_layout::pickBob(238, 228),
                                  teddy_layout::dropBob(450, 735)},
        teddy_layout::SceneArrows{"TaddyGiraffe_Eye", &TaddyGiraffe_Eye::scene, teddy_layout::pickBob(384, 200),
                                  teddy_layout::dropBob(240, 782)},
        teddy_layout::SceneArrows{"TaddyGiraffe_Sticker", &TaddyGiraffe_Sticker::scene, {{389, 181}, {389, 191}},
                                  {{290, 738}, {310, 738}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the four repairs, to their end

std::vector<Repair> giraffeRepairs() {
    // Each row holds the scene, the moves that finish it, the sounds expected in order and the log
    // lines expected on the way. The same rows feed both RepairPlay and CounterVisit, so a change
    // here alters both suites.
    return {
        {"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene,
         [](RepairPlay& r) {
             // The needle goes from its resting place to the target, which lies 82 units above the
             // cut itself (830 against 748). Dropping it at the cut's own centre would be a
             // different move from the one tested here.
             r.drop({382, 93}, {207, 830});
             r.sewAfterPush();
         },
         // The grab clicks twice at once.
         cat({{"Please help me.m4a", "Button.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TADDY GIRRAFE CUT"}, 0, "Wow its like new again.m4a", {}, kGiraffeKind, 1},
        {"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene,
         [](RepairPlay& r) {
             // The order matters: the needle cannot be taken until the ear is on its root, so
             // swapping these two drops would make the needle click without moving and the seam
             // would not open.
             r.drop({257, 90}, {565, 738});
             r.drop({511, 100}, {565, 738});
             r.sewAfterPush();
         },
         cat({{"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a"}, seamCloseUpSounds(),
              celebration("Wow its like new again.m4a")}),
         {"SUCUESS TADDY GIRRAFE EAR"}, 1, "Wow its like new again.m4a", {}, kGiraffeKind, 2},
        {"TaddyGiraffe_Eye", &TaddyGiraffe_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {333, 782});
             r.wait(0.2);
             // Both taps land away from the eye at (333, 782). They still count towards the
             // repair, and each adds one Eye.m4a to the sounds. A tap on the eye itself would add
             // a Button.m4a as well and break the expected list.
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         cat({{"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a"}, celebration()}), {}, 1,
         nullptr, {}, kGiraffeKind, 3},
        stickerRepair("TaddyGiraffe_Sticker", &TaddyGiraffe_Sticker::scene,
                      {{188, 738}, {188, 738}, "SUCUESS TADDY Girrafe STICKER"},  // on the head
                      {{465, 494}, {465, 494}, "SUCUESS TADDY Girrafe STICKER 2"},  // on the towel
                      &TaddyGiraffe_Layer::create, {250, 761}, {430, 313}, kGiraffeKind, 4),
    };
}

// RepairPlay and CounterVisit take the same kind of row, so one naming function serves both.
auto repairName = [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); };

// The ear scene needs two drags to reach its seam, the ear first and then the needle. The expected
// endings differ as well: the cut scene has a hidden Line.png in its layout that can be shown,
// while the ear scene's layout has none and its needle glides away.
INSTANTIATE_TEST_SUITE_P(
    Giraffe, SeamLineStep,
    ::testing::Values(LineStep{"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene, {{{382, 93}, {207, 830}}}, LineKind::SeamShown,
                               true},
                      LineStep{"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene,
                               {{{257, 90}, {565, 738}}, {{511, 100}, {565, 738}}}, LineKind::NeedleGlidesAway, true}),
    [](const ::testing::TestParamInfo<LineStep>& info) { return std::string(info.param.name); });

// The cut and ear scenes both push Stichise_Zoom. The seam row goes through the cut scene, which
// gets there with one drag instead of two.
INSTANTIATE_TEST_SUITE_P(
    Giraffe, CloseUpBackKey,
    ::testing::Values(CloseUpWay{"Seam", &TaddyGiraffe_Cut::scene, 3, false, {382, 93}, {207, 830}},
                      CloseUpWay{"Sticker", &TaddyGiraffe_Sticker::scene, 3, true, {}, {188, 738}, {188, 738}}),
    [](const ::testing::TestParamInfo<CloseUpWay>& info) { return std::string(info.param.name); });

// For the cut, the ear and the eye, these sounds are also the first entries of the lists in
// giraffeRepairs, so a changed opening line has to be changed in both tables.
INSTANTIATE_TEST_SUITE_P(
    Giraffe, SceneOpening,
    ::testing::Values(Opening{"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene, {{"Please help me.m4a", 0}}},
                      Opening{"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene, {{"Somthing is missing.m4a", 0}}},
                      Opening{"TaddyGiraffe_Eye", &TaddyGiraffe_Eye::scene, {{"I Guess its broken.m4a", 0}}},
                      Opening{"TaddyGiraffe_Sticker", &TaddyGiraffe_Sticker::scene, {{"Please help me.m4a", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Giraffe, RepairPlay, ::testing::ValuesIn(giraffeRepairs()), repairName);
INSTANTIATE_TEST_SUITE_P(Giraffe, CounterVisit, ::testing::ValuesIn(giraffeRepairs()), repairName);

// Each row gives where the tool is taken and where it must lie after the miss. These differ for
// the loose ear, which starts at a height of 90 and comes back to 100. The ear scene's needle
// needs one drag beforehand, because it cannot be taken until the ear is attached.
INSTANTIATE_TEST_SUITE_P(
    Giraffe, ToolMiss,
    ::testing::Values(Miss{"Cut", &TaddyGiraffe_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
                      Miss{"Ear", &TaddyGiraffe_Ear::scene, toolOf(&Taddy_Mend::spare), {257, 90}, {257, 100}, true},
                      Miss{"EarNeedle", &TaddyGiraffe_Ear::scene, toolOf(&Taddy_Mend::needle), {511, 100}, {511, 100}, true,
                           false, {{{257, 90}, {565, 738}}}},
                      Miss{"Eye", &TaddyGiraffe_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the eye that leans towards the finger

struct LeaningEye {
    const char* name;
    std::function<engine::Scene*()> scene;
};

// The eye is looked up by picture and resting place, so eye() finds it only while it is at rest.
// The tests therefore call it once, before the first touch, and keep the pointer.
class GiraffeEye : public TeddyTest, public ::testing::WithParamInterface<LeaningEye> {
protected:
    // The giraffe's eye, found where it rests.
    Node* eye() const { return teddy_layout::pictureAt(top<Taddy_Frame>(), "Vr_TaddyGiraffe_Eye1.png", 333, 782); }
};

TEST_P(GiraffeEye, LeansAHundredthTowardsEveryTouchAndSlidesHomeInATenthOfASecond) {
    host::Driver& d = open(GetParam().scene);
    Node* eye = this->eye();
    ASSERT_NE(eye, nullptr);
    EXPECT_TRUE(near(eye->getPosition(), 333, 782));
    // The touch is 300 to the right of the rest and 300 below it, and a hundredth of that is 3
    // each way: 333 + 3 = 336 and 782 - 3 = 779.
    d.down(633, 482);  // nothing to take here
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 336, 779));
    // The lean is measured from the rest and not from where the eye is now: (33, 982) is 300 to
    // the left and 200 above, which gives 333 - 3 = 330 and 782 + 2 = 784.
    d.move(33, 982);
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 330, 784));
    d.up(33, 982);
    // A little longer than the tenth of a second the slide takes, so the eye must have arrived by
    // the check.
    d.wait(0.15);
    EXPECT_TRUE(near(eye->getPosition(), 333, 782));
    // A touch exactly on the rest leaves it there.
    d.tap(333, 782);
    d.wait(0.15);
    EXPECT_TRUE(near(eye->getPosition(), 333, 782));
}

// A touch while the eye still slides home leans it exactly, and once released it rests at home.
TEST_P(GiraffeEye, ATouchDuringTheSlideHomeLeansFromScratch) {
    host::Driver& d = open(GetParam().scene);
    Node* eye = this->eye();
    ASSERT_NE(eye, nullptr);
    // 400 to the right leans the eye by 4, which gives the slide home some distance to cover after
    // the release.
    d.down(733, 782);
    d.step();
    d.up(733, 782);
    d.step(2);  // the slide home is under way
    // Proves that the second touch really arrives during the slide. Without this check the test
    // could pass with an eye already at rest and show nothing about the overlap.
    ASSERT_GT(eye->getNumberOfRunningActions(), 0u);
    d.down(333, 382);
    // Several steps pass with the finger held still, so that a slide left running would have time
    // to pull the eye away from its lean. The touch is 400 below the rest, hence 782 - 4 = 778
    // with no trace of the earlier sideways lean.
    d.step(10);
    EXPECT_TRUE(near(eye->getPosition(), 333, 778));
    d.up(333, 382);
    d.wait(0.3);
    EXPECT_TRUE(near(eye->getPosition(), 333, 782));
}

// Both scenes show the face's eye. The eye scene could not be listed here, since that picture is
// hidden under the cross there.
INSTANTIATE_TEST_SUITE_P(Giraffe, GiraffeEye,
                         ::testing::Values(LeaningEye{"Cut", &TaddyGiraffe_Cut::scene},
                                           LeaningEye{"Ear", &TaddyGiraffe_Ear::scene}),
                         [](const ::testing::TestParamInfo<LeaningEye>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the giraffe's own ways

TEST_F(TeddyTest, TheGiraffesNeedleClicksTwiceWhenItIsTaken) {
    host::Driver& d = open(&TaddyGiraffe_Cut::scene);
    auto* scene = top<TaddyGiraffe_Cut>();
    // Marking after the scene has opened leaves out whatever was played before the grab, so the
    // list below holds just the two clicks.
    const size_t mark = d.traceMark();
    d.down(382, 93);
    d.step();
    EXPECT_EQ(scene->heldItem(), 1);
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Button.m4a"}));
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    // The finger travels in thirty small moves with a step after each, as a real drag would:
    // halfway, at i = 15, it is at (294.5, 461.5). The last move lands exactly on the target.
    for (int i = 1; i <= 30; ++i) {
        d.move(382 + (207 - 382) * i / 30.0f, 93 + (830 - 93) * i / 30.0f);
        d.step();
    }
    // The finger is still down here, so the close-up opens on arrival and does not wait for the
    // release. The scene pointer was taken earlier because top would now look at whatever lies
    // above it.
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    EXPECT_EQ(scene->currentStep(), 100);
    // Read before the finger lifts, so the comparison below would catch a needle that goes back to
    // the tray on release.
    const Vec2 atSeam = scene->needle()->getPosition();
    d.up(207, 830);
    d.step();
    EXPECT_TRUE(near(scene->needle()->getPosition(), atSeam.x, atSeam.y));  // it stays at the seam
    EXPECT_EQ(countOf(logsSince(mark), "SUCUESS TADDY GIRRAFE CUT"), 1u);
}

TEST_F(TeddyTest, TheGiraffesEarGoesBackOnItsRootAndTheIdleNeedleOnlyClicks) {
    host::Driver& d = open(&TaddyGiraffe_Ear::scene);
    auto* scene = top<TaddyGiraffe_Ear>();
    // Looked up before the drag, because afterwards the loose ear lies at the same place with the
    // same picture and the search could no longer tell them apart.
    Node* headEar = teddy_layout::pictureAt(scene, "Vr_TaddyGiraffe_Ear.png", 565, 738);
    ASSERT_NE(headEar, nullptr);
    EXPECT_FALSE(headEar->isVisible());
    EXPECT_TRUE(teddy_layout::pictureAt(scene, "Vr_TaddyGiraffe_Ear_Back.png", 565, 752)->isVisible());
    // The needle waits for the ear, but touching it clicks.
    size_t mark = d.traceMark();
    d.tap(511, 100);
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    // The click alone does not mean the needle was taken, so the held item and both arrows are
    // checked as well: they must look as they did before the tap.
    EXPECT_EQ(scene->heldItem(), 0);
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    // The loose ear lies 10 units below the place it comes back to.
    EXPECT_TRUE(near(scene->spare()->getPosition(), 257, 90));
    drag({257, 90}, {565, 738});
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_EQ(scene->currentStep(), 2);
    // The loose ear is not what stays on the head. It moves to the root and is hidden there, while
    // the head's own ear becomes visible, so one ear is seen although two lie in the same place.
    EXPECT_TRUE(headEar->isVisible());
    EXPECT_FALSE(scene->spare()->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 565, 738));
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    // The first arrow is back because there is something new to pick up: the needle is the next
    // tool.
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
    // The pick arrow now bobs above the needle.
    const auto turns = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);
    EXPECT_TRUE(teddy_layout::bobsAs(turns[0], {{510, 181}, {510, 201}})) << teddy_layout::describe(turns[0]);
    // The ear on the head takes no touch.
    mark = d.traceMark();
    d.tap(565, 738);
    EXPECT_TRUE(playedSince(d, mark).empty());
    drag({511, 100}, {565, 738});
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    EXPECT_EQ(countOf(logsSince(mark), "SUCUESS TADDY GIRRAFE EAR"), 1u);
}

TEST_F(TeddyTest, TheGiraffesEyeSnapsInSilentlyAndItsOwnEyeShowsAtTheSecondTap) {
    host::Driver& d = open(&TaddyGiraffe_Eye::scene);
    auto* scene = top<TaddyGiraffe_Eye>();
    Node* faceEye = teddy_layout::pictureAt(scene, "Vr_TaddyGiraffe_Eye1.png", 333, 782);  // before the new one lies there
    ASSERT_NE(faceEye, nullptr);
    // The face's eye and the loose one use the same picture. If the search had returned the loose
    // one, the checks on faceEye below would be about the wrong node.
    ASSERT_NE(faceEye, scene->spare());
    EXPECT_FALSE(faceEye->isVisible());
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.5f);
    size_t mark = d.traceMark();
    drag({382, 73}, {333, 782});
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});  // no sound as it snaps in
    EXPECT_TRUE(near(scene->spare()->getPosition(), 333, 782));
    EXPECT_FALSE(scene->cross()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    mark = d.traceMark();
    tap({333, 782});  // on the seated eye: its click and the first tap
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Eye.m4a"}));
    // The new eye shrinks in two stages, from 1.5 to 1.2 at the first tap and to 1.0 at the
    // second. The face's own eye must stay hidden until the second.
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.2f);
    EXPECT_FALSE(faceEye->isVisible());
    // Far from the eye on purpose: the second tap counts wherever it lands.
    tap({50, 950});
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.0f);
    EXPECT_TRUE(faceEye->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    d.step();
    // A fresh mark leaves out the sounds of the second tap. With no Eye.m4a after it, the list
    // shows that a further tap no longer advances the repair.
    mark = d.traceMark();
    tap({333, 782});  // after the repair the eye only clicks
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
}

}  // namespace
