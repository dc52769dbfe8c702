/*
 * Gives the waiting customer the second customer's look and drives the base class's mood step from
 * a repeating timer.
 */
#include "Second_Character_Layer.h"

Second_Character_Layer* Second_Character_Layer::create() {
    return engine::makeAutoreleased<Second_Character_Layer>();
}

Second_Character_Layer::Second_Character_Layer() : WaitingCustomer(secondCustomerLook()) {}

void Second_Character_Layer::RandomExpressionStart(float) { moodStep(); }

// Start and stop must name the same member, since the timer is found by it.
void Second_Character_Layer::scheduleMoodCycle(bool on) {
    if (on) scheduleMember(&Second_Character_Layer::RandomExpressionStart, 5.0f);
    else unscheduleMember(&Second_Character_Layer::RandomExpressionStart);
}
