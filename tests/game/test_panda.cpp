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
    EXPECT_EQ(scene->dragWord(), 0);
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
    EXPECT_EQ(scene->stepWord(), 2);
    EXPECT_TRUE(cottonFace->isVisible());
    d.wait(0.6);  // a second after the third push
    EXPECT_FALSE(cottonFace->isVisible());
    EXPECT_FALSE(tuft->isVisible());
    EXPECT_TRUE(face->isVisible());
    drag({382, 93}, {487, 673});
    EXPECT_TRUE(near(scene->spareEar()->getPosition(), 486, 693));
    EXPECT_FALSE(rightEar->isVisible());
    EXPECT_EQ(scene->stepWord(), 3);
    d.wait(0.5);  // the arrow glides over to the needle
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 606, 196, 10.1f));
    drag({600, 110}, {480, 740});
    EXPECT_EQ(scene->stepWord(), 4);
    d.wait(1.1);
    sewSeam();
    d.step(2);
    EXPECT_EQ(scene->stepWord(), 1000);
    EXPECT_EQ(scene->dragWord(), 1000);
    EXPECT_FALSE(scene->firstArrow()->isVisible());  // since the needle went, and parked now
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->needle()->isVisible());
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
    EXPECT_EQ(scene->dragWord(), 2);
    d.wait(0.5);
    EXPECT_TRUE(near(scene->spareEar()->getPosition(), sliding.x, sliding.y));
    d.up(sliding.x, sliding.y);
    d.step();
}

struct Limb {
    const char* name;
    std::function<engine::Scene*()> scene;
    int row;
    TaddyPoint tray, target;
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
    EXPECT_EQ(scene->dragWord(), 0);
    drag(l.tray, l.target);
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(near(scene->spare()->getPosition(), 100000, 100000));
    EXPECT_EQ(scene->partAttached(), 100);
    EXPECT_EQ(scene->stepWord(), 2);
    EXPECT_TRUE(near(scene->firstArrow()->getPosition(), 510, 191, 10.1f));
    mark = d.traceMark();
    d.down(511, 100);
    d.step();
    EXPECT_EQ(scene->dragWord(), 1);  // taken now
    EXPECT_EQ(playedSince(d, mark), std::vector<std::string>{"Button.m4a"});
    d.up(511, 100);
    d.step();
}

INSTANTIATE_TEST_SUITE_P(
    Panda, PandaLimb,
    ::testing::Values(Limb{"Hand", &TaddyPanda_hand::scene, P::RightHand, {177, 80}, {470, 425}, 0.6f, true},
                      Limb{"Leg", &TaddyPanda_Leg::scene, P::RightLeg, {257, 80}, {456, 273}, 0.5f, false}),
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
    EXPECT_NEAR(heard[1].second - heard[0].second, 1.5, kTraceRounding);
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
