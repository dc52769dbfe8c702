/*
 * Reads particle emitter settings from an XML plist and runs the particles they describe.
 * parsePlist loads the text, readDict turns it into a map by key, and applyDict copies the known
 * keys over an EmitterConfig that starts with its defaults. ParticleEmitter then works from that
 * config: update() ages the living particles first and emits new ones while the emitter is active.
 * addParticle fixes the colour, size and rotation rates at birth, so a later tick only adds rate
 * times dt. Random draws come from a seeded generator held by the emitter, so the same seed,
 * settings and calls give the same particles.
 */
#include "engine/particle_emitter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include <pugixml.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kMaxParticleCap = 10000;  // keeps a hostile file from exhausting memory
// Well below the float maximum of about 3.4e38, which leaves room for the sums and products made
// from these settings later.
constexpr float kLargestValue = 1e30f;
// Slack in seconds for sums of many small dt values, which can land a hair under the interval or
// duration they should reach; without it a birth or the stop would slip to the next tick.
constexpr double kTickEpsilon = 1e-6;

// isNumber decides which member counts. The text stays filled when it also parsed as a number, but
// true and false set only the number.
struct PlistValue {
    bool isNumber = false;
    double number = 0;
    std::string text;
};
// The values of a file's dict by key, and the file's name for what is logged about them.
struct PlistDict {
    using Values = std::map<std::string, PlistValue>;
    Values values;
    std::string source;
    Values::const_iterator find(const std::string& key) const { return values.find(key); }
    Values::const_iterator end() const { return values.end(); }
};

// strtod skips leading blanks and the loop below skips trailing ones, so " 12 " gives 12 while
// "12px" and "1e999" fail. `out` is written only on success.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    if (errno == ERANGE || end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// A plist value element as a number or a text. Kinds this format never needs here (arrays,
// nested dicts, data, dates) are kept as neither; false only for a number element that holds no
// number.
bool readValue(const pugi::xml_node& node, PlistValue& out, bool& known) {
    std::string kind = node.name();
    known = kind == "true" || kind == "false" || kind == "real" || kind == "integer" || kind == "string";
    if (kind == "true" || kind == "false") {
        out.isNumber = true;
        out.number = kind == "true" ? 1 : 0;
        return true;
    }
    // An empty <real> or <integer> gives empty text here, which parseNumber refuses, so the
    // element is reported as a bad number; an empty <string> is accepted as text.
    out.text = node.child_value();
    // Some editors write numbers as strings; any finite number text counts as a number.
    out.isNumber = parseNumber(out.text, out.number);
    return out.isNumber || (kind != "real" && kind != "integer");
}

// Fills `dict` from <dict><key/>value...</dict>; answers the first problem found, or "".
std::string readDict(const pugi::xml_node& dictNode, PlistDict& dict) {
    // Walks keys and values as pairs of siblings. pugixml's default parsing drops comments and
    // blank text between elements, so the node after a key is its value.
    for (pugi::xml_node key = dictNode.first_child(); key; key = key.next_sibling()) {
        if (std::string(key.name()) != "key") return std::string("unexpected <") + key.name() + ">";
        pugi::xml_node value = key.next_sibling();
        // Two keys in a row mean the first has no value; going on would pair every later key
        // wrongly.
        if (!value || std::string(value.name()) == "key") return std::string("no value for key ") + key.child_value();
        PlistValue parsed;
        bool known = false;
        if (!readValue(value, parsed, known)) return std::string("bad number for key ") + key.child_value();
        // The element's name stands in as the text, so a later complaint from number() can show
        // "<array>" for what was found.
        if (!known) parsed = PlistValue{false, 0, std::string("<") + value.name() + ">"};
        // A key given twice keeps its last value.
        dict.values[key.child_value()] = parsed;
        // Steps onto the value, so that the loop's next_sibling() lands on the following key.
        key = value;
    }
    return {};
}

// Clamps while still a double, since converting a double beyond float's range is undefined: 1e300
// becomes 1e30 here.
float clampValue(double v) {
    return static_cast<float>(std::max<double>(-kLargestValue, std::min<double>(kLargestValue, v)));
}

// Limits first and casts after, because casting a double that does not fit an int is undefined.
// The cast drops the fraction: with limits 0 and 10000, 2.9 gives 2, -5 gives 0 and 20000 gives
// 10000.
int clampInt(double v, int lo, int hi) {
    return static_cast<int>(std::max<double>(lo, std::min<double>(hi, v)));
}

// The number under `key`, when there is one; a value of another kind is said and passed over.
const PlistValue* number(const PlistDict& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return nullptr;
    if (it->second.isNumber) return &it->second;
    log("Particle file %s: %s holds \"%s\", not a number; it keeps its default", d.source.c_str(), key,
        it->second.text.c_str());
    return nullptr;
}

// The take() overloads leave the field alone when number() finds nothing, so whatever the config
// held before stays as the default.
void take(const PlistDict& d, const char* key, float& field) {
    if (const PlistValue* v = number(d, key)) field = clampValue(v->number);
}

void take(const PlistDict& d, const char* key, int& field, int lo, int hi) {
    if (const PlistValue* v = number(d, key)) field = clampInt(v->number, lo, hi);
}

void take(const PlistDict& d, const char* key, bool& field) {
    if (const PlistValue* v = number(d, key)) field = v->number != 0;
}

// A colour is four keys: prefix + Red, Green, Blue, Alpha.
void takeColor(const PlistDict& d, const std::string& prefix, Color4F& color) {
    take(d, (prefix + "Red").c_str(), color.r);
    take(d, (prefix + "Green").c_str(), color.g);
    take(d, (prefix + "Blue").c_str(), color.b);
    take(d, (prefix + "Alpha").c_str(), color.a);
}

void applyDict(const PlistDict& d, EmitterConfig& c) {
    take(d, "duration", c.duration);
    take(d, "maxParticles", c.maxParticles, 0, kMaxParticleCap);
    take(d, "particleLifespan", c.particleLifespan);
    take(d, "particleLifespanVariance", c.particleLifespanVariance);
    take(d, "angle", c.angle);
    take(d, "angleVariance", c.angleVariance);
    take(d, "speed", c.speed);
    take(d, "speedVariance", c.speedVariance);
    take(d, "gravityx", c.gravity.x);
    take(d, "gravityy", c.gravity.y);
    take(d, "sourcePositionVariancex", c.sourcePositionVariance.x);
    take(d, "sourcePositionVariancey", c.sourcePositionVariance.y);
    take(d, "startParticleSize", c.startParticleSize);
    take(d, "startParticleSizeVariance", c.startParticleSizeVariance);
    take(d, "finishParticleSize", c.finishParticleSize);
    take(d, "finishParticleSizeVariance", c.finishParticleSizeVariance);
    takeColor(d, "startColor", c.startColor);
    takeColor(d, "startColorVariance", c.startColorVariance);
    takeColor(d, "finishColor", c.finishColor);
    takeColor(d, "finishColorVariance", c.finishColorVariance);
    take(d, "rotationStart", c.rotationStart);
    take(d, "rotationStartVariance", c.rotationStartVariance);
    take(d, "rotationEnd", c.rotationEnd);
    take(d, "rotationEndVariance", c.rotationEndVariance);
    // The enum goes through an int so that take() can limit it before the cast back: 7 in the file
    // becomes 1, and the enum never gets a value outside 0 to 1. positionType below does the same
    // with 0 to 2.
    int mode = static_cast<int>(c.emitterType);
    take(d, "emitterType", mode, 0, 1);
    c.emitterType = static_cast<EmitterMode>(mode);
    take(d, "radialAcceleration", c.radialAcceleration);
    take(d, "radialAccelVariance", c.radialAccelVariance);
    take(d, "tangentialAcceleration", c.tangentialAcceleration);
    take(d, "tangentialAccelVariance", c.tangentialAccelVariance);
    take(d, "rotationIsDir", c.rotationIsDir);
    take(d, "maxRadius", c.maxRadius);
    take(d, "maxRadiusVariance", c.maxRadiusVariance);
    take(d, "minRadius", c.minRadius);
    take(d, "minRadiusVariance", c.minRadiusVariance);
    take(d, "rotatePerSecond", c.rotatePerSecond);
    take(d, "rotatePerSecondVariance", c.rotatePerSecondVariance);
    take(d, "blendFuncSource", c.blendFuncSource, 0, 0xFFFF);
    take(d, "blendFuncDestination", c.blendFuncDestination, 0, 0xFFFF);
    int positionType = static_cast<int>(c.positionType);
    take(d, "positionType", positionType, 0, 2);
    c.positionType = static_cast<ParticlePositionType>(positionType);
    auto texture = d.find("textureFileName");
    if (texture != d.end()) c.textureFileName = texture->second.text;
}

float clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }

// Adds b scaled by k to all four channels without clamping. addParticle passes a random factor as
// k to apply a variance, ageParticles passes dt to apply a rate.
Color4F addColor(const Color4F& a, const Color4F& b, float k) {
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a + b.a * k};
}

}  // namespace

// Births per second that keep about maxParticles alive when each lives particleLifespan: 80
// particles of 0.5 s give 160 a second. Zero means no births; the negated comparison also catches
// a NaN lifespan, and the test as a whole prevents a division by zero.
float EmitterConfig::emissionRate() const {
    if (maxParticles <= 0 || !(particleLifespan > 0)) return 0;
    return static_cast<float>(maxParticles) / particleLifespan;
}

// Large, many-coloured and fast enough to be seen, also from a system at the edge of the screen.
EmitterConfig EmitterConfig::fallback() {
    EmitterConfig c;
    c.duration = 0.5f;
    c.maxParticles = 80;
    c.particleLifespan = 0.5f;
    c.particleLifespanVariance = 0.1f;
    c.angle = 90;
    c.angleVariance = 180;
    c.speed = 300;
    c.speedVariance = 80;
    c.startParticleSize = 44;
    c.startParticleSizeVariance = 10;
    c.finishParticleSize = 16;
    c.startColor = {0.75f, 0.6f, 0.5f, 1};
    c.startColorVariance = {0.25f, 0.4f, 0.5f, 0};
    c.finishColor = {1, 1, 1, 0.3f};
    return c;
}

bool EmitterConfig::parsePlist(const std::string& path, EmitterConfig& out) {
    std::string text;
    if (readFile(path, text) != 0) {
        log("Particle file %s cannot be read", path.c_str());
        return false;
    }
    return parsePlistString(text, out, path);
}

// `out` is assigned only at the very end, so a failed parse leaves the caller's config as it was.
bool EmitterConfig::parsePlistString(const std::string& text, EmitterConfig& out,
                                     const std::string& sourceName) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    std::string problem;
    PlistDict dict;
    dict.source = sourceName;
    if (!parsed) {
        problem = parsed.description();
    } else {
        // Takes the dict from inside <plist>, or from the top level when that wrapper is absent.
        pugi::xml_node root = doc.child("plist") ? doc.child("plist") : doc;
        pugi::xml_node dictNode = root.child("dict");
        problem = dictNode ? readDict(dictNode, dict) : "no <dict>";
    }
    if (!problem.empty()) {
        log("Particle file %s is malformed: %s", sourceName.c_str(), problem.c_str());
        return false;
    }
    // Starts from a fresh config rather than from `out`, so keys missing in the file get the
    // defaults and not leftovers of an earlier load.
    EmitterConfig config;
    applyDict(dict, config);
    out = config;
    return true;
}

// SplitMix64: the state advances by a fixed odd step and the shifts and multiplications scramble a
// copy of it. Any seed works, zero included.
uint64_t EmitterRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result lies in [0, 1) and cannot
// round up to 1.
float EmitterRandom::unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }

// Lies in [-1, 1), so a variance v spreads a value from -v up to just under +v.
float EmitterRandom::signedUnit() { return unit() * 2.0f - 1.0f; }

ParticleEmitter::ParticleEmitter(const EmitterConfig& config, uint64_t seed)
    : config_(config), random_(seed) {}

// Zero, negative, NaN and infinite steps are ignored. Ageing comes first, so slots of particles
// that die in this tick can be filled at once and newborn particles are not aged by the tick that
// made them.
void ParticleEmitter::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ageParticles(dt);
    if (active_) emit(dt);
}

// Ends births only: update() goes on ageing the particles still alive until they run out.
void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

// Starts over with no particles, but the random generator carries on from where it was, so a
// second run differs from the first.
void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Grouped particles hang on the emitter's present position and move with it; the other types stay
// anchored where the emitter was at their birth. The scale applies to the offset alone, not to the
// anchor.
Vec2 ParticleEmitter::particlePosition(const Particle& p) const {
    Vec2 anchor = config_.positionType == ParticlePositionType::Grouped ? position_ : p.origin;
    return {anchor.x + p.offset.x * scaleX_, anchor.y + p.offset.y * scaleY_};
}

void ParticleEmitter::ageParticles(float dt) {
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // Particles that die in this tick are not moved; they are swept out together after the
        // loop, as erasing inside it would upset the iteration.
        if (p.timeToLive <= 0) continue;
        if (config_.emitterType == EmitterMode::Gravity) moveGravity(p, dt);
        else moveRadial(p, dt);
        p.color = addColor(p.color, p.deltaColor, dt);
        // Rounding or a long last step could carry a shrinking size below zero, hence the floor.
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        if (!config_.rotationIsDir) p.rotation += p.deltaRotation * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());
}

void ParticleEmitter::emit(float dt) {
    float rate = config_.emissionRate();
    if (rate > 0) {
        const double interval = 1.0 / rate;
        size_t capacity = static_cast<size_t>(config_.maxParticles);
        // Time counts towards births only while there is room; otherwise a long full stretch would
        // pile up owed births and release them in a burst.
        if (particles_.size() < capacity) emitCounter_ += dt;
        // Whole intervals become births and the rest is carried over. At 160 a second the interval
        // is 0.00625 s, so a tick of 1/60 s makes 2 particles and keeps about 0.0042 s; the next
        // tick then makes 3.
        while (particles_.size() < capacity && emitCounter_ >= interval - kTickEpsilon) {
            addParticle();
            emitCounter_ -= interval;
        }
    }
    // Counted after the births, so the tick that reaches the duration still emits its share before
    // stop().
    elapsed_ += dt;
    if (!config_.endless() && elapsed_ >= config_.duration - kTickEpsilon) stop();
}

// The order of the random draws is part of the result: adding, dropping or moving one changes what
// every seed produces from there on.
void ParticleEmitter::addParticle() {
    const EmitterConfig& c = config_;
    Particle p;
    p.origin = position_;
    p.offset = {c.sourcePositionVariance.x * random_.signedUnit(),
                c.sourcePositionVariance.y * random_.signedUnit()};
    p.timeToLive = std::max(0.0f, c.particleLifespan + c.particleLifespanVariance * random_.signedUnit());
    // The floor keeps the rates below finite when variance brings the lifetime down to zero.
    float life = std::max(p.timeToLive, 1e-6f);

    // One draw shifts all four channels together, so variance moves a colour along a line instead
    // of varying its channels separately.
    Color4F start = addColor(c.startColor, c.startColorVariance, random_.signedUnit());
    Color4F end = addColor(c.finishColor, c.finishColorVariance, random_.signedUnit());
    p.color = {clamp01(start.r), clamp01(start.g), clamp01(start.b), clamp01(start.a)};
    end = {clamp01(end.r), clamp01(end.g), clamp01(end.b), clamp01(end.a)};
    // Both ends are clamped before the rate is taken, so the colour runs between displayable
    // values: red from 0.2 to 0.8 over 2 s changes by 0.3 a second.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};

    p.size = std::max(0.0f, c.startParticleSize + c.startParticleSizeVariance * random_.signedUnit());
    // A finish size of -1 sets no rate of size change and uses no random draw.
    if (c.finishParticleSize != -1) {
        float endSize = std::max(0.0f, c.finishParticleSize + c.finishParticleSizeVariance * random_.signedUnit());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * random_.signedUnit();
    float endRotation = c.rotationEnd + c.rotationEndVariance * random_.signedUnit();
    p.deltaRotation = (endRotation - p.rotation) / life;

    // Runs last because initGravity may replace the rotation set above, and initRadial needs the
    // lifetime.
    if (c.emitterType == EmitterMode::Gravity) initGravity(p);
    else initRadial(p);
    particles_.push_back(p);
}

void ParticleEmitter::initGravity(Particle& p) {
    const EmitterConfig& c = config_;
    float direction = degToRad(c.angle + c.angleVariance * random_.signedUnit());
    float speed = c.speed + c.speedVariance * random_.signedUnit();
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.radialAccel = c.radialAcceleration + c.radialAccelVariance * random_.signedUnit();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * random_.signedUnit();
    // Node rotation turns clockwise, travel angles counter-clockwise.
    if (c.rotationIsDir) p.rotation = -direction * 180.0f / kPi;
}

// The radius runs from maxRadius at birth to minRadius at death: from 100 to 0 over 2 s is -50 a
// second.
void ParticleEmitter::initRadial(Particle& p) {
    const EmitterConfig& c = config_;
    float life = std::max(p.timeToLive, 1e-6f);
    p.radius = c.maxRadius + c.maxRadiusVariance * random_.signedUnit();
    float endRadius = c.minRadius + c.minRadiusVariance * random_.signedUnit();
    p.deltaRadius = (endRadius - p.radius) / life;
    p.angle = degToRad(c.angle + c.angleVariance * random_.signedUnit());
    // Despite its name the field holds radians per second, which moveRadial adds straight to the
    // angle.
    p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVariance * random_.signedUnit());
    // A step of zero time turns angle and radius into an offset, replacing the one drawn from the
    // source variance, so the particle is in place before its first tick.
    moveRadial(p, 0);
}

void ParticleEmitter::moveGravity(Particle& p, float dt) const {
    float distance = p.offset.length();
    // At the anchor itself there is no outward direction; a zero vector avoids dividing by zero
    // and leaves gravity as the only pull.
    Vec2 radial = distance > 0 ? p.offset * (1.0f / distance) : Vec2();
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    Vec2 tangential(-radial.y, radial.x);
    Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    p.velocity += acceleration * dt;
    // Uses the velocity already updated in this step; swapping the two lines would change every
    // path.
    p.offset += p.velocity * dt;
}

// Offsets are recomputed from angle and radius rather than accumulated. Angle 0 with radius 10
// gives (-10, 0).
void ParticleEmitter::moveRadial(Particle& p, float dt) {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // The file format measures radial angles from the far side of the centre.
    p.offset = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
}

}  // namespace engine
