#pragma once
// A customer come back for the repaired toy: glances down at it with a voice line and turns
// happy with a praise line 2 s later. It answers every released key while the counter runs.
// Main_Character_Back and Second_Character_Back are this with their customer's table.
#include "CustomerFigure.h"
#include "engine/event.h"

class ReturningCustomer : public CustomerFigure {
public:
    bool init() override;

    // The glance at the toy: fourteen face parts move in 0.2 s a little toward the look-down
    // point, the eyeballs four times as far, always from their home points.
    void DownLookExp();
    // The praise line drawn at random, then the happy face, which stays.
    void happyExpression(float dt = 0);

    engine::Vec2 lookDownPoint() const { return lookDown_; }

protected:
    using CustomerFigure::CustomerFigure;
    // The body of each form's StartExp: the glance at once, the happy face 2.0 s later.
    void lookAtToy();

private:
    engine::KeyboardListener* keyListener_ = nullptr;  // held by the dispatcher for the form's life
    engine::Vec2 lookDown_;
};
