/*
 * Ties a sound effect to an interval action: starting the action plays the file and keeps the
 * effect's id, and stopping it uses that id to end the same sound.
 */
#include "SoundEffectAction.h"

#include "engine/audio.h"

SoundEffectAction* SoundEffectAction::create(const std::string& file, float duration, int loop) {
    auto* a = new (std::nothrow) SoundEffectAction();
    if (!a) return nullptr;
    if (!a->init(file, duration, loop)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool SoundEffectAction::init(const std::string& file, float duration, int loop) {
    setDuration(duration < 0 ? 0 : duration);
    fileName = file;
    loopFlag = loop;
    return true;
}

void SoundEffectAction::startWithTarget(engine::Node* target) {
    engine::IntervalAction::startWithTarget(target);
    effectId = engine::Audio::instance().playEffect(fileName, loopFlag != 0, 1.0f, 0.0f, 1.0f);
}

void SoundEffectAction::stop() {
    engine::Audio::instance().stopEffect(effectId);
    engine::IntervalAction::stop();
}

// A copy takes the file, length and loop flag but not the effect id, which it gets from its own
// start.
engine::Action* SoundEffectAction::clone() const { return create(fileName, duration(), loopFlag); }
engine::Action* SoundEffectAction::reverse() const { return clone(); }
