/*
 * Supplies the settings for the lamp swap, built once on the first call to look() and shared by
 * reference afterwards.
 */
#include "Key_Specship_Light.h"

const ClockworkSwapLook& Key_Specship_Light::look() {
    static const ClockworkSwapLook look = [] {
        ClockworkSwapLook l;
        l.frame = {.glue = false, .opening = "I Guess its broken.m4a"};
        l.fault = ClockworkShip::kLamp;
        l.broken = ClockworkShip::LightCrack;
        l.dropAt = {340, 320};
        l.fresh = ClockworkShip::Light;
        l.indicatorAt = {352, 422};
        l.indicatorZ = 20;  // over the ship
        l.targetArrowAt = {342, 428};
        l.fallTo = -50;
        // The same point as dropAt, so the target and the final resting place coincide.
        l.snapTo = {340, 320};
        l.snapSeconds = 0.2f;
        l.snapSounds = {"Light.m4a", "You are the best.m4a"};
        return l;
    }();
    return look;
}
