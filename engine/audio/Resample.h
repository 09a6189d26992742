#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Pitch is applied by resampling: pitches are rounded to steps of 1/64 so a handful of copies per clip
// serve every pitch the game asks for (1/16 steps are exact).
inline constexpr int kPitchStepsPerUnit = 64;
inline constexpr int kMinPitchStep = 8;   // 0.125
inline constexpr int kMaxPitchStep = 256; // 4.0

int PitchStep(float pitch);
inline float PitchOfStep(int step) { return static_cast<float>(step) / kPitchStepsPerUnit; }

// Interleaved signed 16-bit frames played `pitch` times faster (linear interpolation).
void ResampleS16(std::span<const int16_t> in, int channels, float pitch, std::vector<int16_t>& out);

} // namespace engine
