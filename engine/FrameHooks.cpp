/*
 * Forwards hook registration, hook removal and the input handler to the shared Runtime, so this
 * class keeps no state itself.
 */
#include "engine/FrameHooks.h"

#include "engine/detail/Runtime.h"

namespace engine {

int32_t FrameHooks::Add(Phase phase, std::function<void()> fn) {
    return detail::Runtime::Get().AddHook(phase, std::move(fn));
}

void FrameHooks::Remove(int32_t id) { detail::Runtime::Get().RemoveHook(id); }

void FrameHooks::SetInputHandler(InputHandler handler) { detail::Runtime::Get().SetInputHandler(std::move(handler)); }

} // namespace engine
