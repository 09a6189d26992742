#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <span>

// The camera component lives in its own namespace: engine::Camera is the render model it drives.
namespace engine::scene2d {

// An orthographic camera on an object: it looks along +z from the object's position, turned by the object's
// z rotation, and sees 2 x orthographicSize world units from bottom to top. The main camera is the first
// enabled camera, on an active object, that draws to the screen; cameras with a target texture draw into it
// first. Screen points are render pixels, origin bottom left, y up; their z is the depth in front of the camera.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::black();
    // Sorting layers it draws, one bit per layer (all by default).
    uint32_t cullingMask = ~0u;

    static Camera* main();
    static std::span<Camera* const> allCameras();

    // Draws into a texture of that size instead of the screen; an empty handle goes back to the screen.
    void setTargetTexture(TextureHandle target, int32_t width, int32_t height);
    TextureHandle targetTexture() const { return target_; }
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    float aspect() const;
    bool drawsLayer(SortingLayer layer) const { return (cullingMask >> static_cast<uint32_t>(layer)) & 1u; }
    static constexpr uint32_t LayerBit(SortingLayer layer) { return 1u << static_cast<uint32_t>(layer); }

    // The render model as the camera stands this frame.
    engine::Camera model() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // World units seen across the height and the width.
    float worldHeight() const { return 2.0f * orthographicSize; }
    float worldWidth() const { return worldHeight() * aspect(); }

private:
    TextureHandle target_;
    int32_t targetWidth_ = 0, targetHeight_ = 0;
};

} // namespace engine::scene2d
