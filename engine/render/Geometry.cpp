/*
 * Turns draw commands into indexed triangles in device pixels and appends them to two shared
 * buffers. A caller gets the mapping from ToDevice, notes the current buffer sizes, calls quad,
 * fill or line, and may then pass those sizes to clip to cut just the new triangles. Colours are
 * baked into the vertices as bytes. Indices count from the start of the whole vertex buffer, so
 * the output of several commands can be drawn together.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint8_t ToByte(float channel) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 127.5, then 128.
    float v = std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint8_t>(v);
}

Geometry::Geometry() {
    vertices.reserve(4096);
    indices.reserve(6144);
    scratchVertices_.reserve(256);
    scratchIndices_.reserve(384);
}

Affine2 Geometry::ToDevice(Space space, const Camera& camera, int height) {
    // Maps y to height - y, so on a 600 pixel target the bottom row's y = 0 becomes 600. The
    // camera's viewport should have the same height, or world content lands off centre.
    Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(height)};
    return space == Space::World ? flip * camera.worldToScreenMatrix() : flip;
}

Rect Geometry::ClipToDevice(const Rect& r, int height) {
    // A rectangle is stored by its lowest y, which is the bottom edge before the flip and the top
    // edge after it. With height 600, y 100 and a rectangle 50 tall, the result starts at 450.
    return {r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height};
}

// The determinant is the area factor, so its root is a length factor: axes scaled by 2 and 8 give
// 4. The y flip makes the determinant negative, hence the fabs.
float Geometry::Scale(const Affine2& m) { return std::sqrt(std::fabs(m.determinant())); }

int Geometry::addVertex(Vector2 p, const Color& c, Vector2 uv) {
    Vertex& v = vertices.emplace_back();
    v.position = p;
    v.r = ToByte(c.r);
    v.g = ToByte(c.g);
    v.b = ToByte(c.b);
    v.a = ToByte(c.a);
    v.uv = uv;
    return static_cast<int>(vertices.size()) - 1;
}

void Geometry::quad(const Affine2& toDevice, const Affine2& transform, Vector2 size, Vector2 pivot, Rect uv,
                    bool flipX, bool flipY, const Color& color) {
    const Affine2 m = toDevice * transform;
    // The pivot becomes the local origin: a width of 10 with pivot 0.25 runs from -2.5 to 7.5.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // Flipping swaps texture coordinates rather than corners, so the quad stays where it is even
    // with an off-centre pivot.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Local y up: the top of the image (v0) goes to the top edge (y1).
    int a = addVertex(m.apply({x0, y1}), color, {u0, v0});
    int b = addVertex(m.apply({x1, y1}), color, {u1, v0});
    int c = addVertex(m.apply({x1, y0}), color, {u1, v1});
    int d = addVertex(m.apply({x0, y0}), color, {u0, v1});
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Geometry::fill(const Affine2& toDevice, const DrawCommand& f, const Color& color) {
    const float amount = std::clamp(f.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Affine2 m = toDevice * f.transform;
    const float x0 = -f.pivot.x * f.size.x, y0 = -f.pivot.y * f.size.y;
    float u0 = f.uv.x, u1 = f.uv.x + f.uv.width, v0 = f.uv.y, v1 = f.uv.y + f.uv.height;
    if (f.flipX) std::swap(u0, u1);
    if (f.flipY) std::swap(v0, v1);
    // A point of the unit box (0..1, y up) to a device vertex, its uv following.
    auto at = [&](float s, float t) {
        Vector2 local{x0 + s * f.size.x, y0 + t * f.size.y};
        return addVertex(m.apply(local), color, {u0 + (u1 - u0) * s, v1 + (v0 - v1) * t});
    };

    if (f.fillMethod == FillMethod::Horizontal || f.fillMethod == FillMethod::Vertical) {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        // Origin 1 anchors the fill at the right or top; other values anchor it at the left or
        // bottom. An amount of 0.3 covers 0 to 0.3 from the near side and 0.7 to 1 from the far
        // side. The uv is cropped along with the shape, so the image is not squeezed.
        const bool fromFar = f.fillOrigin == 1;
        if (f.fillMethod == FillMethod::Horizontal) {
            (fromFar ? s0 : s1) = fromFar ? 1.0f - amount : amount;
        } else {
            (fromFar ? t0 : t1) = fromFar ? 1.0f - amount : amount;
        }
        int a = at(s0, t1), b = at(s1, t1), c = at(s1, t0), d = at(s0, t0);
        indices.insert(indices.end(), {a, b, c, a, c, d});
        return;
    }

    // Radial: a fan from the centre through the box corners the sweep passes.
    static constexpr float kStartAngle[4] = {90.0f, 0.0f, 270.0f, 180.0f}; // top, right, bottom, left
    const float start = kStartAngle[f.fillOrigin % 4];
    const float dir = f.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    // Casts a ray from the centre to the edge of the unit box by scaling the larger component to
    // 0.5; at 45 degrees this gives the corner (1, 1). Angles are measured before the size is
    // applied, so corners stay on the diagonals even when the quad is not square.
    auto boundary = [](float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float dx = std::cos(r), dy = std::sin(r);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{0.5f + dx * k, 0.5f + dy * k};
    };
    const int center = at(0.5f, 0.5f);
    Vector2 p = boundary(start);
    int prev = at(p.x, p.y);
    // Corners lie at 45 + 90k degrees; step through the ones strictly inside the sweep.
    float firstCorner = std::fmod(dir > 0 ? (45.0f - start) : (start - 45.0f), 90.0f);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up into the
    // range above 0. Counter-clockwise from the bottom, 45 - 270 leaves -45, which becomes 45.
    if (firstCorner <= 0.0f) firstCorner += 90.0f;
    // A half fill sweeps 180 degrees and passes corners at 45 and 135, giving three triangles with
    // the closing one. The strict comparison avoids an empty triangle when the sweep ends exactly
    // on a corner.
    for (float c = firstCorner; c < sweep; c += 90.0f) {
        Vector2 q = boundary(start + dir * c);
        int next = at(q.x, q.y);
        indices.insert(indices.end(), {center, prev, next});
        prev = next;
    }
    Vector2 e = boundary(start + dir * sweep);
    int last = at(e.x, e.y);
    indices.insert(indices.end(), {center, prev, last});
}

void Geometry::line(const Affine2& toDevice, std::span<const LinePoint> points, bool loop) {
    const size_t n = points.size();
    if (n < 2) return;
    const float scale = Scale(toDevice);
    // Each point adds two vertices, one per side, so point i owns base + 2i and base + 2i + 1. The
    // index loop at the end relies on this.
    const int base = static_cast<int>(vertices.size());

    auto devicePoint = [&](size_t i) { return toDevice.apply(points[i].position); };
    auto normalOf = [](Vector2 a, Vector2 b, Vector2 fallback) {
        Vector2 d = b - a;
        float len = d.magnitude();
        return len > 1e-6f ? Vector2{-d.y / len, d.x / len} : fallback;
    };

    Vector2 lastNormal{0.0f, 1.0f};
    // Find the first usable direction so a line starting with repeated points still gets a width.
    for (size_t i = 1; i < n; ++i) {
        // A zero vector marks a segment too short to have a direction. If no segment has one, the
        // upright default stays.
        Vector2 nn = normalOf(devicePoint(i - 1), devicePoint(i), Vector2{0, 0});
        if (nn.x != 0.0f || nn.y != 0.0f) {
            lastNormal = nn;
            break;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = devicePoint(i);
        const bool hasPrev = i > 0 || loop;
        const bool hasNext = i + 1 < n || loop;
        Vector2 nPrev = lastNormal, nNext = lastNormal;
        if (hasPrev) nPrev = normalOf(devicePoint(i > 0 ? i - 1 : n - 1), p, lastNormal);
        if (hasNext) nNext = normalOf(p, devicePoint(i + 1 < n ? i + 1 : 0), nPrev);
        // An open end has one neighbour, so both normals are made equal and the end is cut square
        // to its segment.
        if (!hasPrev) nPrev = nNext;
        if (!hasNext) nNext = nPrev;
        lastNormal = nNext;

        const float half = 0.5f * points[i].width * scale;
        Vector2 miter = (nPrev + nNext).normalized();
        float len = half;
        if (miter.x == 0.0f && miter.y == 0.0f) {
            miter = nNext; // the line turns back on itself
        } else {
            float cosHalf = Vector2::Dot(miter, nNext);
            // Dividing by the cosine of half the turn keeps the strip's width even through the
            // join: a right-angle turn gives about 1.41 times the half width. At a cosine of 0.5
            // the quotient is exactly twice, so the limit sets in without a jump.
            len = cosHalf > 0.5f ? half / cosHalf : half * 2.0f;
        }
        addVertex(p + miter * len, points[i].color, {0.0f, 0.0f});
        addVertex(p - miter * len, points[i].color, {0.0f, 1.0f});
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        int a = base + static_cast<int>(2 * s);
        // The modulo matters for a loop, where the last segment leads back to the first pair of
        // vertices.
        int b = base + static_cast<int>(2 * ((s + 1) % n));
        indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

} // namespace engine

namespace engine {

namespace {

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        // Rounding instead of truncating keeps a cut from darkening colours by a step.
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    Vertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.r = mix(a.r, b.r);
    v.g = mix(a.g, b.g);
    v.b = mix(a.b, b.b);
    v.a = mix(a.a, b.a);
    return v;
}

// One edge of Sutherland-Hodgman: keeps the part of the polygon where inside(v) >= 0.
template <class Inside>
int clipEdge(const Vertex* in, int n, Vertex* out, Inside inside) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex& cur = in[i];
        const Vertex& next = in[(i + 1) % n];
        const float dc = inside(cur), dn = inside(next);
        if (dc >= 0) out[m++] = cur;
        // Differing sides mean the edge crosses the boundary, and also that dc - dn cannot be
        // zero. With dc = 3 and dn = -1 the crossing lies at t = 0.75.
        if ((dc >= 0) != (dn >= 0)) out[m++] = lerp(cur, next, dc / (dc - dn));
    }
    return m;
}

} // namespace

void Geometry::clip(const Rect& r, size_t firstVertex, size_t firstIndex) {
    if (firstIndex >= indices.size()) return;
    scratchVertices_.assign(vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), vertices.end());
    scratchIndices_.assign(indices.begin() + static_cast<std::ptrdiff_t>(firstIndex), indices.end());
    vertices.resize(firstVertex);
    indices.resize(firstIndex);
    // This test comes after the buffers are cut back, so an empty rectangle removes the new
    // triangles altogether. The negated form also catches NaN sizes.
    if (!(r.width > 0.0f && r.height > 0.0f)) return;
    const float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    for (size_t i = 0; i + 2 < scratchIndices_.size(); i += 3) {
        // A triangle cut by four edges has at most seven corners; two buffers of nine are plenty.
        Vertex a[9], b[9];
        // Indices count from the start of the full buffer, while the scratch copy starts at
        // firstVertex. Triangles added since the mark must therefore not use earlier vertices.
        for (int k = 0; k < 3; ++k) a[k] = scratchVertices_[static_cast<size_t>(scratchIndices_[i + k]) - firstVertex];
        int n = 3;
        n = clipEdge(a, n, b, [x0](const Vertex& v) { return v.position.x - x0; });
        n = clipEdge(b, n, a, [x1](const Vertex& v) { return x1 - v.position.x; });
        n = clipEdge(a, n, b, [y0](const Vertex& v) { return v.position.y - y0; });
        // Input and output buffers alternate, and after four passes the result is back in a.
        n = clipEdge(b, n, a, [y1](const Vertex& v) { return y1 - v.position.y; });
        if (n < 3) continue;
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), a, a + n);
        // The cut polygon is convex, so a fan from its first corner fills it; five corners give
        // three triangles. Vertices are not shared between source triangles, so even an uncut quad
        // grows from four vertices to six.
        for (int k = 1; k + 1 < n; ++k) indices.insert(indices.end(), {base, base + k, base + k + 1});
    }
}

} // namespace engine
