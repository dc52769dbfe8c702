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
#include "TaddyPanda_Body.h"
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
using P = TaddyPanda_Body;

// The pictures a holder draws, in drawing order.
std::vector<std::string> picturesOf(const Node* holder) {
    std::vector<std::string> out;
    for (const Node* n : holder->getChildren()) out.push_back(n->pictureName());
    return out;
}

// The panda's fifteen parts, in drawing order, without the rows given.
std::vector<std::string> pandaWithout(const std::vector<int>& rows) {
    std::vector<std::string> out;
    for (int row = 0; row < P::kParts; ++row)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) out.push_back(P::body().part(row).file);
    return out;
}

// ---------------------------------------------------------------- the broken panda

struct PandaLook {
    int fault;
    std::vector<int> hidden, leftOut;
    std::vector<std::string> pictures;  // everything drawn, in order
};

TEST_F(TeddyTest, TheBrokenPandaLogsItsLevelAndShowsTheLookOfEachFault) {
    auto with = [](std::vector<std::string> parts, std::vector<std::string> after) {
        parts.insert(parts.end(), after.begin(), after.end());
        return parts;
    };
    std::vector<std::string> face = pandaWithout({});
    face.insert(face.begin() + P::Mouth, "Vr_TeddyPanda_CottonFace.png");  // over the face, under the mouth
    face.push_back("Cotton_2.png");
    const PandaLook looks[] = {
        {1, {}, {}, with(pandaWithout({}), {"Vr_TaddyPanda Cut.png"})},
        {2, {}, {P::LeftEar}, pandaWithout({P::LeftEar})},
        {3, {}, {P::RightEyeball}, with(pandaWithout({P::RightEyeball}), {"Taddy_1_Cross.png"})},
        {4, {}, {}, with(pandaWithout({}), {"Stiker_Cotton_1.png", "Stiker_Cotton_1.png"})},
        {5, {P::RightEar}, {}, face},
        {6, {P::RightHand}, {}, pandaWithout({})},
        {7, {P::RightLeg}, {}, pandaWithout({})},
    };
    host::Driver& d = startGame();
    for (const PandaLook& c : looks) {
        SCOPED_TRACE("fault " + std::to_string(c.fault));
        TOY_RANDOM_DIGIT = 99;
        RANDOM_TADDY = c.fault;
        TaddyPanda_Character* figure = TaddyPanda_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->partsLayer()->getChildren().empty());
        const size_t mark = d.traceMark();
        figure->RandomLoad();
        const auto lines = logsSince(mark);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "LEVEL=0");  // before any picture is made
        EXPECT_EQ(countOf(lines, "LEVEL=0"), 1u);
        EXPECT_EQ(TOY_RANDOM_DIGIT, c.fault);
        EXPECT_EQ(picturesOf(figure->partsLayer()), c.pictures);
        ASSERT_EQ(figure->parts().size(), 15u);
        for (int row = 0; row < 15; ++row) {
            QIRImage* part = figure->parts()[row];
            const bool out = std::find(c.leftOut.begin(), c.leftOut.end(), row) != c.leftOut.end();
            ASSERT_EQ(part == nullptr, out) << "row " << row;
            if (out) continue;
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), row) != c.hidden.end();
            EXPECT_EQ(part->isVisible(), !hidden) << "row " << row;
            EXPECT_TRUE(near(part->getPosition(), P::body().part(row).x, P::body().part(row).y));
        }
    }
}

TEST_F(TeddyTest, TheBrokenPandaPlacesItsFaultPictures) {
    startGame();
    struct Placed {
        int fault;
        std::string picture;
        TaddyPoint at;
        float scale;
    };
    const Placed placed[] = {{1, "Vr_TaddyPanda Cut.png", {294, 700}, 1},  {3, "Taddy_1_Cross.png", {452, 621}, 1},
                             {4, "Stiker_Cotton_1.png", {228, 226}, 0.8f}, {5, "Vr_TeddyPanda_CottonFace.png", {380, 610}, 1.01f},
                             {5, "Cotton_2.png", {484, 670}, 0.6f}};
    for (const Placed& p : placed) {
        RANDOM_TADDY = p.fault;
        TaddyPanda_Character* figure = TaddyPanda_Character::create();
        figure->RandomLoad();
        Node* found = nullptr;
        for (Node* n : figure->partsLayer()->getChildren())
            if (n->pictureName() == p.picture && !found) found = n;
        ASSERT_NE(found, nullptr) << p.picture;
        EXPECT_TRUE(near(found->getPosition(), p.at.x, p.at.y)) << p.picture;
        EXPECT_FLOAT_EQ(found->getScaleX(), p.scale) << p.picture;
    }
}

// ---------------------------------------------------------------- both kinds' figures

struct FigureKind {
    const char* name;
    std::function<Taddy_Character*()> broken;
    std::vector<int> faultsItLacks;
    std::vector<std::string> keyLines;  // what a released key writes
    std::function<Taddy_Layer*()> repaired;
    size_t parts;
    TaddyPoint spot1, spot2;
};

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
            TOY_RANDOM_DIGIT = 42;
            RANDOM_TADDY = fault;
            Taddy_Character* figure = k.broken();
            const size_t mark = d.traceMark();
            figure->RandomLoad();
            EXPECT_TRUE(figure->parts().empty()) << fault;
            EXPECT_TRUE(figure->partsLayer()->getChildren().empty()) << fault;
            EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
            EXPECT_TRUE(logsSince(mark).empty());  // not even the panda's level line
        }
        RANDOM_TADDY = 2;
        Taddy_Character* figure = k.broken();
        figure->RandomLoad();
        engine::Scene* s = engine::Scene::create();
        s->addChild(figure);
        Director::instance().replaceScene(s);
        d.step(2);
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        EXPECT_EQ(logsSince(mark), k.keyLines);
        EXPECT_EQ(javaCalls("getInstance", mark).size(), k.keyLines.size());
        EXPECT_TRUE(sceneRequests("replace", mark).empty());  // the figure itself goes nowhere
        driver_.reset();
    }
}

TEST_F(TeddyTest, ARepairedFigureShowsTheStickersChosenWhenStikerShowRuns) {
    for (const FigureKind& k : kFigureKinds) {
        SCOPED_TRACE(k.name);
        startGame();
        stiker_1 = 3;
        stiker_2 = 8;
        Taddy_Layer* figure = k.repaired();
        ASSERT_NE(figure, nullptr);
        ASSERT_EQ(figure->parts().size(), k.parts);
        for (QIRImage* p : figure->parts()) EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(figure->stitchLine(), nullptr);
        EXPECT_FALSE(figure->firstSticker()->isVisible());
        EXPECT_FALSE(figure->secondSticker()->isVisible());
        EXPECT_EQ(figure->firstSticker()->pictureName(), "Sticker_3.png");  // as the globals stand when made
        EXPECT_EQ(figure->secondSticker()->pictureName(), "Sticker_8.png");
        stiker_1 = 7;
        stiker_2 = 12;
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

using teddy_layout::body;
using teddy_layout::Drawn;
using teddy_layout::HintArrows;
using teddy_layout::SceneAtRest;
using teddy_layout::hidden;
using teddy_layout::scaled;

// Every picture of a figure or a freshly made repair scene stands where its table says: on the
// scene itself, then in each container layer (at z 10), and the menus of a layer that has them.
TEST_P(SceneAtRest, ShowsEveryPictureWhereItsTableSays) {
    using namespace teddy_layout;
    const SceneLayout& l = GetParam();
    startGame();
    Node* made = l.make();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(describe(drawnIn(made)), describe(l.room));
    const std::vector<Node*> layers = layersOf(made);
    ASSERT_EQ(layers.size(), l.layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(layers[i]->getLocalZOrder(), 10);
        EXPECT_EQ(describe(drawnIn(layers[i])), describe(l.layers[i]));
        if (static_cast<int>(i) == l.menuLayer) {
            EXPECT_EQ(describe(menusIn(layers[i])), describe(l.menus));
        }
    }
}

// From the moment a repair scene opens, its pick arrow bobs between its two places and its drop
// arrow, hidden, between its own, each going to its first place first.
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
    const auto turns = turnsOf(d, {frame->firstArrow(), frame->secondArrow()}, 75);
    EXPECT_TRUE(bobsAs(turns[0], a.pick)) << describe(turns[0]);
    EXPECT_TRUE(bobsAs(turns[1], a.drop)) << describe(turns[1]);
    EXPECT_FALSE(frame->secondArrow()->isVisible());
}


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

Node* brokenPanda(int fault) { return teddy_layout::brokenFigure<TaddyPanda_Character>(fault); }

std::vector<teddy_layout::SceneLayout> pandaLayouts() {
    using namespace teddy_layout;
    const size_t end = kPanda.size();
    // The stuffed face over the face and under the mouth, the tuft above everything.
    const std::vector<Insert> stuffing = {{P::Mouth, scaled({"Vr_TeddyPanda_CottonFace.png", 380, 610}, 1.01f)},
                                          {end, scaled({"Cotton_2.png", 484, 670}, 0.6f)}};
    return {
        {"BrokenCut", [] { return brokenPanda(1); }, {}, {body(kPanda, {}, {}, {{end, {"Vr_TaddyPanda Cut.png", 294, 700}}})}},
        {"BrokenEar", [] { return brokenPanda(2); }, {}, {body(kPanda, {}, {P::LeftEar})}},
        {"BrokenEye", [] { return brokenPanda(3); }, {},
         {body(kPanda, {}, {P::RightEyeball}, {{end, {"Taddy_1_Cross.png", 452, 621}}})}},
        {"BrokenStickers", [] { return brokenPanda(4); }, {},
         {body(kPanda, {}, {},
               {{end, scaled({"Stiker_Cotton_1.png", 228, 226}, 0.8f)}, {end, scaled({"Stiker_Cotton_1.png", 365, 377}, 0.6f)}})}},
        {"BrokenFace", [] { return brokenPanda(5); }, {}, {body(kPanda, {P::RightEar}, {}, stuffing)}},
        {"BrokenHand", [] { return brokenPanda(6); }, {}, {body(kPanda, {P::RightHand})}},
        {"BrokenLeg", [] { return brokenPanda(7); }, {}, {body(kPanda, {P::RightLeg})}},
        {"Repaired", [] { return TaddyPanda_Layer::create(); }, {},
         {kPanda + std::vector<Drawn>{hidden({"Sticker_1.png", 228, 226}), hidden({"Sticker_1.png", 365, 377})}}},
        {"TaddyPanda_Cut", [] { return TaddyPanda_Cut::create(); }, oneTrayRoom(),
         {kPanda + std::vector<Drawn>{{"Vr_TaddyPanda Cut.png", 294, 700}, hidden({"Line.png", 294, 700}),
                                      target(294, 790), {"Hand_soi.png", 382, 93}, pickHint(384, 228),
                                      dropHint(199, 703)}}},
        {"TaddyPanda_Ear", [] { return TaddyPanda_Ear::create(); }, twoTrayRoom(),
         {body(kPanda, {}, {P::LeftEar}) + std::vector<Drawn>{target(274, 697), {"Vr_TaddyPanda_Ear.png", 257, 100},
                                                               {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                               dropHint(200, 735)}}},
        {"TaddyPanda_Eye", [] { return TaddyPanda_Eye::create(); }, oneTrayRoom(),
         {body(kPanda, {}, {P::RightEyeball}) +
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
          body(kPanda, {P::RightEar}, {}, stuffing) + std::vector<Drawn>{pickHint(148, 196), dropHint(410, 755)},
          {scaled({"Cotton_btn.png", 155, 91}, 1.5f), {"Vr_TaddyPanda_Right_Ear.png", 382, 93}, {"Hand_soi.png", 600, 110},
           scaled({"Cotton_move.png", 155, 91}, 0), target(487, 673), target(480, 740)}}},
        {"TaddyPanda_hand", [] { return TaddyPanda_hand::create(); }, twoTrayRoom(),
         {body(kPanda, {P::RightHand}) + std::vector<Drawn>{target(470, 425), target(428, 452),
                                                             scaled({"Vr_TaddyPanda_Right_Hand.png", 177, 80}, 0.6f),
                                                             {"Hand_soi.png", 511, 100}, pickHint(238, 228),
                                                             dropHint(367, 378)}}},
        {"TaddyPanda_Leg", [] { return TaddyPanda_Leg::create(); }, twoTrayRoom(),
         {body(kPanda, {P::RightLeg}) + std::vector<Drawn>{target(456, 273), target(456, 350),
                                                            scaled({"Vr_TaddyPanda_Right_Leg.png", 257, 80}, 0.5f),
                                                            {"Hand_soi.png", 511, 100}, pickHint(250, 180),
                                                            dropHint(384, 289)}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Panda, SceneAtRest, ::testing::ValuesIn(pandaLayouts()),
                         [](const auto& info) { return std::string(info.param.name); });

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

// A sticker of either kind that meets its spot glides onto it in 0.2 s; the chooser opens at once,
// the sticker button goes far away, the gesture layer's touches go off, and the choices and Cancel
// pulse to 1.05 times their size and back, half a second each way. Cancel turns the touches on.
TEST_F(TeddyTest, ALandedStickerGlidesOntoItsSpotAndTheChooserPulses) {
    struct Kind {
        const char* name;
        std::function<engine::Scene*()> scene;
        TaddyPoint target, spot;
    };
    for (const Kind& k : {Kind{"giraffe", &TaddyGiraffe_Sticker::scene, {188, 738}, {188, 738}},
                          Kind{"panda", &TaddyPanda_Sticker::scene, {228, 235}, {228, 226}}}) {
        SCOPED_TRACE(k.name);
        host::Driver& d = open(k.scene);
        auto* scene = top<Taddy_Stiker>();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->isTouchEnabled());
        d.down(407, 85);
        d.step();
        for (int i = 1; i <= 60 && scene->placedWord() != 1; ++i) {
            d.move(407 + (k.target.x - 407) * i / 60.0f, 85 + (k.target.y - 85) * i / 60.0f);
            d.step();
        }
        ASSERT_EQ(scene->placedWord(), 1);
        EXPECT_TRUE(scene->chooserOpen());
        EXPECT_FALSE(scene->isTouchEnabled());
        EXPECT_TRUE(near(scene->stickerButton()->getPosition(), 500000, 500000));
        int ticks = 0;
        while (!near(scene->sticker(1)->getPosition(), k.spot.x, k.spot.y) && ticks < 60) {
            d.step();
            ++ticks;
        }
        EXPECT_EQ(ticks, 12);
        d.up(k.spot.x, k.spot.y);
        d.wait(0.5);  // the chooser has grown
        std::vector<Node*> items;
        for (Node* menu : scene->chooser()->getChildren())
            for (Node* item : menu->getChildren()) items.push_back(item);
        ASSERT_EQ(items.size(), 21u);
        std::vector<float> low(items.size(), 10), high(items.size(), 0);
        for (int t = 0; t < 70; ++t) {
            d.step();
            for (size_t i = 0; i < items.size(); ++i) {
                low[i] = std::min(low[i], items[i]->getScaleX());
                high[i] = std::max(high[i], items[i]->getScaleX());
            }
        }
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(low[i], 1.0f, 0.002f) << items[i]->pictureName();
            EXPECT_NEAR(high[i], 1.05f, 0.002f) << items[i]->pictureName();
        }
        tap({695, 898});  // Cancel
        EXPECT_FALSE(scene->chooserOpen());
        EXPECT_TRUE(scene->isTouchEnabled());
        driver_.reset();
    }
}

// ---------------------------------------------------------------- the seven repairs, to their end

std::vector<Repair> pandaRepairs() {
    const int panda = Coustom::kPanda;
    return {
        {"TaddyPanda_Cut", &TaddyPanda_Cut::scene,
         [](RepairPlay& r) {
             r.drop({382, 93}, {294, 790});
             r.sewAfterPush();
         },
         {"Please help me.m4a", "Button.m4a", "Needle.m4a", "Needle_UP.m4a", "Wow its like new again.m4a",
          "partical-2.m4a"},
         {"SUCUESS TaddyPanda_Cut"}, 0, "Wow its like new again.m4a", {}, panda, 1},
        {"TaddyPanda_Ear", &TaddyPanda_Ear::scene,
         [](RepairPlay& r) {
             r.drop({257, 100}, {274, 697});
             r.drop({511, 100}, {274, 697});
             r.sewAfterPush();
         },
         {"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Wow its like new again.m4a", "partical-2.m4a"},
         {"SUCUESS TaddyPanda_Ear"}, 1, "Wow its like new again.m4a", {}, panda, 2},
        {"TaddyPanda_Eye", &TaddyPanda_Eye::scene,
         [](RepairPlay& r) {
             r.drop({382, 73}, {442, 621});
             r.wait(0.2);
             r.tapAt({100, 900});
             r.tapAt({700, 300});
         },
         {"I Guess its broken.m4a", "Button.m4a", "Hand.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a",
          "partical-2.m4a"},
         {}, 1, nullptr, {}, panda, 3},
        stickerRepair("TaddyPanda_Sticker", &TaddyPanda_Sticker::scene,
                      {{228, 235}, {228, 226}, "SUCUESS TADDY Panda STICKER"},     // on the leg
                      {{365, 377}, {365, 377}, "SUCUESS TADDY Panda STICKER 2"},  // on the hand
                      &TaddyPanda_Layer::create, {228, 226}, {365, 377}, panda, 4),
        {"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene,
         [](RepairPlay& r) { r.stuffFace({487, 673}, {480, 740}); },
         {"Cotton press.m4a", "Cotton press.m4a", "Cotton press.m4a", "partical-2.m4a", "Button.m4a", "partical-2.m4a",
          "Button.m4a", "Hand.m4a", "Awesome.m4a", "partical-2.m4a"},
         {"SUCUESS TaddyPanda_Facecut"}, 2, "Awesome.m4a", {}, panda, 5},
        {"TaddyPanda_hand", &TaddyPanda_hand::scene,
         [](RepairPlay& r) {
             r.drop({177, 80}, {470, 425});
             r.drop({511, 100}, {428, 452});
             r.sewAfterPush();
         },
         {"Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a", "Needle_UP.m4a", "partical-2.m4a"},
         {"SUCUESS TaddyPanda_HAnd"}, 1, nullptr, {}, panda, 6},
        {"TaddyPanda_Leg", &TaddyPanda_Leg::scene,
         [](RepairPlay& r) {
             r.wait(1.0);  // both opening lines have been heard
             r.drop({257, 80}, {456, 273});
             r.drop({511, 100}, {456, 350});
             r.sewAfterPush();
         },
         {"Fix the missing part.m4a", "Please help me.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Superb.m4a", "partical-2.m4a"},
         {"SUCUESS TaddyPanda_Leg"}, 1, "Superb.m4a", {}, panda, 7},
    };
}

auto repairName = [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Panda, RepairPlay, ::testing::ValuesIn(pandaRepairs()), repairName);
INSTANTIATE_TEST_SUITE_P(Panda, CounterVisit, ::testing::ValuesIn(pandaRepairs()), repairName);

INSTANTIATE_TEST_SUITE_P(
    Panda, ToolMiss,
    ::testing::Values(
        Miss{"Cut", &TaddyPanda_Cut::scene, toolOf(&Taddy_Cut::needle), {382, 93}, {382, 93}, true},
        Miss{"Ear", &TaddyPanda_Ear::scene, toolOf(&Taddy_Mend::spare), {257, 100}, {257, 100}, true, true},
        Miss{"Eye", &TaddyPanda_Eye::scene, toolOf(&Taddy_Eye::spare), {382, 73}, {382, 73}, true},
        Miss{"Hand", &TaddyPanda_hand::scene, toolOf(&Taddy_Mend::spare), {177, 80}, {177, 100}, true, true},
        Miss{"Leg", &TaddyPanda_Leg::scene, toolOf(&Taddy_Mend::spare), {257, 80}, {257, 100}, true}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the panda's own ways

// Every scene but the face stuffing: nothing follows the finger.
TEST_F(TeddyTest, ThePandasEyesNeverMove) {
    for (auto scene : {&TaddyPanda_Cut::scene, &TaddyPanda_Ear::scene, &TaddyPanda_hand::scene}) {
        host::Driver& d = open(scene);
        auto* frame = top<Taddy_Frame>();
        ASSERT_NE(frame, nullptr);
        d.down(700, 900);
        d.move(50, 50);
        d.step();
        EXPECT_TRUE(near(frame->part(P::LeftEyeball)->getPosition(), 290, 605));
        EXPECT_TRUE(near(frame->part(P::RightEyeball)->getPosition(), 447, 608));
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
    const size_t mark = d.traceMark();
    drag({382, 93}, {294, 790});
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
    EXPECT_EQ(countOf(logsSince(mark), "SUCUESS TaddyPanda_Cut"), 1u);
    d.wait(1.1);
    sewSeam();
    d.step(2);
    EXPECT_TRUE(scene->seamLine()->isVisible());
    EXPECT_FALSE(scene->cutMark()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_TRUE(near(scene->needle()->getPosition(), 100000, 100000));
}

TEST_F(TeddyTest, ThePandasEarScenesLeaveTheMissingEarOutAndTheSpareStaysOnTheHead) {
    host::Driver& d = open(&TaddyPanda_Ear::scene);
    auto* scene = top<TaddyPanda_Ear>();
    EXPECT_EQ(scene->part(P::LeftEar), nullptr);
    EXPECT_EQ(d.find("Vr_TaddyPanda_Ear.png").size(), 1u);  // the spare alone
    size_t mark = d.traceMark();
    d.tap(511, 100);  // the needle waits for the ear but clicks
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(scene->heldItem(), 0);
    drag({257, 100}, {274, 697});
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_TRUE(scene->spare()->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 274, 697));
    mark = d.traceMark();
    d.tap(274, 697);  // the ear on the head takes nothing
    EXPECT_TRUE(playedSince(d, mark).empty());
}

TEST_F(TeddyTest, ThePandasEyeSnapsInWithASoundAndIsTheEyeItself) {
    host::Driver& d = open(&TaddyPanda_Eye::scene);
    auto* scene = top<TaddyPanda_Eye>();
    EXPECT_EQ(scene->part(P::RightEyeball), nullptr);
    EXPECT_TRUE(near(scene->cross()->getPosition(), 452, 621));
    size_t mark = d.traceMark();
    drag({382, 73}, {442, 621});
    EXPECT_EQ(playedSince(d, mark), (std::vector<std::string>{"Button.m4a", "Hand.m4a"}));
    EXPECT_TRUE(near(scene->spare()->getPosition(), 442, 621));
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.5f);
    tap({50, 950});
    tap({50, 950});
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), 1.0f);
    EXPECT_EQ(BACK_CUT, 0);  // seen at once by the scene's own update
    EXPECT_EQ(particles(scene, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(particles(scene, "dogIsClean.plist")[0]->getPosition(), 442, 621));
}

TEST_F(TeddyTest, ThePandasFaceIsStuffedUnderItsOwnFaceAndTheEarGoesBackUnmirrored) {
    host::Driver& d = open(&TaddyPanda_Facecut::scene);
    auto* scene = top<TaddyPanda_Facecut>();
    QIRImage* face = scene->part(P::Face);
    QIRImage* rightEar = scene->part(P::RightEar);
    EXPECT_TRUE(face->isVisible());
    EXPECT_FALSE(rightEar->isVisible());
    Node* toy = face->getParent();
    std::vector<std::string> drawn = pandaWithout({});
    drawn.insert(drawn.begin() + P::Mouth, "Vr_TeddyPanda_CottonFace.png");
    drawn.push_back("Cotton_2.png");
    drawn.push_back("Hint_1_Arrow.png");
    drawn.push_back("Hint_2_Arrow.png");
    EXPECT_EQ(picturesOf(toy), drawn);
    Node* cottonFace = toy->getChildren()[P::Mouth];
    Node* tuft = toy->getChildren()[P::kParts + 1];
    EXPECT_FLOAT_EQ(cottonFace->getScaleX(), 1.01f);
    EXPECT_FLOAT_EQ(tuft->getScaleY(), 0.6f);
    EXPECT_FALSE(scene->spareEar()->isFlippedX());
    // A swipe over the face without cotton in hand pushes nothing.
    d.drag(300, 500, 487, 673, 0.5);
    EXPECT_EQ(scene->pushCount(), 0);
    for (int push = 1; push <= 3; ++push) {
        drag({155, 91}, {487, 673});
        EXPECT_EQ(scene->pushCount(), push);
        d.wait(0.5);
    }
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(cottonFace->isVisible());
    d.wait(0.6);  // a second after the third push
    EXPECT_FALSE(cottonFace->isVisible());
    const auto toEar = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);  // glides over to the ear
    EXPECT_TRUE(teddy_layout::bobsAs(toEar[0], {{384, 186}, {384, 206}})) << teddy_layout::describe(toEar[0]);
    EXPECT_FALSE(tuft->isVisible());
    EXPECT_TRUE(face->isVisible());
    drag({382, 93}, {487, 673});
    EXPECT_TRUE(near(scene->spareEar()->getPosition(), 486, 693));
    EXPECT_FALSE(rightEar->isVisible());
    EXPECT_EQ(scene->currentStep(), 3);
    const auto toNeedle = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);  // glides over to the needle
    EXPECT_TRUE(teddy_layout::bobsAs(toNeedle[0], {{606, 186}, {606, 206}})) << teddy_layout::describe(toNeedle[0]);
    drag({600, 110}, {480, 740});
    EXPECT_EQ(scene->currentStep(), 4);
    d.wait(1.1);
    sewSeam();
    d.step(2);
    EXPECT_EQ(scene->currentStep(), 1000);
    EXPECT_EQ(scene->heldItem(), 1000);
    EXPECT_FALSE(scene->firstArrow()->isVisible());  // since the needle went, and parked now
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->needle()->isVisible());
    // Parked as the celebration starts, where they go on bobbing.
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 500000, 50000, 10.1f));
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 500000, 50000, 10.1f));
}

// A touch on the cotton button grows the cotton piece where it rests, to its full size in 0.5 s;
// the lift slides it home and shrinks it. A second after the third push the button is gone.
TEST_F(TeddyTest, ThePandasCottonGrowsInHalfASecondAndTheButtonGoesAfterTheLastPush) {
    host::Driver& d = open(&TaddyPanda_Facecut::scene);
    auto* scene = top<TaddyPanda_Facecut>();
    QIRImage* cotton = scene->cottonPiece();
    d.down(155, 91);
    d.step(16);  // the grow starts in the tick after the touch
    EXPECT_NEAR(cotton->getScaleX(), 0.5f, 0.001f);
    d.step(15);
    EXPECT_FLOAT_EQ(cotton->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(cotton->getScaleY(), 1.0f);
    EXPECT_TRUE(near(cotton->getPosition(), 155, 91));
    d.up(155, 91);
    d.wait(1.1);
    EXPECT_FLOAT_EQ(cotton->getScaleX(), 0.0f);
    auto buttons = d.find("Cotton_btn.png");
    ASSERT_EQ(buttons.size(), 1u);
    for (int push = 0; push < 3; ++push) {
        drag({155, 91}, {487, 673});
        EXPECT_TRUE(buttons[0]->isVisible());
        d.wait(0.5);
    }
    d.wait(0.6);  // a second after the third push
    EXPECT_FALSE(buttons[0]->isVisible());
}

// The ear of the face-stuffing scene can be taken again while it slides home, and stays in hand.
TEST_F(TeddyTest, ThePandasEarTakenAgainDuringItsSlideStaysInHand) {
    host::Driver& d = open(&TaddyPanda_Facecut::scene);
    auto* scene = top<TaddyPanda_Facecut>();
    for (int push = 0; push < 3; ++push) {
        drag({155, 91}, {487, 673});
        d.wait(0.5);
    }
    d.drag(382, 93, 382, 400, 0.3);
    d.wait(0.2);
    const Vec2 sliding = scene->spareEar()->getPosition();
    d.down(sliding.x, sliding.y);
    d.step();
    EXPECT_EQ(scene->heldItem(), 2);
    d.wait(0.5);
    EXPECT_TRUE(near(scene->spareEar()->getPosition(), sliding.x, sliding.y));
    d.up(sliding.x, sliding.y);
    d.step();
}

struct Limb {
    const char* name;
    std::function<engine::Scene*()> scene;
    int row;
    TaddyPoint tray, target, seam;
    float scale;
    bool clicksIdle;  // on the needle before the limb is on, and on the limb while it slides home
};

class PandaLimb : public TeddyTest, public ::testing::WithParamInterface<Limb> {};

TEST_P(PandaLimb, GoesOnFromTheTrayWhereItLiesShrunk) {
    const Limb& l = GetParam();
    host::Driver& d = open(l.scene);
    auto* scene = top<Taddy_Mend>();
    ASSERT_NE(scene, nullptr);
    QIRImage* own = scene->part(l.row);
    EXPECT_FALSE(own->isVisible());
    EXPECT_FLOAT_EQ(scene->spare()->getScaleX(), l.scale);
    EXPECT_FLOAT_EQ(scene->spare()->getScaleY(), l.scale);
    EXPECT_TRUE(near(scene->spare()->getPosition(), l.tray.x, l.tray.y));
    size_t mark = d.traceMark();
    d.tap(511, 100);  // the needle before the limb
    EXPECT_EQ(playedSince(d, mark).size(), l.clicksIdle ? 1u : 0u);
    EXPECT_EQ(scene->heldItem(), 0);
    drag(l.tray, l.target);
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 100000, 100000));
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_EQ(scene->currentStep(), 2);
    const auto turns = teddy_layout::turnsOf(d, {scene->firstArrow()}, 70);  // above the needle now
    EXPECT_TRUE(teddy_layout::bobsAs(turns[0], {{510, 181}, {510, 201}})) << teddy_layout::describe(turns[0]);
    mark = d.traceMark();
    d.down(511, 100);
    d.step();
    EXPECT_EQ(scene->heldItem(), 1);  // taken now
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    // The drop arrow stays shown from the grab until the seam shows, 1.0 s after the needle met it.
    for (int i = 1; i <= 30 && pushesOf("Stichise_Zoom") == 0; ++i) {
        d.move(511 + (l.seam.x - 511) * i / 30.0f, 100 + (l.seam.y - 100) * i / 30.0f);
        d.step();
        EXPECT_TRUE(scene->secondArrow()->isVisible());
    }
    ASSERT_EQ(pushesOf("Stichise_Zoom"), 1u);
    d.up(l.seam.x, l.seam.y);
    d.wait(0.9);
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    d.wait(0.2);
    sewSeam();
    d.step(2);
    ASSERT_EQ(top<Taddy_Mend>(), scene);  // back from the close-up
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_EQ(scene->currentStep(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Panda, PandaLimb,
    ::testing::Values(Limb{"Hand", &TaddyPanda_hand::scene, P::RightHand, {177, 80}, {470, 425}, {428, 452}, 0.6f, true},
                      Limb{"Leg", &TaddyPanda_Leg::scene, P::RightLeg, {257, 80}, {456, 273}, {456, 350}, 0.5f, false}),
    [](const ::testing::TestParamInfo<Limb>& info) { return std::string(info.param.name); });

TEST_F(TeddyTest, ThePandasLegSceneSpeaksHalfASecondAndTwoSecondsAfterItOpens) {
    host::Options o = gameOptions();
    engine::Scene* leg = nullptr;
    o.start = [&leg] {
        Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
        leg = TaddyPanda_Leg::scene();
        Director::instance().runWithScene(leg);
    };
    host::Driver& d = startGame(o);
    d.wait(2.1);
    std::vector<std::pair<std::string, double>> heard;
    for (const host::Json& e : d.events("sound"))
        if (e["op"] == "play") heard.emplace_back(e["file"], e["t"].get<double>());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "Fix the missing part.m4a");
    EXPECT_EQ(heard[1].first, "Please help me.m4a");
    // The scene was made as the game started, at 0 s.
    EXPECT_NEAR(heard[0].second, 0.5, kTraceRounding);
    EXPECT_NEAR(heard[1].second, 2.0, kTraceRounding);
}

TEST_F(TeddyTest, ThePandasChooserSendsItsSettingsLayerAwayAndReaimsTheSecondArrow) {
    host::Driver& d = open(&TaddyPanda_Sticker::scene);
    auto* scene = top<TaddyPanda_Sticker>();
    ASSERT_NE(setting_Panda, nullptr);
    EXPECT_EQ(setting_Panda->getParent(), scene);
    EXPECT_EQ(setting_Panda->getLocalZOrder(), 10);
    drag({407, 85}, {228, 235});
    d.wait(0.6);
    ASSERT_TRUE(scene->chooserOpen());
    EXPECT_TRUE(near(setting_Panda->getPosition(), 5000000, 500000));
    EXPECT_TRUE(near(scene->sticker(1)->getPosition(), 228, 226));
    tap({695, 898});  // Cancel
    EXPECT_TRUE(near(setting_Panda->getPosition(), 50, 0));
    d.wait(0.6);
    tap({228, 226});
    d.wait(1.1);
    sewSticker();
    d.step(2);
    ASSERT_EQ(d.runningSceneName(), "TaddyPanda_Sticker");
    d.down(407, 85);
    d.step();
    EXPECT_TRUE(scene->secondArrow()->isFlippedX());
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 250, 360, 0.5f));  // placed, then bobbing
    d.wait(0.5);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 240, 360, 0.5f));
    d.wait(0.5);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), 260, 360, 0.5f));
    d.up(407, 85);
    d.step();
}

// The choices are stretched by the two factors and pulse only on a board of exactly 768 by 1024;
// while the chooser is open the settings layer waits at a design point.
TEST_F(TeddyTest, ThePandasChoicesAreStretchedAndStillOnAnotherBoard) {
    struct Board {
        float w, h;
        bool pulse;
    };
    for (const Board& b : {Board{768, 1024, true}, Board{768, 900, false}}) {
        SCOPED_TRACE(b.h);
        host::Driver& d = open(&TaddyPanda_Sticker::scene, [&] {
            Director::instance().setDesignResolution(b.w, b.h, engine::ResolutionPolicy::ExactFit);
        });
        auto* scene = top<TaddyPanda_Sticker>();
        ASSERT_NE(scene, nullptr);
        size_t choices = 0, pulsing = 0;
        for (Node* menu : scene->chooser()->getChildren())
            for (Node* item : menu->getChildren()) {
                if (item->getTag() < 1 || item->getTag() > 20) {
                    EXPECT_GT(item->getNumberOfRunningActions(), 0u);  // Cancel always pulses
                    continue;
                }
                ++choices;
                pulsing += item->getNumberOfRunningActions() > 0;
                if (b.pulse) continue;
                EXPECT_FLOAT_EQ(item->getScaleX(), xFactor());
                EXPECT_FLOAT_EQ(item->getScaleY(), yFactor());
            }
        EXPECT_EQ(choices, 20u);
        EXPECT_EQ(pulsing, b.pulse ? 20u : 0u);
        const Vec2 from = SceneKit::window(407, 85), to = SceneKit::window(228, 235);
        d.drag(from.x, from.y, to.x, to.y, 0.5);
        d.wait(0.6);
        ASSERT_TRUE(scene->chooserOpen());
        EXPECT_TRUE(near(setting_Panda->getPosition(), 5000000 * xFactor(), 500000 * yFactor(), 1));
        driver_.reset();
    }
}

// ---------------------------------------------------------------- the panda on the counter

// A key released on the counter: the panda figure logs it (the giraffe does not), and the counter
// leaves for one chooser. The second customer's returning form logs the key as well.
TEST_F(TeddyTest, TheBackKeyOnTheCounterWithThePandaLogsItAndLeavesForOneChooser) {
    struct Case {
        int kind;
        const char* figure;
        size_t lines;
    };
    for (const Case& c : {Case{Coustom::kPanda, "TaddyPanda_Character", 2}, Case{Coustom::kGiraffe, "TaddyGiraffe_Character", 1}}) {
        SCOPED_TRACE(c.figure);
        const VisitsOnlyOf kept({c.kind});
        host::Options o = gameOptions(3);
        Coustom* counter = nullptr;
        o.start = [&counter] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* s = Coustom::scene();
            counter = static_cast<Coustom*>(s->getChildren().front());
            Director::instance().runWithScene(s);
        };
        host::Driver& d = startGame(o);
        for (int i = 0; i < 600 && !counter->toyAwaitsRepair(); ++i) d.step();
        ASSERT_TRUE(counter->toyAwaitsRepair());
        EXPECT_EQ(counter->brokenFigure()->className(), c.figure);
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        EXPECT_EQ(countOf(logsSince(mark), "Back Key Click"), c.lines);
        expectOneChooser(d, mark);
        driver_.reset();
    }
}

}  // namespace
