/*
 * Joins the first customer's look to the shared returning customer; the timer step and key
 * releases are simply forwarded.
 */
#include "Main_Character_Back.h"

#include "Navigation.h"

Main_Character_Back* Main_Character_Back::create() { return engine::makeAutoreleased<Main_Character_Back>(); }

Main_Character_Back::Main_Character_Back() : ReturningCustomer(firstCustomerLook()) {}

void Main_Character_Back::StartExp(float) { lookAtToy(); }

void Main_Character_Back::onKeyReleased(int, engine::Event*) { Navigation::leaveForChooser(); }
