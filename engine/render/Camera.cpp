#include "engine/render/Camera.h"

namespace engine {

void Camera::setViewport(int widthPixels, int heightPixels) {
    width_ = widthPixels > 0 ? widthPixels : 1;
    height_ = heightPixels > 0 ? heightPixels : 1;
}

float Camera::pixelsPerUnit() const {
    // A zero or negative size would fold the view inside out; treat it as the smallest usable zoom.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(height_) / (2.0f * size);
}

Affine2 Camera::worldToScreenMatrix() const {
    float ppu = pixelsPerUnit();
    // Into camera space (undo position, then rotation), scale to pixels, centre on screen.
    Affine2 view = Affine2::Rotation(-rotation) * Affine2::Translation(position * -1.0f);
    Affine2 toPixels{ppu, 0, 0, ppu, static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
    return toPixels * view;
}

} // namespace engine
