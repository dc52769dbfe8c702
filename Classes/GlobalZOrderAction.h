#pragma once
// Gives the target a global z-order when it starts, in no time.
#include "OneShotActions.h"

class GlobalZOrderAction : public ValueOnStartAction<GlobalZOrderAction> {
public:
    void apply(engine::Node* target);
};
