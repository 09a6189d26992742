#pragma once

#include "engine/Rect.h"

#include <cstdint>

namespace engine {

// The size of what the game draws into, in render pixels, and the part of it that no notch or rounded corner
// covers. The render pass and the window-resize events keep it current.
class Screen {
public:
    static int32_t width() { return width_; }
    static int32_t height() { return height_; }
    // Render pixels, origin bottom left, y up; the whole screen unless a platform narrowed it.
    static Rect safeArea();
    static float dpi() { return dpi_; }

    // A size of 0 or less counts as 1. A safe area set before stays as it is, clipped to the new size.
    static void SetSize(int32_t width, int32_t height);
    // An empty rectangle gives the whole screen back.
    static void SetSafeArea(const Rect& area);
    static void SetDpi(float dpi);
    // Back to 1280 x 720 at 96 dpi, no safe area (tests).
    static void Reset();

private:
    static int32_t width_;
    static int32_t height_;
    static float dpi_;
    static Rect safeArea_;
};

} // namespace engine
