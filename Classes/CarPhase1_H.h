#pragma once
// The dent repair: the car of Car_Selection with the dents of Car_dent_Random, a bobbing pointing
// hand at each, and the hammer on its pad. The child picks the hammer up and drags it over a
// dent; the hammer jumps there and knocks it out while the dent fades. When no dent is left the
// frame's finish celebrates, once.
#include <array>

#include "Car_Body.h"
#include "Car_Frame.h"
#include "SceneKit.h"

class CarPhase1_H : public SceneOf<CarPhase1_H, Car_Frame> {
public:
    CarPhase1_H();

    void Create_Playarea();
    void Hammer_Create();
    void Hammer_Action();
    void Hammer_Sound();
    void Hammer_Hide();
    void Dent_Remove_Particle();

    // Dent states: 10 nothing to repair, 0 shown, 1 knocked, 100 celebrating.
    int dentState(int k) const { return dentStates[static_cast<size_t>(k - 1)]; }
    QIRImage* dent(int k) const { return dents[static_cast<size_t>(k - 1)]; }
    QIRImage* hand(int k) const { return hands[static_cast<size_t>(k - 1)]; }
    QIRImage* hitMarker(int k) const { return markers[static_cast<size_t>(k - 1)]; }
    QIRImage* hammer() const { return hammer_; }
    QIRImage* hammerHitBox() const { return hitBox; }
    const CarSprites& sprites() const { return car; }
    bool holdingHammer() const { return hammerHeld == 1; }

private:
    void recordDamage() override;
    bool buildScene() override;
    bool finishPasses() override;
    void finishStarting() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void knock(int k);

    engine::Vec2 carPoint;
    CarSprites car;
    std::array<QIRImage*, Car_Body::kDents> dents{};
    std::array<QIRImage*, Car_Body::kDents> markers{};
    std::array<bool, Car_Body::kDents> dentFlags{};
    std::array<QIRImage*, Car_Body::kDents> hands{};
    QIRImage* hammer_ = nullptr;
    QIRImage* hammerPad = nullptr;
    QIRImage* hitBox = nullptr;
    int hammerHeld = 0;
    std::array<int, 2> swing{};
    std::array<int, Car_Body::kDents> dentStates{};
};
