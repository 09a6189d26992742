#pragma once

#include "engine/Vector2.h"

#include <cstdint>

namespace engine {

// What a pointer callback learns about the pointer: screen positions in the input layer's space.
struct PointerEventData {
    Vector2 position;      // where the pointer is now
    Vector2 delta;         // motion since the previous event of this pointer
    Vector2 pressPosition; // where it went down
    int32_t pointerId = 0; // the mouse, or one finger
    int32_t button = 0;    // 0 primary, 1 secondary, 2 middle
    int32_t clickCount = 0;
};

} // namespace engine
