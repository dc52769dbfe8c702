/*
 * Runs the magnified screw job: the board's screwdriver dropped on the target opens the close-up,
 * the child puts a screw in each of two holes, then drives both in, and the close-up shuts.
 * Touches arrive through began, moved and ended, which pass each drag along in the held flags,
 * while placed_, driven_ and burstDone_ record progress per hole. Keyed timers on the host scene
 * chain the steps that no touch starts. The host's stage number decides when a tool may be taken,
 * and newPass has to clear the progress before the close-up can be worked again.
 */
#include "ScrewZoom.h"

#include <string>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "Loupe.h"
#include "QIRImage.h"
#include "engine/action.h"

using engine::Vec2;
using Point = ScrewZoomTable::Point;

// The index is the hole's number throughout: hints, markers, fitted screws, progress flags and
// kDrivePlaces all use the same order, so the lists must change together.
const std::array<Point, ScrewZoom::kPlaces> ScrewZoom::kHoles{{{306, 281}, {491, 731}}};

namespace {
const char* const kPad = "blank_button.png";
const char* const kScrewdriver = "screwdrive-button.png";
const char* const kTip = "screw_hide.png";
// The magnifier, back to front: the dark backdrop and the handle stretched, the glass kept in
// proportion.
const std::vector<LoupePicture> kMagnifier{
    {"black_bg.png", 384, 512, FigureScale::Stretched},
    {"magnify_handle.png", 526, 82, FigureScale::Stretched},
    {"magnify_blue_part.png", 384, 512},
    {"magnify_Glass.png", 384, 512},
    {"magnify_Frame.png", 384, 512},
};
const char* const kScrew = "Screw.png";
const char* const kShadow = "Screw_Shadow.png";
const char* const kHint = "Screw_Hint.png";
const char* const kHole = "light_hidden.png";
const char* const kDrivingFrames[] = {"screwdriver_anim1.png", "screwdriver_anim2.png"};
const char* const kDriving = "screw driver.m4a";

// Timers are scheduled and cancelled by these names on the host scene, so they must differ from
// each other and from the scene's own keys.
const char* const kIndicationKey = "SCrewZoom_Indication";
const char* const kZoomHideKey = "ScrewDriver_Zoom_Hide";
const char* const kZoomMenuHideKey = "ScrewDriver_Zoom_MenuHide";
const char* const kScrewZoomHideKey = "ScrewZoom_Hide";
const char* const kMenuHideKey = "ScrewDriver_MenuHide";

// Things out of use are moved this far off the 768 by 1024 board; a parked marker's box then meets
// nothing.
constexpr float kParked = 10000;
constexpr int kPutAwayTag = 0x5c3;  // the driving screwdriver's way back to the tray
constexpr float kBelow = -70;  // y of a tool below the bottom edge
const Point kScrewPadHome{252, 70};
const Point kScrewHome{247, 78};
const Point kLetGoTo{496, 153};
// Chosen to fit the tip offsets below: for hole 0, (526, 439) plus (-207, -147) is (319, 292),
// near the hole at (306, 281). For hole 1, (241, 616) plus (230, 100) is (471, 716), near (491,
// 731).
const std::array<Point, ScrewZoom::kPlaces> kDrivePlaces{{{526, 439}, {241, 616}}};
const Point kTipOffset{-118, -71};     // the tip from the board's screwdriver
const Point kHighTipOffset{230, 100};  // the tip from the finger, above the mirror line
const Point kLowTipOffset{-207, -147};
// The line parts the two holes: hole 0 is reached with the finger near y 428 and hole 1 near y
// 631, so each gets its own way of holding the tool.
constexpr float kMirrorAboveY = 465;
constexpr float kToolRotation = 60;
const Vec2 kToolAnchor(0.4f, 0.95f);
constexpr int kToolZ = 12;
constexpr int kTipZ = 100;
constexpr int kHeldToolZ = 20;
constexpr int kLooseScrewZ = 10;
constexpr int kTipDrivingZ = 500;
constexpr int kHandOverZoomZ = 100;
constexpr float kHighRotation = -60;

constexpr float kSlide = 0.5f;
constexpr float kScrewdriverBack = 0.6f;
// Longer than kSlide, because a stroke reads the pad's position when it is built, and the pad must
// have finished rising.
constexpr float kIndicationDelay = 0.6f;
constexpr float kDriveFrame = 0.2f;
constexpr unsigned kDriveTurns = 6;
constexpr float kTurnTime = 0.4f;
constexpr float kTurnAngle = 90;
// Six turns of 0.4 s take 2.4 s, which leaves 0.2 s before the screwdriver is put away.
constexpr float kDriveLength = 2.6f;
// Outlasts the 0.5 s slide back, so the tray's screwdriver reappears after the driven one has
// gone.
constexpr float kAfterDrive = 0.6f;
// Outlasts the 0.6 s the board's screwdriver needs to get home, so the scene's next step finds it
// there.
constexpr float kAfterClose = 0.7f;

// Hints: strokes from a pad to a screw hint, and the pad hint's wait, turn and reach.
constexpr float kStrokeAngle = 90;
constexpr float kAbovePad = 80;
constexpr float kLeftOfHint = 120;
constexpr float kHintWait = 0.5f;
constexpr float kHintSlide = 1.0f;

// At once, together, turned to `angle` and 80 above the pad; then upright to `to` over 1 s.
engine::FiniteAction* stroke(const engine::Node* pad, float angle, const Vec2& to) {
    const Vec2 top(pad->getPositionX(), pad->getPositionY() + kAbovePad * yFactor());
    return QIRSequence::applyWithTwoActions(
        QIRSpawn::applyWithTwoActions(engine::RotateTo::create(0, angle), QIRMoveTo::applyMove(0, top.x, top.y)),
        QIRSpawn::applyWithTwoActions(engine::RotateTo::create(kHintSlide, 0), QIRMoveTo::applyMove(kHintSlide, to.x, to.y)));
}
}  // namespace

// ---------------------------------------------------------------- builders

Vec2 ScrewZoom::window(const Point& p, bool lessOffset) const {
    // The offset is subtracted after scaling, in window units. Tool homes are placed with it and
    // holes without, so a sprite sent home must ask for it again or it lands at another height.
    return Vec2(p.x * xFactor(), p.y * yFactor() - (lessOffset ? static_cast<float>(I5_Height) : 0.0f));
}

// A failure marks the whole build as failed through built_, so the builders can carry on and
// report it once at the end.
QIRImage* ScrewZoom::add(engine::Node* parent, const char* file, const Point& at, bool stretched, bool lessOffset) {
    const Vec2 w = window(at, lessOffset);
    QIRImage* s = parent ? QIRImage::imageAdd(parent, file, w.x, w.y) : nullptr;
    if (!s) {
        built_ = false;
        return nullptr;
    }
    if (stretched) {
        s->applyScaleX(xFactor());
        s->applyScaleY(yFactor());
    } else {
        s->applyScale(meanFactor());
    }
    return s;
}

bool ScrewZoom::ScrewDriver_Create() {
    screwdriverPad_ = add(host_.scene, kPad, table_.padHome, true, true);
    screwdriver_ = add(host_.scene, kScrewdriver, table_.screwdriverHome, true, true);
    if (!screwdriver_) return false;
    screwdriver_->setLocalZOrder(kToolZ);
    screwdriver_->applyAnchorPoint(kToolAnchor.x, kToolAnchor.y);
    screwdriver_->applyRotation(kToolRotation);
    tipMarker_ = add(host_.scene, kTip, {0, 0}, true);
    if (!tipMarker_) return false;
    // The tip shares the screwdriver's parent, so the offset can simply be added. It is never
    // seen; its box alone decides what the tool touches.
    tipMarker_->setPosition(screwdriver_->getPosition() + Vec2(kTipOffset.x * xFactor(), kTipOffset.y * yFactor()));
    tipMarker_->applyRotation(kToolRotation);
    tipMarker_->setLocalZOrder(kTipZ);
    tipMarker_->applyHidden(true);
    return built_;
}

// The tools wait below the bottom edge at the x of their final places, so ScrewZoom_Show raises
// them straight up. The fitted screws are made in their holes now and hidden, and a drop merely
// reveals one.
bool ScrewZoom::ScrewZoom_Create() {
    engine::Node* z = host_.zoom;
    if (!z || !Loupe::build(z, kMagnifier, &magnifier_)) built_ = false;
    screwPad_ = add(z, kPad, {kScrewPadHome.x, kBelow}, true, true);
    zoomScrewdriverPad_ = add(z, kPad, {table_.trayPad.x, kBelow}, true, true);
    looseScrew_ = add(z, kScrew, {kScrewHome.x, kBelow}, false, true);
    if (looseScrew_) looseScrew_->setLocalZOrder(kLooseScrewZ);
    zoomScrewdriver_ = add(z, kScrewdriver, {table_.trayScrewdriver.x, kBelow}, true, true);
    if (zoomScrewdriver_) {
        zoomScrewdriver_->applyAnchorPoint(kToolAnchor.x, kToolAnchor.y);
        zoomScrewdriver_->applyRotation(kToolRotation);
    }
    for (size_t i = 0; i < kPlaces; ++i) {
        shadows_[i] = add(z, kShadow, kHoles[i], false);
        hints_[i] = add(z, kHint, kHoles[i], false);
        holeMarkers_[i] = add(z, kHole, kHoles[i], false);
        fittedScrews_[i] = add(z, kScrew, kHoles[i], false);
        if (holeMarkers_[i]) holeMarkers_[i]->applyHidden(true);
        if (fittedScrews_[i]) fittedScrews_[i]->applyHidden(true);
    }
    drivingScrewdriver_ = add(z, kDrivingFrames[0], {kParked, kParked}, true);
    placed_.fill(false);
    driven_.fill(false);
    burstDone_.fill(0);
    return built_;
}

// ---------------------------------------------------------------- timers

void ScrewZoom::after(float delay, const char* key, void (ScrewZoom::*step)()) {
    // The timer holds a bare pointer to this object, which therefore must not move or die while
    // the scene can still fire it.
    if (host_.scene) host_.scene->scheduleOnce([this, step](float) { (this->*step)(); }, delay, key);
}

void ScrewZoom::cancel(const char* key) {
    if (host_.scene) host_.scene->unschedule(key);
}

// True while the stage is one that a drop has opened, which is when the loose screw may be taken.
bool ScrewZoom::openStage() const {
    if (!host_.step) return false;
    for (const ScrewZoomTable::Pass& p : table_.passes)
        if (*host_.step == p.opened) return true;
    return false;
}

// The pass whose screwdriver can be taken up in stage `step`, or null.
const ScrewZoomTable::Pass* ScrewZoom::passFrom(int step) const {
    for (const ScrewZoomTable::Pass& p : table_.passes)
        if (step == p.enabling) return &p;
    return nullptr;
}

// The stage a drop opens from stage `step`, or -1 when the screwdriver cannot be taken up then.
int ScrewZoom::passOpenedFrom(int step) const {
    const ScrewZoomTable::Pass* p = passFrom(step);
    return p ? p->opened : -1;
}

// ---------------------------------------------------------------- touches

void ScrewZoom::began(const Vec2& scenePoint, const Vec2& zoomPoint) {
    // The board's screwdriver is tested in scene coordinates and the tray's tools in the
    // close-up's own, as the two live under different parents.
    if (screwdriver_ && screwdriver_->getBoundingBox().containsPoint(scenePoint) && host_.step &&
        passOpenedFrom(*host_.step) >= 0)
        ScrewDriver_Action();
    const bool bothPlaced = placed_[0] && placed_[1];
    if (looseScrew_ && looseScrew_->getBoundingBox().containsPoint(zoomPoint) && screwHeld_ == 0 && openStage() &&
        !bothPlaced) {
        // A screw taken again on its way home stays with the finger.
        looseScrew_->stopAllActions();
        QIRSound::playEffect(GameAssets::kClick);
        screwHeld_ = 1;
    }
    if (zoomScrewdriver_ && zoomScrewdriver_->getBoundingBox().containsPoint(zoomPoint) && bothPlaced && !closing_) {
        // A put-away still pending would show the tray's copy and straighten the one now in hand.
        cancel(kZoomMenuHideKey);
        QIRSound::playEffect(GameAssets::kClick);
        zoomDriverHeld_ = 1;
        if (drivingScrewdriver_) {
            // Taken again on its way back to the tray, it stays in hand; a drive's turning goes on.
            drivingScrewdriver_->stopActionByTag(kPutAwayTag);
            // Zero in the table means that the depth stays as it is.
            if (table_.drivingZOnGrab) drivingScrewdriver_->setLocalZOrder(table_.drivingZOnGrab);
            drivingScrewdriver_->applyHidden(false);
        }
    }
}

void ScrewZoom::ScrewDriver_Action() {
    // Taken again on its way home, it stays with the finger.
    if (screwdriver_) screwdriver_->stopAllActions();
    // 1 means in hand. A drop sets 2, which ended() ignores, so the tool rests on the part until
    // ScrewZoom_Hide clears it.
    screwdriverHeld_ = 1;
    QIRSound::playEffect(GameAssets::kClick);
}

void ScrewZoom::moved(const Vec2& scenePoint, const Vec2& zoomPoint) {
    const float sx = xFactor(), sy = yFactor();
    if (screwdriverHeld_ == 1 && screwdriver_ && tipMarker_) {
        screwdriver_->setLocalZOrder(kHeldToolZ);
        screwdriver_->setPosition(scenePoint);
        tipMarker_->setPosition(screwdriver_->getPosition() + Vec2(kTipOffset.x * sx, kTipOffset.y * sy));
        // Looked up afresh on each move, since the host gives the address of its pointer and may
        // aim it at another part between passes.
        QIRImage* target = host_.dropTarget ? *host_.dropTarget : nullptr;
        const ScrewZoomTable::Pass* pass = host_.step ? passFrom(*host_.step) : nullptr;
        if (target && pass && tipMarker_->getBoundingBox().intersectsRect(target->getBoundingBox())) {
            *host_.step = pass->opened;
            // Together with the stage change this stops the drop from being found again on the
            // next move.
            screwdriverHeld_ = 2;
            indiaction_Hide();
            tipMarker_->setPosition(window({kParked, kParked}));
            // A pass may bring its own resting offset; otherwise the table's common one serves.
            // Either is counted from the target, not from the board's corner.
            const Point putDown = pass->putDown.value_or(table_.putDown);
            screwdriver_->setPosition(target->getPosition() + Vec2(putDown.x * sx, putDown.y * sy));
            ScrewZoom_Show();
        }
    }
    if (screwHeld_ == 1 && looseScrew_) {
        looseScrew_->setPosition(scenePoint);
        for (size_t i = 0; i < kPlaces; ++i) {
            // A filled hole is passed over, so the second screw has to go into the other one.
            if (placed_[i] || !holeMarkers_[i] ||
                !looseScrew_->getBoundingBox().intersectsRect(holeMarkers_[i]->getBoundingBox()))
                continue;
            QIRSound::playEffect(GameAssets::kClick);
            screwHeld_ = 0;
            // One sprite plays both loose screws: it jumps home at once to stand as the next,
            // while the hidden screw in the hole appears.
            looseScrew_->setPosition(window(kScrewHome, true));
            if (fittedScrews_[i]) fittedScrews_[i]->applyHidden(false);
            placed_[i] = true;
            if (host_.burst && shadows_[i]) host_.burst(shadows_[i]->getPosition());
            // Gives the other hole just as long as there are exactly two.
            const size_t other = 1 - i;
            if (placed_[other]) indiaction_Hide();
            else strokes(screwPad_, {static_cast<int>(other)});
        }
        // A screw can't be taken up once both are placed, so this runs in the one move that fills
        // the second hole, and the hand turns to the screwdriver.
        if (placed_[0] && placed_[1]) strokes(zoomScrewdriverPad_, {0, 1});
    }
    if (zoomDriverHeld_ == 1 && drivingScrewdriver_ && tipMarker_) {
        // Cancelled here as well as at the grab: a drive's end timer can fire while the tool is
        // already in hand again and schedule a new reset.
        cancel(kZoomMenuHideKey);
        if (zoomScrewdriver_) zoomScrewdriver_->applyHidden(true);
        drivingScrewdriver_->applyHidden(false);
        drivingScrewdriver_->setPosition(zoomPoint);
        const bool high = zoomPoint.y > kMirrorAboveY * sy;
        drivingScrewdriver_->applyFlipX(high);
        drivingScrewdriver_->applyRotation(high ? kHighRotation : 0);
        const Point& offset = high ? kHighTipOffset : kLowTipOffset;
        // The tip is a child of the scene but gets close-up coordinates here, which makes its box
        // comparable with the hole markers' boxes. A finger at design (261, 631) is above the
        // line, so the tip goes to (491, 731), right on hole 1.
        tipMarker_->setPosition(zoomPoint + Vec2(offset.x * sx, offset.y * sy));
        tipMarker_->setLocalZOrder(kTipDrivingZ);
        if (table_.drivingZOnMove) drivingScrewdriver_->setLocalZOrder(table_.drivingZOnMove);
        for (size_t i = 0; i < kPlaces; ++i)
            if (!driven_[i] && holeMarkers_[i] &&
                tipMarker_->getBoundingBox().intersectsRect(holeMarkers_[i]->getBoundingBox()))
                drive(static_cast<int>(i));
    }
}

// The caller has checked that the driving screwdriver exists and that this hole is not driven yet.
void ScrewZoom::drive(int place) {
    const size_t i = static_cast<size_t>(place);
    // Dropped from the hand first, so the lift that follows does not put the tool away in the
    // middle of the drive.
    zoomDriverHeld_ = 0;
    driven_[i] = true;
    drivingScrewdriver_->setPosition(window(kDrivePlaces[i]));
    QIRSound::playEffect(kDriving, true);
    drivingScrewdriver_->applyAction(QIRRepeat::applyRepeat(
        QIRFrameAnimation::applyFrame(kDriveFrame, {kDrivingFrames[0], kDrivingFrames[1]}), kDriveTurns));
    if (fittedScrews_[i])
        fittedScrews_[i]->applyAction(QIRRepeat::applyRepeat(QIRRotateTo::applyRotate(kTurnTime, kTurnAngle), kDriveTurns));
    indiaction_Hide();
    after(kDriveLength, kZoomHideKey, &ScrewZoom::ScrewDriver_Zoom_Hide);
}

// Acts on tools still in hand; one that has snapped or started driving is no longer marked 1 and
// stays where it is.
void ScrewZoom::ended() {
    if (screwdriverHeld_ == 1 && screwdriver_) {
        screwdriverHeld_ = 0;
        screwdriver_->stopAllActions();
        const Vec2 home = window(table_.screwdriverHome, true);
        screwdriver_->applyAction(QIRMoveTo::applyMove(kSlide, home.x, home.y));
    }
    if (screwHeld_ == 1 && looseScrew_) {
        screwHeld_ = 0;
        looseScrew_->stopAllActions();
        const Vec2 home = window(kScrewHome, true);
        looseScrew_->applyAction(QIRMoveTo::applyMove(kSlide, home.x, home.y));
    }
    if (zoomDriverHeld_ == 1) {
        // Let go, the screwdriver is put away; a later lift must not put it away again.
        zoomDriverHeld_ = 0;
        ScrewDriver_Zoom_Hide();
    }
}

// ---------------------------------------------------------------- opening and closing

void ScrewZoom::ScrewZoom_Show() {
    screwHeld_ = 0;
    Loupe::open(host_.zoom);
    const std::pair<QIRImage*, Point> rises[] = {{screwPad_, kScrewPadHome},
                                                 {zoomScrewdriverPad_, table_.trayPad},
                                                 {looseScrew_, kScrewHome},
                                                 {zoomScrewdriver_, table_.trayScrewdriver}};
    for (const auto& [sprite, to] : rises) {
        if (!sprite) continue;
        // A slide left over from before would pull against the new one.
        sprite->stopAllActions();
        const Vec2 w = window(to, true);
        sprite->applyAction(QIRMoveTo::applyMove(kSlide, w.x, w.y));
    }
    after(kIndicationDelay, kIndicationKey, &ScrewZoom::SCrewZoom_Indication);
}

void ScrewZoom::SCrewZoom_Indication() {
    QIRImage* h = hand();
    if (!h) return;
    h->stopAllActions();
    // Mirroring and depth are set once here; the later strokes of the same opening rely on them.
    h->applyFlipX(true);
    h->applyRotation(0);
    h->setLocalZOrder(kHandOverZoomZ);
    strokes(screwPad_, {0, 1});
}

// Reached both from the drive's timer and from a lift that met no hole, so it has to work with no
// new hole driven and must not repeat what an earlier call did.
void ScrewZoom::ScrewDriver_Zoom_Hide() {
    if (drivingScrewdriver_) {
        drivingScrewdriver_->applyFlipX(false);
        drivingScrewdriver_->stopAllActions();
    }
    QIRSound::stopAllEffects();
    // Has to come after the stop above, which would otherwise cut the voice off.
    if (table_.afterDriveVoice) QIRSound::playEffect(table_.afterDriveVoice);
    if (drivingScrewdriver_) {
        const Vec2 to = window(kLetGoTo), away = window({kParked, kParked});
        auto* putAway = QIRSequence::applySequence(
            QIRSpawn::applyWithTwoActions(engine::RotateTo::create(kSlide, 0), QIRMoveTo::applyMove(kSlide, to.x, to.y)),
            QIRHide::create(), QIRMoveTo::applyMove(0, away.x, away.y), nullptr);
        // The tag lets began() stop this slide alone and leave a drive's animation running.
        putAway->setTag(kPutAwayTag);
        drivingScrewdriver_->applyAction(putAway);
    }
    for (size_t i = 0; i < kPlaces; ++i) {
        // The burst belongs to a hole's first put-away: with hole 0 already celebrated, the next
        // call bursts at hole 1 if that has been driven.
        if (!driven_[i] || burstDone_[i] != 0) continue;
        if (host_.burst && shadows_[i]) host_.burst(shadows_[i]->getPosition());
        burstDone_[i] = 1;
    }
    // The flag keeps a second call from scheduling the close again, and began() refuses the tray's
    // screwdriver while it is set.
    if (driven_[0] && driven_[1] && !closing_) {
        closing_ = true;
        after(kAfterDrive, kScrewZoomHideKey, &ScrewZoom::ScrewZoom_Hide);
    }
    if (!driven_[0]) strokes(zoomScrewdriverPad_, {0});
    else if (!driven_[1]) strokes(zoomScrewdriverPad_, {1});
    else indiaction_Hide();
    after(kAfterDrive, kZoomMenuHideKey, &ScrewZoom::ScrewDriver_Zoom_MenuHide);
}

void ScrewZoom::ScrewDriver_Zoom_MenuHide() {
    if (zoomScrewdriver_) zoomScrewdriver_->applyHidden(false);
    if (drivingScrewdriver_) {
        drivingScrewdriver_->applyRotation(0);
        drivingScrewdriver_->applyFlipX(false);
    }
}

void ScrewZoom::ScrewZoom_Hide() {
    Loupe::close(host_.zoom);
    screwdriverHeld_ = 0;
    if (screwdriver_) {
        screwdriver_->stopAllActions();
        const Vec2 home = window(table_.screwdriverHome, true);
        screwdriver_->applyAction(QIRMoveTo::applyMove(kScrewdriverBack, home.x, home.y));
    }
    if (host_.closing) host_.closing();
    if (host_.afterClose) {
        // A copy goes into the timer, so the call does not depend on host_ keeping the same
        // function for the next 0.7 s.
        auto next = host_.afterClose;
        host_.scene->scheduleOnce([next](float) { next(); }, kAfterClose, kMenuHideKey);
    }
    cancel(kScrewZoomHideKey);
}

// Until this runs, closing_ stays set from the last pass and both holes count as done, so neither
// screw nor screwdriver could be used.
void ScrewZoom::newPass() {
    for (QIRImage* screw : fittedScrews_)
        if (screw) screw->applyHidden(true);
    placed_.fill(false);
    driven_.fill(false);
    burstDone_.fill(0);
    closing_ = false;
}

void ScrewZoom::slideOut() {
    const std::pair<QIRImage*, float> tools[] = {{screwdriverPad_, table_.padHome.x}, {screwdriver_, table_.screwdriverHome.x}};
    for (const auto& [sprite, x] : tools) {
        if (!sprite) continue;
        sprite->stopAllActions();
        // Each tool keeps its home x, so it drops straight down out of view.
        const Vec2 to = window({x, kBelow}, true);
        sprite->applyAction(QIRMoveTo::applyMove(kSlide, to.x, to.y));
    }
}

void ScrewZoom::indiaction_Hide() {
    QIRImage* h = hand();
    if (!h) return;
    // Must precede the parking, or the endless stroke would carry the hand back onto the board.
    h->stopAllActions();
    h->applyRotation(0);
    h->setPosition(window({kParked, kParked}));
}

// ---------------------------------------------------------------- hints

void ScrewZoom::strokes(const engine::Node* pad, std::vector<int> places) {
    // Restarts the hand on an endless round from the pad to each listed hole in turn: {0, 1} gives
    // two one-second strokes and then starts over. Should a hint picture be absent, the hand is
    // left standing still.
    QIRImage* h = hand();
    if (!h || !pad) return;
    h->stopAllActions();
    std::vector<engine::FiniteAction*> legs;
    for (int place : places) {
        const QIRImage* hint = hints_[static_cast<size_t>(place)];
        if (!hint) return;
        legs.push_back(stroke(pad, kStrokeAngle, Vec2(hint->getPositionX() - kLeftOfHint * xFactor(), hint->getPositionY())));
    }
    h->runAction(QIRRepeatForever::applyRepeatForever(engine::Sequence::create(legs)));
}

void ScrewZoom::padHint(QIRImage* hand, const engine::Node* pad, float angle, const Vec2& to) {
    if (!hand || !pad) return;
    // Unlike strokes(), this leaves the hand's running actions alone, so the caller stops earlier
    // ones first. A round lasts 1.5 s: the wait, then the slide.
    hand->runAction(QIRRepeatForever::applyRepeatForever(
        QIRSequence::applyWithTwoActions(QIRDelayTime::applyDelayTime(kHintWait), stroke(pad, angle, to))));
}
