/*
 * Runs a repair with one draggable tool, the needle. A touch can take it only while step_ is 1;
 * while held it follows the finger, and a release short of the target sends it home. On the
 * target, needleReached clears the held code and opens the close-up, and the later line step swaps
 * the cut picture for the seam line.
 */
#include "Taddy_Cut.h"

#include "QIRImage.h"

using B = Taddy_Body;

const TaddyCutLook& Taddy_Cut::bearLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l;
        l.frame.body = &Taddy_Body::bear();
        l.frame.voices = {{"Please help me.m4a"}};
        l.frame.trays = {384};
        l.frame.followingEyes = {B::LeftEyeball, B::RightEyeball};
        l.frame.arrow1 = taddyPickArrow(384, 228);
        l.frame.arrow2 = taddyDropArrow(149, 703);
        l.frame.praise = "Wow its like new again.m4a";
        l.cutMark = {"Taddy_Cut.png", 237, 708};
        l.seamLine = {"Line.png", 237, 708};
        l.needle = {"Hand_soi.png", 382, 93};
        l.target = {237, 790};
        l.successLog = "SUCUESS TADDY CUT";
        return l;
    }();
    return look;
}

bool Taddy_Cut::buildScene() {
    cutMark_ = add(0, cut_.cutMark);
    seamLine_ = add(0, cut_.seamLine);
    target_ = addTarget(0, cut_.target);
    needle_ = add(0, cut_.needle);
    if (!cutMark_ || !seamLine_ || !target_ || !needle_) return false;
    seamLine_->setVisible(false);
    needleHome_ = SceneKit::window(cut_.needle.x, cut_.needle.y);
    return true;
}

void Taddy_Cut::touchBegan() {
    offer(needle_, cut_.needleClick, step_ == 1, 1, cut_.grabClicksTwice);
}

void Taddy_Cut::touchMoved() {
    if (heldItem_ != 1) return;
    carry(needle_);
    if (!reaches(needle_, target_)) return;
    needleReached(cut_.successLog);
    // Step 100 fails the step_ == 1 test in touchBegan, so the needle cannot be taken again.
    step_ = 100;
}

void Taddy_Cut::touchEnded() {
    if (heldItem_ == 1) letGo(needle_, needleHome_);
}

void Taddy_Cut::Line_Show() {
    seamLine_->setVisible(true);
    cutMark_->setVisible(false);
    if (arrow2_) arrow2_->setVisible(false);
    needle_->setPosition(100000, 100000);
    // No tool here has the code 1000, so move and release events do nothing.
    heldItem_ = 1000;
}
