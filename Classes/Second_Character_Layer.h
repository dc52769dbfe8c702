#pragma once
// The second customer waiting at the counter with the broken toy.
#include "WaitingCustomer.h"

class Second_Character_Layer : public WaitingCustomer {
public:
    static Second_Character_Layer* create();
    Second_Character_Layer();

    // One mood step; runs every 5.0 s from init(). The counter cancels and schedules it by this
    // member (scheduleMember / unscheduleMember, or QIRTimer's wrappers of them).
    void RandomExpressionStart(float dt = 0);

protected:
    void scheduleMoodCycle(bool on) override;
};
