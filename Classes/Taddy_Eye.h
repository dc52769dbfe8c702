#pragma once
// The eye repair: the teddy's right eye is a cross; the child drags the spare eye into its place,
// then two taps anywhere settle it. No close-up: the scene reports the repair itself.
#include "Taddy_Frame.h"
#include "engine/scene.h"

struct TaddyEyeLook {
    TaddyFrameLook frame;
    TaddyPoint target;          // the eye's place
    TaddyPicture cross;
    TaddyPicture spare;         // its place is its home
    float trayScale = 1.5f;     // the spare's size in the tray, times the mean factor
    float firstTapScale = 1.2f;
    int eyeWhite = -1;          // the body row shown at the second tap (-1: none)
    bool clicksInEveryStep = false;  // a touch on the idle spare clicks after the grab step too
    const char* seatSound = nullptr;  // when the spare snaps into its place
};

class Taddy_Eye : public SceneOf<Taddy_Eye, Taddy_Frame> {
public:
    static const TaddyEyeLook& bearLook();

    explicit Taddy_Eye(const TaddyEyeLook& look = bearLook()) : SceneOf(look.frame), eye_(look) {}
    ~Taddy_Eye() override = default;

    QIRImage* spare() const { return spare_; }
    QIRImage* cross() const { return cross_; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void tap();

    const TaddyEyeLook& eye_;
    QIRImage* target_ = nullptr;
    QIRImage* cross_ = nullptr;
    QIRImage* spare_ = nullptr;
    engine::Vec2 spareHome_;
};
