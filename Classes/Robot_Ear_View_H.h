#pragma once
// The ear replacement: the lit robot of Car_Selection without its left ear. The child drags the
// ear from its button onto the socket on the robot's head, then the screwdriver onto the ear,
// which opens the magnified screw close-up; with both screws driven the close-up closes, the tools
// slide off the board and the frame's finish celebrates.
#include "Robot_PartFrame.h"
#include "SceneKit.h"

class Robot_Ear_View_H : public SceneOf<Robot_Ear_View_H, Robot_PartFrame> {
public:
    Robot_Ear_View_H();

    void Create_Playarea();
    void Ear_Create();
    void Ear_Action() { partAction(kEar); }
    void Ear_Menu_hide() { partMenuHide(kEar); }
    void ScrewDriver_MenuHide() override { finishRepair(); }

    // Steps: 0 the ear, 1 the screwdriver, 2 the close-up, 100 finished.
    QIRImage* earButton() const { return button(kEar); }
    QIRImage* earTargetMarker() const { return targetMarker(kEar); }

private:
    static constexpr size_t kEar = 0;
    bool buildScene() override;
    QIRImage* aim(size_t) const override { return targetMarker(kEar); }

    QIRImage* dropTarget = nullptr;
};
