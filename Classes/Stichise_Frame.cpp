/*
 * Runs a sewing close-up from a table of stitches. A finger move places the probes and the needle
 * and then counts hits, while the per-frame update watches the hit total and finishes a stitch at
 * every third hit. The two meet in INT_TOUCH and current_: once a stitch has its three hits, its
 * flags let no more count until update has moved current_ on, so a multiple of three cannot be
 * skipped.
 */
#include "Stichise_Frame.h"

#include <algorithm>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {
struct Fur {
    const char* file;
    float scale;  // times the mean factor
};
// By taddy_no: the bear, the fox, the giraffe, the panda.
const Fur kFurs[] = {
    {"Teddy Bear.png", 0.99f},
    {"taddy_fox_texture.png", 0.9f},
    {"taddy_ziraf_texture.png", 0.9f},
    {"taddy_panda_texture.png", 0.9f},
};
constexpr const char* kHitPoint = GameAssets::kHiddenMark;
constexpr const char* kNeedleSound = "Needle.m4a";
constexpr int kNeedleZ = 50;
constexpr int kBurstZ = 4000;
}  // namespace

bool Stichise_Frame::init() {
    current_ = 1;
    INT_TOUCH = 0;
    hitFlags_.assign(look_.stitches.size(), {0, 0, 0});
    stepGuards_.assign(look_.stitches.size(), 0);
    if (!CloseUpFrame::init()) return false;
    scheduleUpdate();
    return true;
}

LoupePicture Stichise_Frame::subject() const {
    // taddy_no counts from 1, so 4 picks the panda in row 3; outside 1 to 4 the picture is empty.
    if (taddy_no < 1 || taddy_no > 4) return {};
    const Fur& f = kFurs[taddy_no - 1];
    return {f.file, 384, 580, FigureScale::Mean, f.scale};
}

bool Stichise_Frame::addNeedle() {
    needle_ = add(look_.needle, look_.needleScale);
    if (!needle_) return false;
    needle_->setLocalZOrder(kNeedleZ);
    needle_->setRotation(look_.needleRotation);
    return true;
}

bool Stichise_Frame::addHitPoints() {
    // Kept in table order, since a stitch names its points by index. They are hidden, yet their
    // bounding boxes still serve the hit test.
    for (const TaddyPoint& p : look_.hitPoints) {
        QIRImage* point = add(kHitPoint, p.x, p.y);
        if (!point) return false;
        point->setVisible(false);
        hitPoints_.push_back(point);
    }
    return true;
}

bool Stichise_Frame::addProbes() {
    for (int i = 0; i < 3; ++i) {
        probes_[i] = add(look_.probeFile, look_.probeStarts[i].x, look_.probeStarts[i].y);
        if (!probes_[i]) return false;
        probes_[i]->setVisible(false);
    }
    return true;
}

QIRImage* Stichise_Frame::hitPoint(int i) const {
    return i >= 0 && i < static_cast<int>(hitPoints_.size()) ? hitPoints_[i] : nullptr;
}

// ---- touches ----

void Stichise_Frame::touchMoved() {
    // The probes move first, so countHits tests them at the new touch point.
    placeProbes();
    if (needle_) needle_->setPosition(touchPoint_);
    countHits();
}

void Stichise_Frame::placeProbes() {
    if (look_.stitches.empty()) return;
    // After the last stitch current_ is one past the table, so the last row's offsets stay in use:
    // with 4 stitches, 5 gives row 3. The empty check above keeps the minus one from wrapping
    // round.
    const size_t row = std::min(static_cast<size_t>(current_), look_.stitches.size()) - 1;
    for (int i = 0; i < 3; ++i) {
        const TaddyPoint& off = look_.stitches[row].offsets[i];
        if (probes_[i]) probes_[i]->setPosition(touchPoint_ + SceneKit::window(off));
    }
}

// The probes are tried in their fixed order; a hit counts only after the one before it in the
// stitch's order has counted.
void Stichise_Frame::countHits() {
    if (current_ < 1 || current_ > static_cast<int>(look_.stitches.size())) return;
    const StichiseStitch& row = look_.stitches[current_ - 1];
    // Unless firstPairOnly is set, one move can count several hits if the stitch's order runs with
    // this loop. With the order 2, 1, 0 and all three touching, only probe 2 counts, as 0 and 1
    // were tried before their turn.
    for (int probe = 0; probe < 3; ++probe) {
        QIRImage* point = hitPoint(row.points[probe]);
        if (!probes_[probe] || !point) continue;
        if (!probes_[probe]->getBoundingBox().intersectsRect(point->getBoundingBox())) continue;
        if (counts(current_ - 1, probe)) {
            hitFlags_[current_ - 1][probe] = 100;
            ++INT_TOUCH;
            if (probe == row.sounding) QIRSound::playEffect(kNeedleSound);
        }
        // Reached by a touching pair even if its hit did not count, so such a pair ends the move
        // for the later probes.
        if (look_.firstPairOnly) return;
    }
}

bool Stichise_Frame::counts(int stitch, int probe) const {
    const auto& flags = hitFlags_[stitch];
    const auto& order = look_.stitches[stitch].order;
    if (flags[probe] != 0) return false;
    for (int pos = 0; pos < 3; ++pos)
        if (order[pos] == probe) return pos == 0 || flags[order[pos - 1]] == 100;
    return false;
}

// ---- stitches done and the end ----

void Stichise_Frame::update(float) {
    if (look_.logsCount) engine::log("INT_TOUCH=%d", INT_TOUCH);
    // Zero is ruled out because it also divides by three. At 6 hits the stitch is 2, and its guard
    // keeps the following frames from finishing it again.
    if (INT_TOUCH == 0 || INT_TOUCH % 3 != 0) return;
    const int stitch = INT_TOUCH / 3;
    if (stitch > static_cast<int>(stepGuards_.size()) || stepGuards_[stitch - 1] != 0) return;
    finishStitch(stitch);
}

void Stichise_Frame::finishStitch(int stitch) {
    const StichiseStitch& row = look_.stitches[stitch - 1];
    if (needle_) needle_->runAction(engine::RotateTo::create(0.5f, row.needleAngle));
    stepGuards_[stitch - 1] = 100;
    // Moved on before showStitch, so a scene asking currentStitch there gets the next number.
    current_ = stitch + 1;
    showStitch(stitch);
    Step_Partical();
    if (stitch == static_cast<int>(look_.stitches.size()))
        scheduleOnce([this](float) { POP_SCENE(); }, look_.popDelay, "POP_SCENE");
    if (row.sound) QIRSound::playEffect(row.sound);
}

void Stichise_Frame::Step_Partical() {
    const Vec2 at = needle_ ? needle_->getPosition() : touchPoint_;
    if (auto* p = SceneKit::burst(this, GameAssets::kSparkle, at, kBurstZ)) lastBurst_ = p;
}
