#pragma once

#include "engine/Component.h"

// Turns its object about the view axis as the pointer is dragged around it.
class Rotate : public engine::Component {
public:
    // Degrees between the pointer and the object's right axis when the press began.
    float baseAngle = 0.0f;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;

private:
    // The pointer's angle around the object's screen point, in degrees; false without a main camera.
    bool PointerAngle(const engine::PointerEventData& e, float& degrees) const;
};
