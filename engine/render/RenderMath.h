#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

#include <cmath>

namespace engine {

// The overlap of two rectangles of positive size; empty (zero size) when they do not meet.
constexpr Rect Intersect(const Rect& p, const Rect& q) {
    float x0 = p.xMin() > q.xMin() ? p.xMin() : q.xMin(), y0 = p.yMin() > q.yMin() ? p.yMin() : q.yMin();
    float x1 = p.xMax() < q.xMax() ? p.xMax() : q.xMax(), y1 = p.yMax() < q.yMax() ? p.yMax() : q.yMax();
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
}

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Identity() { return {}; }
    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise by the angle in degrees (y up).
    static Affine2 Rotation(float degrees);
    // Scale, then rotate about z, then move: a transform's local-to-parent map.
    static Affine2 TRS(Vector2 position, float degrees, Vector2 scale);

    constexpr Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (*this) after o: apply o first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    Affine2 inverse() const;
    constexpr bool operator==(const Affine2&) const = default;
};

inline Affine2 Affine2::Rotation(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

inline Affine2 Affine2::TRS(Vector2 position, float degrees, Vector2 scale) {
    return Translation(position) * Rotation(degrees) * Scale(scale);
}

inline Affine2 Affine2::inverse() const {
    float det = determinant();
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
