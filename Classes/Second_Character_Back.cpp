/*
 * Gives the returning customer the second customer's look and passes the timed glance to the base
 * class's lookAtToy(); a released key is only logged.
 */
#include "Second_Character_Back.h"

#include "demoClass.h"
#include "engine/log.h"

Second_Character_Back* Second_Character_Back::create() { return engine::makeAutoreleased<Second_Character_Back>(); }

Second_Character_Back::Second_Character_Back() : ReturningCustomer(secondCustomerLook()) {}

void Second_Character_Back::StartExp(float) { lookAtToy(); }

void Second_Character_Back::onKeyReleased(int, engine::Event*) {
    demoClass::getInstance();
    engine::log("Back Key Click");
}
