/*
 * Provides the small value type that 2D positions, directions and offsets are computed with. The
 * operators and static helpers return new vectors; only Normalize and the compound assignments
 * change the object they are called on. Length-based functions build on sqrMagnitude, while
 * stepping, blending and clamping build on the plain operators, so a change to either spreads
 * through the rest. Nothing is cached or shared, so calls may come in any order.
 */
#pragma once

#include "engine/Mathf.h"

#include <cmath>

namespace engine {

struct Vector3;

// A 2D point or direction in single precision. == is exact; use Approximately for tolerance.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero for a (nearly) zero vector.
    Vector2 normalized() const {
        float m = magnitude();
        // The cutoff keeps a tiny length from being used as a divisor, which would magnify
        // rounding noise into a direction.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector2&) const = default;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float dist = d.magnitude();
        // Returning target itself stops the step from overshooting. With a step of zero or more
        // the first test also covers dist 0; the second keeps a negative step from dividing by
        // zero.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + d / dist * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength && m > 0.0f ? v / m * maxLength : v;
    }
    // Unsigned angle in degrees between two directions; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // denom is the product of both lengths, so two vectors 1e-8 long give 1e-16 and count as
        // having no direction.
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees from one direction to another, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign is that of the z of the 3D cross product: right to up gives 1 * 1 - 0 * 0 = 1,
        // so +90, and up to right gives -90. Right to left gives 0, which counts as positive:
        // +180.
        float sign = from.x * to.y - from.y * to.x < 0.0f ? -1.0f : 1.0f;
        return Angle(from, to) * sign;
    }
    static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
