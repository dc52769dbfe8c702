// The sticker repairs of the four teddy kinds side by side: a sticker landing on its spot and the
// chooser that opens, the settings layer each scene parks while the chooser is open, the choice or
// Cancel, the second spot's drop arrow, and the chooser on a board of another height. Each row is
// one kind's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "SceneKit.h"
#include "SettingButton.h"
#include "TaddyFox_Stiker.h"
#include "TaddyGiraffe_Sticker.h"
#include "TaddyPanda_Sticker.h"
#include "Taddy_Stiker.h"
#include "engine/director.h"
#include "teddy_fixture.h"
#include "teddy_layout.h"

namespace {

using namespace teddy_test;

struct StickerKind {
    const char* name;
    std::function<engine::Scene*()> scene;
    int kind;                  // taddy_no
    SettingButton** settings;  // where the scene publishes its settings layer
    int settingsZ;
    TaddyPoint target1, spot1, target2, spot2;
    TaddyPoint away;  // the settings layer while the chooser is open, at 768 by 1024
    bool cancels;     // Cancel rather than sticker 7 at the first spot
    // The second spot's drop arrow: where it is put at the grab (only when `jumps`), then the two
    // points it bobs between, the first reached half a second after the grab.
    bool jumps;
    TaddyPoint jumpAt, first, second;
};
void PrintTo(const StickerKind& k, std::ostream* os) { *os << k.name; }

const StickerKind kKinds[] = {
    {"Bear", &Taddy_Stiker::scene, 1, &setting_btn_new, 50, {298, 761}, {291, 761}, {367, 323}, {367, 313},
     {5000000, 50000}, false, false, {}, {280, 308}, {300, 308}},
    {"Fox", &TaddyFox_Stiker::scene, 2, &setting_btn_fox, 500, {298, 700}, {291, 700}, {367, 323}, {367, 313},
     {500000000, 5000000}, false, false, {}, {280, 308}, {300, 308}},
    {"Giraffe", &TaddyGiraffe_Sticker::scene, 3, &setting_Giraffe, 500, {188, 738}, {188, 738}, {465, 494}, {465, 494},
     {500000, 500000}, false, false, {}, {303, 498}, {323, 498}},
    {"Panda", &TaddyPanda_Sticker::scene, 4, &setting_Panda, 10, {228, 235}, {228, 226}, {365, 377}, {365, 377},
     {5000000, 500000}, true, true, {250, 360}, {240, 360}, {260, 360}},
};

class StickerChooser : public TeddyTest, public ::testing::WithParamInterface<StickerKind> {};

// The sticker carried from its button to the first spot lands on the move that meets the spot's
// target and glides onto the spot in 0.2 s; the chooser opens at once, the sticker button goes far
// away and the gesture layer's touches go off; the choices and Cancel pulse to 1.05 times their
// size and back, half a second each way. Cancel turns the touches back on.
TEST_P(StickerChooser, ALandedStickerGlidesOntoItsSpotAndTheChooserPulses) {
    const StickerKind& k = GetParam();
    host::Driver& d = open(k.scene, [&k] { taddy_no = k.kind; });
    auto* scene = top<Taddy_Stiker>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isTouchEnabled());
    d.down(407, 85);
    d.step();
    for (int i = 1; i <= 60 && scene->placedWord() != 1; ++i) {
        d.move(407 + (k.target1.x - 407) * i / 60.0f, 85 + (k.target1.y - 85) * i / 60.0f);
        d.step();
    }
    ASSERT_EQ(scene->placedWord(), 1);
    EXPECT_EQ(scene->heldItem(), 100);  // the rest of the touch carries nothing
    EXPECT_TRUE(scene->chooserOpen());
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_TRUE(near(scene->stickerButton()->getPosition(), 500000, 500000));
    int ticks = 0;
    while (!near(scene->sticker(1)->getPosition(), k.spot1.x, k.spot1.y) && ticks < 60) {
        d.step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 12) << "the glide onto the spot takes 0.2 s";
    d.up(k.spot1.x, k.spot1.y);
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
}

// The settings layer the scene publishes waits far away while the chooser is open and comes back
// with the choice (or Cancel); the close-up shows the sticker chosen; back from it, the second
// sticker's drop arrow turns to point at the second spot and bobs beside it.
TEST_P(StickerChooser, ParksItsSettingsLayerWhileOpenAndAimsTheSecondArrowAtTheSecondSpot) {
    const StickerKind& k = GetParam();
    host::Driver& d = open(k.scene, [&k] { taddy_no = k.kind; });
    auto* scene = top<Taddy_Stiker>();
    ASSERT_NE(scene, nullptr);
    SettingButton* settings = *k.settings;
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getParent(), scene);
    EXPECT_EQ(settings->getLocalZOrder(), k.settingsZ);
    EXPECT_TRUE(near(settings->getPosition(), 50, 0));
    EXPECT_EQ(scene->sticker(1)->pictureName(), "Sticker_1.png");

    drag({407, 85}, k.target1);
    d.wait(0.6);
    ASSERT_TRUE(scene->chooserOpen());
    EXPECT_TRUE(near(settings->getPosition(), k.away.x, k.away.y, 64)) << "the settings layer while the chooser is open";
    EXPECT_TRUE(near(scene->sticker(1)->getPosition(), k.spot1.x, k.spot1.y));
    const int chosen = k.cancels ? 1 : 7;
    tap(k.cancels ? TaddyPoint{695, 898} : TaddyPoint{443, 329});  // Cancel, or sticker 7
    EXPECT_TRUE(near(settings->getPosition(), 50, 0));
    EXPECT_EQ(stiker_1, chosen);
    EXPECT_EQ(Stiker_Globel, chosen);
    d.wait(0.6);
    EXPECT_FALSE(scene->chooserOpen());
    EXPECT_EQ(scene->sticker(1)->pictureName(), "Sticker_" + std::to_string(chosen) + ".png");

    const size_t mark = d.traceMark();
    tap(k.spot1);
    d.wait(1.1);
    EXPECT_EQ(handOverLines(logsSince(mark)).back(), "Stiker_Globel=" + std::to_string(chosen));
    sewSticker();
    d.step(2);
    ASSERT_EQ(d.runningSceneName(), scene->className());
    EXPECT_EQ(scene->currentStep(), 2);
    EXPECT_TRUE(scene->stickerButton()->isVisible());
    EXPECT_TRUE(near(scene->stickerButton()->getPosition(), 407, 85));
    EXPECT_TRUE(scene->firstArrow()->isVisible());
    EXPECT_FALSE(scene->secondArrow()->isVisible());

    d.down(407, 85);
    d.step();
    const double grabbed = d.time();
    EXPECT_EQ(scene->heldItem(), 2);
    EXPECT_TRUE(scene->sticker(2)->isVisible());
    EXPECT_FALSE(scene->stickerButton()->isVisible());
    EXPECT_FALSE(scene->firstArrow()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isVisible());
    EXPECT_TRUE(scene->secondArrow()->isFlippedX());
    if (k.jumps) {
        EXPECT_TRUE(near(scene->secondArrow()->getPosition(), k.jumpAt.x, k.jumpAt.y, 0.05f));
    }
    stepToTicksAfter(grabbed, 30);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), k.first.x, k.first.y, 0.05f))
        << "half a second after the grab: " << scene->secondArrow()->getPosition().x << ", "
        << scene->secondArrow()->getPosition().y;
    stepToTicksAfter(grabbed, 60);
    EXPECT_TRUE(near(scene->secondArrow()->getPosition(), k.second.x, k.second.y, 0.05f))
        << "a second after the grab: " << scene->secondArrow()->getPosition().x << ", "
        << scene->secondArrow()->getPosition().y;
    d.up(407, 85);
    d.step();
    driver_.reset();
    EXPECT_EQ(*k.settings, nullptr);  // the global goes with its scene
}

INSTANTIATE_TEST_SUITE_P(Teddy, StickerChooser, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<StickerKind>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the chooser on another board

struct Board {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::function<Taddy_Stiker*()> make;
    SettingButton** settings;
    TaddyPoint target;
    float height;
    bool stretched;  // the choices by the two factors; otherwise by the mean one on both axes
    bool pulses;
    // The settings layer while the chooser is open, in design units: x times the x factor always,
    // y times the y factor only when `awayScalesY`.
    TaddyPoint away;
    bool awayScalesY;
};
void PrintTo(const Board& b, std::ostream* os) { *os << b.name; }

class ChooserOnABoard : public TeddyTest, public ::testing::WithParamInterface<Board> {};

TEST_P(ChooserOnABoard, ScalesItsChoicesAndParksItsSettingsLayerByTheBoard) {
    const Board& b = GetParam();
    host::Driver& d = open(b.scene, [&b] {
        Director::instance().setDesignResolution(768, b.height, engine::ResolutionPolicy::ExactFit);
    });
    auto* scene = top<Taddy_Stiker>();
    ASSERT_NE(scene, nullptr);
    const teddy_layout::Choices running = teddy_layout::choicesIn(scene->chooser());
    EXPECT_EQ(running.count, 20u);
    EXPECT_EQ(running.pulsing, b.pulses ? 20u : 0u);
    for (Node* menu : scene->chooser()->getChildren())
        for (Node* item : menu->getChildren())
            if (item->getTag() < 1 || item->getTag() > 20) {
                EXPECT_GT(item->getNumberOfRunningActions(), 0u);  // Cancel always pulses
            }
    const Vec2 from = SceneKit::window(407, 85), to = SceneKit::window(b.target.x, b.target.y);
    d.drag(from.x, from.y, to.x, to.y, 0.5);
    d.wait(0.6);
    ASSERT_TRUE(scene->chooserOpen());
    ASSERT_NE(*b.settings, nullptr);
    EXPECT_TRUE(near((*b.settings)->getPosition(), b.away.x * xFactor(), b.away.y * (b.awayScalesY ? yFactor() : 1), 64));
    // A scene as made, before any pulse has run (it takes the published settings layer over).
    auto* fresh = b.make();
    ASSERT_NE(fresh, nullptr);
    size_t choices = 0;
    for (Node* menu : fresh->chooser()->getChildren())
        for (Node* item : menu->getChildren()) {
            if (item->getTag() < 1 || item->getTag() > 20) continue;
            ++choices;
            EXPECT_FLOAT_EQ(item->getScaleX(), b.stretched ? xFactor() : meanFactor()) << item->getTag();
            EXPECT_FLOAT_EQ(item->getScaleY(), b.stretched ? yFactor() : meanFactor()) << item->getTag();
        }
    EXPECT_EQ(choices, 20u);
}

INSTANTIATE_TEST_SUITE_P(
    Teddy, ChooserOnABoard,
    ::testing::Values(
        Board{"Bear", &Taddy_Stiker::scene, [] { return Taddy_Stiker::create(); }, &setting_btn_new, {298, 761}, 900,
              false, true, {5000000, 50000}, false},
        Board{"Fox", &TaddyFox_Stiker::scene, [] { return static_cast<Taddy_Stiker*>(TaddyFox_Stiker::create()); },
              &setting_btn_fox, {298, 700}, 900, false, true, {500000000, 5000000}, true},
        Board{"Giraffe", &TaddyGiraffe_Sticker::scene,
              [] { return static_cast<Taddy_Stiker*>(TaddyGiraffe_Sticker::create()); }, &setting_Giraffe, {188, 738},
              900, false, true, {500000, 500000}, false},
        // The panda's choices are stretched by the two factors and pulse only on a board of exactly
        // 768 by 1024.
        Board{"PandaAtBoardSize", &TaddyPanda_Sticker::scene,
              [] { return static_cast<Taddy_Stiker*>(TaddyPanda_Sticker::create()); }, &setting_Panda, {228, 235}, 1024,
              true, true, {5000000, 500000}, true},
        Board{"Panda", &TaddyPanda_Sticker::scene,
              [] { return static_cast<Taddy_Stiker*>(TaddyPanda_Sticker::create()); }, &setting_Panda, {228, 235}, 900,
              true, false, {5000000, 500000}, true}),
    [](const ::testing::TestParamInfo<Board>& info) { return std::string(info.param.name); });

}  // namespace
