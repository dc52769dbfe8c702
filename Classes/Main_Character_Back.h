#pragma once
// The first customer come back for the repaired toy.
#include "ReturningCustomer.h"

class Main_Character_Back : public ReturningCustomer {
public:
    static Main_Character_Back* create();
    Main_Character_Back();

    // The counter schedules it once, 5.0 s after the return walk starts: the glance down at the
    // toy with "donw_look.m4a" at once, happy with a praise line 2.0 s later.
    void StartExp(float dt = 0);
    // Any released key leaves the counter for the level chooser.
    void onKeyReleased(int key, engine::Event* event) override;
};
