#pragma once

#include "engine/InputEvent.h"
#include "engine/Vector3.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Keys.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0; // the pointer id of the finger (1 and up)
    Vector2 position;     // render pixels, origin bottom left, y up
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The input state of the current frame, for game code that polls: keys, mouse buttons (the first finger counts
// as the primary button), the pointer position, fingers on the screen, and the pan and pinch gestures the frame's
// pointer events made. The back key (Escape, or a phone's back button) reads as Escape. The event dispatcher feeds
// it once a frame, before the pointer callbacks and Update.
class Input {
public:
    static bool GetKey(KeyCode key);
    // Pressed in this frame (a key held down and repeated by the platform does not count again).
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // Where the mouse, or the finger that moved last, is (z is 0).
    static Vector3 mousePosition();
    // Wheel notches of this frame (y > 0 away from the user).
    static Vector2 mouseScrollDelta();
    // Characters typed in this frame.
    static std::span<const char32_t> typedCharacters();

    static int32_t touchCount();
    // Fingers in the order they touched; a finger lifted in this frame is still listed (Ended).
    static Touch GetTouch(int32_t index);

    // Pan and pinch steps found in this frame's pointer events.
    static std::span<const GestureEvent> gestures();
    static PanPinchRecognizer& gestureRecognizer();
    // Called with each gesture step as it is found; returns an id for RemoveGestureListener.
    static int32_t AddGestureListener(std::function<void(const GestureEvent&)> listener);
    static void RemoveGestureListener(int32_t id);

    // The dispatcher's entry points: a new frame, then each event in order.
    static void BeginFrame();
    static void Process(const InputEvent& event);
    // Forgets every key, button, finger and listener.
    static void Reset();
};

} // namespace engine
