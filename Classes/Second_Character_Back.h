#pragma once
// The second customer come back for the repaired toy.
#include "ReturningCustomer.h"

class Second_Character_Back : public ReturningCustomer {
public:
    static Second_Character_Back* create();
    Second_Character_Back();

    // The counter schedules it once, 5.0 s after the return walk starts: the glance down at the
    // toy with "donw_look.m4a" at once, happy with a praise line 2.0 s later.
    void StartExp(float dt = 0);
    // Any released key: the bridge's instance call and the log line "Back Key Click".
    void onKeyReleased(int key, engine::Event* event) override;
    // Double taps change nothing.
    void xtDoubleTapGesture(engine::Vec2) override {}
};
