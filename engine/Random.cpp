/*
 * One shared xorshift state feeds each draw: next() advances it, and value() and the ranges shape
 * its 32 bits.
 */
#include "engine/Random.h"

namespace engine {

Random::State Random::s_ = {123456789u, 362436069u, 521288629u, 88675123u};

void Random::InitState(uint32_t seed) {
    // Same seeding scheme as a Mersenne-style initialiser: spread one word over four.
    s_.x = seed;
    s_.y = s_.x * 1812433253u + 1u;
    s_.z = s_.y * 1812433253u + 1u;
    s_.w = s_.z * 1812433253u + 1u;
    // From an all-zero state the shifts and xors would yield nothing but zeros.
    if ((s_.x | s_.y | s_.z | s_.w) == 0) s_.w = 1;
}

uint32_t Random::next() {
    uint32_t t = s_.x ^ (s_.x << 11);
    s_.x = s_.y;
    s_.y = s_.z;
    s_.z = s_.w;
    s_.w = s_.w ^ (s_.w >> 19) ^ (t ^ (t >> 8));
    return s_.w;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    // Widening to 64 bits keeps the full int32_t span from overflowing; Range(-2, 3) has span 5
    // and gives -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(next() % span));
}

float Random::value() {
    // 23 bits over [0, 1], both ends reachable.
    return static_cast<float>(next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    float t = value();
    return min + (max - min) * t;
}

Random::State Random::state() { return s_; }
void Random::setState(const State& s) { s_ = s; }

} // namespace engine
