#pragma once
// The missing-tyre repair: the tilted car of Car_Selection without its left tyre, the tyre button
// and the screwdriver on the panel, and a pointing hand that shows each move. The child drags
// the tyre onto the wheel (the car stands level), then the screwdriver to the wheel, which opens
// the magnified screw close-up; with both screws driven the tools slide away and the frame's
// finish celebrates.
#include "Car_Body.h"
#include "Car_Frame.h"
#include "ScrewZoom.h"
#include "SceneKit.h"

class CarPhase4_H : public SceneOf<CarPhase4_H, Car_Frame> {
public:
    CarPhase4_H();

    void Create_Playarea();
    void Tyre_Create();
    void ScrewDriver_Create() { zoom.ScrewDriver_Create(); }
    void ScrewZoom_Create() { zoom.ScrewZoom_Create(); }
    void Tyre_Action();
    void Tyre_Menu_hide();
    void ScrewDriver_MenuHide();

    // Stages: 0 the tyre, 1 the screwdriver, 2 the close-up, 100 finished.
    int stepValue() const { return step; }
    bool holdingTyre() const { return tyreHeld == 1; }
    const CarSprites& sprites() const { return car; }
    QIRImage* tyreButton() const { return tyreButton_; }
    QIRImage* wheelMarker() const { return wheelMarker_; }
    QIRImage* pointingHand() const { return hand; }
    const engine::Vec2& wheelPosition() const { return wheelPosition_; }
    const ScrewZoom& closeUp() const { return zoom; }

private:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void fitTyre();

    engine::Vec2 zoomPoint;
    engine::Vec2 tyrePoint;
    CarSprites car;
    QIRImage* wheelMarker_ = nullptr;
    engine::Vec2 wheelPosition_;
    QIRImage* tyrePad = nullptr;
    QIRImage* tyreMarker = nullptr;
    QIRImage* tyreButton_ = nullptr;
    QIRImage* hand = nullptr;
    int tyreHeld = 0;
    int step = 0;
    ScrewZoom zoom;
};
