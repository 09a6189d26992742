/*
 * Holds the screen's size, density and safe area in static members, replacing unusable values as
 * they are set or read.
 */
#include "engine/scene2d/Screen.h"

#include "engine/render/RenderMath.h"

namespace engine {

int32_t Screen::width_ = 1280;
int32_t Screen::height_ = 720;
float Screen::dpi_ = 96.0f;
Rect Screen::safeArea_{};

Rect Screen::safeArea() {
    Rect full{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    if (safeArea_.empty()) return full;
    Rect clipped = Intersect(safeArea_, full);
    // An area that lies wholly outside a smaller new size counts as none.
    return clipped.empty() ? full : clipped;
}

void Screen::SetSize(int32_t width, int32_t height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Screen::SetSafeArea(const Rect& area) { safeArea_ = area; }

// NaN fails the comparison too and gives 96.
void Screen::SetDpi(float dpi) { dpi_ = dpi > 1.0f ? dpi : 96.0f; }

void Screen::Reset() {
    width_ = 1280;
    height_ = 720;
    dpi_ = 96.0f;
    safeArea_ = {};
}

} // namespace engine
