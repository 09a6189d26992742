#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Single-precision helpers with the behaviour game code expects of a 2D engine's maths library.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // t is clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Equal within a tolerance that scales with the magnitude of the operands.
    static bool Approximately(float a, float b) {
        float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
    }
    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        if (length == 0.0f) return 0.0f;
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Goes from 0 up to length and back down, repeatedly.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Critically damped spring towards target; velocity is the caller's state between calls.
    // deltaTime < 0 means the current frame's scaled delta time.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = -1.0f);
};

} // namespace engine
