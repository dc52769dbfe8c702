// Particle system nodes: files and their fallback, the node's controls, timing with the scene,
// and the particles as they are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/particle.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "engine_fixture.h"
#include "golden.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A burst of 30 coloured sparks over 0.5 s, living 0.4 s, with a picture of its own.
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>duration</key><real>0.5</real>
  <key>maxParticles</key><integer>30</integer>
  <key>particleLifespan</key><real>0.4</real>
  <key>particleLifespanVariance</key><real>0.1</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>60</real>
  <key>speed</key><real>40</real>
  <key>speedVariance</key><real>10</real>
  <key>gravityy</key><real>-30</real>
  <key>startParticleSize</key><real>6</real>
  <key>startParticleSizeVariance</key><real>2</real>
  <key>finishParticleSize</key><real>2</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceGreen</key><real>0.2</real>
  <key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0.2</real>
  <key>rotationStart</key><real>0</real><key>rotationEnd</key><real>180</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

// A short-lived finite system with a given duration and no picture.
std::string quickPlist(double duration) {
    // std::to_string writes six decimals, so 0.1 becomes "0.100000". Particle life is 0.2 s with
    // no variance key, so a system built from quickPlist(0.1) should be finished about 0.3 s after
    // it starts; the timing tests below count on that sum.
    return "<plist><dict><key>duration</key><real>" + std::to_string(duration) +
           "</real><key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>0.2</real>"
           "<key>startParticleSize</key><real>4</real><key>startColorAlpha</key><real>1</real>"
           "<key>startColorRed</key><real>1</real></dict></plist>";
}


// Gives the tests a temporary directory as the file root, holding burst.plist and its picture, and
// a running 48 by 48 scene with a flat background under an empty layer. Systems made by add() go
// on that layer, ticks() or wait() moves them on, and frame() returns the picture to compare. The
// random seed is fixed before the test body runs, so the same steps give the same particles.
class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and the real directory name can be read from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "particle_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Files is a single shared instance, so the root is kept here and put back in TearDown;
        // otherwise later tests would look in a deleted directory.
        savedRoot = Files::instance().root();
        Files::instance().setRoot(dir.string());
        director().setDesignResolution(48, 48, ResolutionPolicy::ExactFit);
        seedRandom(7);
        write("burst.plist", kBurst);
        Image spark(4, 4, Color4B(255, 255, 255, 255));
        // Makes the corners (0,0), (3,0), (0,3) and (3,3) transparent, leaving 12 of the 16 pixels
        // opaque white.
        for (int corner : {0, 3}) {
            spark.setPixel(corner, 0, Color4B(255, 255, 255, 0));
            spark.setPixel(corner, 3, Color4B(255, 255, 255, 0));
        }
        // The name has to match textureFileName in kBurst, or the burst would not find its
        // picture.
        ASSERT_TRUE(spark.savePng((dir / "spark.png").string(), true));
        layer = Layer::create();
        Scene* s = Scene::create();
        // MissingFileLogsOnceAndBurstsForHalfASecond builds a flat image of this same colour to
        // compare with, so the two must change together.
        s->addChild(LayerColor::create(Color4B(20, 20, 60, 255)));
        s->addChild(layer);
        director().runWithScene(s);
        ticks(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::instance().setRoot(savedRoot);
        fs::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line runs. An existing file is replaced, which the tests about changed files use.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // On a null system the layer is left untouched and null is returned for the test to assert on.
    // The position is set before any tick, so the first particles already start from it.
    ParticleSystem* add(const std::string& file, Vec2 at = Vec2(24, 20)) {
        ParticleSystem* system = ParticleSystem::create(file);
        if (!system) return nullptr;
        system->setPosition(at);
        layer->addChild(system);
        return system;
    }
    Image frame() {
        director().drawScene();
        return director().renderer().target();
    }

    fs::path dir;
    std::string savedRoot;
    Layer* layer = nullptr;
};

using ParticleDrawTest = ParticleTest;

TEST_F(ParticleDrawTest, BurstAtAFixedSeedMatchesTheGoldenPicture) {
    director().renderer().setSampling(Sampling::Bilinear);
    ParticleSystem* burst = add("burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->pictureName(), "spark.png");
    // The plist's 770 is 0x0302, source alpha, and its 1 is One, which together make the additive
    // blend. The table in the ParticleBlend test holds the same two constants.
    EXPECT_EQ(burst->getBlendFunc(), BlendFunc::additive());
    // The golden picture depends on this tick count, on the seed from SetUp and on the sampling
    // mode above; changing one of them calls for a new picture.
    ticks(20);
    // Guards the comparison below: a burst with hardly any particles fails here with a clear count
    // rather than as a picture difference.
    EXPECT_GT(burst->getParticleCount(), 5u);
    expectGolden(frame(), "particle_burst.png");
    EXPECT_TRUE(logs.empty());
}

TEST_F(ParticleDrawTest, TheSeedComesFromTheEngineRandomSource) {
    auto burstAfter = [&](uint64_t seed) {
        seedRandom(seed);
        ParticleSystem* burst = add("burst.plist");
        ticks(15);
        Image picture = frame();
        // Without the removal, the next call would draw its burst over this one and equal seeds
        // would no longer give equal pictures.
        burst->removeFromParent();
        return picture;
    };
    Image first = burstAfter(11);
    EXPECT_EQ(burstAfter(11), first);
    // Equality for seed 11 alone would also hold if the seed were ignored; a different picture for
    // seed 12 rules that out.
    EXPECT_NE(burstAfter(12), first);
}

TEST_F(ParticleDrawTest, MissingFileLogsOnceAndBurstsForHalfASecond) {
    ParticleSystem* fallback = add("absent.plist");
    ASSERT_NE(fallback, nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("absent.plist"), std::string::npos);
    EXPECT_FLOAT_EQ(fallback->getDuration(), 0.5f);
    ticks(10);
    EXPECT_GT(fallback->getParticleCount(), 0u);
    // What the scene shows with no particles at all: the design size filled with the colour of the
    // fixture's LayerColor.
    Image background(48, 48, Color4B(20, 20, 60, 255));
    EXPECT_NE(frame(), background);  // white dots without a picture file
    // Long enough for the half second of emission to end and for the last particles to die, so
    // both the active flag and the count can be checked.
    wait(1.5);
    EXPECT_FALSE(fallback->isActive());
    EXPECT_EQ(fallback->getParticleCount(), 0u);
    EXPECT_EQ(logs.size(), 1u);
}

// The stand-in burst is meant to be seen: from a system just below the bottom edge of the screen,
// where the puzzles put their corner bursts, it still colours a good part of the screen.
TEST_F(ParticleDrawTest, AMissingFileBurstsLargeEnoughToSeeAtTheEdgeOfTheScreen) {
    director().setDesignResolution(768, 1024, ResolutionPolicy::ExactFit);
    // Taken after the resolution change, so both frames have the same size and can be compared
    // pixel by pixel.
    const Image before = frame();
    add("absent.plist", Vec2(384, -2));
    ticks(15);
    const Image during = frame();
    int changed = 0;
    for (int y = 0; y < during.height(); ++y)
        for (int x = 0; x < during.width(); ++x) changed += during.pixel(x, y) != before.pixel(x, y);
    // 786432 pixels divided by 200 is 3932 in integer arithmetic, so more than about half a
    // percent of the screen has to change.
    EXPECT_GT(changed, 768 * 1024 / 200);
}

TEST_F(ParticleDrawTest, AFileIsReadAndParsedOnceUntilItChanges) {
    // The counter belongs to the class and keeps counting across tests, so only differences from
    // this starting value mean anything.
    const size_t before = ParticleSystem::filesParsed();
    for (int i = 0; i < 7; ++i) ASSERT_NE(add("burst.plist"), nullptr);  // a puzzle's opening makes seven
    EXPECT_EQ(ParticleSystem::filesParsed(), before + 1);
    EXPECT_EQ(layer->getChildrenCount(), 7u);
    // The cast holds because add() puts nothing but particle systems on this layer. Checking all
    // seven shows that systems made without a new parse still get the picture name.
    for (Node* n : layer->getChildren()) EXPECT_EQ(static_cast<ParticleSystem*>(n)->pictureName(), "spark.png");

    write("burst.plist", quickPlist(2.0));  // rewritten: read again
    ParticleSystem* changed = add("burst.plist");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(ParticleSystem::filesParsed(), before + 2);
    EXPECT_FLOAT_EQ(changed->getDuration(), 2.0f);
    // quickPlist names no picture, so a leftover "spark.png" here would mean the old contents were
    // still in use.
    EXPECT_EQ(changed->pictureName(), "");
    EXPECT_TRUE(logs.empty());
}

TEST_F(ParticleDrawTest, MalformedFileLogsAndFallsBack) {
    // The key has no value after it, which makes the dictionary malformed although the tags are
    // balanced.
    write("broken.plist", "<plist><dict><key>duration</key></dict></plist>");
    ParticleSystem* fallback = add("broken.plist");
    ASSERT_NE(fallback, nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("broken.plist"), std::string::npos);
    EXPECT_FLOAT_EQ(fallback->getDuration(), 0.5f);
}

// A file that fails to parse is remembered like one that parsed: every create after the first
// falls back at once, without parsing or logging again, until the file changes on disk.
TEST_F(ParticleDrawTest, AFileThatFailsIsParsedAndLoggedOnceUntilItChanges) {
    write("broken.plist", "<plist><dict><key>duration</key></dict></plist>");
    const size_t before = ParticleSystem::filesParsed();
    for (int i = 0; i < 8; ++i) {
        ParticleSystem* fallback = add("broken.plist");
        ASSERT_NE(fallback, nullptr);
        EXPECT_FLOAT_EQ(fallback->getDuration(), 0.5f);
    }
    EXPECT_EQ(ParticleSystem::filesParsed(), before + 1);
    EXPECT_EQ(logs.size(), 1u);

    write("broken.plist", "<plist><dict><key>duration</key><key>again</key></dict></plist>");  // still broken
    add("broken.plist");
    add("broken.plist");
    // Two creates after the rewrite add one parse and one log line: the new failure is remembered
    // just as the first was.
    EXPECT_EQ(ParticleSystem::filesParsed(), before + 2);
    EXPECT_EQ(logs.size(), 2u);

    write("broken.plist", quickPlist(2.0));  // mended
    ParticleSystem* mended = add("broken.plist");
    EXPECT_EQ(ParticleSystem::filesParsed(), before + 3);
    EXPECT_FLOAT_EQ(mended->getDuration(), 2.0f);
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(ParticleDrawTest, StoppedAtCreationShowsNothing) {
    Image before = frame();
    ParticleSystem* quiet = add("burst.plist");
    // Stopped before a single tick has passed, so no particle has been emitted yet and none can
    // linger.
    quiet->stopSystem();
    ticks(30);
    EXPECT_EQ(quiet->getParticleCount(), 0u);
    EXPECT_EQ(frame(), before);
    quiet->resetSystem();  // a reset starts it again
    ticks(5);
    EXPECT_GT(quiet->getParticleCount(), 0u);
}

TEST_F(ParticleDrawTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
    write("quick.plist", quickPlist(0.1));
    ParticleSystem* removed = add("quick.plist");
    ParticleSystem* kept = add("quick.plist");
    removed->setAutoRemoveOnFinish(true);
    // Removal from the layer drops the layer's reference. This extra one keeps the object alive
    // for the getParent() check and is given back at the end of the test.
    removed->retain();
    // Must stay shorter than the roughly 0.3 s of emission plus particle life; the wait below then
    // goes past it.
    ticks(10);
    EXPECT_EQ(removed->getParent(), layer);  // still emitting or showing particles
    wait(0.5);
    EXPECT_EQ(removed->getParent(), nullptr);
    // The second system has the same file and timing but not the flag, so it shows that finishing
    // alone does not detach a node.
    EXPECT_EQ(kept->getParent(), layer);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    removed->release();
}

TEST_F(ParticleDrawTest, DurationSetAfterCreation) {
    write("quick.plist", quickPlist(0.1));
    ParticleSystem* endless = add("quick.plist");
    ParticleSystem* longer = add("quick.plist");
    // The file says 0.1 s. A duration of -1 means no end, while the other system gets 1 s: both
    // outlast the file's value at 0.5 s, and at 1.1 s only the endless one is still active.
    endless->setDuration(-1);
    longer->setDuration(1.0f);
    wait(0.5);
    EXPECT_TRUE(endless->isActive());
    EXPECT_TRUE(longer->isActive());
    wait(0.6);
    EXPECT_TRUE(endless->isActive());
    EXPECT_FALSE(longer->isActive());
}

TEST_F(ParticleDrawTest, ResetClearsAndEmitsAgainAtTheCurrentPosition) {
    ParticleSystem* burst = add("burst.plist", Vec2(10, 10));
    ticks(10);
    ASSERT_GT(burst->getParticleCount(), 0u);
    burst->setPosition(30, 40);
    burst->resetSystem();
    // Checked before any tick, so it is the reset itself that clears the old particles.
    EXPECT_EQ(burst->getParticleCount(), 0u);
    ticks(3);
    ASSERT_GT(burst->getParticleCount(), 0u);
    // A particle left from before the reset would still carry the origin (10, 10).
    for (const Particle& p : burst->emitter().particles()) EXPECT_EQ(p.origin, Vec2(30, 40));
}

TEST_F(ParticleDrawTest, ScalePerAxisStretchesTheSpread) {
    ParticleSystem* burst = add("burst.plist");
    burst->setScaleX(2);
    burst->setScaleY(0.5f);
    // The node's scale is looked for on the emitter after some updates have run; the test compares
    // the factors, not the drawn spread.
    ticks(10);
    EXPECT_FLOAT_EQ(burst->emitter().scaleX(), 2);
    EXPECT_FLOAT_EQ(burst->emitter().scaleY(), 0.5f);
}

// The emitter runs on the node's per-frame update, so a scene covered by a push holds it still.
TEST_F(ParticleDrawTest, PausesWithItsScene) {
    ParticleSystem* burst = add("burst.plist");
    ticks(10);
    const size_t count = burst->getParticleCount();
    const float elapsed = burst->emitter().elapsed();
    director().pushScene(Scene::create());
    ticks(20);
    EXPECT_EQ(burst->getParticleCount(), count);
    // The count alone could stay level while births match deaths, so the emitter's clock is
    // compared too.
    EXPECT_FLOAT_EQ(burst->emitter().elapsed(), elapsed);
    director().popScene();
    ticks(3);
    EXPECT_GT(burst->emitter().elapsed(), elapsed);
}

TEST(ParticleBlend, GlConstantsBecomeBlendFactors) {
    const std::pair<int, BlendFactor> table[] = {
        {0, BlendFactor::Zero},          {1, BlendFactor::One},
        {0x0300, BlendFactor::SrcColor}, {0x0301, BlendFactor::OneMinusSrcColor},
        {0x0302, BlendFactor::SrcAlpha}, {0x0303, BlendFactor::OneMinusSrcAlpha},
        {0x0304, BlendFactor::DstAlpha}, {0x0305, BlendFactor::OneMinusDstAlpha},
        {0x0306, BlendFactor::DstColor}, {0x0307, BlendFactor::OneMinusDstColor},
    };
    for (auto [gl, factor] : table) {
        // Set afresh for each row, so a conversion that returned true without writing its result
        // would fail on every row but the Zero one.
        BlendFactor out = BlendFactor::Zero;
        EXPECT_TRUE(blendFactorFromGl(gl, out)) << gl;
        EXPECT_EQ(out, factor) << gl;
    }
    BlendFactor out = BlendFactor::One;
    // An unknown constant returns false and leaves the output as it was; One is set beforehand so
    // that an overwrite with Zero would show.
    EXPECT_FALSE(blendFactorFromGl(0x8001, out));
    EXPECT_EQ(out, BlendFactor::One);
}

}  // namespace
}  // namespace engine
