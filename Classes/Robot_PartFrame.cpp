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
const char* const kMenuHideKey = "_Menu_hide";
const char* const kStartParticleKey = "Start_Particle";
const DesignPoint kProxyAt{261, 77};
constexpr int kMarkerZ = 100;
constexpr int kUnderPartZ = 0;
constexpr float kBaseAway = 0.2f;
constexpr float kGlideBack = 0.5f;
constexpr float kButtonBack = 0.5f;
constexpr float kFinishAfter = 0.6f;
}  // namespace

Robot_PartFrame::Robot_PartFrame(const RobotFrameLook& look, const ScrewZoomTable& zoomTable,
                                 std::vector<RobotPartLook> parts)
    : Robot_Frame(look), zoom(zoomTable), looks_(std::move(parts)), parts_(looks_.size()) {}

// ---------------------------------------------------------------- set-up

bool Robot_PartFrame::buildRobot() {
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
    if (QIRImage* part = partSprite(row)) p.socket = part->getPosition();
    if (p.target) p.target->setPosition(p.socket);
}

void Robot_PartFrame::buildPart(size_t row) {
    const RobotPartLook& look = looks_[row];
    PartState& p = parts_[row];
    p.base = stretched(this, kPad, look.baseAt);
    p.proxy = marker(containerLayer(), kHidden, kProxyAt);
    const std::string picture = engine::format(look.button, Car_Selection);
    p.button = look.buttonScaling == FigureScale::Mean ? meanScaled(this, picture, look.buttonAt)
                                                       : stretched(this, picture, look.buttonAt);
    if (p.button) {
        if (look.buttonZ) p.button->setLocalZOrder(look.buttonZ);
        if (look.buttonRotation) p.button->applyRotation(look.buttonRotation);
        if (Car_Selection == look.turnedModel) {
            p.button->applyFlipX(true);
            p.button->applyRotation(look.turnedRotation);
        }
    }
    // From here on the robot stands without the part.
    if (QIRImage* part = partSprite(row)) part->setPosition(parked());
}

void Robot_PartFrame::hint(const engine::Node* base, float angle, const engine::Node* aim, float side) {
    if (!pointingHand || !aim) return;
    pointingHand->stopAllActions();
    ScrewZoom::padHint(pointingHand, base, angle, aim->getPosition() + Vec2(side * xFactor(), 0));
}

void Robot_PartFrame::buildCloseUp(QIRImage** dropTarget) {
    zoom.attach({this, zoomLayer(), &pointingHand, [this](const Vec2& at) { fireStep(at, false); }, &repairStep,
                 dropTarget, [this] { ScrewDriver_MenuHide(); }, [this] { closeUpClosed(); }});
    if (!zoom.ScrewDriver_Create() || !zoom.ScrewZoom_Create()) failBuild();
}

// ---------------------------------------------------------------- the parts

std::string Robot_PartFrame::menuHideKey(size_t row) const { return std::to_string(row) + kMenuHideKey; }

void Robot_PartFrame::partAction(size_t row) {
    const RobotPartLook& look = looks_[row];
    PartState& p = parts_[row];
    unschedule(menuHideKey(row));
    p.dragging = 1;
    QIRSound::playEffect(GameAssets::kClick);
    p.button->applyHidden(true);
    p.button->setPosition(parked());
    if (QIRImage* part = partSprite(row)) {
        // A part taken again on its way back after a miss stays with the finger.
        part->stopAllActions();
        part->applyHidden(false);
        part->setPosition(window(look.heldAt));
        part->setLocalZOrder(look.heldZ);
    }
}

void Robot_PartFrame::partMenuHide(size_t row) {
    PartState& p = parts_[row];
    p.dragging = 0;
    if (!p.button) return;
    p.button->applyHidden(false);
    p.button->setPosition(window(looks_[row].buttonAt));
}

void Robot_PartFrame::snap(size_t row) {
    const RobotPartLook& look = looks_[row];
    PartState& p = parts_[row];
    QIRSound::playEffect(look.snapSound);
    p.button->setPosition(parked());
    if (p.base) {
        p.base->stopAllActions();
        const Vec2 away = window(look.baseAway);
        p.base->runAction(QIRMoveTo::applyMove(kBaseAway, away.x, away.y));
    }
    indiaction_Hide();
    p.dragging = 0;
    repairStep = look.snappedStep;
    if (p.target) fireStep(p.target->getPosition(), false);
    QIRImage* part = partSprite(row);
    part->setPosition(p.socket);
    if (Car_Selection != look.keepsDraggedZ) part->setLocalZOrder(look.snappedZ);
    if (look.snapVoice) QIRSound::playEffect(look.snapVoice);
    hint(zoom.screwdriverPad(), look.hintAngle, aim(row), look.hintSide);
}

void Robot_PartFrame::finishRepair() {
    zoom.slideOut();
    scheduleOnce([this](float) { Start_Particle(); }, kFinishAfter, kStartParticleKey);
    repairStep = 100;
}

// ---------------------------------------------------------------- touches

void Robot_PartFrame::ccTouchesBegan() {
    for (size_t row = 0; row < parts_.size(); ++row) {
        const PartState& p = parts_[row];
        if (p.button && p.button->getBoundingBox().containsPoint(layerPoint()) && repairStep == looks_[row].step)
            partAction(row);
    }
    zoom.began(layerPoint(), zoomPoint());
}

void Robot_PartFrame::ccTouchesMoved() {
    for (size_t row = 0; row < parts_.size(); ++row) {
        const RobotPartLook& look = looks_[row];
        PartState& p = parts_[row];
        QIRImage* part = partSprite(row);
        if (p.dragging != 1 || !part || !p.proxy) continue;
        if (QIRImage* screwdriver = zoom.screwdriver()) screwdriver->setLocalZOrder(kUnderPartZ);
        p.proxy->setPosition(containerPoint());
        part->applyHidden(false);
        part->setPosition(containerPoint());
        part->setLocalZOrder(look.draggedZ);
        if (look.lowersNextButton && row + 1 < parts_.size() && parts_[row + 1].button)
            parts_[row + 1].button->setLocalZOrder(kUnderPartZ);
        if (p.target && p.proxy->getBoundingBox().intersectsRect(p.target->getBoundingBox()) && repairStep == look.step)
            snap(row);
    }
    zoom.moved(layerPoint(), zoomPoint());
}

void Robot_PartFrame::ccTouchesEnded() {
    for (size_t row = 0; row < parts_.size(); ++row) {
        PartState& p = parts_[row];
        QIRImage* part = partSprite(row);
        if (p.dragging != 1 || !part) continue;
        p.dragging = 0;
        const Vec2 back = window(looks_[row].missedTo), away = parked();
        part->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(kGlideBack, back.x, back.y), QIRHide::create(),
                                                   QIRMoveTo::applyMove(0, away.x, away.y), nullptr));
        scheduleOnce([this, row](float) { partMenuHide(row); }, kButtonBack, menuHideKey(row));
    }
    zoom.ended();
}
