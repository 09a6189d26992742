#pragma once

#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/scene2d/Renderer2D.h"

#include <span>
#include <vector>

namespace engine {

// A polyline through a list of points, in world space or in its object's local space, optionally closed.
// Width and colour run from start to end along its length; the material colour tints the whole line.
class LineRenderer : public Renderer2D {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    Color materialColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    BlendMode blend = BlendMode::Alpha;

    int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
    // New points are at the origin; the storage is kept when the count shrinks.
    void setPositionCount(int32_t count);
    // Outside 0..positionCount-1 it is ignored (logged).
    void SetPosition(int32_t index, const Vector3& position);
    Vector3 GetPosition(int32_t index) const;
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const { return positions_; }

    Rect bounds() const override;
    void Submit(DrawList& list, Renderer* renderer) override;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector2> scratch_;
};

} // namespace engine
