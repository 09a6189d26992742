/*
 * Works out a sprite's size, its world-space bounding rectangle and the textured quad that is
 * queued to draw it.
 */
#include "engine/scene2d/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace engine {

namespace {

// Bounds of a local rectangle under an affine map.
Rect MapRect(const Affine2& m, Vector2 min, Vector2 max) {
    // All four corners are mapped because rotation can make any of them the extreme: a 2 by 1
    // rectangle turned 90 degrees has bounds 1 by 2.
    const Vector2 c[4] = {m.apply(min), m.apply({max.x, min.y}), m.apply(max), m.apply({min.x, max.y})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace

Vector2 SpriteRenderer::localSize() const {
    // One nonzero component is enough to select the explicit size, so (2, 0) stays zero high.
    if (size.x != 0.0f || size.y != 0.0f) return size;
    return SpriteLibrary::WorldSize(sprite);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    const Vector2 s = localSize();
    // Puts the pivot at the local origin: a 2 by 1 sprite with a centred pivot starts at (-1,
    // -0.5).
    const Vector2 min{-pivot.x * s.x, -pivot.y * s.y};
    return MapRect(WorldMatrix(*transform()), min, min + s);
}

void SpriteRenderer::Submit(DrawList& list, Renderer* renderer) {
    if (!sprite || color.a <= 0.0f) return;
    QuadDesc q;
    if (renderer) q.texture = SpriteLibrary::Texture(sprite, *renderer);
    q.transform = WorldMatrix(*transform());
    q.size = localSize();
    q.pivot = pivot;
    q.tint = color;
    q.look = material.look;
    q.silhouetteColor = material.silhouetteColor;
    q.blend = material.blend;
    q.flipX = flipX;
    q.flipY = flipY;
    list.quad(q, drawOrder());
}

} // namespace engine
