/*
 * Turns an object about the z axis so that it follows the pointer's angle around its screen
 * position. The press records an offset in baseAngle and each drag subtracts it, so a press has to
 * come before the drags.
 */
#include "foundation/Rotate.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene2d/Camera.h"

#include <cmath>

namespace {
constexpr float kRad2Deg = 57.29578f;
}

bool Rotate::PointerAngle(const engine::PointerEventData& e, float& degrees) const {
    const engine::scene2d::Camera* cam = engine::scene2d::Camera::main();
    if (!cam) return false;
    const engine::Vector3 centre = cam->WorldToScreenPoint(transform()->position());
    degrees = std::atan2(e.position.y - centre.y, e.position.x - centre.x) * kRad2Deg;
    return true;
}

void Rotate::OnPointerDown(const engine::PointerEventData& e) {
    float pointer;
    if (!PointerAngle(e, pointer)) return;
    const engine::Vector3 right = transform()->right();
    // With the pointer at 90 and the right axis at 30 the offset is 60, so a drag to 120 sets 60
    // and the object does not jump when first dragged.
    baseAngle = pointer - std::atan2(right.y, right.x) * kRad2Deg;
}

void Rotate::OnDrag(const engine::PointerEventData& e) {
    float pointer;
    if (!PointerAngle(e, pointer)) return;
    transform()->setEulerAngles({0.0f, 0.0f, pointer - baseAngle});
}
