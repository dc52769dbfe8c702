#pragma once
// Gives the target a tag when it starts, in no time.
#include "engine/action.h"

class TagChangeAction : public engine::IntervalAction {
public:
    static TagChangeAction* create(unsigned value);
    TagChangeAction() : engine::IntervalAction(0) {}
    bool init(unsigned value);
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}
    engine::Action* clone() const override { return create(value); }
    // The stored value, under the name the toolkit's actions share.
    unsigned getFileName() const { return value; }

private:
    unsigned value = 0;
};
