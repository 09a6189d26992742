#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable generator (xorshift128), so tests and replays draw the same numbers.
class Random {
public:
    static void InitState(uint32_t seed);

    // Integer range: min inclusive, max exclusive; returns min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // Float range: both ends inclusive; the order of the ends does not matter.
    static float Range(float min, float max);
    // A float in [0, 1], both ends inclusive.
    static float value();

    // The whole generator state, for saving and restoring a sequence.
    struct State {
        uint32_t x, y, z, w;
    };
    static State state();
    static void setState(const State& s);

private:
    static uint32_t next();
    static State s_;
};

} // namespace engine
