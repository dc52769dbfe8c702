/*
 * Sets up a car with some of its dents showing and tracks each dent until the finish may start.
 * recordDamage turns Car_dent_Random into dentFlags and must run before Create_Playarea, because
 * the flags decide which dents leave their parking place and become kShown. Hammer_Create then
 * lends the hammer the picture arrays and write access to dentStates; the touch methods pass it
 * the points it needs, and it reports back through callbacks for particles and the finish.
 * finishPasses and finishStarting read and overwrite the same states.
 */
#include "CarPhase1_H.h"

#include <optional>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {

const CarFrameLook& dentLook() {
    static const CarFrameLook look{
        .particleInCarLayer = true,
        .particleZ = 200,
        .intro = {{"Remove the dents please.m4a", 0.5f}, {"Fix it all with hammer.m4a", 3.0f}, {"Car Horn.m4a", 5.5f}},
        .praise = "Its like new again.m4a",
    };
    return look;
}
const RepairLook& dentFrame() {
    static const RepairLook look = Car_Frame::lookOf(dentLook());
    return look;
}

const char* const kMarkerPicture = "hidden.png";
const char* const kHandPicture = "Indicator_SD.png";

constexpr int kDentZ = 100;
constexpr int kHandZ = 10;
constexpr float kHandScale = 0.7f;
constexpr int kNoDentsLeft = DentHammer::kSmooth;
constexpr int kShown = DentHammer::kDented;
constexpr int kCelebrating = 100;
constexpr float kFinishDelay = 1.0f;
const char* const kOutOfRangeLog = "Car_dent_Random=%d is not a dent set; showing set %d";

// A pointing hand at a dent: mirrored, turned, and bobbing between two points.
struct Hand {
    bool mirrored = false;
    float rotation = 0;
    CarPoint at{}, first{}, second{};
};
using HandRow = std::array<std::optional<Hand>, Car_Body::kDents>;

// Indexed by model - 1 and dent - 1. A nullopt means that the model has no hand for the dent, and
// Create_Playarea then leaves the dent parked even if its flag is set.
const std::array<HandRow, Car_Body::kModels>& handTable() {
    static const std::array<HandRow, Car_Body::kModels> table{{
        {Hand{.mirrored = true, .at = {502, 438}, .first = {492, 438}, .second = {502, 438}},
         Hand{.rotation = -90, .at = {579, 647}, .first = {579, 637}, .second = {579, 647}},
         Hand{.at = {452, 310}, .first = {462, 310}, .second = {452, 310}},
         Hand{.mirrored = true, .at = {206, 483}, .first = {216, 483}, .second = {206, 483}}},
        {std::nullopt, Hand{.rotation = -90, .at = {506, 477}, .first = {506, 467}, .second = {506, 477}},
         Hand{.at = {465, 283}, .first = {455, 283}, .second = {465, 283}},
         Hand{.mirrored = true, .at = {287, 377}, .first = {297, 377}, .second = {287, 377}}},
        {Hand{.rotation = -90, .at = {386, 573}, .first = {386, 573}, .second = {386, 563}},
         Hand{.mirrored = true, .at = {497, 368}, .first = {487, 368}, .second = {497, 368}},
         Hand{.at = {462, 310}, .first = {472, 310}, .second = {462, 310}},
         Hand{.mirrored = true, .rotation = -90, .at = {208, 398}, .first = {208, 398}, .second = {208, 388}}},
        {std::nullopt, Hand{.rotation = -90, .at = {548, 550}, .first = {548, 550}, .second = {548, 540}},
         Hand{.at = {394, 308}, .first = {384, 308}, .second = {394, 308}},
         Hand{.mirrored = true, .at = {214, 443}, .first = {224, 443}, .second = {214, 443}}},
        {Hand{.at = {447, 563}, .first = {457, 563}, .second = {447, 563}},
         Hand{.at = {623, 418}, .first = {633, 418}, .second = {623, 418}},
         Hand{.mirrored = true, .rotation = -90, .at = {280, 324}, .first = {280, 334}, .second = {280, 324}},
         Hand{.mirrored = true, .at = {102, 511}, .first = {112, 511}, .second = {102, 511}}},
    }};
    return table;
}

// The knock: where the hammer stands beside each dent, and its two swings (degrees). It stands
// right of dents 1 and 2 and swings counter-clockwise first; mirrored, left of 3 and 4. Held at
// or left of x 250 it shows mirrored.
const DentHammerTable& hammerTable() {
    static const DentHammerTable table{
        .strikes =
            {
                {.beside = {107, 24}, .first = -100, .second = 100},
                {.beside = {114, 21}, .first = -100, .second = 100},
                {.mirrored = true, .beside = {-111, 22}, .first = 100, .second = -100},
                {.mirrored = true, .beside = {-140, 18}, .first = 100, .second = -100},
            },
        .pickUpSounds = {GameAssets::kClick},
        .mirroredLeftOf = 250.0f,
    };
    return table;
}
constexpr float kBob = 0.5f;

}  // namespace

CarPhase1_H::CarPhase1_H() : SceneOf(dentFrame(), dentLook()), hammer_(hammerTable()) {}

void CarPhase1_H::recordDamage() {
    int value = Car_dent_Random;
    const char* text = nullptr;
    if (!Car_Body::dentSet(value, Car_Selection, dentFlags, &text)) {
        engine::log(kOutOfRangeLog, value, value & 15);
        // Keeps the low four bits, so any int lands in 0 to 15: 20 becomes 4 and -1 becomes 15.
        // The global stays unchanged, and the second call fills dentFlags and text for the masked
        // set.
        value &= 15;
        Car_Body::dentSet(value, Car_Selection, dentFlags, &text);
    }
    engine::log("%s", text);
}

bool CarPhase1_H::buildScene() {
    Create_Playarea();
    Hammer_Create();
    return true;
}

void CarPhase1_H::Create_Playarea() {
    const int model = Car_Selection;
    // The car layer is given twice because this scene asks for no separate tyre layer.
    if (!Car_Body::build(model, {carLayer(), carLayer()}, car)) failBuild();
    // Each dent's picture and marker lie in the car layer above every car picture; its hand
    // points at it from the scene layer.
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        dents[i] = stretched(carLayer(), Car_Body::pictureOf(Car_Body::kDentPicture, model, k), kParked, kParked);
        if (dents[i]) dents[i]->setLocalZOrder(kDentZ);
        // Each dent starts as done and becomes kShown only once it is fully placed. A dent skipped
        // below, for its flag or a missing picture, thus cannot hold up the finish.
        dentStates[i] = kNoDentsLeft;
        markers[i] = meanScaled(carLayer(), kMarkerPicture, kParked, kParked);
        if (markers[i]) {
            markers[i]->setLocalZOrder(kDentZ);
            markers[i]->applyHidden(true);
        }
        hands[i] = stretched(this, kHandPicture, kParked, kParked);
        if (hands[i]) {
            hands[i]->applyScaleX(kHandScale * xFactor());
            hands[i]->applyScaleY(kHandScale * yFactor());
            hands[i]->setLocalZOrder(kHandZ);
        }
    }
    // handTable has no row for other models, so this test must come before the lookup.
    if (model < 1 || model > Car_Body::kModels) return;
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        CarPoint at, marker;
        const auto& hand = handTable()[static_cast<size_t>(model - 1)][i];
        if (!dentFlags[i] || !Car_Body::dentPlace(model, k, at) || !dents[i] || !markers[i] || !hands[i] || !hand)
            continue;
        Car_Body::dentMarkerPlace(model, k, marker);
        dents[i]->setPosition(window(at.x, at.y));
        markers[i]->setPosition(window(marker.x, marker.y));
        QIRImage* h = hands[i];
        h->applyFlipX(hand->mirrored);
        h->applyRotation(hand->rotation);
        h->setPosition(window(hand->at.x, hand->at.y));
        const Vec2 there = window(hand->first.x, hand->first.y);
        const Vec2 back = window(hand->second.x, hand->second.y);
        // For dent 1 of model 1 the hand goes to x 492 and back to 502, half a second each way.
        // Where first equals at, as for dent 1 of model 3, the first half second is a pause.
        h->applyAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
            QIRMoveTo::applyMove(kBob, there.x, there.y), QIRMoveTo::applyMove(kBob, back.x, back.y))));
        dentStates[i] = kShown;
    }
}

void CarPhase1_H::Hammer_Create() {
    // The array is captured by reference and is a member of this scene like hammer_, so later
    // changes to it are seen. Dent numbers out of range give null.
    auto at = [](const std::array<QIRImage*, Car_Body::kDents>& d) {
        return [&d](int k) { return k >= 1 && k <= Car_Body::kDents ? d[static_cast<size_t>(k - 1)] : nullptr; };
    };
    // The fields are filled by position, and the three picture accessors have the same type, so
    // swapping them would still compile. The state accessor returns a reference, which lets the
    // hammer move a dent on; unlike the others it does not check k, which must be 1 to kDents.
    hammer_.attach({this, carLayer(), Car_Body::kDents, at(dents), at(markers), at(hands),
                    [this](int k) -> int& { return dentStates[static_cast<size_t>(k - 1)]; },
                    [this](const Vec2& p) { fireStepParticle(p); }, [this] { scheduleFinish(kFinishDelay); }});
    if (!hammer_.Hammer_Create()) failBuild();
}

// ---------------------------------------------------------------- touches

void CarPhase1_H::touchBegan() {
    carPoint = touchIn(carLayer());
    hammer_.began(scenePoint());
}

void CarPhase1_H::touchMoved() {
    carPoint = touchIn(carLayer());
    // The second point is in the car layer, where the dents and their markers have their
    // coordinates.
    hammer_.moved(scenePoint(), carPoint);
}

void CarPhase1_H::touchEnded() {
    carPoint = touchIn(carLayer());
    hammer_.ended();
}

// ---------------------------------------------------------------- the finish

bool CarPhase1_H::finishPasses() {
    // A dent still being knocked holds the finish back as much as an untouched one. With no dent
    // placed at all, the states are 10 from the start and this passes.
    for (int s : dentStates)
        if (s != kNoDentsLeft) return false;
    return true;
}

// The value 100 differs from kNoDentsLeft, so finishPasses turns false and a second finish cannot
// pass it.
void CarPhase1_H::finishStarting() { dentStates.fill(kCelebrating); }
