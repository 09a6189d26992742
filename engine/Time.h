#pragma once

#include <cstdint>

namespace engine {

namespace detail {
class Runtime;
}

// The frame clock. Scaled values follow timeScale; unscaled ones follow the real frame length.
// Inside FixedUpdate (and routines resumed after a fixed step) deltaTime reads the fixed step and time reads
// fixedTime, so per-step code can use deltaTime either way.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedUnscaledDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    // Scaled seconds since the application started (fixedTime inside a fixed step).
    static float time();
    static double timeAsDouble();
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeSinceLevelLoad() { return static_cast<float>(timeSinceLevelLoad_); }
    static int32_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // 0 pauses scaled time and fixed steps; negative values are refused (logged, kept at 0).
    static void setTimeScale(float scale);
    // The fixed step length (0.02 s by default); values below 0.0001 s are refused.
    static void setFixedDeltaTime(float step);
    // Longest real frame that counts: a stall (a breakpoint, a slow load) is clipped to it. 1/3 s by default.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void setMaximumDeltaTime(float seconds);
    // Most fixed steps run in one frame; scaled time beyond them is dropped so a slow frame cannot snowball.
    static int32_t maximumFixedStepsPerFrame() { return maximumFixedSteps_; }
    static void setMaximumFixedStepsPerFrame(int32_t steps);

    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    // Enough for the fastest game speed (x100) at 30 frames a second.
    static constexpr int32_t kDefaultMaximumFixedSteps = 200;

private:
    friend class detail::Runtime;
    static void Reset();

    static float deltaTime_;
    static float unscaledDeltaTime_;
    static float fixedDeltaTime_;
    static float timeScale_;
    static float maximumDeltaTime_;
    static int32_t maximumFixedSteps_;
    static double time_;
    static double unscaledTime_;
    static double fixedTime_;
    static double timeSinceLevelLoad_;
    static int32_t frameCount_;
    static bool inFixedStep_;
};

} // namespace engine
