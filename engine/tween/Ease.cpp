/*
 * Turns the elapsed fraction of a tween into the fraction of its change, for each Ease curve.
 * Evaluate clamps t, fills in the default parameters and picks the formula; the helpers before it
 * hold shapes that several curves share. The in-out forms fit an in curve into t < 0.5 and an out
 * curve into the rest. These are pure functions and keep no state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float inPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float outPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
float inOutPow(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) * 0.5f;
}

// Four parabolas of equal steepness. n1 is d1 squared, so the first reaches 1 at t = 1 / d1; the
// others dip to 0.75, 0.9375 and 0.984375 and are back at 1 where the next one begins.
float outBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Exponentially decaying sine; `t` runs 0..1 over the decay, `a` >= 1, `p` the period.
float elasticDecay(float t, float a, float p) {
    // This phase shift makes the result -1 at t = 0, so the out curve, which adds 1, begins at 0.
    // With a = 1 the shift is a quarter of p. asin needs a >= 1, which amp in Evaluate provides.
    const float s = p / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p);
}

float flash(Ease ease, float t, float countParam) {
    // The count is rounded and at least 1: 2.6 becomes 3 and 0 becomes 1.
    const int n = std::isnan(countParam) ? 1 : std::max(1, static_cast<int>(std::lround(countParam)));
    if (t >= 1.0f) return n % 2 == 1 ? 1.0f : 0.0f;
    const float x = t * static_cast<float>(n);
    const int k = static_cast<int>(std::floor(x));
    const float f = x - static_cast<float>(k);
    float g = f;
    switch (ease) {
        case Ease::InFlash: g = f * f; break;
        case Ease::OutFlash: g = 1.0f - (1.0f - f) * (1.0f - f); break;
        case Ease::InOutFlash: g = inOutPow(f, 2); break;
        default: break;
    }
    // Even segments rise and odd ones fall: with n = 2, t = 0.875 gives x = 1.75, k = 1, f = 0.75
    // and, for Flash, 1 - 0.75 = 0.25.
    return k % 2 == 0 ? g : 1.0f - g;
}

} // namespace

float Evaluate(Ease ease, float t, const EaseParams& params) {
    if (!(t > 0.0f)) t = 0.0f; // not-a-number too
    if (t > 1.0f) t = 1.0f;
    const float over = std::isnan(params.overshootOrAmplitude) ? 1.70158f : params.overshootOrAmplitude;
    const float amp = std::isnan(params.overshootOrAmplitude) ? 1.0f : std::max(1.0f, params.overshootOrAmplitude);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return inPow(t, 2);
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InQuint: return inPow(t, 5);
        case Ease::OutQuint: return outPow(t, 5);
        case Ease::InOutQuint: return inOutPow(t, 5);
        // The bare power would give 2^-10 at t = 0, about 0.001, so that end is returned exactly;
        // OutExpo does the same at 1.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic: {
            // The decay still has about a thousandth left at its far end, so both ends are
            // returned as they are.
            if (t == 0.0f || t == 1.0f) return t;
            // The lower bound keeps elasticDecay from dividing by zero.
            const float p = std::isnan(params.period) ? 0.3f : std::max(params.period, 1e-4f);
            return -elasticDecay(1.0f - t, amp, p); // the out curve mirrored
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = std::isnan(params.period) ? 0.3f : std::max(params.period, 1e-4f);
            return elasticDecay(t, amp, p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            const float p = std::isnan(params.period) ? 0.45f : std::max(params.period, 1e-4f);
            return t < 0.5f ? -elasticDecay(1.0f - 2.0f * t, amp, p) * 0.5f
                            : elasticDecay(2.0f * t - 1.0f, amp, p) * 0.5f + 1.0f;
        }
        // Dips below 0 first: with the default overshoot, t = 0.5 gives about 0.338 - 0.425 =
        // -0.088.
        case Ease::InBack: return (over + 1.0f) * t * t * t - over * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (over + 1.0f) * u * u * u + over * u * u;
        }
        case Ease::InOutBack: {
            const float s = over * 1.525f;
            return t < 0.5f ? (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s)) * 0.5f
                            : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((s + 1.0f) * (2.0f * t - 2.0f) + s) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + outBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return flash(ease, t, params.overshootOrAmplitude);
    }
    // Reached only by an Ease value outside the enum, which then runs linearly.
    return t;
}

} // namespace engine
