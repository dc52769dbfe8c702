#pragma once
// The flat-tyre repair: the car of Car_Selection with the flat tyre or tyres of
// Car_Panchar_Random, the body tilted towards a flat side, and the air pump on its pad with a
// pointing hand towards each flat tyre. The child drags the pump onto a flat tyre; it snaps
// there, animates and hisses, and 3.4 s later the tyre is whole. The finish comes once both
// tyres are whole.
#include "Car_Body.h"
#include "Car_Frame.h"
#include "SceneKit.h"

class CarPhase5_H : public SceneOf<CarPhase5_H, Car_Frame> {
public:
    CarPhase5_H();

    void Create_Playarea();
    void Pump_Create();
    void Pump_Action();
    void Pump_Hide();
    void Puncher_Done();

    // A tyre is flat (done 0), being pumped (done 1, pumping 1) or whole (done 1, pumping 0).
    bool rightDone() const { return rightTyreDone == 1; }
    bool leftDone() const { return leftTyreDone == 1; }
    bool rightPumping() const { return rightPumpingFlag == 1; }
    bool leftPumping() const { return leftPumpingFlag == 1; }
    bool holdingPump() const { return pumpHeld == 1; }
    const CarSprites& sprites() const { return car; }
    QIRImage* pump() const { return pump_; }
    QIRImage* pumpButton() const { return pumpButton_; }
    QIRImage* rightTarget() const { return rightPumpTarget; }
    QIRImage* leftTarget() const { return leftPumpTarget; }
    QIRImage* rightHand() const { return rightTyreHand; }
    QIRImage* leftHand() const { return leftTyreHand; }

private:
    void recordDamage() override;
    bool buildScene() override;
    bool finishPasses() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void snap(bool right);
    void hintTowards(QIRImage* hand, const QIRImage* tyre, bool placeFirst);
    void glidePump(float x, float y);
    void tyreWhole(bool right);

    bool rightFlat = false, leftFlat = false, bothFlat = false;
    CarSprites car;
    engine::Vec2 rightTyreHome;
    QIRImage* pumpPad = nullptr;
    QIRImage* pumpButton_ = nullptr;
    QIRImage* pump_ = nullptr;
    QIRImage* rightPumpTarget = nullptr;
    QIRImage* leftPumpTarget = nullptr;
    QIRImage* pumpMarker = nullptr;
    QIRImage* rightTyreHand = nullptr;
    QIRImage* leftTyreHand = nullptr;
    int pumpHeld = 0;
    int rightTyreDone = 0, leftTyreDone = 0;
    int rightPumpingFlag = 0, leftPumpingFlag = 0;
    engine::Vec2 carPoint;
};
