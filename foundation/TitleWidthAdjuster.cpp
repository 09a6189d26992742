/*
 * Scales a title so that its sprites fit between the padded edges of the safe area. Awake stores
 * the base scale, which FitNow needs for measuring and for its result. The first FitNow that finds
 * a camera and a usable sprite measures the content width; later calls reuse it and compare it
 * with the world width on view.
 */
#include "foundation/TitleWidthAdjuster.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "engine/scene2d/Screen.h"

#include <algorithm>
#include <cmath>

namespace {
// An orthographic camera sees the same at any depth; this stands for the near plane of a camera whose title is
// not in front of it.
constexpr float kNearClipPlane = 0.3f;
} // namespace

void TitleWidthAdjuster::Awake() { baseScale = transform()->localScale(); }

void TitleWidthAdjuster::OnEnable() { FitNow(); }

void TitleWidthAdjuster::LateUpdate() { FitNow(); }

void TitleWidthAdjuster::FitNow() {
    engine::scene2d::Camera* cam = targetCamera.get();
    if (!cam) cam = engine::scene2d::Camera::main();
    if (!cam || parts.empty()) return;
    engine::Transform* t = transform();
    // Bounds follow the current scale, so the base scale is set for measuring and then put back.
    // Parts added later don't change the stored width.
    if (baseContentWidth < 0.0f) {
        // Measured once, at the base scale.
        const engine::Vector3 kept = t->localScale();
        t->setLocalScale(baseScale);
        float lo = engine::Mathf::Infinity, hi = -engine::Mathf::Infinity;
        for (const auto& part : parts) {
            const engine::SpriteRenderer* r = part.get();
            if (!r) continue;
            const engine::Rect b = r->bounds();
            // An empty sprite would still stretch the span to its own position.
            if (b.width <= 0.0f && b.height <= 0.0f) continue;
            lo = std::min(lo, b.xMin());
            hi = std::max(hi, b.xMax());
        }
        t->setLocalScale(kept);
        const float width = hi - lo;
        // With no usable part, hi - lo is minus infinity; the width stays unmeasured and the next
        // call tries again.
        if (!(width > 0.0f)) return;
        baseContentWidth = width;
    }
    const engine::Rect safe = engine::Screen::safeArea();
    float depth = t->position().z - cam->transform()->position().z;
    if (depth <= 0.0f) depth = std::fabs(kNearClipPlane) + 0.01f;
    const float midY = safe.center().y;
    const engine::Vector3 left = cam->ScreenToWorldPoint({safe.xMin() + paddingPx, midY, depth});
    const engine::Vector3 right = cam->ScreenToWorldPoint({safe.xMax() - paddingPx, midY, depth});
    if (left.x == right.x) return;
    // Content 10 wide with 8 available gives 0.8; with 5 available, 0.5 is raised to a minScale of
    // 0.6.
    const float factor = engine::Mathf::Clamp(std::fabs(right.x - left.x) / baseContentWidth, minScale, 1.0f);
    // Multiplying the base scale, not the current one, keeps repeated fits from compounding.
    t->setLocalScale({factor * baseScale.x, factor * baseScale.y, baseScale.z});
}
