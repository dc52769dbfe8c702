/*
 * Checks particle settings read from plist files and the emitter that plays them. Settings either
 * come from parsed text or are built by a small helper, then go to an emitter with a fixed seed,
 * which is stepped in ticks of a sixtieth of a second. Counts, positions and colours are then
 * compared with values worked out by hand from the rate, the lifespan and the elapsed ticks.
 * Failed reads must leave the settings alone and log one line, and stopping an emitter must let
 * its live particles run out.
 */
#include "engine/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// Sixty ticks make a second, so a rate of 10 a second gives a particle about every sixth tick.
constexpr float kTick = 1.0f / 60.0f;

// Mixes the ways a value can be written: reals, integers, a number inside a string, a boolean
// element, and an array under an unused key that the reader has to step over whole.
const char* kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>duration</key><real>2.5</real>
    <key>maxParticles</key><integer>40</integer>
    <key>particleLifespan</key><real>0.8</real>
    <key>particleLifespanVariance</key><real>0.2</real>
    <key>angle</key><real>90</real>
    <key>speed</key><real>120</real>
    <key>gravityy</key><real>-50</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorAlpha</key><real>0.5</real>
    <key>finishColorVarianceBlue</key><real>0.25</real>
    <key>startParticleSize</key><real>16</real>
    <key>finishParticleSize</key><real>-1</real>
    <key>sourcePositionVariancex</key><real>7</real>
    <key>emitterType</key><real>1</real>
    <key>maxRadius</key><real>60</real>
    <key>minRadius</key><string>5</string>
    <key>rotatePerSecond</key><real>45</real>
    <key>tangentialAccelVariance</key><real>3</real>
    <key>rotationEnd</key><real>180</real>
    <key>blendFuncSource</key><integer>1</integer>
    <key>blendFuncDestination</key><integer>771</integer>
    <key>rotationIsDir</key><true/>
    <key>textureFileName</key><string>spark.png</string>
    <key>positionType</key><integer>2</integer>
    <key>unusedList</key><array><real>1</real></array>
</dict>
</plist>
)";

// The emission rate follows from the first two arguments: 100 particles over 10 s is 10 a second,
// and the pool is not full until 10 s have passed. A duration of -1 means endless.
EmitterConfig steady(int maxParticles, float lifespan, float duration) {
    EmitterConfig c;
    c.maxParticles = maxParticles;
    c.particleLifespan = lifespan;
    c.duration = duration;
    c.startColor = {1, 1, 1, 1};
    c.startParticleSize = 4;
    return c;
}

void run(ParticleEmitter& emitter, int ticks) {
    for (int i = 0; i < ticks; ++i) emitter.update(kTick);
}

}  // namespace

TEST(ParticleConfig, ReadsTheEditorKeysFromAFile) {
    TempDir dir;
    EmitterConfig c;
    ASSERT_TRUE(EmitterConfig::parsePlist(dir.write("spark.plist", kFixture), c));
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.particleLifespan, 0.8f);
    EXPECT_FLOAT_EQ(c.particleLifespanVariance, 0.2f);
    // 40 particles / 0.8 s = 50 a second; the lifespan variance plays no part in the rate.
    EXPECT_FLOAT_EQ(c.emissionRate(), 50.0f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speed, 120);
    EXPECT_FLOAT_EQ(c.gravity.y, -50);
    EXPECT_FLOAT_EQ(c.startColor.r, 1);
    EXPECT_FLOAT_EQ(c.startColor.g, 0);  // absent keys stay at 0
    EXPECT_FLOAT_EQ(c.startColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.b, 0.25f);
    EXPECT_FLOAT_EQ(c.startParticleSize, 16);
    EXPECT_FLOAT_EQ(c.finishParticleSize, -1);
    EXPECT_FLOAT_EQ(c.sourcePositionVariance.x, 7);
    EXPECT_EQ(c.emitterType, EmitterMode::Radial);
    EXPECT_FLOAT_EQ(c.maxRadius, 60);
    EXPECT_FLOAT_EQ(c.minRadius, 5);  // a number written as a string
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 45);
    EXPECT_FLOAT_EQ(c.tangentialAccelVariance, 3);
    EXPECT_FLOAT_EQ(c.rotationEnd, 180);
    EXPECT_EQ(c.blendFuncSource, 1);
    EXPECT_EQ(c.blendFuncDestination, 771);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
    EXPECT_FALSE(c.endless());
}

TEST(ParticleConfig, EndlessDurationAndHostileCountsFromText) {
    EmitterConfig c;
    ASSERT_TRUE(EmitterConfig::parsePlistString(
        "<plist><dict><key>duration</key><real>-1</real><key>maxParticles</key><real>1e12</real>"
        "<key>emitterType</key><integer>7</integer><key>rotationIsDir</key><false/></dict></plist>",
        c));
    EXPECT_TRUE(c.endless());
    // 1e12 does not fit in an int, so the count is capped at 10000 instead of being converted as
    // it stands.
    EXPECT_EQ(c.maxParticles, 10000);
    // The file says 7, which matches no listed mode, and it reads as Radial just as 1 does.
    EXPECT_EQ(c.emitterType, EmitterMode::Radial);
    EXPECT_FALSE(c.rotationIsDir);
}

TEST(ParticleConfig, EmissionRateIsCountOverLifespan) {
    struct Case { int maxParticles; float lifespan; float rate; };
    // The last two cases have a lifespan of zero and below zero: the rate is 0 there, so nothing
    // divides by zero and no negative rate comes out.
    for (const Case& k : {Case{100, 10, 10}, Case{10, 2, 5}, Case{0, 1, 0}, Case{10, 0, 0}, Case{10, -1, 0}}) {
        EXPECT_FLOAT_EQ(steady(k.maxParticles, k.lifespan, -1).emissionRate(), k.rate)
            << k.maxParticles << " over " << k.lifespan;
    }
}

TEST(ParticleConfig, BadFilesLogOneLineAndLeaveTheConfig) {
    TempDir dir;
    struct Case { const char* name; const char* text; };
    const Case cases[] = {
        {"unclosed.plist", "<plist><dict><key>duration</key>"},
        {"nodict.plist", "<plist><array/></plist>"},
        {"novalue.plist", "<plist><dict><key>duration</key></dict></plist>"},
        {"twokeys.plist", "<plist><dict><key>duration</key><key>angle</key><real>1</real></dict></plist>"},
        {"badnumber.plist", "<plist><dict><key>angle</key><real>abc</real></dict></plist>"},
        {"stray.plist", "<plist><dict><real>1</real></dict></plist>"},
        {"empty.plist", ""},
    };
    // Two paths that cannot be read as files, a missing one and a directory, join the malformed
    // texts and must fail in the same way.
    std::vector<std::string> paths = {(dir.path / "absent.plist").string(), dir.path.string()};
    for (const Case& k : cases) paths.push_back(dir.write(k.name, k.text));
    for (const std::string& path : paths) {
        LogCapture logs;
        // Starting from the fallback gives the config a known duration of 0.5, which has to be
        // there still after the failed parse.
        EmitterConfig c = EmitterConfig::fallback();
        EXPECT_FALSE(EmitterConfig::parsePlist(path, c)) << path;
        ASSERT_EQ(logs.lines.size(), 1u) << path;
        EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];
        EXPECT_FLOAT_EQ(c.duration, 0.5f) << path;
    }
}

// A bad value costs one setting and not the whole file: the parse still answers true, and later
// keys such as particleLifespan are read. The array is skipped as a unit, so the 40 inside it is
// not taken for the count. configName is not a setting that is read, so its text causes no line,
// which leaves three.
TEST(ParticleConfig, AValueOfTheWrongKindIsSaidAndTheSettingKeepsItsDefault) {
    LogCapture logs;
    EmitterConfig c;
    ASSERT_TRUE(EmitterConfig::parsePlistString(
        "<plist><dict><key>duration</key><string>forever</string>"
        "<key>maxParticles</key><array><integer>40</integer></array>"
        "<key>particleLifespan</key><real>0.5</real>"
        "<key>rotationIsDir</key><date>2001-01-01T00:00:00Z</date>"
        "<key>configName</key><string>not a number, and not read</string></dict></plist>",
        c, "wrong.plist"));
    const EmitterConfig defaults;
    EXPECT_FLOAT_EQ(c.duration, defaults.duration);
    EXPECT_EQ(c.maxParticles, defaults.maxParticles);
    EXPECT_EQ(c.rotationIsDir, defaults.rotationIsDir);
    EXPECT_FLOAT_EQ(c.particleLifespan, 0.5f);
    ASSERT_EQ(logs.lines.size(), 3u);
    EXPECT_EQ(logs.lines[0], "Particle file wrong.plist: duration holds \"forever\", not a number; it keeps its default");
    EXPECT_EQ(logs.lines[1], "Particle file wrong.plist: maxParticles holds \"<array>\", not a number; it keeps its default");
    EXPECT_EQ(logs.lines[2], "Particle file wrong.plist: rotationIsDir holds \"<date>\", not a number; it keeps its default");
}

TEST(ParticleConfig, FallbackIsAShortFiniteBurst) {
    EmitterConfig c = EmitterConfig::fallback();
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_GT(c.emissionRate(), 0);
    ParticleEmitter emitter(c, 3);
    // 15 ticks are 0.25 s, halfway through the 0.5 s burst. The 120 after them reach 2.25 s, by
    // which time emission is over and the last particles have died.
    run(emitter, 15);
    EXPECT_GT(emitter.particleCount(), 0u);
    run(emitter, 120);
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, EmitsAtTheRateUntilTheDuration) {
    // The expected count is rate times emitting time: 10 * 0.5 = 5, the same after 30 or 90 ticks
    // because the particles live 10 s; 10 * 1 = 10 after 60 ticks; 10 * 5 = 50 after 300.
    struct Case { float duration; int ticks; size_t count; bool active; };
    // 10 particles a second, each living 10 s.
    const Case cases[] = {{0.5f, 30, 5, false}, {0.5f, 90, 5, false}, {2, 60, 10, true}, {-1, 300, 50, true}};
    for (const Case& k : cases) {
        ParticleEmitter emitter(steady(100, 10, k.duration), 1);
        run(emitter, k.ticks);
        EXPECT_EQ(emitter.particleCount(), k.count) << k.duration << " s, " << k.ticks << " ticks";
        EXPECT_EQ(emitter.isActive(), k.active) << k.duration << " s, " << k.ticks << " ticks";
    }
}

TEST(ParticleEmitter, EndlessKeepsAFullPool) {
    ParticleEmitter emitter(steady(10, 1, -1), 1);
    run(emitter, 60 * 100);
    EXPECT_TRUE(emitter.isActive());
    // After 100 s of births and deaths a slot may stand empty for a moment between one particle's
    // end and the next one's start, so 9 is as good as 10.
    EXPECT_GE(emitter.particleCount(), 9u);
    EXPECT_LE(emitter.particleCount(), 10u);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    EmitterConfig c = steady(60, 1, -1);
    c.speed = 50;
    c.angleVariance = 180;
    c.sourcePositionVariance = {10, 10};
    ParticleEmitter a(c, 7), b(c, 7), other(c, 8);
    run(a, 20);
    run(b, 20);
    run(other, 20);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool differs = false;
    // Twenty ticks are a third of the 1 s lifespan, so no particle has died and index i stands for
    // the same birth in all three emitters. A single differing position is enough to tell seed 8
    // from seed 7.
    for (size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particlePosition(a.particles()[i]), b.particlePosition(b.particles()[i]));
        differs |= a.particlePosition(a.particles()[i]) != other.particlePosition(other.particles()[i]);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleEmitter, StopLetsLiveParticlesFinish) {
    ParticleEmitter emitter(steady(10, 1, -1), 1);
    run(emitter, 30);
    ASSERT_EQ(emitter.particleCount(), 5u);
    emitter.stop();
    run(emitter, 30);
    EXPECT_FALSE(emitter.isActive());
    // The first particle was born at about 0.1 s, so at 1 s it is roughly 0.9 s old and still
    // alive.
    EXPECT_EQ(emitter.particleCount(), 5u);
    // Inactive is not finished: an emitter is finished once emission has ended and its last
    // particle is gone, here at about 1.5 s.
    EXPECT_FALSE(emitter.isFinished());
    run(emitter, 60);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, StoppedAtCreationShowsNothing) {
    ParticleEmitter emitter(steady(100, 10, -1), 1);
    emitter.stop();
    run(emitter, 120);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, ResetClearsAndRestartsAtTheCurrentPosition) {
    ParticleEmitter emitter(steady(100, 10, 0.5f), 1);
    run(emitter, 60);
    ASSERT_FALSE(emitter.isActive());
    ASSERT_EQ(emitter.particleCount(), 5u);
    // The position is set before the reset and has to survive it, since the new particles take it
    // as their origin.
    emitter.setPosition({100, 40});
    emitter.reset();
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_TRUE(emitter.isActive());
    EXPECT_FLOAT_EQ(emitter.elapsed(), 0);
    run(emitter, 60);
    EXPECT_EQ(emitter.particleCount(), 5u);
    for (const Particle& p : emitter.particles()) EXPECT_EQ(p.origin, Vec2(100, 40));
}

TEST(ParticleEmitter, SetDurationEndsAnEndlessEmitter) {
    ParticleEmitter emitter(steady(100, 10, -1), 1);
    emitter.setDuration(0.2f);
    run(emitter, 60);
    EXPECT_FALSE(emitter.isActive());
    // 10 a second for 0.2 s gives 2, although the emitter was built as endless.
    EXPECT_EQ(emitter.particleCount(), 2u);
}

TEST(ParticleEmitter, OnlyGroupedParticlesFollowAMovedEmitter) {
    struct Case { ParticlePositionType type; bool follows; };
    for (const Case& k : {Case{ParticlePositionType::Free, false}, Case{ParticlePositionType::Relative, false},
                          Case{ParticlePositionType::Grouped, true}}) {
        EmitterConfig c = steady(300, 5, -1);  // one particle a tick
        c.positionType = k.type;
        ParticleEmitter emitter(c, 1);
        emitter.setPosition({10, 20});
        run(emitter, 3);
        ASSERT_EQ(emitter.particleCount(), 3u);
        Vec2 before = emitter.particlePosition(emitter.particles()[0]);
        emitter.setPosition({110, -30});
        // No update runs between the two readings, so the shift comes from the position lookup
        // itself. The emitter moved by (110 - 10, -30 - 20) = (100, -50).
        Vec2 after = emitter.particlePosition(emitter.particles()[0]);
        Vec2 expected = k.follows ? before + Vec2(100, -50) : before;
        EXPECT_EQ(after, expected) << static_cast<int>(k.type);
        // The stored origin stays at the place of birth even for Grouped particles; code that
        // needs the place on screen must ask particlePosition.
        EXPECT_EQ(emitter.particles()[0].origin, Vec2(10, 20));
    }
}

TEST(ParticleEmitter, GravityModeMovesBySpeedAndGravity) {
    EmitterConfig c = steady(300, 5, -1);
    c.angle = 0;
    c.speed = 100;
    c.gravity = {0, -10};
    ParticleEmitter emitter(c, 1);
    emitter.setPosition({50, 50});
    // One more tick than a second: the first particle appears in tick 1 and ages from tick 2 on,
    // so after 61 ticks it is 60 ticks old. The age check below pins this down before the
    // positions rely on it.
    run(emitter, 61);
    const Particle& oldest = emitter.particles().front();
    float age = c.particleLifespan - oldest.timeToLive;
    ASSERT_NEAR(age, 1.0f, 1e-4f);
    Vec2 at = emitter.particlePosition(oldest);
    EXPECT_NEAR(at.x, 150, 0.01f);
    // The exact fall is 10 * 1 / 2 = 5. Adding up 60 steps gives about 4.92 or 5.08, depending on
    // whether speed or place is updated first, so 0.2 allows either.
    EXPECT_NEAR(at.y, 50 - 5, 0.2f);  // stepwise integration of -g t^2 / 2
}

TEST(ParticleEmitter, RadialModeCirclesAtTheRadius) {
    EmitterConfig c = steady(300, 5, -1);
    c.emitterType = EmitterMode::Radial;
    // Equal radii keep the distance constant over the whole life, which leaves the angle as the
    // one thing that changes.
    c.maxRadius = c.minRadius = 50;
    c.rotatePerSecond = 90;
    ParticleEmitter emitter(c, 1);
    run(emitter, 61);
    const Particle& oldest = emitter.particles().front();
    EXPECT_NEAR(emitter.particlePosition(oldest).length(), 50, 1e-3f);
    EXPECT_NEAR(oldest.angle, degToRad(90), 1e-3f);  // a quarter turn in its first second
}

TEST(ParticleEmitter, SizeColourAndRotationMoveTowardsTheirFinish) {
    EmitterConfig c = steady(60, 1, -1);
    c.startParticleSize = 10;
    c.finishParticleSize = 30;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {1, 0, 1, 0};
    c.rotationEnd = 90;
    ParticleEmitter emitter(c, 1);
    // The oldest particle is 30 ticks old, half of its 60-tick life, so each value stands midway:
    // size 10 to 30 gives 20, alpha and green 1 to 0 give 0.5, rotation 0 to 90 gives 45.
    run(emitter, 31);
    const Particle& oldest = emitter.particles().front();
    EXPECT_NEAR(oldest.size, 20, 0.01f);
    EXPECT_NEAR(oldest.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(oldest.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(oldest.rotation, 45, 0.01f);

    c.finishParticleSize = -1;  // keep the start size
    ParticleEmitter keeps(c, 1);
    run(keeps, 31);
    EXPECT_FLOAT_EQ(keeps.particles().front().size, 10);
}

TEST(ParticleEmitter, ScaleStretchesOffsetsFromTheAnchor) {
    EmitterConfig c = steady(60, 5, -1);
    c.speed = 60;
    c.angle = 45;
    ParticleEmitter emitter(c, 1);
    emitter.setPosition({5, 5});
    run(emitter, 10);
    const Particle& p = emitter.particles().front();
    // The scale is set after the particles have moved and still takes effect: offsets are stored
    // unscaled and multiplied on lookup, while the anchor at (5, 5) is not scaled.
    emitter.setScale(2, 3);
    Vec2 at = emitter.particlePosition(p);
    EXPECT_FLOAT_EQ(at.x, 5 + p.offset.x * 2);
    EXPECT_FLOAT_EQ(at.y, 5 + p.offset.y * 3);
}

TEST(ParticleEmitter, OddStepsChangeNothing) {
    ParticleEmitter emitter(steady(100, 10, -1), 1);
    // A negative, NaN, infinite or zero step must leave the clock alone too. A NaN added to the
    // elapsed time would stay there for good.
    for (float dt : {-1.0f, NAN, INFINITY, 0.0f}) emitter.update(dt);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FLOAT_EQ(emitter.elapsed(), 0);
    // At 10 a second this step would ask for ten million particles; the pool's 100 bounds it.
    emitter.update(1e6f);  // one huge step fills the pool and stops there
    EXPECT_EQ(emitter.particleCount(), 100u);
}
