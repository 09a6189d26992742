#pragma once

#include "engine/InputEvent.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

// Per-frame entry points for code that is not a component (the input dispatcher, tweens, the world model's
// deferred frees). Hooks run in registration order; one added while its phase runs waits for the next frame.
// They outlive Application resets, so whoever adds one removes it.
class FrameHooks {
public:
    enum class Phase : int32_t {
        Update,     // after Update, routines and delayed calls; before LateUpdate
        LateUpdate, // after LateUpdate; before rendering
        EndOfFrame, // after the end-of-frame routines; before deferred destruction and scene loads
        FixedUpdate, // in each fixed step, after every FixedUpdate and before the WaitForFixedUpdate routines
    };
    using InputHandler = std::function<void(std::span<const InputEvent>)>;

    // Returns an id for Remove.
    static int32_t Add(Phase phase, std::function<void()> fn);
    static int32_t AddEndOfFrame(std::function<void()> fn) { return Add(Phase::EndOfFrame, std::move(fn)); }
    static void Remove(int32_t id);

    // Called once a frame, after the fixed steps and before Update, with the frame's platform events (maybe
    // none). One handler at a time; an empty function removes it. Reset by Application teardown.
    static void SetInputHandler(InputHandler handler);
};

} // namespace engine
