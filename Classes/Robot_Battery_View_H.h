#pragma once
// The battery change: the dark robot of Car_Selection with its battery compartment under the
// shut door, and a new battery on a pad at the bottom of the board. The child taps the door open,
// drags the battery into the compartment, which lights the robot up (its gears turn, some parts
// blink between their plain and lit pictures, a spark fires every 2 s), and taps the open door
// shut when the hand points at it, which starts the frame's finish.
#include "Robot_Body.h"
#include "Robot_Frame.h"
#include "SceneKit.h"

class Robot_Battery_View_H : public SceneOf<Robot_Battery_View_H, Robot_Frame> {
public:
    Robot_Battery_View_H();

    void Create_Playarea();
    void Battery_Create();
    void Battery_Action();
    void Battery_Animation();
    void Battery_Spark();
    void Battery_CloseDoor_Indication();

    // Steps: 0 door shut, 1 door open, 2 battery held, 3 going in, 4 lit, 5 hand at the door, 6 shut.
    int stepValue() const { return repairStep; }
    int gears() const { return gearCount; }
    const RobotSprites& sprites() const { return robot; }
    QIRImage* door() const { return doorMarker; }
    QIRImage* slotMarker() const { return batterySlotMarker; }
    QIRImage* battery() const { return batterySprite; }
    QIRImage* pad() const { return batteryPad; }
    engine::ParticleSystem* spark() const { return sparkBurst; }

private:
    void sceneValues() override;
    bool buildScene() override;
    void ccTouchesBegan() override;
    void ccTouchesMoved() override;
    void ccTouchesEnded() override;
    void openDoor();
    void closeDoor();
    void insertBattery();

    int repairStep = 0;
    int gearCount = 0;
    RobotSprites robot;
    QIRImage* doorMarker = nullptr;
    QIRImage* batterySlotMarker = nullptr;
    engine::Vec2 batterySlotPoint;
    QIRImage* batteryPad = nullptr;
    QIRImage* batterySprite = nullptr;
    QIRImage* batteryDragProxy = nullptr;
    engine::ParticleSystem* sparkBurst = nullptr;
};
