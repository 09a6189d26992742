#pragma once

#include "engine/render/RenderMath.h"

namespace engine {

// An orthographic 2D camera: it sees 2 x orthographicSize world units from bottom to top, centred on
// its position and turned by its z rotation. Screen coordinates are render pixels, origin bottom left, y up.
class Camera {
public:
    float orthographicSize = 5.0f;
    Vector2 position{};
    float rotation = 0.0f; // degrees about z, counter-clockwise
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    void setViewport(int widthPixels, int heightPixels);
    int viewportWidth() const { return width_; }
    int viewportHeight() const { return height_; }
    float aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

    // Pixels per world unit.
    float pixelsPerUnit() const;
    float worldHeight() const { return 2.0f * orthographicSize; }
    float worldWidth() const { return worldHeight() * aspect(); }

    Affine2 worldToScreenMatrix() const;
    Affine2 screenToWorldMatrix() const { return worldToScreenMatrix().inverse(); }
    Vector2 worldToScreen(Vector2 world) const { return worldToScreenMatrix().apply(world); }
    Vector2 screenToWorld(Vector2 screen) const { return screenToWorldMatrix().apply(screen); }

private:
    int width_ = 1, height_ = 1;
};

} // namespace engine
