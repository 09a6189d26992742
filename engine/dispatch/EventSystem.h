#pragma once

#include "engine/InputEvent.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class GameObject;

// What a raycaster found under a screen point.
struct PointerHit {
    GameObject* gameObject = nullptr;
    Vector3 worldPosition;
};

// Finds what lies under a screen point. The event system asks its raycasters by priority, highest first, and
// takes the first hit: a canvas raycaster sits above the world's, and a modal backdrop that it reports hides
// whatever is below it, even when the backdrop itself answers no callback.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    virtual int32_t priority() const = 0;
    virtual bool Raycast(Vector2 screenPosition, PointerHit& hit) = 0;
};

// The world's raycaster: the physics colliders under the point as the main camera sees it; of several, the one
// whose object's renderer sorts on top (layer, then order), then the one nearest the camera.
class WorldRaycaster : public PointerRaycaster {
public:
    static constexpr int32_t kPriority = 0;
    int32_t priority() const override { return kPriority; }
    bool Raycast(Vector2 screenPosition, PointerHit& hit) override;

private:
    std::vector<Collider2D*> found_;
};

// Which pointer callback of Component.
enum class PointerCallback : uint8_t { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

// Turns the frame's platform events into the polled Input state and the pointer callbacks of Component. Down,
// up, click and the drags go to the first object, from the one hit up through its parents, with a component
// that answers them; enter and exit go to every object that the pointer came onto or left. A press that moves
// dragThreshold pixels starts a drag; a drag started by another object than the pressed one cancels the press
// (it gets its up at once) and so the click. Touch and mouse alike: each finger is a pointer of its own.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;
    static inline float dragThreshold = kDefaultDragThreshold;
    // Two presses on the same object closer than this make a double click.
    static constexpr double kMultiClickSeconds = 0.3;

    // Becomes the frame's input handler (after every Application start) with the world raycaster in place.
    static void Install();
    // No longer the input handler; the state is forgotten.
    static void Uninstall();
    static bool installed();

    static void AddRaycaster(PointerRaycaster* raycaster);
    static void RemoveRaycaster(PointerRaycaster* raycaster);
    static WorldRaycaster& worldRaycaster();
    // The first hit of the raycasters in priority order.
    static bool Raycast(Vector2 screenPosition, PointerHit& hit);

    // The object under a pointer (the one last entered), the one that took its press, and the one it drags.
    static GameObject* hovered(int32_t pointerId = kMouse);
    static GameObject* pressed(int32_t pointerId = kMouse);
    static GameObject* dragged(int32_t pointerId = kMouse);

    // The input handler: Input first, then the pointer callbacks, event by event.
    static void Dispatch(std::span<const InputEvent> events);

    // Whether a component answers that callback (it overrides it).
    static bool Handles(const Component& component, PointerCallback callback);

    static constexpr int32_t kMouse = 0;
};

} // namespace engine
