// How transitions draw: fade through a colour and progress in-out exactly; every other kind
// starts on the outgoing scene and ends on the incoming one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition.h"
#include "engine_fixture.h"

namespace engine {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
constexpr int kWidth = 48, kHeight = 64;

class TransitionDrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setDesignResolution(kWidth, kHeight, ResolutionPolicy::ExactFit);
        director().runWithScene(colourScene(kRed));
        ticks(1);
    }
    static Scene* colourScene(Color4B c) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(c));
        return s;
    }
    // Starts a one-second transition to a green scene and runs it to `progress`.
    TransitionScene* runTo(TransitionKind kind, float progress, Color3B colour = Color3B(0, 0, 0)) {
        TransitionScene* t = TransitionScene::create(kind, 1.0f, colourScene(kGreen), colour);
        director().replaceScene(t);
        ticks(1);
        while (t->progress() < progress - 1e-4f) ticks(1);
        return t;
    }
    const Image& frame() {
        director().drawScene();
        return director().renderer().target();
    }
    Color4B at(int x, int y) { return director().renderer().target().pixel(x, kHeight - 1 - y); }
    // Pixels that are mostly red and mostly green.
    std::pair<int, int> redAndGreen() {
        const Image& f = frame();
        int red = 0, green = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) {
                Color4B c = f.pixel(x, y);
                red += c.r > c.g + 40;
                green += c.g > c.r + 40;
            }
        return {red, green};
    }
};

TEST_F(TransitionDrawTest, FadeThroughAColourIsDrawnFaithfully) {
    runTo(TransitionKind::FadeColor, 0.25f, Color3B(0, 0, 255));
    frame();
    Color4B quarter = at(10, 10);
    EXPECT_NEAR(quarter.r, 127, 1);  // the outgoing scene half covered by the colour
    EXPECT_NEAR(quarter.b, 128, 1);
    ticks(15);
    frame();
    EXPECT_EQ(at(10, 10), Color4B(0, 0, 255, 255));  // half way: all colour
    ticks(15);
    frame();
    Color4B threeQuarters = at(10, 10);
    EXPECT_NEAR(threeQuarters.g, 127, 1);  // the incoming scene coming out of it
    EXPECT_NEAR(threeQuarters.b, 128, 1);
    EXPECT_EQ(threeQuarters.r, 0);
}

// Each pixel is drawn once a layer: the outgoing scene only outside the window, the incoming one
// only inside it, both straight onto the frame (no offscreen picture to copy back).
TEST_F(TransitionDrawTest, ProgressInOutDrawsEachSceneOnlyWhereItShows) {
    runTo(TransitionKind::ProgressInOut, 0.5f);
    std::vector<DrawRecord> records;
    director().renderer().setRecorder(&records);
    frame();
    director().renderer().setRecorder(nullptr);
    const Rect window(12, 16, 24, 32);
    int outside = 0, inside = 0;
    for (const DrawRecord& r : records) {
        if (r.color == kBlack) continue;  // the frame's own clear colour, if drawn as a quad
        ASSERT_FALSE(r.clip.empty()) << "a scene drawn unclipped";
        double area = 0;
        for (const Rect& c : r.clip) {
            area += c.size.width * c.size.height;
            const bool overlaps = c.intersectsRect(window) && c.maxX() > window.minX() && c.minX() < window.maxX() &&
                                  c.maxY() > window.minY() && c.minY() < window.maxY();
            if (r.color == kRed) {
                EXPECT_FALSE(overlaps) << "the outgoing scene under the window";
            }
            if (r.color == kGreen) {
                EXPECT_TRUE(overlaps);
            }
        }
        if (r.color == kRed) outside += static_cast<int>(area);
        if (r.color == kGreen) inside += static_cast<int>(area);
    }
    EXPECT_EQ(inside, 24 * 32);
    EXPECT_EQ(outside, kWidth * kHeight - 24 * 32);
}

TEST_F(TransitionDrawTest, ProgressInOutGrowsAWindowOnTheIncomingSceneFromTheCentre) {
    runTo(TransitionKind::ProgressInOut, 0.5f);
    frame();
    // The window is half the width and half the height, centred: x 12 to 36, y 16 to 48.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool inside = x >= 12 && x < 36 && y >= 16 && y < 48;
            ASSERT_EQ(at(x, y), inside ? kGreen : kRed) << x << "," << y;
        }
}

// A picture still being read shows in the first frames of the window from the rows read so far,
// exactly as the whole picture would.
TEST_F(TransitionDrawTest, APictureBeingReadShowsInTheWindowAsTheWholePictureWould) {
    // Large enough to be read in several steps; opaque above, translucent below.
    constexpr int kSide = 512;
    Image art(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            art.setPixel(x, y, Color4B(static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2), 90,
                                       static_cast<uint8_t>(y < 200 ? 255 : 100 + x % 150)));
    const std::string file = testing::TempDir() + "window_art.png";
    ASSERT_TRUE(art.savePng(file, true));
    Scene* incoming = colourScene(kGreen);
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    sprite->setScale(0.11f);  // smoothed, so that rows next to the shown ones are read too
    incoming->addChild(sprite);
    TransitionScene* t = TransitionScene::create(TransitionKind::ProgressInOut, 1.0f, incoming);
    director().replaceScene(t);
    ticks(1);
    while (t->progress() < 0.25f - 1e-4f) ticks(1);
    Texture* texture = TextureCache::instance().find(file);
    ASSERT_NE(texture, nullptr);
    const Image early = frame();
    EXPECT_TRUE(texture->waitsForDecoding());  // drawn from its first rows only
    EXPECT_FALSE(texture->pixels().empty());
    EXPECT_EQ(frame(), early);
    EXPECT_TRUE(logs.empty());
    std::remove(file.c_str());
}

// Every kind, from the start to the end. Each draws something of both scenes on its way and
// nothing else (black, the colour under a moving scene, aside).
TEST_F(TransitionDrawTest, EveryKindGoesFromTheOutgoingToTheIncomingScene) {
    const TransitionKind kinds[] = {
        TransitionKind::CrossFade,         TransitionKind::FadeColor,         TransitionKind::FadeTilesBL,
        TransitionKind::FadeRowsDown,      TransitionKind::FadeTilesTR,       TransitionKind::FadeRowsUp,
        TransitionKind::FlipAngular,       TransitionKind::FlipX,             TransitionKind::FlipY,
        TransitionKind::JumpZoom,          TransitionKind::MoveInBottom,      TransitionKind::MoveInLeft,
        TransitionKind::MoveInRight,       TransitionKind::MoveInTop,         TransitionKind::PageTurn,
        TransitionKind::Progress,          TransitionKind::ProgressHorizontal, TransitionKind::ProgressInOut,
        TransitionKind::ProgressOutIn,     TransitionKind::ProgressRadialCCW, TransitionKind::ProgressRadialCW,
        TransitionKind::ProgressVertical,  TransitionKind::RotoZoom,          TransitionKind::ShrinkGrow,
        TransitionKind::SlideInBottom,     TransitionKind::SlideInLeft,       TransitionKind::SlideInRight,
        TransitionKind::SlideInTop,        TransitionKind::SplitColumns,      TransitionKind::SplitRows,
        TransitionKind::TurnOffTiles,      TransitionKind::ZoomFlipAngular,   TransitionKind::ZoomFlipX,
        TransitionKind::ZoomFlipY,
    };
    for (TransitionKind kind : kinds) {
        SCOPED_TRACE(transitionKindName(kind));
        TransitionScene* t = runTo(kind, 0.1f);
        Scene* incoming = t->incoming();  // the transition itself goes once it ends
        auto [redEarly, greenEarly] = redAndGreen();
        EXPECT_GT(redEarly, greenEarly);
        while (t->progress() < 0.95f - 1e-4f) ticks(1);
        auto [redLate, greenLate] = redAndGreen();
        EXPECT_GT(greenLate, redLate);
        ticks(5);
        EXPECT_EQ(director().getRunningScene(), incoming);
        EXPECT_EQ(redAndGreen().second, kWidth * kHeight);
        director().replaceScene(colourScene(kRed));
        ticks(2);
    }
}

TEST_F(TransitionDrawTest, ProgressRadialSweepsFromTwelveOClock) {
    runTo(TransitionKind::ProgressRadialCW, 0.25f);
    frame();
    EXPECT_EQ(at(30, 60), kGreen);  // upper right quarter: swept
    EXPECT_EQ(at(40, 40), kGreen);
    EXPECT_EQ(at(40, 20), kRed);
    EXPECT_EQ(at(10, 60), kRed);
    ticks(60);  // requests made during a transition wait for its end
    director().replaceScene(colourScene(kRed));
    ticks(2);
    runTo(TransitionKind::ProgressRadialCCW, 0.25f);
    frame();
    EXPECT_EQ(at(10, 60), kGreen);  // upper left quarter
    EXPECT_EQ(at(30, 60), kRed);
}

}  // namespace
}  // namespace engine
