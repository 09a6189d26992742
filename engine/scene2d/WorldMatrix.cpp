/*
 * Builds a planar affine map by rotating the scaled x and y axes in 3D and dropping z.
 */
#include "engine/scene2d/WorldMatrix.h"

#include "engine/Transform.h"

namespace engine {

Affine2 WorldMatrix(const Transform& t) {
    const Vector3 p = t.position();
    const Quaternion r = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 ex = r * Vector3{s.x, 0.0f, 0.0f};
    const Vector3 ey = r * Vector3{0.0f, s.y, 0.0f};
    return {ex.x, ex.y, ey.x, ey.y, p.x, p.y};
}

} // namespace engine
