#pragma once

namespace engine {

class InputQueue;

// The platform seam: a window, renderer and event source (SDL2), or none at all (headless).
// The Application calls these, on the main thread, in this order each frame:
//   BeginFrame -> Now (Run() only) -> PollEvents -> ...game callbacks... -> RenderFrame -> ...end of frame... -> Present
class Backend {
public:
    virtual ~Backend() = default;

    // Once, before the first frame. Returns false when the platform cannot start; the backend logs why.
    virtual bool Init() { return true; }
    // Once, after the last frame (also when Init failed). Releases the window and devices.
    virtual void Shutdown() {}

    // Seconds of a monotonic real clock. Run() reads it once a frame, right after BeginFrame, and takes the
    // frame's length from the difference with the previous reading (the first from a reading taken before the
    // first frame).
    virtual double Now() = 0;

    // Start of a frame: the backend may clear its render target and reset per-frame state.
    virtual void BeginFrame() = 0;
    // Appends the platform events that arrived since the last poll, oldest first. A window close or an OS quit
    // request is not an event: it makes QuitRequested() true.
    virtual void PollEvents(InputQueue& queue) = 0;
    // Draws the current state of the scene (after LateUpdate). Must not create or destroy game objects.
    virtual void RenderFrame() = 0;
    // Shows the rendered frame (end of the frame, after deferred destruction and scene loads).
    virtual void Present() = 0;

    // True once the platform asked to close (window closed, OS quit); Run() then ends after the current frame.
    virtual bool QuitRequested() const = 0;
};

} // namespace engine
