/*
 * Lays out a five-stitch sewing close-up and updates it as the sewing goes on. seamLook gives the
 * base frame its hit points and stitches, buildScene places the pictures, and showStitch then
 * changes them one stitch at a time. The stitch number ties it together: the picture, arrow, place
 * and tear scale of stitch n all sit at index n - 1.
 */
#include "Stichise_Zoom.h"

#include <iterator>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {
constexpr const char* kUp = GameAssets::kNeedleUp;
constexpr const char* kDown = GameAssets::kNeedleDown;
// Three probes stacked across the tear, the middle one under the finger.
constexpr std::array<TaddyPoint, 3> kProbes{{{-60, 100}, {0, 0}, {60, -100}}};
// Probe 1 is tried on the stitch's last point, probe 3 on its first.
constexpr std::array<int, 3> kSweepUp{{0, 1, 2}};
constexpr std::array<int, 3> kSweepDown{{2, 1, 0}};
// How far the tear has closed after each stitch (its y scale).
constexpr float kTearClosing[] = {0.9f, 0.8f, 0.6f, 0.5f, 0.4f};
// Shared by the stitch pictures and their arrows, so moving an entry moves both; stitch 3 and its
// arrow stand at (358, 577).
constexpr TaddyPoint kStitchAt[] = {{200, 478}, {268, 526}, {358, 577}, {449, 624}, {531, 677}};
}  // namespace

const StichiseLook& Stichise_Zoom::seamLook() {
    // Each stitch takes three neighbouring hit points, so the list must stay in groups of three:
    // stitch 2 names 5, 4 and 3, the second group.
    static const StichiseLook look{
        .hitPoints = {{171, 527}, {200, 480}, {232, 427}, {239, 576}, {272, 519}, {299, 468}, {313, 648}, {362, 570},
                      {402, 501}, {485, 563}, {450, 622}, {417, 682}, {506, 722}, {532, 677}, {561, 628}},
        .stitches =
            {
                {.points = {{2, 1, 0}}, .order = kSweepUp, .sounding = 2, .offsets = kProbes, .needleAngle = 180,
                 .sound = kUp},
                {.points = {{5, 4, 3}}, .order = kSweepDown, .sounding = 2, .offsets = kProbes, .needleAngle = 360,
                 .sound = kDown},
                {.points = {{8, 7, 6}}, .order = kSweepUp, .sounding = 2, .offsets = kProbes, .needleAngle = 180,
                 .sound = kUp},
                {.points = {{11, 10, 9}}, .order = kSweepDown, .sounding = 2, .offsets = kProbes, .needleAngle = 360,
                 .sound = kDown},
                {.points = {{14, 13, 12}}, .order = kSweepUp, .sounding = 2, .offsets = kProbes, .needleAngle = 180,
                 .sound = kUp},
            },
        .firstPairOnly = true,
        .probeFile = GameAssets::kHiddenMark,
        .probeStarts = {{{285, 338}, {345, 233}, {411, 119}}},
        .needle = {"Niddale.png", 352, 217},
        .needleScale = 1,
        .needleRotation = 0,
        .popDelay = 2.0f,
        .logsCount = true,
    };
    return look;
}

bool Stichise_Zoom::buildScene() {
    tear_ = add("Outer_Creak.png", 384, 580);
    if (!tear_) return false;
    tear_->setRotation(-30);
    for (int i = 1; i <= 5; ++i) {
        QIRImage* s = add(engine::format("Stiches_%d.png", i).c_str(), kStitchAt[i - 1].x, kStitchAt[i - 1].y);
        if (!s) return false;
        s->setVisible(false);
        stitches_.push_back(s);
    }
    for (int i = 1; i <= 5; ++i) {
        QIRImage* a = add("arrow.png", kStitchAt[i - 1].x, kStitchAt[i - 1].y, 0.5f);
        if (!a) return false;
        // Odd arrows turn to -30 and even ones to 150, half a turn apart, just as the sweep order
        // flips from stitch to stitch.
        a->setRotation(i % 2 ? -30 : 150);
        a->setVisible(i == 1);
        arrows_.push_back(a);
    }
    return addNeedle() && addHitPoints() && addProbes();
}

void Stichise_Zoom::showStitch(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kTearClosing))) return;
    if (QIRImage* done = stitch(number)) done->setVisible(true);
    if (QIRImage* here = arrow(number)) here->setVisible(false);
    // After the fifth stitch arrow(6) is null, so no next arrow appears.
    if (QIRImage* next = arrow(number + 1)) next->setVisible(true);
    // The scale comes straight from the table and is not multiplied onto the last step: after
    // stitch 3 it is 0.6 * yFactor(), with x kept at xFactor().
    if (tear_) tear_->runAction(QIRScaleTo::applyScale(1.0f, xFactor(), kTearClosing[number - 1] * yFactor()));
}
