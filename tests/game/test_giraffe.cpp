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
#include "TaddyGiraffe_Body.h"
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
using G = TaddyGiraffe_Body;

// ---------------------------------------------------------------- the broken giraffe

struct GiraffeLook {
    int fault;
    std::vector<int> hidden;
    std::vector<std::string> added;  // pictures after the nine parts, in drawing order
    std::vector<TaddyPoint> at;
    std::vector<float> scale;
};

TEST_F(TeddyTest, TheBrokenGiraffeShowsTheLookOfEachFaultAndReportsIt) {
    const GiraffeLook looks[] = {
        {1, {}, {"Taddy_Cut.png"}, {{207, 748}}, {1}},
        {2, {G::Ear}, {}, {}, {}},
        {3, {G::Eye}, {"Vr_TaddyGiraffe_Eye_Cross.png"}, {{333, 782}}, {1}},
        {4, {}, {"Stiker_Cotton_1.png", "Stiker_Cotton_1.png"}, {{188, 738}, {465, 494}}, {0.8f, 0.6f}},
    };
    startGame();
    for (const GiraffeLook& c : looks) {
        SCOPED_TRACE("fault " + std::to_string(c.fault));
        TOY_RANDOM_DIGIT = 99;
        RANDOM_TADDY = c.fault;
        TaddyGiraffe_Character* figure = TaddyGiraffe_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->parts().empty());  // nothing is drawn before RandomLoad
        EXPECT_EQ(figure->partsLayer()->getLocalZOrder(), 10);
        figure->RandomLoad();
        EXPECT_EQ(TOY_RANDOM_DIGIT, c.fault);
        ASSERT_EQ(figure->parts().size(), 9u);
        for (int row = 0; row < 9; ++row) {
            QIRImage* part = figure->parts()[row];
            const TaddyPart& want = G::body().part(row);
            EXPECT_EQ(part->pictureName(), want.file);
            EXPECT_TRUE(near(part->getPosition(), want.x, want.y));
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), row) != c.hidden.end();
            EXPECT_EQ(part->isVisible(), !hidden) << "row " << row;
        }
        const auto& kids = figure->partsLayer()->getChildren();
        ASSERT_EQ(kids.size(), 9u + c.added.size());
        for (size_t i = 0; i < c.added.size(); ++i) {
            Node* n = kids[9 + i];
            EXPECT_EQ(n->pictureName(), c.added[i]);
            EXPECT_TRUE(near(n->getPosition(), c.at[i].x, c.at[i].y));
            EXPECT_FLOAT_EQ(n->getScaleX(), c.scale[i]);
            EXPECT_FLOAT_EQ(n->getScaleY(), c.scale[i]);
        }
    }
    // The missing ear leaves its root; the pictures are the giraffe's own.
    EXPECT_EQ(G::body().part(G::EarBack).file, std::string("Vr_TaddyGiraffe_Ear_Back.png"));
    EXPECT_EQ(G::body().part(G::Bow).file, std::string("var_bow_test_123.png"));
}

// ---------------------------------------------------------------- every view of the giraffe at rest

using teddy_layout::body;
using teddy_layout::Drawn;
using teddy_layout::HintArrows;
using teddy_layout::SceneAtRest;
using teddy_layout::hidden;
using teddy_layout::scaled;

// The giraffe's nine pictures, back to front.
const std::vector<Drawn> kGiraffe = {
    {"Vr_TaddyGiraffe_Body.png", 340, 557},     {"Vr_TaddyGiraffe_Body_Pattern.png", 475, 477},
    {"Vr_TaddyGiraffe_Ear_Back.png", 565, 752}, {"Vr_TaddyGiraffe_Ear.png", 565, 738},
    {"var_bow_test_123.png", 522, 775},         {"Vr_TaddyGiraffe_Eye1.png", 333, 782},
    {"Vr_TaddyGiraffe_Lips.png", 223, 706},     {"Vr_TaddyGiraffe_Nose.png", 183, 864},
    {"Vr_TaddyGiraffe_Towel.png", 495, 525},
};

Node* brokenGiraffe(int fault) { return teddy_layout::brokenFigure<TaddyGiraffe_Character>(fault); }

std::vector<teddy_layout::SceneLayout> giraffeLayouts() {
    using namespace teddy_layout;
    const size_t end = kGiraffe.size();
    return {
        {"BrokenCut", [] { return brokenGiraffe(1); }, {}, {body(kGiraffe, {}, {}, {{end, {"Taddy_Cut.png", 207, 748}}})}},
        {"BrokenEar", [] { return brokenGiraffe(2); }, {}, {body(kGiraffe, {G::Ear})}},
        {"BrokenEye", [] { return brokenGiraffe(3); }, {}, {body(kGiraffe, {G::Eye}, {}, {{end, {"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782}}})}},
        {"BrokenStickers", [] { return brokenGiraffe(4); }, {},
         {body(kGiraffe, {}, {},
               {{end, scaled({"Stiker_Cotton_1.png", 188, 738}, 0.8f)}, {end, scaled({"Stiker_Cotton_1.png", 465, 494}, 0.6f)}})}},
        {"Repaired", [] { return TaddyGiraffe_Layer::create(); }, {},
         {kGiraffe + std::vector<Drawn>{hidden({"Sticker_1.png", 250, 761}), hidden({"Sticker_1.png", 430, 313})}}},
        {"TaddyGiraffe_Cut", [] { return TaddyGiraffe_Cut::create(); }, oneTrayRoom(),
         {kGiraffe + std::vector<Drawn>{{"Taddy_Cut.png", 207, 748}, hidden({"Line.png", 207, 748}), target(207, 830),
                                        {"Hand_soi.png", 382, 93}, pickHint(384, 228), dropHint(109, 743)}}},
        {"TaddyGiraffe_Ear", [] { return TaddyGiraffe_Ear::create(); }, twoTrayRoom(),
         {body(kGiraffe, {G::Ear}) + std::vector<Drawn>{target(565, 738), {"Vr_TaddyGiraffe_Ear.png", 257, 90},
                                                         {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                         dropHint(450, 735)}}},
        {"TaddyGiraffe_Eye", [] { return TaddyGiraffe_Eye::create(); }, oneTrayRoom(),
         {body(kGiraffe, {G::Eye}) + std::vector<Drawn>{target(333, 782), {"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782},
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

INSTANTIATE_TEST_SUITE_P(Giraffe, SceneAtRest, ::testing::ValuesIn(giraffeLayouts()),
                         [](const auto& info) { return std::string(info.param.name); });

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
    return {
        {"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene,
         [](RepairPlay& r) {
             r.drop({382, 93}, {207, 830});
             r.sewAfterPush();
         },
         {"Please help me.m4a", "Button.m4a", "Button.m4a", "Hand.m4a", "Needle.m4a", "Needle_UP.m4a",
          "Wow its like new again.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY GIRRAFE CUT"}, 0, "Wow its like new again.m4a", {}, Coustom::kGiraffe, 1},
        {"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene,
         [](RepairPlay& r) {
             r.drop({257, 90}, {565, 738});
             r.drop({511, 100}, {565, 738});
             r.sewAfterPush();
         },
         {"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Wow its like new again.m4a", "partical-2.m4a"},
         {"SUCUESS TADDY GIRRAFE EAR"}, 1, "Wow its like new again.m4a", {}, Coustom::kGiraffe, 2},
        {"TaddyGiraffe_Eye", &TaddyGiraffe_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {333, 782});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         {"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a", "partical-2.m4a"}, {}, 1,
         nullptr, {}, Coustom::kGiraffe, 3},
        stickerRepair("TaddyGiraffe_Sticker", &TaddyGiraffe_Sticker::scene,
                      {{188, 738}, {188, 738}, "SUCUESS TADDY Girrafe STICKER"},  // on the head
                      {{465, 494}, {465, 494}, "SUCUESS TADDY Girrafe STICKER 2"},  // on the towel
                      &TaddyGiraffe_Layer::create, {250, 761}, {430, 313}, Coustom::kGiraffe, 4),
    };
}

auto repairName = [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Giraffe, RepairPlay, ::testing::ValuesIn(giraffeRepairs()), repairName);
INSTANTIATE_TEST_SUITE_P(Giraffe, CounterVisit, ::testing::ValuesIn(giraffeRepairs()), repairName);

INSTANTIATE_TEST_SUITE_P(
    Giraffe, ToolMiss,
    ::testing::Values(Miss{"Cut", &TaddyGiraffe_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
                      Miss{"Ear", &TaddyGiraffe_Ear::scene, toolOf(&Taddy_Mend::spare), {257, 90}, {257, 100}, true},
                      Miss{"Eye", &TaddyGiraffe_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the eye that leans towards the finger

struct LeaningEye {
    const char* name;
    std::function<engine::Scene*()> scene;
};

class GiraffeEye : public TeddyTest, public ::testing::WithParamInterface<LeaningEye> {
protected:
    QIRImage* eye() const {
        auto* frame = top<Taddy_Frame>();
        return frame ? frame->part(G::Eye) : nullptr;
    }
};

TEST_P(GiraffeEye, LeansAHundredthTowardsEveryTouchAndSlidesHomeInATenthOfASecond) {
    host::Driver& d = open(GetParam().scene);
    QIRImage* eye = this->eye();
    ASSERT_NE(eye, nullptr);
    EXPECT_TRUE(near(eye->getPosition(), 333, 782));
    d.down(633, 482);  // nothing to take here
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 336, 779));
    d.move(33, 982);
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 330, 784));
    d.up(33, 982);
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
    QIRImage* eye = this->eye();
    ASSERT_NE(eye, nullptr);
    d.down(733, 782);
    d.step();
    d.up(733, 782);
    d.step(2);  // the slide home is under way
    ASSERT_GT(eye->getNumberOfRunningActions(), 0u);
    d.down(333, 382);
    d.step(10);
    EXPECT_TRUE(near(eye->getPosition(), 333, 778));
    d.up(333, 382);
    d.wait(0.3);
    EXPECT_TRUE(near(eye->getPosition(), 333, 782));
}

INSTANTIATE_TEST_SUITE_P(Giraffe, GiraffeEye,
                         ::testing::Values(LeaningEye{"Cut", &TaddyGiraffe_Cut::scene},
                                           LeaningEye{"Ear", &TaddyGiraffe_Ear::scene}),
                         [](const ::testing::TestParamInfo<LeaningEye>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the giraffe's own ways

TEST_F(TeddyTest, TheGiraffesNeedleClicksTwiceWhenItIsTaken) {
    host::Driver& d = open(&TaddyGiraffe_Cut::scene);
    auto* scene = top<TaddyGiraffe_Cut>();
    const size_t mark = d.traceMark();
    d.down(382, 93);
    d.step();
    EXPECT_EQ(scene->heldItem(), 1);
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Button.m4a"}));
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    for (int i = 1; i <= 30; ++i) {
        d.move(382 + (207 - 382) * i / 30.0f, 93 + (830 - 93) * i / 30.0f);
        d.step();
    }
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    EXPECT_EQ(scene->currentStep(), 100);
    const Vec2 atSeam = scene->needle()->getPosition();
    d.up(207, 830);
    d.step();
    EXPECT_TRUE(near(scene->needle()->getPosition(), atSeam.x, atSeam.y));  // it stays at the seam
    EXPECT_EQ(countOf(logsSince(mark), "SUCUESS TADDY GIRRAFE CUT"), 1u);
}

TEST_F(TeddyTest, TheGiraffesEarGoesBackOnItsRootAndTheIdleNeedleOnlyClicks) {
    host::Driver& d = open(&TaddyGiraffe_Ear::scene);
    auto* scene = top<TaddyGiraffe_Ear>();
    QIRImage* headEar = scene->part(G::Ear);
    EXPECT_FALSE(headEar->isVisible());
    EXPECT_TRUE(scene->part(G::EarBack)->isVisible());
    // The needle waits for the ear, but touching it clicks.
    size_t mark = d.traceMark();
    d.tap(511, 100);
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(scene->heldItem(), 0);
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    // The loose ear lies 10 units below the place it comes back to.
    EXPECT_TRUE(near(scene->spare()->getPosition(), 257, 90));
    drag({257, 90}, {565, 738});
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(headEar->isVisible());
    EXPECT_FALSE(scene->spare()->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 565, 738));
    EXPECT_FALSE(scene->secondArrow()->isVisible());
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
    QIRImage* faceEye = scene->part(G::Eye);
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
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.2f);
    EXPECT_FALSE(faceEye->isVisible());
    tap({50, 950});
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.0f);
    EXPECT_TRUE(faceEye->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    d.step();
    mark = d.traceMark();
    tap({333, 782});  // after the repair the eye only clicks
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
}

TEST_F(TeddyTest, TheGiraffesChooserSendsItsSettingsLayerAwayAndTheSecondArrowMovesFromWhereItStands) {
    host::Driver& d = open(&TaddyGiraffe_Sticker::scene);
    auto* scene = top<TaddyGiraffe_Sticker>();
    ASSERT_NE(setting_Giraffe, nullptr);
    EXPECT_EQ(setting_Giraffe->getParent(), scene);
    EXPECT_EQ(setting_Giraffe->getLocalZOrder(), 500);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 300, 738, 10.1f));  // bobbing, hidden
    EXPECT_FALSE(scene->secondArrow()->isFlippedX());
    EXPECT_EQ(scene->sticker(1)->pictureName(), "Sticker_1.png");
    drag({407, 85}, {188, 738});
    d.wait(0.6);
    ASSERT_TRUE(scene->chooserOpen());
    EXPECT_TRUE(near(setting_Giraffe->getPosition(), 500000, 500000));
    EXPECT_TRUE(near(scene->sticker(1)->getPosition(), 188, 738));
    // The twenty choices are scaled by the mean factor and pulse.
    const teddy_layout::Choices choices = teddy_layout::choicesIn(scene->chooser());
    EXPECT_EQ(choices.count, 20u);
    EXPECT_EQ(choices.pulsing, 20u);
    tap({443, 329});  // sticker 7
    EXPECT_TRUE(near(setting_Giraffe->getPosition(), 50, 0));
    EXPECT_EQ(stiker_1, 7);
    EXPECT_EQ(Stiker_Globel, 7);
    d.wait(0.6);
    EXPECT_EQ(scene->sticker(1)->pictureName(), "Sticker_7.png");
    tap({188, 738});
    d.wait(1.1);
    sewSticker();
    d.step(2);
    ASSERT_EQ(d.runningSceneName(), "TaddyGiraffe_Sticker");
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    // The second spot: the arrow turns round and bobs beside it, starting from where it stood.
    const Vec2 before = scene->secondArrow()->getPosition();
    d.down(407, 85);
    d.step();
    EXPECT_TRUE(scene->secondArrow()->isFlippedX());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(near(before, 303, 498, 1));
    d.wait(0.5);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 303, 498, 0.5f));
    d.wait(0.5);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 323, 498, 0.5f));
    d.up(407, 85);
    d.step();
}

// On a board of another height the giraffe's choices keep their proportions (the mean factor on
// both axes) and pulse all the same, and the settings layer waits at design x 500000, window y
// 500000 while the chooser is open.
TEST_F(TeddyTest, TheGiraffesChoicesKeepTheirProportionsOnAnotherBoard) {
    host::Driver& d = open(&TaddyGiraffe_Sticker::scene, [] {
        Director::instance().setDesignResolution(768, 900, engine::ResolutionPolicy::ExactFit);
    });
    auto* scene = top<TaddyGiraffe_Sticker>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(xFactor(), yFactor());
    const teddy_layout::Choices choices = teddy_layout::choicesIn(scene->chooser());
    EXPECT_EQ(choices.count, 20u);
    EXPECT_EQ(choices.pulsing, 20u);
    const Vec2 from = SceneKit::window(407, 85), to = SceneKit::window(188, 738);
    d.drag(from.x, from.y, to.x, to.y, 0.5);
    d.wait(0.6);
    ASSERT_TRUE(scene->chooserOpen());
    EXPECT_TRUE(near(setting_Giraffe->getPosition(), 500000 * xFactor(), 500000, 1));
    // As made, before any pulse has run.
    auto* fresh = TaddyGiraffe_Sticker::create();
    ASSERT_NE(fresh, nullptr);
    for (Node* menu : fresh->chooser()->getChildren())
        for (Node* item : menu->getChildren()) {
            EXPECT_FLOAT_EQ(item->getScaleX(), meanFactor()) << item->getTag();
            EXPECT_FLOAT_EQ(item->getScaleY(), meanFactor()) << item->getTag();
        }
}

}  // namespace
