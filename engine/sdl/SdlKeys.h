/*
 * Declares the conversions from SDL key codes and modifiers to the engine's.
 */
#pragma once

#include "engine/input/Keys.h"

#include <SDL.h>

namespace engine {

KeyCode KeyFromSdl(SDL_Keycode key);
int32_t ModifiersFromSdl(Uint16 mod);

} // namespace engine
