/*
 * Takes robot parts from their buttons to their sockets and then hands over to the screw close-up,
 * with repairStep deciding what reacts. A part's fixed look and its changing state sit at the same
 * index in two lists, and the methods take that index as row. Set-up has a strict order:
 * buildRobot, takeSocket while the part still stands in place, buildPart, which parks it, and
 * buildCloseUp last. A touch picks a part up, its moves drag and snap it, and its end sends a
 * missed part back. The close-up gets the same touches after the parts and works on the same step
 * counter and hand.
 */
#include "Robot_PartFrame.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
const char* const kPad = "blank_button.png";
const char* const kHidden = "hidden.png";
// The row number goes in front, so row 1 uses "1_Menu_hide" and each part has a timer of its own.
const char* const kMenuHideKey = "_Menu_hide";
const char* const kStartParticleKey = "Start_Particle";
// Only a starting place: each drag move puts the hit box at the finger.
const DesignPoint kProxyAt{261, 77};
constexpr int kMarkerZ = 100;
constexpr int kUnderPartZ = 0;
constexpr float kBaseAway = 0.2f;
constexpr float kGlideBack = 0.5f;
// As long as kGlideBack, so the button reappears when the missed part has finished its glide.
constexpr float kButtonBack = 0.5f;
constexpr float kFinishAfter = 0.6f;
}  // namespace

// The rows are static because the constructor keeps pointers to them for the life of the scene.
const RobotPartLook& Robot_PartFrame::partLook(RobotPart part) {
    using P = RobotPart;
    constexpr FigureScale kMean = FigureScale::Mean, kStretched = FigureScale::Stretched;
    const char* const kUseScrewdriver = "You can use screw drive.m4a";
    static const RobotPartLook rows[] = {
        {.part = P::Left_Ear,
         .button = {.picture = "Robot_%d_Ear_Button.png",
                    .at = {261, 77},
                    .scaling = kMean,
                    .turnedModel = 5,
                    .turnedRotation = -45},
         .backing = {.at = {252, 70}, .away = {252, -70}},
         .hand = {.at = {261, 77}, .missedTo = {247, 100}, .z = 200, .draggedZ = 100},
         .snap = {.sound = "Ear.m4a", .z = -1, .keepsDraggedZ = 2, .voice = kUseScrewdriver},
         .steps = {.reacts = 0, .snapped = 1},
         .hint = {.angle = -90, .side = 80}},
        {.part = P::Left_Leg,
         .button = {.picture = "Robot_%d_Leg_Button.png", .at = {132, 87}, .scaling = kStretched, .rotation = 60},
         .backing = {.at = {144, 70}, .away = {132, -87}},
         .hand = {.at = {132, 100}, .missedTo = {132, 100}, .z = 200, .draggedZ = 200, .lowersNextButton = true},
         .snap = {.sound = "Leg.m4a", .z = -1, .voice = kUseScrewdriver},
         .steps = {.reacts = 0, .snapped = 1},
         .hint = {.angle = -90, .side = 80}},
        {.part = P::Left_Foot,
         .button = {.picture = "Robot_%d_Foot_Button.png", .at = {389, 90}, .scaling = kStretched, .z = 10},
         .backing = {.at = {384, 70}, .away = {389, -90}},
         .hand = {.at = {389, 100}, .missedTo = {389, 100}, .z = 200, .draggedZ = 100},
         .snap = {.sound = "Leg.m4a", .z = -2, .keepsDraggedZ = 2},
         .steps = {.reacts = 4, .snapped = 5},
         .hint = {.angle = 90, .side = -80}},
    };
    for (const RobotPartLook& row : rows)
        if (row.part == part) return row;
    // A part without a row of its own gets the first row, the ear's.
    return rows[0];
}

Robot_PartFrame::Robot_PartFrame(RobotScene scene, const ScrewZoomTable& zoomTable, std::vector<RobotPart> parts)
    : Robot_Frame(scene), zoom(zoomTable), parts_(parts.size()) {
    // Filled in the order of the parts argument, so looks_[row] and parts_[row] describe the same
    // part.
    for (RobotPart p : parts) looks_.push_back(&partLook(p));
}

// ---------------------------------------------------------------- set-up

bool Robot_PartFrame::buildRobot() {
    // On failure the false result makes the scene's Create_Playarea return before it asks for
    // sockets or markers.
    if (!Robot_Body::build(Car_Selection, RobotLook::Lit, containerLayer(), robot)) {
        failBuild();
        return false;
    }
    for (PartState& p : parts_) {
        p.target = marker(containerLayer(), kHidden, {kParked, kParked});
        if (p.target) p.target->setLocalZOrder(kMarkerZ);
    }
    return true;
}

void Robot_PartFrame::takeSocket(size_t row) {
    PartState& p = parts_[row];
    // Has to run before buildPart parks the part, or the parking place would be recorded as the
    // socket.
    if (QIRImage* part = partSprite(row)) p.socket = part->getPosition();
    if (p.target) p.target->setPosition(p.socket);
}

void Robot_PartFrame::buildPart(size_t row) {
    const RobotPartLook& look = *looks_[row];
    PartState& p = parts_[row];
    p.base = stretched(this, kPad, look.backing.at);
    // Lies in the container layer like the target marker, so the two bounding boxes can be
    // compared directly.
    p.proxy = marker(containerLayer(), kHidden, kProxyAt);
    // The model number fills the %d: model 3 gives "Robot_3_Ear_Button.png" for the ear.
    const std::string picture = engine::format(look.button.picture, int(Car_Selection));
    p.button = look.button.scaling == FigureScale::Mean ? meanScaled(this, picture, look.button.at)
                                                       : stretched(this, picture, look.button.at);
    if (p.button) {
        if (look.button.z) p.button->setLocalZOrder(look.button.z);
        if (look.button.rotation) p.button->applyRotation(look.button.rotation);
        // For this model the picture is mirrored and its angle replaces the one set above; the ear
        // of model 5 is turned to -45.
        if (Car_Selection == look.button.turnedModel) {
            p.button->applyFlipX(true);
            p.button->applyRotation(look.button.turnedRotation);
        }
    }
    // From here on the robot stands without the part.
    if (QIRImage* part = partSprite(row)) part->setPosition(parked());
}

// Sends the hand from the pad to a point beside the aim. The side is in design units and is scaled
// by xFactor(): 80 ends to the right of the aim, -80 to the left.
void Robot_PartFrame::hint(const engine::Node* base, float angle, const engine::Node* aim, float side) {
    if (!pointingHand || !aim) return;
    pointingHand->stopAllActions();
    ScrewZoom::padHint(pointingHand, base, angle, aim->getPosition() + Vec2(side * xFactor(), 0));
}

void Robot_PartFrame::buildCloseUp(QIRImage** dropTarget) {
    // The hand, the step and the drop target go over by address, so they must outlive the
    // close-up. The callbacks lead back here for the burst and to the scene's own
    // ScrewDriver_MenuHide and closeUpClosed.
    zoom.attach({this, zoomLayer(), &pointingHand, [this](const Vec2& at) { fireStep(at, false); }, &repairStep,
                 dropTarget, [this] { ScrewDriver_MenuHide(); }, [this] { closeUpClosed(); }});
    if (!zoom.ScrewDriver_Create() || !zoom.ScrewZoom_Create()) failBuild();
}

// ---------------------------------------------------------------- the parts

std::string Robot_PartFrame::menuHideKey(size_t row) const { return std::to_string(row) + kMenuHideKey; }

void Robot_PartFrame::partAction(size_t row) {
    const RobotPartLook& look = *looks_[row];
    PartState& p = parts_[row];
    // A button return still pending from a miss would otherwise clear dragging in the middle of
    // the new drag.
    unschedule(menuHideKey(row));
    p.dragging = 1;
    QIRSound::playEffect(GameAssets::kClick);
    p.button->applyHidden(true);
    // Parking also moves the bounding box away, so another touch at the old place cannot pick the
    // part up again.
    p.button->setPosition(parked());
    if (QIRImage* part = partSprite(row)) {
        // A part taken again on its way back after a miss stays with the finger.
        part->stopAllActions();
        part->applyHidden(false);
        // The part waits here until the first move brings it to the finger.
        part->setPosition(window(look.hand.at));
        part->setLocalZOrder(look.hand.z);
    }
}

// Runs from the timer set after a miss and makes the button ready to be touched again.
void Robot_PartFrame::partMenuHide(size_t row) {
    PartState& p = parts_[row];
    p.dragging = 0;
    if (!p.button) return;
    p.button->applyHidden(false);
    p.button->setPosition(window(looks_[row]->button.at));
}

// Fits the part: it leaves the finger, takes its socket, and the hand turns to the screwdriver.
// The caller has already checked that the part sprite exists.
void Robot_PartFrame::snap(size_t row) {
    const RobotPartLook& look = *looks_[row];
    PartState& p = parts_[row];
    QIRSound::playEffect(look.snap.sound);
    p.button->setPosition(parked());
    if (p.base) {
        p.base->stopAllActions();
        const Vec2 away = window(look.backing.away);
        // The pad slides below the board in 0.2 s; for the ear, y goes from 70 to -70.
        p.base->runAction(QIRMoveTo::applyMove(kBaseAway, away.x, away.y));
    }
    indiaction_Hide();
    // With dragging off, the touch end that follows does not send the fitted part back.
    p.dragging = 0;
    // The step leaves the part's reacts value, for the foot 4 to 5, so its button no longer
    // answers.
    repairStep = look.steps.snapped;
    if (p.target) fireStep(p.target->getPosition(), false);
    QIRImage* part = partSprite(row);
    part->setPosition(p.socket);
    // The ear and the foot of model 2 keep their drag z of 100; for other models they drop to -1
    // and -2.
    if (Car_Selection != look.snap.keepsDraggedZ) part->setLocalZOrder(look.snap.z);
    if (look.snap.voice) QIRSound::playEffect(look.snap.voice);
    // The aim is the scene's choice: the ear scene gives the socket marker, the leg scene its
    // separate screw point.
    hint(zoom.screwdriverPad(), look.hint.angle, aim(row), look.hint.side);
}

void Robot_PartFrame::finishRepair() {
    zoom.slideOut();
    scheduleOnce([this](float) { Start_Particle(); }, kFinishAfter, kStartParticleKey);
    // No part reacts at step 100, so none can be picked up during the 0.6 s before the
    // celebration.
    repairStep = 100;
}

// ---------------------------------------------------------------- touches

void Robot_PartFrame::ccTouchesBegan() {
    for (size_t row = 0; row < parts_.size(); ++row) {
        const PartState& p = parts_[row];
        // The step test keeps the parts in turn: the foot's button does nothing until step 4,
        // after the leg is screwed on.
        if (p.button && p.button->getBoundingBox().containsPoint(layerPoint()) && repairStep == looks_[row]->steps.reacts)
            partAction(row);
    }
    zoom.began(layerPoint(), zoomPoint());
}

void Robot_PartFrame::ccTouchesMoved() {
    for (size_t row = 0; row < parts_.size(); ++row) {
        const RobotPartLook& look = *looks_[row];
        PartState& p = parts_[row];
        QIRImage* part = partSprite(row);
        if (p.dragging != 1 || !part || !p.proxy) continue;
        if (QIRImage* screwdriver = zoom.screwdriver()) screwdriver->setLocalZOrder(kUnderPartZ);
        // The hit test below uses this box at the finger, so the size of the part's picture plays
        // no role.
        p.proxy->setPosition(containerPoint());
        part->applyHidden(false);
        part->setPosition(containerPoint());
        part->setLocalZOrder(look.hand.draggedZ);
        // Only the leg's row asks for this: the foot's button, built at z 10, drops to 0 while the
        // leg is carried. The bound keeps the last row from looking past the end.
        if (look.hand.lowersNextButton && row + 1 < parts_.size() && parts_[row + 1].button)
            parts_[row + 1].button->setLocalZOrder(kUnderPartZ);
        if (p.target && p.proxy->getBoundingBox().intersectsRect(p.target->getBoundingBox()) && repairStep == look.steps.reacts)
            snap(row);
    }
    zoom.moved(layerPoint(), zoomPoint());
}

void Robot_PartFrame::ccTouchesEnded() {
    for (size_t row = 0; row < parts_.size(); ++row) {
        PartState& p = parts_[row];
        QIRImage* part = partSprite(row);
        // A part that snapped during the moves has dragging at 0 and is passed over here.
        if (p.dragging != 1 || !part) continue;
        p.dragging = 0;
        const Vec2 back = window(looks_[row]->hand.missedTo), away = parked();
        // The part glides back in view, is hidden, and only then jumps to the parking place in
        // zero time, so the jump is not seen.
        part->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(kGlideBack, back.x, back.y), QIRHide::create(),
                                                   QIRMoveTo::applyMove(0, away.x, away.y), nullptr));
        scheduleOnce([this, row](float) { partMenuHide(row); }, kButtonBack, menuHideKey(row));
    }
    zoom.ended();
}
