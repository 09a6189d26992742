#pragma once

#include <cstdint>
#include <optional>

// The tuning value the game state and the clock read before the content holder can be reached from the world:
// the day length in seconds (ConstantsSO.PLANET_DEFAULT_TIME_PERIOD). The content holder publishes it when its
// tuning table is loaded; empty means no tuning table, as on a bare test.
struct Tuning {
    static inline std::optional<int32_t> PLANET_DEFAULT_TIME_PERIOD;

    // The published day length, or the fallback when there is none.
    static int32_t dayLengthOr(int32_t fallback) { return PLANET_DEFAULT_TIME_PERIOD.value_or(fallback); }
};
