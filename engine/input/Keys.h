#pragma once

#include "engine/EnumNames.h"
#include "engine/InputEvent.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// What the fields of a backend's InputEvent mean:
// - position: render pixels (the drawable's pixels, not window points on a high-DPI screen), origin at the
//   bottom left, y up: the same screen space as Camera::worldToScreen. delta: pointer motion in the same
//   space, or wheel notches (y > 0 away from the user).
// - pointerId: kMousePointerId for the mouse; each finger gets the smallest free id from 1 while it touches.
// - button: kPrimaryButton for fingers and the left mouse button.
// - key: a KeyCode value; modifiers: KeyModifier bits.
inline constexpr int32_t kMousePointerId = 0;
inline constexpr int32_t kPrimaryButton = 0;
inline constexpr int32_t kSecondaryButton = 1;
inline constexpr int32_t kMiddleButton = 2;

#define ENGINE_KEY_CODES(X)                                                                            \
    X(Unknown, 0) X(Escape, 1) X(Enter, 2) X(Space, 3) X(Backspace, 4) X(Tab, 5) X(Delete, 6)          \
    X(Insert, 7) X(Home, 8) X(End, 9) X(PageUp, 10) X(PageDown, 11) X(Left, 12) X(Right, 13) X(Up, 14)  \
    X(Down, 15) X(A, 16) X(B, 17) X(C, 18) X(D, 19) X(E, 20) X(F, 21) X(G, 22) X(H, 23) X(I, 24)       \
    X(J, 25) X(K, 26) X(L, 27) X(M, 28) X(N, 29) X(O, 30) X(P, 31) X(Q, 32) X(R, 33) X(S, 34) X(T, 35)  \
    X(U, 36) X(V, 37) X(W, 38) X(X, 39) X(Y, 40) X(Z, 41) X(Num0, 42) X(Num1, 43) X(Num2, 44)           \
    X(Num3, 45) X(Num4, 46) X(Num5, 47) X(Num6, 48) X(Num7, 49) X(Num8, 50) X(Num9, 51) X(F1, 52)      \
    X(F2, 53) X(F3, 54) X(F4, 55) X(F5, 56) X(F6, 57) X(F7, 58) X(F8, 59) X(F9, 60) X(F10, 61)          \
    X(F11, 62) X(F12, 63) X(LeftShift, 64) X(RightShift, 65) X(LeftCtrl, 66) X(RightCtrl, 67)          \
    X(LeftAlt, 68) X(RightAlt, 69) X(Minus, 70) X(Equals, 71) X(KeypadPlus, 72) X(KeypadMinus, 73)      \
    X(KeypadEnter, 74) X(AppBack, 75)

// Keys the game can bind or react to; other keys arrive as Unknown.
enum class KeyCode : int32_t { ENGINE_KEY_CODES(ENGINE_ENUM_MEMBER) };
inline constexpr std::array<std::string_view, 0 ENGINE_KEY_CODES(ENGINE_ENUM_COUNT)> KeyCodeNames{
    ENGINE_KEY_CODES(ENGINE_ENUM_NAME)};

// Modifier bits of a key event; KeyModRepeat marks a key held down and repeated by the platform.
enum KeyModifier : int32_t {
    KeyModNone = 0,
    KeyModShift = 1 << 0,
    KeyModCtrl = 1 << 1,
    KeyModAlt = 1 << 2,
    KeyModRepeat = 1 << 8,
};

std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name); // Unknown for a name no key has

// The device's back key: Escape on a desktop, the system back button on a phone.
constexpr bool IsBackKey(KeyCode key) { return key == KeyCode::Escape || key == KeyCode::AppBack; }
inline bool IsBackKeyDown(const InputEvent& e) {
    return e.type == InputEvent::Type::KeyDown && IsBackKey(static_cast<KeyCode>(e.key)) &&
           (e.modifiers & KeyModRepeat) == 0;
}

// Gives platform finger ids the small, reused pointer ids the game sees.
class PointerIdMap {
public:
    static constexpr int kMaxFingers = 10;

    // The id of a finger that is down; a new finger takes the smallest free id, -1 when all are taken.
    int32_t press(int64_t fingerId);
    // The id of a finger already down, or -1.
    int32_t find(int64_t fingerId) const;
    // Frees the finger's id and returns it, or -1 when the finger was unknown.
    int32_t release(int64_t fingerId);
    void clear();
    int count() const;

private:
    struct Slot {
        bool used = false;
        int64_t finger = 0;
    };
    std::array<Slot, kMaxFingers> slots_{};
};

} // namespace engine
