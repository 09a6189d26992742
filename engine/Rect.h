#pragma once

#include "engine/Vector2.h"

namespace engine {

// An axis-aligned rectangle from its minimum corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return width >= 0.0f ? x : x + width; }
    constexpr float xMax() const { return width >= 0.0f ? x + width : x; }
    constexpr float yMin() const { return height >= 0.0f ? y : y + height; }
    constexpr float yMax() const { return height >= 0.0f ? y + height : y; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // No area: a zero or negative width or height (what an intersection of disjoint rectangles gives).
    constexpr bool empty() const { return !(width > 0.0f && height > 0.0f); }

    // The minimum edges are inside, the maximum edges outside, so tiled rectangles never share a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // True when the interiors overlap; touching edges do not count.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
