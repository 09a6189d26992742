#pragma once

#include "engine/EnumNames.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One platform event as a backend reports it. The input layer (engine/input/) gives the kinds their meaning and
// dispatches them; kinds and fields are only ever appended, so existing backends keep compiling.
struct InputEvent {
#define ENGINE_INPUT_EVENT_TYPES(X) \
    X(None, 0)                      \
    X(PointerDown, 1)               \
    X(PointerUp, 2)                 \
    X(PointerMove, 3)               \
    X(Wheel, 4)                     \
    X(KeyDown, 5)                   \
    X(KeyUp, 6)                     \
    X(Text, 7)                      \
    X(WindowResized, 8)             \
    X(FocusLost, 9)                 \
    X(FocusGained, 10)              \
    X(EnteringBackground, 11)       \
    X(EnteredForeground, 12)
    enum class Type : int32_t { ENGINE_INPUT_EVENT_TYPES(ENGINE_ENUM_MEMBER) };
    static constexpr std::array<std::string_view, 0 ENGINE_INPUT_EVENT_TYPES(ENGINE_ENUM_COUNT)> TypeNames{
        ENGINE_INPUT_EVENT_TYPES(ENGINE_ENUM_NAME)};
#undef ENGINE_INPUT_EVENT_TYPES

    Type type = Type::None;
    int32_t pointerId = 0;  // the mouse, or one finger of a touch screen
    int32_t button = 0;     // 0 primary, 1 secondary, 2 middle
    Vector2 position;       // window pixels; the input layer documents the origin and converts
    Vector2 delta;          // pointer motion, or wheel steps
    int32_t key = 0;        // key code of the input layer; also the new width for WindowResized
    int32_t modifiers = 0;  // modifier bits of the input layer; also the new height for WindowResized
    char32_t character = 0; // one typed character for Text
    double timestamp = 0.0; // seconds of the backend's real clock
};

// The frame's platform events in arrival order. The backend appends while polling; the application hands the
// whole queue to the input hook once a frame and then clears it, keeping its storage.
class InputQueue {
public:
    void Push(const InputEvent& e) { events_.push_back(e); }
    std::span<const InputEvent> events() const { return events_; }
    size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    void Clear() { events_.clear(); }

private:
    std::vector<InputEvent> events_;
};

} // namespace engine
