#pragma once
// The first customer waiting at the counter with the broken toy.
#include "WaitingCustomer.h"

class Main_Character_Layer : public WaitingCustomer {
public:
    static Main_Character_Layer* create();
    Main_Character_Layer();

    // One mood step; runs every 5.0 s from init(). The counter cancels and schedules it by this
    // member (scheduleMember / unscheduleMember, or QIRTimer's wrappers of them).
    void RandomExpressionStart(float dt = 0);
    // The first customer's own face, at mood step 7 after "oi.m4a": the eyeballs rise and dart.
    void confuseExpression();

protected:
    void scheduleMoodCycle(bool on) override;
};
