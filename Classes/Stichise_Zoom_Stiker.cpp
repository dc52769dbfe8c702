/*
 * Runs the sewing of one sticker, with a single hint arrow that walks round it from stitch to
 * stitch. stickerLook hands the base frame the twelve stitches, buildScene puts up the sticker
 * picked by Stiker_Globel and starts the arrow at the first stitch, and showStitch moves it on.
 * leave ends the scene and reports through the globals count_stiker and BACK_CUT.
 */
#include "Stichise_Zoom_Stiker.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {
constexpr const char* kUp = GameAssets::kNeedleUp;
constexpr const char* kDown = GameAssets::kNeedleDown;
// Stitches 1 to 6 cross above and below the sticker on a nearly upright line of probes,
// stitches 7 to 12 left and right of it on a flatter one.
constexpr std::array<TaddyPoint, 3> kUpright{{{-10, 60}, {8, 0}, {30, -60}}};
constexpr std::array<TaddyPoint, 3> kFlat{{{60, 30}, {0, 0}, {-60, -30}}};
constexpr std::array<int, 3> kForward{{0, 1, 2}};
constexpr std::array<int, 3> kBackward{{2, 1, 0}};

// Gives all three probes the same hit point, at(3) being {3, 3, 3}, so a stitch here is made at
// one spot and not along three points.
constexpr std::array<int, 3> at(int point) { return {{point, point, point}}; }

// Where the hint arrow moves to after each stitch: its turn and the two points it bobs between.
struct ArrowPlace {
    float rotation;
    TaddyPoint first, second;
};
// Entry n - 1 is used after stitch n and points at the spot of stitch n + 1: after stitch 1 the
// arrow bobs at x 295 near hit point 1, (308, 659). The last entry lies far outside the picture,
// which takes the arrow out of sight once the sewing is done. Keep the length equal to the limit
// of 12 in showStitch.
constexpr ArrowPlace kArrowPlaces[] = {
    {-200, {295, 692}, {295, 712}}, {-10, {422, 454}, {422, 434}}, {160, {342, 720}, {342, 700}},
    {-10, {465, 480}, {470, 448}},  {160, {390, 739}, {390, 719}}, {80, {278, 500}, {258, 500}},
    {-100, {541, 572}, {521, 572}}, {80, {258, 542}, {238, 542}},  {-100, {521, 618}, {501, 618}},
    {80, {245, 595}, {225, 595}},   {-100, {505, 665}, {485, 665}}, {80, {100010, 667}, {99990, 667}},
};
}  // namespace

const StichiseLook& Stichise_Zoom_Stiker::stickerLook() {
    // One hit point for each stitch, in sewing order: the first six alternate between the lower
    // and upper edge, the last six between left and right.
    static const StichiseLook look{
        .hitPoints = {{365, 476}, {308, 659}, {414, 484}, {357, 671}, {459, 503}, {403, 686},
                      {309, 506}, {492, 563}, {293, 555}, {475, 609}, {279, 599}, {465, 656}},
        .stitches =
            {
                {.points = at(0), .order = kForward, .sounding = 1, .offsets = kUpright,
                 .needleAngle = 160, .sound = kUp},
                {.points = at(1), .order = kBackward, .sounding = 1, .offsets = kUpright,
                 .needleAngle = 340, .sound = kDown},
                {.points = at(2), .order = kForward, .sounding = 1, .offsets = kUpright,
                 .needleAngle = 160, .sound = kUp},
                {.points = at(3), .order = kBackward, .sounding = 1, .offsets = kUpright,
                 .needleAngle = 340, .sound = kDown},
                {.points = at(4), .order = kForward, .sounding = 1, .offsets = kUpright,
                 .needleAngle = 160, .sound = kUp},
                {.points = at(5), .order = kBackward, .sounding = 1, .offsets = kUpright,
                 .needleAngle = 70, .sound = kDown},
                {.points = at(6), .order = kForward, .sounding = 1, .offsets = kFlat,
                 .needleAngle = -110, .sound = kUp},
                {.points = at(7), .order = kBackward, .sounding = 0, .offsets = kFlat,
                 .needleAngle = 70, .sound = kDown},
                {.points = at(8), .order = kForward, .sounding = 1, .offsets = kFlat,
                 .needleAngle = -110, .sound = kUp},
                {.points = at(9), .order = kBackward, .sounding = 1, .offsets = kFlat,
                 .needleAngle = 70, .sound = kDown},
                {.points = at(10), .order = kForward, .sounding = 1, .offsets = kFlat,
                 .needleAngle = -110, .sound = kUp},
                {.points = at(11), .order = kBackward, .sounding = 1, .offsets = kFlat,
                 .needleAngle = 70, .sound = kDown},
            },
        .firstPairOnly = false,
        .probeFile = "Niddel_Spot.png",
        .probeStarts = {{{285, 338}, {345, 233}, {411, 119}}},
        .needle = {"Stiker_Niddale.png", 352, 217},
        .needleScale = 0.7f,
        .needleRotation = -17,
        .popDelay = 1.0f,
        .logsCount = false,
    };
    return look;
}

bool Stichise_Zoom_Stiker::buildScene() {
    QIRSound::playEffect("Use needle or stickers to get it done.m4a");
    engine::log("Stiker_Globel=%d", int(Stiker_Globel));
    // The global's number selects the file, so 3 loads Big_Stikers_3.png; a number without a
    // picture can't give a complete scene.
    sticker_ = add(engine::format("Big_Stikers_%d.png", int(Stiker_Globel)).c_str(), 384, 580);
    stitchPicture_ = add("Stiker_Stich.png", 384, 580);
    if (!sticker_ || !stitchPicture_) return false;
    sticker_->setRotation(-17);
    if (!addNeedle() || !addHitPoints() || !addProbes()) return false;
    arrow_ = SceneKit::stretched(this, "smallaroow.png", 381, 421);
    if (!arrow_) return false;
    arrow_->setRotation(-20);
    // The arrow swings 10 units to either side of its set-up height of 421, beside the first hit
    // point.
    SceneKit::bob(arrow_, {381, 431}, {381, 411});
    return true;
}

void Stichise_Zoom_Stiker::showStitch(int stitch) {
    if (!arrow_ || stitch < 1 || stitch > 12) return;
    const ArrowPlace& place = kArrowPlaces[stitch - 1];
    // The old bob has to stop first, or it would go on moving the arrow while the new one pulls it
    // to another place.
    arrow_->stopAllActions();
    arrow_->setRotation(place.rotation);
    SceneKit::bob(arrow_, place.first, place.second);
}

// Two close-ups make up one sticker repair, and the count carries over between them because it is
// a global and not a member.
void Stichise_Zoom_Stiker::leave() {
    QIRSound::playEffect("Sticker_Placing.m4a");
    QIRSound::playEffect("Wow its looking great.m4a");
    engine::Director::instance().popScene();
    ++count_stiker;
    // Tests for exactly 2, so the count must stand at 0 when the first close-up of a pair opens; a
    // third one would not set BACK_CUT again.
    if (count_stiker == 2) BACK_CUT = 100;
}
