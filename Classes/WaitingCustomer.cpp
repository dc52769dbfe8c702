#include "WaitingCustomer.h"

#include <string>

#include "GameGlobals.h"

namespace {
constexpr float kBackToNormal = 1.5f;
constexpr float kDoubleTapPause = 1.0f;
constexpr int kMoodSteps = 7;
const char* const kBlinkReturnKey = "blinkReturn#";
}  // namespace

bool WaitingCustomer::init() {
    if (!XTLayer::init()) return false;
    setTouchEnabled(true);  // feeds the gesture recogniser: the double tap comes from there
    doubleTap_ = true;
    moodStep_ = 0;
    moodSide_ = 0;
    buildFigure(look().waitingLips);
    scheduleMoodCycle(true);
    return true;
}

// ---------------------------------------------------------------- the mood cycle

void WaitingCustomer::moodStep() {
    ++moodStep_;
    if (moodStep_ < 1 || moodStep_ > kMoodSteps) moodStep_ = 1;
    if (look().drawsMoodSide) moodSide_ = static_cast<int>(arc4random() & 1) + 1;
    const CustomerMoodStep& step = look().moods[static_cast<size_t>(moodStep_ - 1)];
    QIRSound::playEffect(step.voice);
    showMood(step.mood);
    if (moodStep_ == kMoodSteps) moodStep_ = 0;
}

void WaitingCustomer::showMood(CustomerMood mood) {
    switch (mood) {
    case CustomerMood::Normal: normalExpression(); break;
    case CustomerMood::Happy: happyExpression(); break;
    case CustomerMood::Tired: tiredExpression(); break;
    case CustomerMood::Sad: sadExpression(); break;
    case CustomerMood::Confused: showWaitingFace(look().confused); break;
    }
}

// ---------------------------------------------------------------- faces

void WaitingCustomer::normalExpression(float) { showFace(look().normal, moodSide_); }
void WaitingCustomer::happyExpression(float) { showWaitingFace(look().happy); }
void WaitingCustomer::sadExpression() { showWaitingFace(look().sad); }
void WaitingCustomer::tiredExpression() { showWaitingFace(look().tired); }
// A return already pending from an earlier face keeps its time, and one scheduled under the same
// key would be dropped, leaving the blink's face (or a hop cut short by that earlier return) for
// the rest of the visit. So each blink's return is a timer of its own.
void WaitingCustomer::blinkingExpression() {
    showFace(look().blink, moodSide_);
    scheduleOnce([this](float) { normalExpression(); }, kBackToNormal, kBlinkReturnKey + std::to_string(++blinks_));
}

void WaitingCustomer::showWaitingFace(const CustomerFace& face) {
    showFace(face, moodSide_);
    scheduleOnceMember(&WaitingCustomer::normalExpression, kBackToNormal);
}

// ---------------------------------------------------------------- double tap

void WaitingCustomer::xtDoubleTapGesture(engine::Vec2 point) {
    if (!doubleTap_) return;
    // The face layer sits unscaled at the form's origin: form points are face-layer points.
    QIRImage* face = partSprite(kFacePart);
    if (!face || !face->getBoundingBox().containsPoint(point)) return;
    doubleTap_ = false;
    scheduleMoodCycle(false);
    scheduleOnceMember(&WaitingCustomer::doubleTapStart, kDoubleTapPause);
    blinkingExpression();
}

void WaitingCustomer::doubleTapStart(float) { doubleTap_ = true; }
