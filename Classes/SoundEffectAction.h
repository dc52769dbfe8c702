#pragma once
// Plays a sound for as long as the action lasts: it starts with the action and stops with it.
#include <string>

#include "engine/action.h"

class SoundEffectAction : public engine::IntervalAction {
public:
    static SoundEffectAction* create(const std::string& file, float duration, int loop);
    SoundEffectAction() : engine::IntervalAction(0) {}
    bool init(const std::string& file, float duration, int loop);
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float) override {}
    engine::Action* clone() const override;
    engine::Action* reverse() const override;

    const std::string& getFileName() const { return fileName; }
    unsigned getID() const { return effectId; }
    int getIDD() const { return loopFlag; }

private:
    std::string fileName;
    unsigned effectId = 0;
    int loopFlag = 0;
};
