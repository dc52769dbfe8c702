#pragma once
// The dent hammering: the lit robot of Car_Selection with the three or four dents of one of twenty
// preset patterns, drawn at set-up, each with a pointing hand bobbing beside it. The child picks
// the hammer up from its button and drags it; its head's hit box striking a dent flies the hammer
// beside it for two swings while the dent fades, then the hammer goes back to its button and the
// dent pops with a burst. Every put-back runs the frame's Start_Particle 0.5 s later, which
// finishes the repair once no dent is left.
#include <array>
#include <vector>

#include "DentHammer.h"
#include "Robot_Body.h"
#include "Robot_Frame.h"
#include "SceneKit.h"

class Robot_DentView_H : public SceneOf<Robot_DentView_H, Robot_Frame> {
public:
    // Dent states.
    static constexpr int kDented = DentHammer::kDented, kStruck = DentHammer::kStruck, kSmooth = DentHammer::kSmooth,
                         kLatched = 100;
    static constexpr int kPatterns = 20;

    Robot_DentView_H();

    void Create_Playarea();
    void Hammer_Create();
    void Start_Particle() override;
    void Stop_Particle() override;

    // The pattern of pick r (1 to 20): its dents and its log line.
    static const std::vector<int>& patternDents(int r);
    static const char* patternLog(int r);

    int pattern() const { return pick; }
    bool shown(int n) const { return valid(n) && dentShown[static_cast<size_t>(n)]; }
    int state(int n) const { return valid(n) ? dentState[static_cast<size_t>(n)] : kSmooth; }
    QIRImage* dent(int n) const { return valid(n) ? dentSprite[static_cast<size_t>(n)] : nullptr; }
    QIRImage* dentMarkerOf(int n) const { return valid(n) ? dentMarker[static_cast<size_t>(n)] : nullptr; }
    QIRImage* dentHandOf(int n) const { return valid(n) ? dentHand[static_cast<size_t>(n)] : nullptr; }
    QIRImage* hammer() const { return hammer_.hammer(); }
    QIRImage* hammerBase() const { return hammer_.button(); }
    QIRImage* hitBox() const { return hammer_.hitBox(); }
    bool holdingHammer() const { return hammer_.holding(); }
    const RobotSprites& sprites() const { return robot; }
    engine::ParticleSystem* clean() const { return cleanBurst; }

private:
    using Dents = std::array<QIRImage*, Robot_Body::kDents + 1>;
    static bool valid(int n) { return n >= 1 && n <= Robot_Body::kDents; }

    void sceneValues() override;
    bool buildScene() override;
    void ccTouchesBegan() override;
    void ccTouchesMoved() override;
    void ccTouchesEnded() override;

    int pick = 0;
    RobotSprites robot;
    // By dent number from 1.
    std::array<bool, Robot_Body::kDents + 1> dentShown{};
    Dents dentSprite{};
    Dents dentMarker{};
    Dents dentHand{};
    std::array<int, Robot_Body::kDents + 1> dentState{};
    engine::ParticleSystem* cleanBurst = nullptr;
    DentHammer hammer_;
};
