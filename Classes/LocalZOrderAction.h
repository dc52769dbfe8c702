#pragma once
// Gives the target a local z-order among its siblings when it starts, in no time.
#include "OneShotActions.h"

class LocalZOrderAction : public ValueOnStartAction<LocalZOrderAction> {
public:
    void apply(engine::Node* target);
};
