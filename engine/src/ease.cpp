/*
 * Bends the timing of interval actions. easeValue maps linear progress, normally 0 to 1, onto a
 * curve, and an Ease action wraps another interval action of the same duration and feeds it the
 * mapped progress. Back and elastic curves can leave the range 0 to 1, so the inner action has to
 * cope with such values.
 */
#include "engine/ease.h"

#include <cmath>

namespace engine {

namespace {
// Four parabolas of equal steepness, each shifted to its own low point. As 2.75 squared is 7.5625,
// the first reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at 1 at
// 2/2.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    // The quarter-period shift makes the sine -1 at t = 1, so the curve meets the end value 1
    // without a jump.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
}  // namespace

float easeValue(EaseKind kind, float t, float param) {
    const float back = 1.70158f;
    switch (kind) {
        case EaseKind::In: return std::pow(t, param);
        // The inverse of In: with param 2, t = 0.25 gives 0.5 here and 0.0625 there.
        case EaseKind::Out: return std::pow(t, 1 / param);
        case EaseKind::InOut: {
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(u, param);
            return 1.0f - 0.5f * std::pow(2 - u, param);
        }
        case EaseKind::SineIn: return -std::cos(t * kPi / 2) + 1;
        case EaseKind::SineOut: return std::sin(t * kPi / 2);
        case EaseKind::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        case EaseKind::ExponentialIn: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case EaseKind::ExponentialOut: return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1;
        case EaseKind::ExponentialInOut: {
            if (t == 0 || t == 1) return t;
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
            return 0.5f * (-std::pow(2.0f, -10 * (u - 1)) + 2);
        }
        // Dips below zero first: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case EaseKind::BackIn: return t * t * ((back + 1) * t - back);
        case EaseKind::BackOut: {
            float u = t - 1;
            return u * u * ((back + 1) * u + back) + 1;
        }
        case EaseKind::BackInOut: {
            const float s = back * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s)) / 2 + 1;
        }
        case EaseKind::BounceIn: return 1 - bounceOut(1 - t);
        case EaseKind::BounceOut: return bounceOut(t);
        case EaseKind::BounceInOut:
            // Each half runs a full bounce at double speed and half height, and both give 0.5 in
            // the middle.
            if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
            return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
        case EaseKind::ElasticIn: return elasticIn(t, param);
        case EaseKind::ElasticOut: return elasticOut(t, param);
        case EaseKind::ElasticInOut: {
            if (t <= 0 || t >= 1) return t;
            float u = t * 2;
            float s = param / 4;
            u -= 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / param);
            return std::pow(2.0f, -10 * u) * std::sin((u - s) * 2 * kPi / param) * 0.5f + 1;
        }
    }
    return t;
}

Ease* Ease::create(EaseKind kind, IntervalAction* inner, float param) {
    // The constructor reads the inner action's duration, so null has to be turned away before it.
    if (!inner) return nullptr;
    return autoreleased<Ease>(kind, inner, param);
}

Ease::Ease(EaseKind kind, IntervalAction* inner, float param)
    : IntervalAction(inner->duration()), kind_(kind), param_(param) {
    bool elastic = kind == EaseKind::ElasticIn || kind == EaseKind::ElasticOut || kind == EaseKind::ElasticInOut;
    // A negative param selects the default: a period for the elastic kinds, an exponent of 2
    // otherwise.
    if (param_ < 0) param_ = elastic ? kDefaultElasticPeriod : 2.0f;
    assignRetained(inner_, inner);
}

Ease::~Ease() { safeRelease(inner_); }

void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Ease::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void Ease::update(float t) { inner_->update(easeValue(kind_, t, param_)); }

Action* Ease::clone() const {
    // The inner action is cloned as well, so the copy does not share its running state. param_ is
    // already resolved and passes through unchanged.
    return create(kind_, static_cast<IntervalAction*>(inner_->clone()), param_);
}

}  // namespace engine
