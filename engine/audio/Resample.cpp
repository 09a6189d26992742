/*
 * Changes the pitch of 16-bit samples by squeezing or stretching them in time with linear
 * interpolation, and rounds pitch values to a limited range of whole steps.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

int PitchStep(float pitch) {
    // Written as a negation so that NaN, too, falls back to the step for pitch 1.
    if (!(pitch > 0.0f)) return kPitchStepsPerUnit;
    long step = std::lround(static_cast<double>(pitch) * kPitchStepsPerUnit);
    return static_cast<int>(std::clamp<long>(step, kMinPitchStep, kMaxPitchStep));
}

void ResampleS16(std::span<const int16_t> in, int channels, float pitch, std::vector<int16_t>& out) {
    out.clear();
    if (channels <= 0 || !(pitch > 0.0f)) return;
    const size_t frames = in.size() / static_cast<size_t>(channels);
    if (frames == 0) return;
    // 100 frames become 50 at pitch 2 and 200 at pitch 0.5; a very short input still gives one
    // frame.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch)));
    out.resize(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = static_cast<double>(f) * pitch;
        size_t i0 = std::min(static_cast<size_t>(pos), frames - 1);
        // The last frame has no successor, so it is blended with itself.
        size_t i1 = std::min(i0 + 1, frames - 1);
        double t = pos - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i0 * channels + c];
            double b = in[i1 * channels + c];
            double v = std::lround(a + (b - a) * t);
            out[f * channels + c] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
        }
    }
}

} // namespace engine
