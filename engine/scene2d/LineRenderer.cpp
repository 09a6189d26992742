/*
 * Holds a line's points and turns them into one line command per Submit. The setters change the
 * stored points; bounds and Submit read them, dropping z, and bring in the object's world matrix
 * only when the line is in local space.
 */
#include "engine/scene2d/LineRenderer.h"

#include "engine/Debug.h"
#include "engine/Transform.h"

#include <algorithm>
#include <string>

namespace engine {

void LineRenderer::setPositionCount(int32_t count) {
    // A negative count empties the line.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int32_t index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " outside 0.." +
                        std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    // Unlike in SetPosition, a bad index is not logged: a default point comes back.
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Rect LineRenderer::bounds() const {
    if (positions_.empty()) return {};
    const Affine2 m = useWorldSpace ? Affine2::Identity() : WorldMatrix(*transform());
    Vector2 lo = m.apply(positions_[0].xy()), hi = lo;
    for (const Vector3& p : positions_) {
        Vector2 w = m.apply(p.xy());
        lo = Vector2::Min(lo, w);
        hi = Vector2::Max(hi, w);
    }
    // Half the wider end on each side: widths 0.1 and 0.3 give 0.15, enough for both ends.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    return Rect::MinMaxRect(lo.x - pad, lo.y - pad, hi.x + pad, hi.y + pad);
}

void LineRenderer::Submit(DrawList& list, Renderer*) {
    // One point has no direction to draw along.
    if (positions_.size() < 2) return;
    // A member buffer, so its capacity is reused from one frame to the next.
    scratch_.clear();
    for (const Vector3& p : positions_) scratch_.push_back(p.xy());
    LineDesc l;
    l.points = scratch_;
    l.startWidth = startWidth;
    l.endWidth = endWidth;
    l.startColor = startColor * materialColor;
    l.endColor = endColor * materialColor;
    l.loop = loop;
    l.useWorldSpace = useWorldSpace;
    if (!useWorldSpace) l.transform = WorldMatrix(*transform());
    l.blend = blend;
    list.line(l, drawOrder());
}

} // namespace engine
