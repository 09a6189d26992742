#pragma once

#include "engine/EnumNames.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

// Easing curves: 0 at t = 0, 1 at t = 1 (back, elastic and punch-like curves overshoot in between).
#define ENGINE_EASES(X)                                                                                 \
    X(Linear, 0) X(InSine, 1) X(OutSine, 2) X(InOutSine, 3) X(InQuad, 4) X(OutQuad, 5) X(InOutQuad, 6) \
    X(InCubic, 7) X(OutCubic, 8) X(InOutCubic, 9) X(InQuart, 10) X(OutQuart, 11) X(InOutQuart, 12)     \
    X(InQuint, 13) X(OutQuint, 14) X(InOutQuint, 15) X(InExpo, 16) X(OutExpo, 17) X(InOutExpo, 18)     \
    X(InCirc, 19) X(OutCirc, 20) X(InOutCirc, 21) X(InElastic, 22) X(OutElastic, 23)                   \
    X(InOutElastic, 24) X(InBack, 25) X(OutBack, 26) X(InOutBack, 27) X(InBounce, 28) X(OutBounce, 29) \
    X(InOutBounce, 30) X(Flash, 31) X(InFlash, 32) X(OutFlash, 33) X(InOutFlash, 34)
enum class Ease : int32_t { ENGINE_EASES(ENGINE_ENUM_MEMBER) };
inline constexpr std::array<std::string_view, 0 ENGINE_EASES(ENGINE_ENUM_COUNT)> EaseNames{
    ENGINE_EASES(ENGINE_ENUM_NAME)};

// Parameters a curve may take; not-a-number means the curve's default:
// - back: overshoot (1.70158);
// - elastic: amplitude (1, at least 1) and period (0.3 of the duration; 0.45 for in-out);
// - flash: how many flashes (1); an even count ends back at 0, an odd one at 1.
struct EaseParams {
    float overshootOrAmplitude = std::numeric_limits<float>::quiet_NaN();
    float period = std::numeric_limits<float>::quiet_NaN();
};

// The curve's value at t (clamped to 0..1).
float Evaluate(Ease ease, float t, const EaseParams& params = {});

} // namespace engine
