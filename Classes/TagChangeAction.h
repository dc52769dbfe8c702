#pragma once
// Gives the target a tag when it starts, in no time.
#include "OneShotActions.h"

class TagChangeAction : public ValueOnStartAction<TagChangeAction> {
public:
    void apply(engine::Node* target);
};
