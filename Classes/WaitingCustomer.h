#pragma once
// A customer waiting at the counter with the broken toy: a mood cycle of voice lines and faces
// every 5 seconds, and a blink when its face is double-tapped. Main_Character_Layer and
// Second_Character_Layer are this with their customer's table.
#include "CustomerFigure.h"

class WaitingCustomer : public CustomerFigure {
public:
    bool init() override;

    // The faces; each but the normal one hands back to the normal face 1.5 s after it starts.
    // As scheduled calls they ignore the elapsed time.
    void normalExpression(float dt = 0);
    void happyExpression(float dt = 0);
    void sadExpression();
    void tiredExpression();
    void blinkingExpression();
    void doubleTapStart(float dt = 0);

    // A double tap on the face blinks, pauses the double tap for 1 s and ends the mood cycle
    // until the counter brings the customer in again.
    void xtDoubleTapGesture(engine::Vec2 point) override;

    int moodStepCounter() const { return moodStep_; }
    int moodSide() const { return moodSide_; }
    bool doubleTapFlag() const { return doubleTap_; }

protected:
    using CustomerFigure::CustomerFigure;
    // One step of the mood cycle (the body of each form's RandomExpressionStart).
    void moodStep();
    void showMood(CustomerMood mood);
    // The form's RandomExpressionStart every 5.0 s (on) or not at all (off). The timer is keyed
    // by the form's own member, so the counter's schedule and cancel of it meet this one.
    virtual void scheduleMoodCycle(bool on) = 0;

private:
    void showWaitingFace(const CustomerFace& face);

    bool doubleTap_ = false;
    int moodStep_ = 0;
    int moodSide_ = 0;
    int blinks_ = 0;  // numbers each blink's own return
};
