#pragma once
// The leg and foot replacement, in two passes: the lit robot of Car_Selection without its left leg
// and left foot. The child drags the leg from its button onto its place, then the screwdriver onto
// the leg's screw point, which opens the magnified screw close-up; once both screws are driven the
// hand points from the foot button, and the foot is fitted and screwed on the same way, after
// which the tools slide off the board and the frame's finish celebrates.
#include "Robot_PartFrame.h"
#include "SceneKit.h"

class Robot_Leg_View_H : public SceneOf<Robot_Leg_View_H, Robot_PartFrame> {
public:
    Robot_Leg_View_H();

    void Create_Playarea();
    void Leg_Create();
    void Foot_Create();
    void Leg_Action() { partAction(kLeg); }
    void Foot_Action() { partAction(kFoot); }
    void Leg_Menu_hide() { partMenuHide(kLeg); }
    void Foot_Menu_hide() { partMenuHide(kFoot); }
    void ScrewDriver_MenuHide() override;

    // Steps: 0 the leg, 1 its screwdriver, 2 its close-up, 3 closing, 4 the foot, 5 its
    // screwdriver, 6 its close-up, 7 closing, 100 finished.
    QIRImage* legButton() const { return button(kLeg); }
    QIRImage* footButton() const { return button(kFoot); }
    QIRImage* legTargetMarker() const { return targetMarker(kLeg); }
    QIRImage* footTargetMarker() const { return targetMarker(kFoot); }
    QIRImage* screwTarget() const { return screwTargetMarker; }

private:
    static constexpr size_t kLeg = 0, kFoot = 1;
    bool buildScene() override;
    void closeUpClosed() override;
    QIRImage* aim(size_t) const override { return screwTargetMarker; }

    QIRImage* screwTargetMarker = nullptr;
};
