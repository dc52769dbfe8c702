#pragma once
// The hammer of the dent repairs (the car's dents, the robot's), held by the scene as a member.
// It lies on its button at the bottom of the board; a tap picks it up (it pulses in hand for up
// to 2 s), the finger drags it and its hit box rides 70 units above the finger. The first dent
// still dented whose marker the hit box meets is struck: the hammer flies beside the dent in
// 0.5 s and swings twice to a looping hammer sound while the dent fades, and 1 s after the strike
// every sound stops, the hammer glides home and each struck dent pops with the step burst at its
// marker. Every put-back (a strike's end, or the hammer let go) runs the scene's own finishing
// step. A scene gives a DentHammerTable of its own values and a DentHammerHost of its dents.
//
//   DentHammer hammer{table};
//   hammer.attach(host);          // scene layer, hit layer, the dents, the burst, the put-back
//   hammer.Hammer_Create();
//   hammer.began(scenePoint); hammer.moved(scenePoint, hitLayerPoint); hammer.ended();
#include <functional>
#include <optional>
#include <vector>

#include "SceneKit.h"

class QIRImage;
namespace engine {
class Node;
}

struct DentHammerTable {
    // What striking one dent does: the line it logs (null: none), whether the hammer shows
    // mirrored, where it flies from the dent (design units) and its two turns (degrees).
    struct Strike {
        const char* log = nullptr;
        bool mirrored = false;
        DesignPoint beside{};
        int first = 0, second = 0;
    };
    std::vector<Strike> strikes{};  // by dent, from 1
    std::vector<const char*> pickUpSounds{};
    std::optional<float> mirroredLeftOf{};  // a held hammer at or left of this x shows mirrored
};

// What the hammer uses of its scene. Dents are numbered from 1 to `dents`.
struct DentHammerHost {
    engine::Node* scene = nullptr;     // the scene layer: the hammer and its button
    engine::Node* hitLayer = nullptr;  // where the hit box and the dents' markers lie
    int dents = 0;
    std::function<QIRImage*(int)> picture, marker, hand;
    std::function<int&(int)> state;  // 0 dented, 1 struck, 10 smooth
    std::function<void(const engine::Vec2&)> burst;  // the step burst at a point
    std::function<void()> putBack;  // after every put-back: the scene's finishing step
};

class DentHammer {
public:
    static constexpr int kDented = 0, kStruck = 1, kSmooth = 10;

    explicit DentHammer(const DentHammerTable& table) : table_(table) {}
    void attach(DentHammerHost host) { host_ = std::move(host); }

    // The button and the hammer on the scene layer, the hit box in the hit layer. False when a
    // picture could not be made.
    bool Hammer_Create();

    // Touch branches, the points in the scene layer's and the hit layer's coordinates.
    void began(const engine::Vec2& scenePoint);
    void moved(const engine::Vec2& scenePoint, const engine::Vec2& hitPoint);
    void ended();

    void Hammer_Action();
    void Hammer_Sound();
    void Hammer_Hide();
    void Dent_Remove_Particle();

    QIRImage* hammer() const { return hammer_; }
    QIRImage* button() const { return button_; }
    QIRImage* hitBox() const { return hitBox_; }
    bool holding() const { return held_ == 1; }

private:
    void strike(int k);

    const DentHammerTable& table_;
    DentHammerHost host_;
    QIRImage* hammer_ = nullptr;
    QIRImage* button_ = nullptr;
    QIRImage* hitBox_ = nullptr;
    int held_ = 0;
    int swingAngleFirst = 0;
    int swingAngleSecond = 0;
};
