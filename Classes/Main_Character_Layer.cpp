/*
 * Gives the shared waiting customer the first customer's look and forwards its mood steps.
 */
#include "Main_Character_Layer.h"

Main_Character_Layer* Main_Character_Layer::create() { return engine::makeAutoreleased<Main_Character_Layer>(); }

Main_Character_Layer::Main_Character_Layer() : WaitingCustomer(firstCustomerLook()) {}

void Main_Character_Layer::RandomExpressionStart(float) { moodStep(); }

void Main_Character_Layer::confuseExpression() { showMood(CustomerMood::Confused); }

void Main_Character_Layer::scheduleMoodCycle(bool on) {
    // Both branches must name the same member, because unscheduling finds the timer by it.
    if (on) scheduleMember(&Main_Character_Layer::RandomExpressionStart, 5.0f);
    else unscheduleMember(&Main_Character_Layer::RandomExpressionStart);
}
