#pragma once

#include <cstdint>
#include <optional>

// The day length in seconds (ConstantsSO.PLANET_DEFAULT_TIME_PERIOD) as the game state and the clock read it:
// a test's override when one is set, else the content holder's tuning table, else nothing (a bare test).
struct Tuning {
    static inline std::optional<int32_t> PLANET_DEFAULT_TIME_PERIOD;

    static std::optional<int32_t> dayLength();
    // The day length, or the fallback when there is none.
    static int32_t dayLengthOr(int32_t fallback) { return dayLength().value_or(fallback); }
};
