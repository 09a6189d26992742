/*
 * Holds the shared clock values and checks the settings that shape them. Getters such as
 * deltaTime() switch on inFixedStep_, so the same call answers for the frame or for the fixed
 * step. The setters log and ignore a bad value, leaving the previous one in force. Running totals
 * are kept as doubles and narrowed to float only on reading.
 */
#include "engine/Time.h"

#include "engine/Debug.h"

#include <cmath>
#include <string>

namespace engine {

float Time::deltaTime_ = 0.0f;
float Time::unscaledDeltaTime_ = 0.0f;
float Time::fixedDeltaTime_ = Time::kDefaultFixedDeltaTime;
float Time::timeScale_ = 1.0f;
float Time::maximumDeltaTime_ = Time::kDefaultMaximumDeltaTime;
int32_t Time::maximumFixedSteps_ = Time::kDefaultMaximumFixedSteps;
double Time::time_ = 0.0;
double Time::unscaledTime_ = 0.0;
double Time::fixedTime_ = 0.0;
double Time::timeSinceLevelLoad_ = 0.0;
int32_t Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;

float Time::deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
float Time::unscaledDeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_; }
// Past 262144 s, about three days, neighbouring floats lie 1/32 s apart, more than a 0.02 s step;
// timeAsDouble() avoids that.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }

void Time::setTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which fails the test, is refused too.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Debug::LogError("Time scale must be a finite value of 0 or more, not " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Time::setFixedDeltaTime(float step) {
    if (!(step >= 0.0001f) || std::isinf(step)) {
        Debug::LogError("Fixed step must be at least 0.0001 s, not " + std::to_string(step));
        return;
    }
    fixedDeltaTime_ = step;
}

void Time::setMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("Maximum delta time must be positive, not " + std::to_string(seconds));
        return;
    }
    maximumDeltaTime_ = seconds;
}

void Time::setMaximumFixedStepsPerFrame(int32_t steps) {
    if (steps < 1) {
        Debug::LogError("Maximum fixed steps per frame must be at least 1, not " + std::to_string(steps));
        return;
    }
    maximumFixedSteps_ = steps;
}

// These values must match the definitions above, so that a reset clock equals a fresh one.
void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = kDefaultFixedDeltaTime;
    timeScale_ = 1.0f;
    maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    maximumFixedSteps_ = kDefaultMaximumFixedSteps;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    fixedTime_ = 0.0;
    timeSinceLevelLoad_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

} // namespace engine
