#pragma once
// Easing wrappers: they run an inner interval action on a reshaped time.
#include "engine/action.h"

namespace engine {

enum class EaseKind {
    In, Out, InOut,                      // power, with rate
    SineIn, SineOut, SineInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut  // with period
};

// The easing curve itself; `param` is the rate of the power forms and the period of the elastic ones.
float easeValue(EaseKind kind, float t, float param);

class Ease : public IntervalAction {
public:
    static constexpr float kDefaultElasticPeriod = 0.3f;
    static Ease* create(EaseKind kind, IntervalAction* inner, float param = -1.0f);
    Ease(EaseKind kind, IntervalAction* inner, float param);
    ~Ease() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    EaseKind kind() const { return kind_; }
    float param() const { return param_; }

private:
    EaseKind kind_;
    IntervalAction* inner_ = nullptr;
    float param_;
};

}  // namespace engine
