#pragma once
// The dent repair: the car of Car_Selection with the dents of Car_dent_Random, a bobbing pointing
// hand at each, and the hammer on its pad. The child picks the hammer up and drags it over a
// dent; the hammer jumps there and knocks it out while the dent fades. When no dent is left the
// frame's finish celebrates, once.
#include <array>

#include "Car_Body.h"
#include "Car_Frame.h"
#include "DentHammer.h"
#include "SceneKit.h"

class CarPhase1_H : public SceneOf<CarPhase1_H, Car_Frame> {
public:
    CarPhase1_H();

    void Create_Playarea();
    void Hammer_Create();

    // Dent states: 10 nothing to repair, 0 shown, 1 knocked, 100 celebrating.
    int dentState(int k) const { return dentStates[static_cast<size_t>(k - 1)]; }
    QIRImage* dent(int k) const { return dents[static_cast<size_t>(k - 1)]; }
    QIRImage* hand(int k) const { return hands[static_cast<size_t>(k - 1)]; }
    QIRImage* hitMarker(int k) const { return markers[static_cast<size_t>(k - 1)]; }
    QIRImage* hammer() const { return hammer_.hammer(); }
    QIRImage* hammerHitBox() const { return hammer_.hitBox(); }
    const CarSprites& sprites() const { return car; }
    bool holdingHammer() const { return hammer_.holding(); }

private:
    void recordDamage() override;
    bool buildScene() override;
    bool finishPasses() override;
    void finishStarting() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

    engine::Vec2 carPoint;
    CarSprites car;
    std::array<QIRImage*, Car_Body::kDents> dents{};
    std::array<QIRImage*, Car_Body::kDents> markers{};
    std::array<bool, Car_Body::kDents> dentFlags{};
    std::array<QIRImage*, Car_Body::kDents> hands{};
    std::array<int, Car_Body::kDents> dentStates{};
    DentHammer hammer_;
};
