/*
 * Connects camera components to the plain engine::Camera that does the projection. Each component
 * is in one process-wide list from construction to destruction, and main() searches that list.
 * Point conversions build a new model from the current fields, transform and viewport on each
 * call, so there is no cached state to refresh.
 */
#include "engine/scene2d/Camera.h"

#include "engine/Transform.h"
#include "engine/scene2d/Screen.h"

#include <vector>

namespace engine::scene2d {

namespace {

struct Registry {
    std::vector<Camera*> list;
};

// Built on first use, so a camera constructed during static initialisation finds the list ready.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

Camera::Camera() {
    registry().list.push_back(this);
}

Camera::~Camera() {
    auto& list = registry().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) {
            // erase keeps the others in creation order, on which main() depends.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// The earliest created camera that is active and draws to the screen, or null.
Camera* Camera::main() {
    for (Camera* c : registry().list)
        if (!c->target_ && c->gameObject() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// A view of the list itself, so creating or destroying a camera can invalidate it.
std::span<Camera* const> Camera::allCameras() { return registry().list; }

void Camera::setTargetTexture(TextureHandle target, int32_t width, int32_t height) {
    target_ = target;
    // At least 1 with a target; without one the stored size is unused.
    targetWidth_ = target ? (width > 0 ? width : 1) : 0;
    targetHeight_ = target ? (height > 0 ? height : 1) : 0;
}

int32_t Camera::pixelWidth() const { return target_ ? targetWidth_ : Screen::width(); }

int32_t Camera::pixelHeight() const { return target_ ? targetHeight_ : Screen::height(); }

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight() > 0 ? pixelHeight() : 1);
}

engine::Camera Camera::model() const {
    engine::Camera m;
    m.orthographicSize = orthographicSize;
    m.clearColor = backgroundColor;
    if (const Transform* t = transform()) {
        m.position = t->position().xy();
        m.rotation = t->eulerAngles().z;
    }
    m.setViewport(pixelWidth(), pixelHeight());
    return m;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 s = model().worldToScreen(world.xy());
    const float z = transform() ? transform()->position().z : 0.0f;
    // Depth relative to the camera: from z = -10, a point at z = 0 gives 10, which
    // ScreenToWorldPoint() adds back.
    return {s.x, s.y, world.z - z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 w = model().screenToWorld(screen.xy());
    const float z = transform() ? transform()->position().z : 0.0f;
    return {w.x, w.y, z + screen.z};
}

} // namespace engine::scene2d
