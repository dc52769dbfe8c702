/*
 * Runs a repair in two drags: the spare part at step 1, the needle at step 2. attach ends the
 * first drag and raises step_ to 2, so the needle cannot be taken before the spare is on.
 * needleReached ends the second, and LineShow shows the seam and sends the needle away.
 */
#include "Taddy_Mend.h"

#include "QIRImage.h"

namespace {
constexpr int kNeedleHeld = 1;
constexpr int kSpareHeld = 2;
constexpr int kSpareAttached = 100;
}  // namespace

bool Taddy_Mend::buildScene() {
    // The ear look gives (551, 770) twice and gets one node unless needleTargetOfItsOwn is set;
    // the leg look gives (456, 273) and (456, 350) and gets two.
    const bool onePoint = mend_.spareTarget.x == mend_.needleTarget.x && mend_.spareTarget.y == mend_.needleTarget.y;
    const bool oneTarget = onePoint && !mend_.needleTargetOfItsOwn;
    spareTarget_ = addTarget(0, mend_.spareTarget);
    needleTarget_ = oneTarget ? spareTarget_ : addTarget(0, mend_.needleTarget);
    spare_ = add(0, mend_.spare, mend_.spareScale);
    if (mend_.seamLine.file) {
        seamLine_ = add(0, mend_.seamLine);
        if (seamLine_) seamLine_->setVisible(false);
    }
    needle_ = add(0, mend_.needle);
    if (!spareTarget_ || !needleTarget_ || !spare_ || !needle_) return false;
    spare_->applyFlipX(mend_.spareMirrored);
    spareHome_ = SceneKit::window(mend_.spareHome);
    needleHome_ = SceneKit::window(mend_.needle.x, mend_.needle.y);
    return true;
}

void Taddy_Mend::touchBegan() {
    // Offered at every step, because some click rules sound even when the tool cannot be taken.
    offer(needle_, mend_.needleClick, step_ == 2 && !closeUpOpened(), kNeedleHeld);
    if (attached_ != 0) return;
    offer(spare_, mend_.spareClick, step_ == 1, kSpareHeld);
}

void Taddy_Mend::touchMoved() {
    if (heldItem_ == kNeedleHeld) {
        carry(needle_);
        if (reaches(needle_, needleTarget_)) needleReached(mend_.successLog, mend_.successLogTimes);
    } else if (heldItem_ == kSpareHeld) {
        carry(spare_);
        if (reaches(spare_, spareTarget_)) attach();
    }
}

void Taddy_Mend::attach() {
    // 100 is neither held code, so the release after this does not send the spare home.
    heldItem_ = kSpareAttached;
    if (mend_.spareSnaps || mend_.spareHides) spare_->setPosition(spareTarget_->getPosition());
    // Without snapping the body's own missing rows show again, and the spare is either hidden or
    // moved to sparePark.
    if (!mend_.spareSnaps) {
        for (int row : look_.missing)
            if (QIRImage* p = part(row)) p->setVisible(true);
        if (mend_.spareHides) spare_->setVisible(false);
        else spare_->setPosition(mend_.sparePark);
    }
    attached_ = 100;
    if (arrow2_) arrow2_->setVisible(false);
    aimPickArrow(mend_.arrowOverNeedle, true);
    sparkle(spareTarget_);
    step_ = 2;
}

void Taddy_Mend::touchEnded() {
    if (heldItem_ == kNeedleHeld) letGo(needle_, needleHome_);
    else if (heldItem_ == kSpareHeld) letGo(spare_, spareHome_);
}

void Taddy_Mend::LineShow() {
    if (seamLine_) seamLine_->setVisible(true);
    if (arrow2_) arrow2_->setVisible(false);
    const engine::Vec2 away = SceneKit::window(5000, 50000);
    needle_->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(0.5f, away.x, away.y), nullptr));
    heldItem_ = 0;
    step_ = 1000;
}
