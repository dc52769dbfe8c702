// The fox teddy: its body, its broken and repaired figures on the counter, and its seven repairs
// played through the host from the title to the customer leaving with the repaired fox, with the
// scripts of host/repairs; then the misses and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "Stichise_Frame.h"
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
#include "engine/particle.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "script.h"
#include "teddy_play.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using F = TaddyFox_Body;

namespace {

constexpr double kTraceRounding = 0.002;  // trace times are rounded to 1/1000 s
constexpr const char* kTapOnToy = "tap 274 303";

using teddyplay::countOf;
using teddyplay::expectOneChooser;
using teddyplay::inOrder;
using teddyplay::near;
using teddyplay::toolOf;

// The game starts the fox's first visit from no teddy kind at all.
void resetGlobals() { teddyplay::resetGlobals(0); }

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

class FoxTest : public GameTest {
protected:
    void SetUp() override { resetGlobals(); }

    template <class T>
    T* top() const {
        return teddyplay::topOf<T>();
    }
    std::vector<host::Json> requests(const std::string& op, size_t mark = 0) const {
        return teddyplay::sceneRequests(*driver_, op, mark);
    }
    size_t pushesOf(const std::string& scene, size_t mark = 0) const { return teddyplay::pushesOf(*driver_, scene, mark); }
    std::vector<std::string> playedSince(size_t mark) const { return teddyplay::playedSince(*driver_, mark); }
};

// ---------------------------------------------------------------- the figures

TEST_F(FoxTest, TheBrokenFoxDrawsItsBodyWithTheLookOfEachFaultAndReportsIt) {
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
    EXPECT_TRUE(requests("replace", mark).empty());
}

TEST_F(FoxTest, TheRepairedFoxIsTheWholeFoxAndShowsTheStickersChosenWhenStikerShowRuns) {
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
    teddyplay::expectStikerShow(fox, {291, 700}, {367, 313});
    EXPECT_TRUE(javaCalls("mainScreenFalse").empty());
}

// ---------------------------------------------------------------- the seven repairs through the host

// One repair of host/repairs, from the title to the customer leaving with the repaired fox.
struct Repair {
    const char* script;
    uint64_t seed;  // brings the fox with this fault on the first visit
    int fault;
    const char* scene;
    std::vector<std::string> closeUps;   // pushed in this order
    std::vector<std::string> voices;     // heard in this order, from the tap on
    std::map<std::string, size_t> logs;  // success lines and how often each is written
    size_t stepBursts;                   // "dogIsClean.plist" bursts of the scene itself
    const char* praise;
    std::vector<std::string> stickers;   // on the repaired fox; none: hidden
    bool hidesPopUp = true;
};
void PrintTo(const Repair& r, std::ostream* os) { *os << r.script; }

const std::vector<Repair>& foxRepairs() {
    static const std::vector<Repair> repairs = {
        {"fox_cut.txt", 5, 1, "TaddyFox_Cut", {"Stichise_Zoom"},
         {"Button.m4a", "Please help me.m4a", "Button.m4a", "Hand.m4a", "Wow its like new again.m4a", "partical-2.m4a"},
         {{"SUCUESS TADDY FOX CUT", 1}}, 0, "Wow its like new again.m4a", {}},
        {"fox_ear.txt", 3, 2, "TaddyFox_Ear", {"Stichise_Zoom"},
         {"Somthing is missing.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Wow its like new again.m4a", "partical-2.m4a"},
         {{"SUCUESS TADDY FOX EAR", 2}}, 1, "Wow its like new again.m4a", {}},
        {"fox_eye.txt", 29, 3, "TaddyFox_Eye", {},
         {"I Guess its broken.m4a", "Button.m4a", "Eye.m4a", "Eye.m4a", "partical-2.m4a", "partical-2.m4a"}, {}, 1,
         nullptr, {}},
        {"fox_faceout.txt", 10, 4, "TaddyFox_Faceout", {"Stichise_Zoom"},
         {"Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a", "Button.m4a", "Cotton press.m4a",
          "partical-2.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a", "Awesome.m4a", "partical-2.m4a"},
         {{"SUCUESS TADDY FOX FACEOUT", 1}}, 2, "Awesome.m4a", {}, false},
        {"fox_hand.txt", 4, 5, "TaddyFox_hand", {"Stichise_Zoom"},
         {"Button.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a", "partical-2.m4a"},
         {{"SUCUESS TADDY FOX HAND", 1}}, 1, nullptr, {}},
        {"fox_leg.txt", 8, 6, "TaddyFox_Leg", {"Stichise_Zoom"},
         {"Fix the missing part.m4a", "Please help me.m4a", "Button.m4a", "partical-2.m4a", "Button.m4a", "Hand.m4a",
          "Superb.m4a", "partical-2.m4a"},
         {{"SUCUESS TADDY FOX LEG", 1}}, 1, "Superb.m4a", {}},
        {"fox_sticker.txt", 2, 7, "TaddyFox_Stiker", {"Stichise_Zoom_Stiker", "Stichise_Zoom_Stiker"},
         {"Please help me.m4a", "Button.m4a", "Stickers popup.m4a", "use sticker to get it done.m4a", "Button.m4a",
          "Button.m4a", "Use needle or stickers to get it done.m4a", "Sticker_Placing.m4a",
          "Wow its looking great.m4a", "Button.m4a", "Stickers popup.m4a", "use sticker to get it done.m4a",
          "Button.m4a", "Button.m4a", "Use needle or stickers to get it done.m4a", "Sticker_Placing.m4a",
          "Wow its looking great.m4a", "partical-2.m4a"},
         {{"SUCUESS TADDY FOX STICKER", 1}, {"SUCUESS TADDY FOX STICKER 2", 1}, {"Stiker_Globel=5", 1},
          {"Stiker_Globel=12", 1}},
         0, nullptr, {"Sticker_5.png", "Sticker_12.png"}},
    };
    return repairs;
}

const Repair& repairOfFault(int fault) { return foxRepairs()[static_cast<size_t>(fault - 1)]; }

// What the game shows along the way, looked at after every tick.
struct Seen {
    std::vector<double> backCut;  // ticks that ended with BACK_CUT at 100
    double flagAt = -1;           // the first tick that ended with COUSTOM_FLAG at 100
    double takenUpAt = -1;        // the counter's tick that cleared it
    bool repairedShownThen = false;
    size_t stepBursts = 0;        // the most the repair scene held at once
    std::set<const void*> closing;  // the closing sparkles, and how they looked
    struct Burst {
        int z;
        float duration;
        Vec2 at;
    };
    std::vector<Burst> closingLooks;
    std::vector<std::string> furs;  // of every close-up shown
};

// The game as `toyshop --seed N --script host/repairs/NAME` plays it.
class FoxGame : public FoxTest {
protected:
    enum class Until {
        End,         // the whole script
        SceneShown,  // the repair scene shown after the tap on the fox
        LastStitch,  // the repair's last touch (the close-up still on top, where there is one)
    };
    // `onTap` runs just before the tap on the fox.
    void play(const Repair& r, Until until = Until::End, const std::function<void()>& onTap = {}) {
        host::Driver& d = startGame(gameOptions(r.seed));
        d.setAfterTick([this, &d] { observe(d); });
        host::ScriptRunner runner(d);
        std::ifstream in(repoPath("host/repairs/") + r.script);
        ASSERT_TRUE(in) << r.script;
        std::string line, error;
        bool tapped = false;
        while (std::getline(in, line)) {
            if (until == Until::LastStitch && line.rfind("# The repair is done", 0) == 0) return;
            if (line == kTapOnToy) {
                if (onTap) onTap();
                tapMark_ = d.traceMark();
                tapped = true;
            }
            ASSERT_TRUE(runner.run(line, error)) << line << ": " << error;
            if (tapped && until == Until::SceneShown && line.rfind("wait ", 0) == 0) return;
        }
    }
    void openScene(int fault) {
        const Repair& r = repairOfFault(fault);
        play(r, Until::SceneShown);
        ASSERT_EQ(game().runningSceneName(), r.scene);
    }

    void observe(host::Driver& d) {
        if (BACK_CUT == 100) seen_.backCut.push_back(d.time());
        if (COUSTOM_FLAG == 100 && seen_.flagAt < 0) seen_.flagAt = d.time();
        if (COUSTOM_FLAG == 0 && seen_.flagAt >= 0 && seen_.takenUpAt < 0) {
            seen_.takenUpAt = d.time();
            seen_.repairedShownThen =
                taddyFoxLayer && taddyFoxLayer->isVisible() && taddyfoxcharacter && !taddyfoxcharacter->isVisible();
        }
        if (auto* zoom = top<Stichise_Frame>(); zoom && zoom->fur()) {
            if (seen_.furs.empty() || seen_.furs.back() != zoom->fur()->pictureName())
                seen_.furs.push_back(zoom->fur()->pictureName());
        }
        if (auto* scene = top<Taddy_Frame>()) {
            size_t bursts = 0;
            for (Node* c : scene->getChildren()) {
                auto* p = dynamic_cast<engine::ParticleSystem*>(c);
                if (!p) continue;
                if (p->fileName() == "dogIsClean.plist") ++bursts;
                if (p->fileName() == "my_partical.plist" && seen_.closing.insert(p).second)
                    seen_.closingLooks.push_back({p->getLocalZOrder(), p->getDuration(), p->getPosition()});
            }
            seen_.stepBursts = std::max(seen_.stepBursts, bursts);
        }
    }

    Seen seen_;
    size_t tapMark_ = 0;
};

class FoxPlay : public FoxGame, public ::testing::WithParamInterface<Repair> {};

TEST_P(FoxPlay, TheFoxComesWithItsFaultIsRepairedAndLeavesWithItsCustomer) {
    const Repair& r = GetParam();
    const Look& look = kLooks[r.fault - 1];
    // On the counter before the tap: the broken fox shows its fault and has reported it.
    play(r, Until::End, [&] {
        ASSERT_EQ(game().runningSceneName(), "Coustom");
        auto* fox = dynamic_cast<TaddyFox_Character*>(taddyfoxcharacter);
        ASSERT_NE(fox, nullptr) << "seed " << r.seed << " did not bring the fox";
        ASSERT_EQ(TOY_RANDOM_DIGIT, r.fault) << "seed " << r.seed << " brought another fault";
        EXPECT_EQ(RANDOM_TADDY, r.fault);
        EXPECT_EQ(taddy_no, 2);
        EXPECT_TRUE(fox->isVisible());
        EXPECT_TRUE(near(fox->getPosition(), -100, -220));
        EXPECT_FLOAT_EQ(fox->getScale(), 0.4f);
        EXPECT_EQ(fox->getLocalZOrder(), 20);
        expectFox(fox->partsLayer(), fox->parts(), look);
        ASSERT_NE(taddyFoxLayer, nullptr);
        EXPECT_FALSE(taddyFoxLayer->isVisible());
    });
    if (HasFatalFailure()) return;
    host::Driver& d = game();
    const size_t mark = tapMark_;

    // The tap pushed the fault's scene in a 1-second progress in-out, then its close-ups.
    EXPECT_EQ(countOf(logsSince(mark), "RANDOM TOY 2  TOY_RANDOM_DIGIT " + std::to_string(r.fault)), 1u);
    auto pushes = requests("push", mark);
    ASSERT_EQ(pushes.size(), 1 + r.closeUps.size());
    EXPECT_EQ(pushes[0]["scene"], r.scene);
    for (const host::Json& p : pushes) {
        EXPECT_EQ(p["transition"]["kind"], "ProgressInOut");
        EXPECT_EQ(p["transition"]["duration"], 1.0);
    }
    for (size_t i = 0; i < r.closeUps.size(); ++i) EXPECT_EQ(pushes[i + 1]["scene"], r.closeUps[i]);
    // The scene hides the promotion pop-up as it is built, except the stuffing scene.
    size_t hides = 0;
    for (const host::Json& call : javaCalls("mainScreenFalse", mark)) hides += call["t"] == pushes[0]["t"];
    EXPECT_EQ(hides, r.hidesPopUp ? 1u : 0u);
    EXPECT_EQ(seen_.furs, std::vector<std::string>(r.closeUps.empty() ? 0 : 1, "taddy_fox_texture.png"));

    // What the child heard and the log says.
    const std::vector<std::string> heard = playedSince(mark);
    EXPECT_TRUE(inOrder(heard, r.voices)) << ::testing::PrintToString(heard);
    if (r.praise) {
        EXPECT_EQ(countOf(heard, r.praise), 1u);
    }
    for (const auto& [line, times] : r.logs) EXPECT_EQ(countOf(logsSince(mark), line), times) << line;
    EXPECT_EQ(seen_.stepBursts, r.stepBursts);

    // The celebration stops all effects first: in the tick after the close-up left BACK_CUT at
    // 100, or in the very tick of the eye's last tap, which sets it itself.
    double done = -1, soundBefore = -1;
    for (const host::Json& e : d.eventsSince(mark, "sound")) {
        if (e["op"] == "stopAll") {
            done = e["t"].get<double>();
            break;
        }
        soundBefore = e["t"].get<double>();
    }
    ASSERT_GE(done, 0);
    if (r.closeUps.empty()) {
        EXPECT_TRUE(seen_.backCut.empty());
        EXPECT_NEAR(done, soundBefore, kTraceRounding);
    } else {
        ASSERT_EQ(seen_.backCut.size(), 1u);
        EXPECT_NEAR(done - seen_.backCut[0], 1.0 / 60, kTraceRounding);
    }
    ASSERT_EQ(seen_.closingLooks.size(), 1u);
    EXPECT_EQ(seen_.closingLooks[0].z, 20);
    EXPECT_FLOAT_EQ(seen_.closingLooks[0].duration, 2.0f);
    EXPECT_TRUE(near(seen_.closingLooks[0].at, 384, 512));
    // The pop 3 s later tells the counter, which shows the repaired fox in the broken one's place.
    auto pops = requests("pop", mark);
    ASSERT_EQ(pops.size(), 1 + r.closeUps.size());
    EXPECT_NEAR(pops.back()["t"].get<double>() - done, 3.0, kTraceRounding);
    EXPECT_NEAR(seen_.flagAt, pops.back()["t"].get<double>(), kTraceRounding);
    EXPECT_NEAR(seen_.takenUpAt - seen_.flagAt, 1.0 / 60, kTraceRounding);
    EXPECT_TRUE(seen_.repairedShownThen);

    // The customer has left with the repaired fox, wearing the stickers of a sticker repair.
    EXPECT_EQ(d.runningSceneName(), "Coustom");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
    auto* fox = dynamic_cast<TaddyFox_Layer*>(taddyFoxLayer);
    ASSERT_NE(fox, nullptr);
    EXPECT_TRUE(fox->isVisible());
    EXPECT_TRUE(near(fox->getPosition(), -600, -220));
    EXPECT_EQ(fox->firstSticker()->isVisible(), !r.stickers.empty());
    EXPECT_EQ(fox->secondSticker()->isVisible(), !r.stickers.empty());
    if (!r.stickers.empty()) {
        EXPECT_EQ(fox->firstSticker()->pictureName(), r.stickers[0]);
        EXPECT_EQ(fox->secondSticker()->pictureName(), r.stickers[1]);
        EXPECT_EQ(count_stiker, 0);
    }
}

TEST_P(FoxPlay, TheSceneDrawsTheFoxWithItsFault) {
    const Repair& r = GetParam();
    openScene(r.fault);
    if (HasFatalFailure()) return;
    auto* frame = top<Taddy_Frame>();
    std::vector<QIRImage*> parts;
    for (int row = 0; row < F::kFoxParts; ++row) parts.push_back(frame->part(row));
    ASSERT_NE(parts.front(), nullptr);
    // The parts the broken fox hides; of its own pictures only the stuffing's lie among the parts.
    Look look = kLooks[r.fault - 1];
    if (r.fault != 4) look.added.clear();
    Node* container = parts.front()->getParent();
    EXPECT_EQ(container->getParent(), frame);
    EXPECT_EQ(container->getLocalZOrder(), 10);
    expectFox(container, parts, look);
}

TEST_P(FoxPlay, TheBackKeyLeavesForOneChooser) {
    openScene(GetParam().fault);
    if (HasFatalFailure()) return;
    const size_t mark = game().traceMark();
    game().key(engine::kKeyBack);
    expectOneChooser(game(), mark);
}

TEST_P(FoxPlay, TheBackKeyDuringTheCelebrationReportsNothing) {
    openScene(GetParam().fault);
    if (HasFatalFailure()) return;
    BACK_CUT = 100;
    game().wait(1.0);
    const size_t mark = game().traceMark();
    game().key(engine::kKeyBack);
    expectOneChooser(game(), mark);
}

INSTANTIATE_TEST_SUITE_P(Fox, FoxPlay, ::testing::ValuesIn(foxRepairs()), [](const auto& info) {
    std::string name = info.param.scene;
    return name.substr(name.find('_') + 1);
});

// ---------------------------------------------------------------- the misses and the ways out

using FoxScenes = FoxGame;

TEST_F(FoxScenes, TheBackKeyInEitherCloseUpClearsTheRepairSceneToo) {
    struct Case {
        int fault;
        std::vector<std::string> untilCloseUp;  // the script's lines that open it, after the scene
    };
    for (const Case& c : {Case{1, {"drag 382 93 261 684 0.5", "wait 1.1"}},
                          Case{7, {"drag 407 85 298 700 0.5", "wait 0.6", "tap 165 183", "wait 0.6", "tap 291 700",
                                   "wait 1.1"}}}) {
        SCOPED_TRACE(c.fault);
        openScene(c.fault);
        host::ScriptRunner runner(game());
        std::string error;
        for (const std::string& line : c.untilCloseUp) ASSERT_TRUE(runner.run(line, error)) << error;
        ASSERT_EQ(game().runningSceneName(), c.fault == 1 ? "Stichise_Zoom" : "Stichise_Zoom_Stiker");
        EXPECT_EQ(Director::instance().stackSize(), 3u);
        const size_t mark = game().traceMark();
        game().key(engine::kKeyBack);
        expectOneChooser(game(), mark);
        EXPECT_EQ(BACK_CUT, 0);
        EXPECT_EQ(count_stiker, 0);
        driver_.reset();
    }
}

struct Miss {
    int fault;
    std::function<QIRImage*(Node* scene)> tool;
    TaddyPoint from, away, home;
    bool waitsToStandStill;  // cannot be caught while it glides home
};
void PrintTo(const Miss& m, std::ostream* os) { *os << repairOfFault(m.fault).scene; }

class FoxMiss : public FoxGame, public ::testing::WithParamInterface<Miss> {};

TEST_P(FoxMiss, AToolDroppedAwayGlidesHomeWithTheHintsSwappedBack) {
    const Miss& m = GetParam();
    openScene(m.fault);
    if (HasFatalFailure()) return;
    auto* frame = top<Taddy_Frame>();
    teddyplay::expectGlideHome(game(), frame, m.tool(frame), m.from, m.away, m.home, m.waitsToStandStill);
}

INSTANTIATE_TEST_SUITE_P(
    Fox, FoxMiss,
    ::testing::Values(Miss{1, toolOf(&Taddy_Cut::needle), {382, 93}, {182, 393}, {382, 93}, true},
                      Miss{2, toolOf(&Taddy_Mend::spare), {257, 90}, {57, 390}, {257, 90}, true},
                      Miss{3, toolOf(&Taddy_Eye::spare), {382, 73}, {182, 373}, {382, 73}, true},
                      // The cotton is not waited for; it sinks back into its button.
                      Miss{4, toolOf(&Taddy_Faceout::cottonPiece), {155, 91}, {355, 391}, {155, 91}, false},
                      Miss{5, toolOf(&Taddy_Mend::spare), {257, 80}, {57, 380}, {257, 100}, true},
                      Miss{6, toolOf(&Taddy_Mend::spare), {257, 80}, {57, 380}, {257, 100}, true},
                      // The sticker hides once home, and the button shows again.
                      Miss{7, [](Node* n) { return dynamic_cast<Taddy_Stiker*>(n)->sticker(1); }, {407, 85},
                           {207, 385}, {407, 85}, false}),
    [](const auto& info) {
        std::string name = repairOfFault(info.param.fault).scene;
        return name.substr(name.find('_') + 1);
    });

TEST_F(FoxScenes, ACancelledTouchEndsTheDragLikeALift) {
    struct Case {
        int fault;
        TaddyPoint from;
        std::function<QIRImage*(Node*)> tool;
        TaddyPoint home;
    };
    const Case cases[] = {{1, {382, 93}, toolOf(&Taddy_Cut::needle), {382, 93}},
                          {4, {155, 91}, toolOf(&Taddy_Faceout::cottonPiece), {155, 91}},
                          {6, {257, 80}, toolOf(&Taddy_Mend::spare), {257, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        openScene(c.fault);
        auto* frame = top<Taddy_Frame>();
        teddyplay::expectCancelIsLift(game(), frame, c.tool(frame), c.from, {c.from.x + 60, c.from.y + 200}, c.home);
        driver_.reset();
    }
}

// The line step falls due only once the close-up has popped: a finger that takes the needle in
// that first frame back cannot open a second close-up.
TEST_F(FoxScenes, TheNeedleThatOpenedTheCloseUpCannotOpenASecondOne) {
    play(repairOfFault(2), Until::LastStitch);  // the fifth stitch sewn in the close-up
    host::Driver& d = game();
    ASSERT_EQ(d.runningSceneName(), "Stichise_Zoom");
    teddyplay::expectNoSecondCloseUp(d, "TaddyFox_Ear");
}

// ---------------------------------------------------------------- the fox's own ways

TEST_F(FoxScenes, TheSpareEarGivesWayToTheFoxsOwnEarAndTheNeedleIsLoggedTwice) {
    openScene(2);
    host::Driver& d = game();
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
    auto lines = logsSince(mark);
    EXPECT_EQ(countOf(lines, "SUCUESS TADDY FOX EAR"), 2u);
    EXPECT_EQ(pushesOf("Stichise_Zoom"), 1u);
}

TEST_F(FoxScenes, TheNewEyeClicksAtEveryTouchAndTwoTapsAnywherePressItHome) {
    openScene(3);
    host::Driver& d = game();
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
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Eye.m4a"}));
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.2f);
    mark = d.traceMark();
    d.tap(700, 1000);  // anywhere
    // The press and its sparkles; in the tick after, the celebration's own "partical-2.m4a".
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Eye.m4a", "partical-2.m4a", "partical-2.m4a"}));
    EXPECT_FLOAT_EQ(eye->getScaleX(), 1.0f);
    EXPECT_EQ(scene->stepWord(), 300);
    EXPECT_FALSE(scene->secondArrow()->isVisible());
    EXPECT_FALSE(scene->part(F::RightEyeball)->isVisible());  // the new eye takes its place
}

TEST_F(FoxScenes, TheStuffedHeadShowsTheFoxsOwnFaceAndEarAgain) {
    openScene(4);
    host::Driver& d = game();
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

TEST_F(FoxScenes, TheStickerChooserParksTheFoxsOwnSettingsLayerWhileItIsOpen) {
    openScene(7);
    host::Driver& d = game();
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

TEST_F(FoxScenes, TheArmsDropArrowSwingsBesideTheShoulderAndTheEyesNeverMove) {
    openScene(5);
    host::Driver& d = game();
    auto* scene = top<TaddyFox_hand>();
    ASSERT_NE(scene, nullptr);
    QIRImage* eye = scene->part(F::LeftEyeball);
    d.down(257, 80);
    d.step();
    // The drop arrow set off from (367, 378) when the scene was built; it swings at (471, 445).
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    EXPECT_LT(std::fabs(scene->secondArrow()->getPositionY() - 445), 0.01f);
    EXPECT_GE(scene->secondArrow()->getPositionX(), 451 - 0.01f);
    EXPECT_LE(scene->secondArrow()->getPositionX(), 471 + 0.01f);
    d.move(700, 900);
    d.step();
    EXPECT_TRUE(near(eye->getPosition(), 374, 711));
    d.up(700, 900);
    d.wait(0.6);
    EXPECT_TRUE(near(eye->getPosition(), 374, 711));
}

}  // namespace
