#pragma once
// Particle definitions from property-list files, and the simulation of one emitter.
// Drawing is left to the node that owns the emitter.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radial = 1 };

// Free and Relative keep a particle where it was emitted; Grouped moves it with the emitter.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// The values of a particle definition file. A key the file leaves out keeps the value
// below (0 for most keys, as particle editors assume).
struct EmitterConfig {
    float duration = -1;  // seconds of emission; negative means endless
    int maxParticles = 0;
    float particleLifespan = 0, particleLifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = 0, finishParticleSizeVariance = 0;  // -1: keep the start size
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise as nodes turn
    float rotationEnd = 0, rotationEndVariance = 0;
    EmitterMode emitterType = EmitterMode::Gravity;
    // Gravity mode.
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;  // turn each particle to face its direction of travel
    // Radial mode: particles start at maxRadius and end at minRadius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
    int blendFuncSource = 0x0302;       // GL_SRC_ALPHA
    int blendFuncDestination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFileName;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Particles per second: the pool refills once per lifespan. 0 when nothing can live.
    float emissionRate() const;
    bool endless() const { return duration < 0; }

    // The stand-in for a missing or unreadable file: a short finite burst of large many-coloured dots.
    static EmitterConfig fallback();

    // On failure: one log line naming the file, `out` untouched, false.
    static bool parsePlist(const std::string& path, EmitterConfig& out);
    // `sourceName` names the text in the log line.
    static bool parsePlistString(const std::string& text, EmitterConfig& out,
                                 const std::string& sourceName = "<text>");
};

struct Particle {
    Vec2 origin;    // the emitter's position at emission, parent space
    Vec2 offset;    // position relative to the anchor, unscaled
    Vec2 velocity;  // gravity mode
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode (radians)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

// splitmix64: small, fast, and the same stream for the same seed on every machine.
class EmitterRandom {
public:
    explicit EmitterRandom(uint64_t seed = 0) : state_(seed) {}
    uint64_t next();
    float unit();        // [0, 1)
    float signedUnit();  // [-1, 1)

private:
    uint64_t state_;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const EmitterConfig& config, uint64_t seed = 1);

    // Ages live particles, then emits for this step. Emission stops by itself once the
    // duration is reached (a duration d is reached when elapsed >= d - 1e-6).
    void update(float dt);
    void stop();   // no more emission; live particles finish their lives
    void reset();  // no live particles; emission restarts at the current position

    void setDuration(float seconds) { config_.duration = seconds; }
    void setPosition(const Vec2& position) { position_ = position; }
    const Vec2& position() const { return position_; }
    // Stretches the particles' offsets from their anchor; the drawing node also scales sizes.
    void setScale(float x, float y) { scaleX_ = x; scaleY_ = y; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    const EmitterConfig& config() const { return config_; }
    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }  // ready for auto-remove
    float elapsed() const { return static_cast<float>(elapsed_); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is drawn, in the emitter's parent space.
    Vec2 particlePosition(const Particle& particle) const;

private:
    void ageParticles(float dt);
    void emit(float dt);
    void addParticle();
    void initGravity(Particle& p);
    void initRadial(Particle& p);
    void moveGravity(Particle& p, float dt) const;
    static void moveRadial(Particle& p, float dt);

    EmitterConfig config_;
    EmitterRandom random_;
    std::vector<Particle> particles_;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    bool active_ = true;
    double elapsed_ = 0;
    double emitCounter_ = 0;  // seconds of emission not yet turned into particles
};

}  // namespace engine
