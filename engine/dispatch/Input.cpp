/*
 * Keeps the polled state of keys, mouse buttons, touches, text and gestures. BeginFrame clears
 * what lasts for one frame, Process then folds the events in one at a time, and the getters read
 * the result until the next BeginFrame. Everything lives in one static State, which Reset replaces
 * as a whole. Process also feeds the gesture recognizer and calls the gesture listeners at once
 * for each gesture an event produced.
 */
#include "engine/dispatch/Input.h"

#include "engine/SafeCall.h"
#include "engine/scene2d/Screen.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Key codes index the state arrays directly, so their size follows the table of names.
constexpr size_t kKeys = KeyCodeNames.size();
constexpr int32_t kButtons = 3;

struct Finger {
    bool active = false;
    // Taken from nextOrder at touch down; GetTouch sorts by it.
    uint32_t order = 0;
    Touch touch;
};

struct State {
    // held lasts until the release, while down and up mark changes within this frame. A key
    // pressed and released in one frame has both down and up set and held clear.
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    bool anyDown = false;
    Vector2 pointer;
    Vector2 scroll;
    std::vector<char32_t> typed;
    std::array<Finger, PointerIdMap::kMaxFingers + 1> fingers{};
    uint32_t nextOrder = 0;
    PanPinchRecognizer recognizer;
    struct Listener {
        int32_t id;
        std::function<void(const GestureEvent&)> fn;
    };
    std::vector<std::unique_ptr<Listener>> listeners; // boxed: a listener runs while others are added
    int32_t nextListener = 0;
    bool notifying = false; // removals wait until the listeners have been called
    int32_t primaryFinger = -1; // the finger that acts as the primary mouse button

    State() {
        typed.reserve(32);
        listeners.reserve(8);
    }
};

State& state() {
    static State s;
    return s;
}

// Codes out of range share slot 0. Process never sets that slot, so asking for such a key gives
// false instead of reading past the array.
size_t KeyIndex(int32_t key) {
    return key >= 0 && static_cast<size_t>(key) < kKeys ? static_cast<size_t>(key) : 0;
}

// Reports down only on the change from released to held, so a repeated press without a release is
// not a new one. Release mirrors this for up.
void Press(State& s, int32_t button) {
    if (button < 0 || button >= kButtons) return;
    if (!s.buttonHeld[button]) s.buttonDown[button] = true;
    s.buttonHeld[button] = true;
}

void Release(State& s, int32_t button) {
    if (button < 0 || button >= kButtons) return;
    if (s.buttonHeld[button]) s.buttonUp[button] = true;
    s.buttonHeld[button] = false;
}

// Ends everything held, as the releases may never arrive once the focus is gone. Keys and buttons
// report up for this frame; touches turn Canceled but stay listed until BeginFrame drops them. A
// touch that has already ended keeps that phase.
void ReleaseAll(State& s) {
    for (size_t k = 0; k < kKeys; ++k) {
        if (s.held[k]) s.up[k] = true;
        s.held[k] = false;
    }
    for (int32_t b = 0; b < kButtons; ++b) Release(s, b);
    for (Finger& f : s.fingers)
        if (f.active && f.touch.phase != TouchPhase::Ended) f.touch.phase = TouchPhase::Canceled;
    s.primaryFinger = -1;
    s.recognizer.reset();
}

} // namespace

bool Input::GetKey(KeyCode key) { return state().held[KeyIndex(static_cast<int32_t>(key))] && key != KeyCode::Unknown; }
bool Input::GetKeyDown(KeyCode key) { return state().down[KeyIndex(static_cast<int32_t>(key))] && key != KeyCode::Unknown; }
bool Input::GetKeyUp(KeyCode key) { return state().up[KeyIndex(static_cast<int32_t>(key))] && key != KeyCode::Unknown; }

bool Input::anyKey() {
    const State& s = state();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.buttonHeld.begin(), s.buttonHeld.end(), [](bool b) { return b; });
}

bool Input::anyKeyDown() { return state().anyDown; }

bool Input::GetMouseButton(int32_t b) { return b >= 0 && b < kButtons && state().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int32_t b) { return b >= 0 && b < kButtons && state().buttonDown[b]; }
bool Input::GetMouseButtonUp(int32_t b) { return b >= 0 && b < kButtons && state().buttonUp[b]; }

// Follows fingers too: it is the position of the last pointer event, whichever pointer sent it.
Vector3 Input::mousePosition() { return state().pointer; }
Vector2 Input::mouseScrollDelta() { return state().scroll; }
// The view is valid only until the next Text event or BeginFrame changes the list.
std::span<const char32_t> Input::typedCharacters() { return state().typed; }

// Includes touches that ended or were canceled in this frame, so their last phase can still be
// read.
int32_t Input::touchCount() {
    int32_t n = 0;
    for (const Finger& f : state().fingers) n += f.active ? 1 : 0;
    return n;
}

// If finger 2 touched before finger 1, index 0 is finger 2. Indexes move down when an earlier
// finger is dropped, so follow a touch by its id. An index out of range gives a default Touch.
Touch Input::GetTouch(int32_t index) {
    // Fingers by the order they touched.
    const State& s = state();
    std::array<const Finger*, PointerIdMap::kMaxFingers + 1> list{};
    size_t n = 0;
    for (const Finger& f : s.fingers)
        if (f.active) list[n++] = &f;
    std::sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n),
              [](const Finger* a, const Finger* b) { return a->order < b->order; });
    if (index < 0 || static_cast<size_t>(index) >= n) return {};
    return list[static_cast<size_t>(index)]->touch;
}

std::span<const GestureEvent> Input::gestures() { return state().recognizer.events(); }

PanPinchRecognizer& Input::gestureRecognizer() { return state().recognizer; }

int32_t Input::AddGestureListener(std::function<void(const GestureEvent&)> listener) {
    State& s = state();
    // Ids start at 1, which leaves 0 free to mark a removed listener.
    const int32_t id = ++s.nextListener;
    s.listeners.push_back(std::make_unique<State::Listener>(State::Listener{id, std::move(listener)}));
    return id;
}

// Marks the listener first and erases it only when none are being called, because Process walks
// the list by index and may be running this listener's own function.
void Input::RemoveGestureListener(int32_t id) {
    State& s = state();
    for (auto& l : s.listeners)
        if (l->id == id) l->id = 0;
    if (!s.notifying) std::erase_if(s.listeners, [](const auto& x) { return x->id == 0; });
}

void Input::BeginFrame() {
    State& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.anyDown = false;
    s.scroll = {};
    s.typed.clear();
    s.recognizer.clearEvents();
    for (Finger& f : s.fingers) {
        if (!f.active) continue;
        // A finished touch has been visible for the rest of its frame and goes now. The others
        // count as Stationary until a move arrives.
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled) {
            f.active = false;
            continue;
        }
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
    }
}

void Input::Process(const InputEvent& e) {
    State& s = state();
    // Gestures pile up over the frame, so the count before this event tells the new ones apart:
    // with 2 before and 3 after, only index 2 is sent to the listeners.
    const size_t gesturesBefore = s.recognizer.events().size();
    switch (e.type) {
        case InputEvent::Type::KeyDown: {
            // Auto-repeat must not look like a new press, nor set anyDown.
            if (e.modifiers & KeyModRepeat) break;
            KeyCode key = static_cast<KeyCode>(e.key);
            // The back key acts as Escape. KeyUp maps it the same way, or Escape would stay held.
            if (key == KeyCode::AppBack) key = KeyCode::Escape;
            const size_t k = KeyIndex(static_cast<int32_t>(key));
            if (k == 0) break;
            if (!s.held[k]) s.down[k] = true;
            s.held[k] = true;
            s.anyDown = true;
            break;
        }
        case InputEvent::Type::KeyUp: {
            KeyCode key = static_cast<KeyCode>(e.key);
            if (key == KeyCode::AppBack) key = KeyCode::Escape;
            const size_t k = KeyIndex(static_cast<int32_t>(key));
            if (k == 0) break;
            if (s.held[k]) s.up[k] = true;
            s.held[k] = false;
            break;
        }
        case InputEvent::Type::Text: s.typed.push_back(e.character); break;
        case InputEvent::Type::Wheel:
            s.scroll += e.delta;
            s.recognizer.handle(e);
            break;
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp: {
            s.recognizer.handle(e);
            s.pointer = e.position;
            const bool finger = e.pointerId != kMousePointerId;
            if (!finger) {
                if (e.type == InputEvent::Type::PointerDown) {
                    Press(s, e.button);
                    s.anyDown = true;
                }
                if (e.type == InputEvent::Type::PointerUp) Release(s, e.button);
                break;
            }
            if (e.pointerId < 0 || static_cast<size_t>(e.pointerId) >= s.fingers.size()) break;
            Finger& f = s.fingers[static_cast<size_t>(e.pointerId)];
            if (e.type == InputEvent::Type::PointerDown) {
                f.active = true;
                f.order = s.nextOrder++;
                f.touch = {e.pointerId, e.position, {}, TouchPhase::Began};
                s.anyDown = true;
                // Only the first finger drives the primary button. When it lifts, another finger
                // still on the screen does not take over; the next touch down does.
                if (s.primaryFinger < 0) {
                    s.primaryFinger = e.pointerId;
                    Press(s, kPrimaryButton);
                }
            } else if (f.active) {
                // Sums the moves of the frame: x going from 10 to 14 to 19 gives 4 + 5 = 9.
                f.touch.deltaPosition += e.position - f.touch.position;
                f.touch.position = e.position;
                if (e.type == InputEvent::Type::PointerUp) {
                    f.touch.phase = TouchPhase::Ended;
                    if (s.primaryFinger == e.pointerId) {
                        s.primaryFinger = -1;
                        Release(s, kPrimaryButton);
                    }
                } else if (f.touch.phase != TouchPhase::Began) {
                    f.touch.phase = TouchPhase::Moved;
                }
            }
            break;
        }
        // A resize event carries its two sizes in the key and modifiers fields.
        case InputEvent::Type::WindowResized: Screen::SetSize(e.key, e.modifiers); break;
        case InputEvent::Type::FocusLost: ReleaseAll(s); break;
        case InputEvent::Type::FocusGained:
        case InputEvent::Type::EnteringBackground:
        case InputEvent::Type::EnteredForeground:
        case InputEvent::Type::None: break;
    }
    const std::span<const GestureEvent> found = s.recognizer.events();
    if (found.size() == gesturesBefore) return;
    // A listener may add listeners (they hear the next step) or remove some (they go once all were called).
    const bool outer = !s.notifying;
    s.notifying = true;
    for (size_t i = gesturesBefore; i < found.size(); ++i) {
        // A copy, so the listeners get the same gesture whatever happens to the recognizer's list
        // meanwhile.
        const GestureEvent g = found[i];
        const size_t n = s.listeners.size();
        for (size_t j = 0; j < n; ++j) {
            if (s.listeners[j]->id == 0) continue;
            const std::function<void(const GestureEvent&)>* fn = &s.listeners[j]->fn;
            if (*fn) SafeInvoke([&] { (*fn)(g); }, [] { return std::string("a gesture listener"); });
        }
    }
    if (outer) {
        s.notifying = false;
        std::erase_if(s.listeners, [](const auto& x) { return x->id == 0; });
    }
}

// Forgets the listeners and the recognizer's state as well. Ids start again from 1, so one
// obtained earlier must not be used to remove a listener afterwards.
void Input::Reset() {
    State& s = state();
    s = State{};
}

} // namespace engine
