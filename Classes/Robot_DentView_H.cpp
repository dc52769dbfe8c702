/*
 * Runs the dent repair: a random pattern chooses which dents show on the lit robot, and touches
 * are passed to the hammer helper. sceneValues must run before buildScene, since Create_Playarea
 * reads the chosen dents. The hammer and the scene share the dentState array, which the hammer
 * reaches through a callback. When the hammer reports back, Start_Particle runs half a second
 * later and completes the scene only if every dent is smooth.
 */
#include "Robot_DentView_H.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {

struct Pattern {
    // In ascending order, while the log text has an order of its own: the first row holds 5, 7, 8
    // and logs "7 8 5".
    std::vector<int> dents{};
    const char* log = nullptr;
};
// Pattern r is row r - 1. Patterns 9 and 16 hold the same dents, 1, 3, 4 and 5, and differ only in
// their log line, so that set has two chances of being picked.
const Pattern kPatternTable[Robot_DentView_H::kPatterns] = {
    {{5, 7, 8}, "7 8 5 dent visible"},       {{3, 4, 5}, "3 4 5 dent visible"},
    {{5, 6, 7}, "5 6 7 dent visible"},       {{1, 7, 8}, "7 8 1 dent visible"},
    {{3, 6, 7}, "6 7 3 dent visible"},       {{1, 5, 6}, "5 6 1 dent visible"},
    {{1, 3, 4}, "3 4 1 dent visible"},       {{1, 4, 5}, "4 5 1 dent visible"},
    {{1, 3, 4, 5}, "1 3 4 5 dent visible"},  {{3, 4, 5, 6}, "3 4 5 6 dent visible"},
    {{5, 6, 7, 8}, "5 6 7 8 dent visible"},  {{1, 6, 7, 8}, "6 7 8 1 dent visible"},
    {{4, 6, 7, 8}, "6 7 8 4 dent visible"},  {{3, 5, 6, 7}, "5 6 7 3 dent visible"},
    {{1, 4, 5, 6}, "4 5 6 1 dent visible"},  {{1, 3, 4, 5}, "3 4 5 1 dent visible"},
    {{1, 5, 6, 7}, "5 6 7 1 dent visible"},  {{4, 7, 8}, "7 8 4 dent visible"},
    {{1, 6, 7}, "6 7 1 dent visible"},       {{3, 5, 6}, "5 6 3 dent visible"},
};

// The hammer: the second pick-up sound, and what a strike of each dent does (the log line, the
// hammer mirrored or not, where it flies from the dent, its two turns). Dent 2 is in no pattern.
const DentHammerTable& hammerTable() {
    // The strikes stand in dent order, and the empty second entry keeps dents 3 to 8 in their
    // places. Where the hammer stands at a negative x from the dent it is mirrored and its turns
    // change sign: dent 3 has 95 then -95, dent 4 has -90 then 90.
    static const DentHammerTable table{
        .strikes =
            {
                {.log = "Dent noo:- 1", .beside = {114, 21}, .first = -90, .second = 90},
                {},
                {.log = "Dent noo:- 3", .mirrored = true, .beside = {-130, 20}, .first = 95, .second = -95},
                {.log = "Dent noo:- 4", .beside = {120, 18}, .first = -90, .second = 90},
                {.log = "Dent noo:- 5", .mirrored = true, .beside = {-140, 18}, .first = 90, .second = -90},
                {.log = "Dent noo:-6", .beside = {140, 18}, .first = -90, .second = 90},
                {.log = "Dent noo:- 7", .mirrored = true, .beside = {-140, 18}, .first = 90, .second = -90},
                {.log = "Dent noo:- 8", .mirrored = true, .beside = {-140, 18}, .first = 90, .second = -90},
            },
        .pickUpSounds = {GameAssets::kClick, "hammer.m4a"},
    };
    return table;
}

const char* const kHidden = "hidden.png";
const char* const kCleanBurst = "Robot_Clean_Particle.plist";
const char* const kConfettiSound = GameAssets::kConfettiSound;
const char* const kLikeNew = "Its like new again.m4a";
const char* const kStartParticleKey = "Start_Particle";

constexpr int kDentMarkerZ = 100;
constexpr int kCleanBurstZ = 200;
const DesignPoint kCentre{384, 512};
constexpr float kFinishAfter = 0.5f;
constexpr int kLatchedDents = 3;  // the finish latches dents 1 to 3

}  // namespace

Robot_DentView_H::Robot_DentView_H() : SceneOf(RobotScene::Dent), hammer_(hammerTable()) {}

// Patterns count from 1. Any other number gives the static empty list, so the returned reference
// is valid either way.
const std::vector<int>& Robot_DentView_H::patternDents(int r) {
    static const std::vector<int> none;
    return r >= 1 && r <= kPatterns ? kPatternTable[r - 1].dents : none;
}

const char* Robot_DentView_H::patternLog(int r) { return r >= 1 && r <= kPatterns ? kPatternTable[r - 1].log : nullptr; }

void Robot_DentView_H::sceneValues() {
    // The remainder is 0 to kPatterns - 1, so adding 1 always gives a pattern that exists, and
    // patternLog cannot return null below.
    pick = static_cast<int>(arc4random() % kPatterns) + 1;
    engine::log("%s", patternLog(pick));
    for (int n : patternDents(pick)) dentShown[static_cast<size_t>(n)] = true;
}

// Create_Playarea comes first because the hammer works on the dents, markers and hands it makes.
// The result is always true; a sprite that could not be made is reported through failBuild
// instead.
bool Robot_DentView_H::buildScene() {
    cleanBurst = stoppedBurst(this, kCleanBurst, kCentre, kCleanBurstZ);
    Create_Playarea();
    Hammer_Create();
    return true;
}

void Robot_DentView_H::Create_Playarea() {
    if (!Robot_Body::build(Car_Selection, RobotLook::Lit, containerLayer(), robot)) {
        failBuild();
        return;
    }
    // All eight dents are made, parked and smooth, whether or not the pattern shows them. Those
    // left out then already count as repaired when the finish checks for smooth dents.
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        const size_t i = static_cast<size_t>(n);
        dentSprite[i] = Robot_Body::makeDent(containerLayer(), Car_Selection, n);
        dentState[i] = kSmooth;
        dentMarker[i] = marker(containerLayer(), kHidden, {kParked, kParked});
        if (dentMarker[i]) dentMarker[i]->setLocalZOrder(kDentMarkerZ);
        dentHand[i] = Robot_Body::makeDentHand(this);
        if (!dentSprite[i] || !dentHand[i]) failBuild();
    }
    // A dent becomes kDented only once showDent has placed it, so one without a point stays smooth
    // and cannot hold up the finish. The marker can copy the dent's position because both are
    // children of the container layer.
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (!dentShown[i] || !Robot_Body::showDent(Car_Selection, n, dentSprite[i], dentHand[i])) continue;
        if (dentMarker[i]) dentMarker[i]->setPosition(dentSprite[i]->getPosition());
        dentState[i] = kDented;
    }
}

void Robot_DentView_H::Hammer_Create() {
    // Wraps a sprite array as a lookup by dent number that gives null for an invalid one. It
    // refers to the member array itself, so it sees later changes.
    auto at = [](const Dents& d) { return [&d](int n) { return valid(n) ? d[static_cast<size_t>(n)] : nullptr; }; };
    hammer_.attach({this, containerLayer(), Robot_Body::kDents, at(dentSprite), at(dentMarker), at(dentHand),
                    [this](int n) -> int& { return dentState[static_cast<size_t>(n)]; },
                    [this](const Vec2& p) { fireStep(p, false); },
                    [this] { scheduleOnce([this](float) { Start_Particle(); }, kFinishAfter, kStartParticleKey); }});
    if (!hammer_.Hammer_Create()) failBuild();
}

// ---------------------------------------------------------------- touches

void Robot_DentView_H::ccTouchesBegan() { hammer_.began(layerPoint()); }
// Moving passes the point in both the layer's and the container's coordinates, while a touch's
// start needs only the layer's.
void Robot_DentView_H::ccTouchesMoved() { hammer_.moved(layerPoint(), containerPoint()); }
void Robot_DentView_H::ccTouchesEnded() { hammer_.ended(); }

// ---------------------------------------------------------------- the finish

// Completes once: the run that finds every dent smooth latches the first three.
void Robot_DentView_H::Start_Particle() {
    QIRSound::playEffect(kConfettiSound);
    // Latched dents are no longer equal to kSmooth, so a later run fails this check and cannot
    // fire the finish again. The confetti sound above plays on every run, even with a dent still
    // left.
    bool smooth = true;
    for (int n = 1; n <= Robot_Body::kDents; ++n) smooth = smooth && dentState[static_cast<size_t>(n)] == kSmooth;
    if (smooth) {
        QIRSound::playEffect(kLikeNew);
        for (int n = 1; n <= kLatchedDents; ++n) dentState[static_cast<size_t>(n)] = kLatched;
        fireSides();
    }
    unschedule(kStartParticleKey);
}

void Robot_DentView_H::Stop_Particle() {
    // The base class's own stop comes first; then the burst, made stopped in buildScene, is
    // started.
    Robot_Frame::Stop_Particle();
    if (cleanBurst) cleanBurst->resetSystem();
}
