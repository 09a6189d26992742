#pragma once

#include "engine/render/RenderMath.h"

namespace engine {

class Transform;

// The local-to-world map of a transform in the plane, as its world position, rotation and scale compose
// (a rotation about x or y shows as the flattening it causes).
Affine2 WorldMatrix(const Transform& transform);

} // namespace engine
