#pragma once
// What the four robot repair scenes share, on the repair frame: the workshop room, the container
// layer holding the robot (and, in the part-replacement scenes, the zoom layer of the magnified
// close-up, at scale 0 until it opens), the step burst, the nine confetti systems, the intro
// voices, the touch points in the scene's layers, the pointing hand's parking and the finish:
// Start_Particle fires the side confetti, Stop_Particle 0.8 s later the top confetti with BACK_CUT
// 100, the next frame a praise line drawn from ten, and 3 s later all effects stop, the scene pops
// and COUSTOM_FLAG is 100. A scene is a RobotFrameLook (what differs between the four) and its
// builders and touch hooks.
#include <vector>

#include "RepairFrame.h"
#include "engine/layer.h"

class QIRImage;

// The four robot repair scenes.
enum class RobotScene { Battery, Dent, Ear, Leg };

// What the four scenes' frames differ in.
struct RobotFrameLook {
    static constexpr int kNoBurst = -2;
    float wallY = 512;
    int containerZ = 1;
    bool zoomLayer = false;
    int stepBurstLayer = kNoBurst;  // -1 the scene layer, 0 the container layer
    int stepBurstZ = 0;
    std::vector<RepairVoice> intro{};  // seconds after the set-up
    bool confettiSound = true;         // Start_Particle plays "Partical_3.m4a" with the confetti
};

class Robot_Frame : public RepairFrame<engine::Layer> {
public:
    // What the scene's frame is, and the repair frame's table made from it.
    static const RobotFrameLook& frameOf(RobotScene scene);
    static RepairLook lookOf(const RobotFrameLook& robot);

    // Stops the pointing hand, turns it upright and parks it off the board.
    void indiaction_Hide();

    engine::Node* containerLayer() { return layer(0); }
    engine::Node* zoomLayer() { return look_.zoomLayer ? layer(1) : nullptr; }
    QIRImage* hand() const { return pointingHand; }
    // The touch being handled in the scene layer's, the container layer's and the zoom layer's
    // own coordinates (the zoom point hits nothing while the zoom layer is at scale 0).
    const engine::Vec2& layerPoint() const { return touchPoint(); }
    const engine::Vec2& containerPoint() const { return containerPoint_; }
    const engine::Vec2& zoomPoint() const { return zoomPoint_; }

    static constexpr float kParked = 10000;  // design units

protected:
    explicit Robot_Frame(RobotScene scene);

    // The scene's own values, drawn or looked up at set-up once the layout offset is 0.
    virtual void sceneValues() {}
    // The scene's handlers, with the touch points already taken.
    virtual void ccTouchesBegan() {}
    virtual void ccTouchesMoved() {}
    virtual void ccTouchesEnded() {}

    // Design point to window point.
    static engine::Vec2 window(float x, float y) { return SceneKit::window(x, y); }
    static engine::Vec2 window(const DesignPoint& p) { return SceneKit::window(p); }
    static engine::Vec2 parked() { return window(kParked, kParked); }
    // Sprites at design points, stretched by the two factors (times k) or scaled by the mean
    // factor; a failure fails the scene's set-up.
    QIRImage* stretched(engine::Node* parent, const std::string& file, const DesignPoint& at, float k = 1);
    QIRImage* meanScaled(engine::Node* parent, const std::string& file, const DesignPoint& at);
    // A mean-scaled sprite that is never drawn: a hit box.
    QIRImage* marker(engine::Node* parent, const std::string& file, const DesignPoint& at);
    // A particle system made stopped, stretched, at a design point; a failure fails the set-up.
    engine::ParticleSystem* stoppedBurst(engine::Node* parent, const std::string& file, const DesignPoint& at, int z);
    // The pointing hand on the scene layer, stretched, at z 12, parked.
    QIRImage* addPointingHand();

    QIRImage* pointingHand = nullptr;

private:
    void starting() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void takePoints();

    RobotFrameLook look_;
    engine::Vec2 containerPoint_;
    engine::Vec2 zoomPoint_;
};
