/*
 * Draws an undamaged car by handing this layer to Car_Body::build as both of its target nodes.
 */
#include "Car_Layer.h"

#include "GameGlobals.h"

Car_Layer* Car_Layer::create() { return engine::makeAutoreleased<Car_Layer>(); }

bool Car_Layer::init() {
    if (!engine::Layer::init()) return false;
    RandomLoad();
    return true;
}

void Car_Layer::RandomLoad() { Car_Body::build(Car_Selection, {this, this}, car); }
