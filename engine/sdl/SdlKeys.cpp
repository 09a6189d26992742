/*
 * Maps SDL's key codes and modifier bits to the engine's own values through two stateless
 * functions; a key without a counterpart comes out as KeyCode::Unknown rather than as an error.
 */
#include "engine/sdl/SdlKeys.h"

namespace engine {

KeyCode KeyFromSdl(SDL_Keycode key) {
    // Letters, digits and F1 to F12 are mapped by offset, so the matching KeyCode values must stay
    // consecutive and in SDL's order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Num0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftCtrl;
    case SDLK_RCTRL: return KeyCode::RightCtrl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    // SDL reports Android's back button as this key.
    case SDLK_AC_BACK: return KeyCode::AppBack;
    default: return KeyCode::Unknown;
    }
}

int32_t ModifiersFromSdl(Uint16 mod) {
    int32_t m = KeyModNone;
    // Each KMOD mask covers the left and the right key, so either one sets the flag; lock keys
    // such as Caps Lock are dropped.
    if (mod & KMOD_SHIFT) m |= KeyModShift;
    if (mod & KMOD_CTRL) m |= KeyModCtrl;
    if (mod & KMOD_ALT) m |= KeyModAlt;
    return m;
}

} // namespace engine
