#pragma once

#include "engine/Backend.h"
#include "engine/InputEvent.h"

#include <cstdint>
#include <memory>

namespace engine {

// Owns the backend and the frame loop. One frame, in this order:
//   1. the clock: frameCount + 1; unscaledDeltaTime = the frame's real length; deltaTime = that length
//      (clipped to maximumDeltaTime) x timeScale; time, unscaledTime and timeSinceLevelLoad advance;
//   2. backend BeginFrame (in Run(), just before the clock is read), then PollEvents into the input queue;
//   3. Start of every component enabled since the last frame (in creation order);
//   4. fixed steps: the scaled delta is added to an accumulator; for each whole fixedDeltaTime in it (at most
//      maximumFixedStepsPerFrame; the excess is dropped, the fraction carries over) fixedTime advances,
//      FixedUpdate runs on every component, then the FixedUpdate hooks (the physics step), then
//      WaitForFixedUpdate routines resume;
//   5. input: for each EnteringBackground or EnteredForeground event in the queue, in arrival order,
//      OnApplicationPause(true or false) on every active and enabled component; then the input handler gets the
//      queued events, and the queue is cleared;
//   6. Update on every component;
//   7. routines waiting for the next frame, scaled or real seconds, another routine or a scene load resume;
//   8. delayed calls that are due run (Invoke, InvokeRepeating); then the Update hooks;
//   9. LateUpdate on every component; then the LateUpdate hooks;
//  10. backend RenderFrame;
//  11. WaitForEndOfFrame routines resume; then the EndOfFrame hooks;
//  12. deferred destruction: each destroyed tree gets OnDisable (parents before children), then OnDestroy
//      (children before parents), and is freed; then destroyed single components, the same way;
//  13. a pending scene load: the old scene's objects are destroyed as in 12, the builder runs, its objects
//      are woken (Awake, OnEnable) and timeSinceLevelLoad restarts; their Start comes with the next frame;
//      what they destroy while waking (a singleton's later copy) is destroyed at once, as in 12;
//  14. backend Present.
// Components run in creation order in each pass; ones created during a frame first run in the next frame.
// Every callback, routine step, delayed call and hook is guarded: an exception is logged and the frame goes on.
class Application {
public:
    // Only one Application may exist at a time (a second one throws std::logic_error). Calls backend Init.
    explicit Application(std::unique_ptr<Backend> backend);
    // Sends OnApplicationQuit (when not sent yet), destroys every object, forgets scenes, routines and delayed
    // calls, resets the time settings and shuts the backend down.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();
    // Asks the loop to end after the current frame.
    static void Quit();

    // False when the backend could not start; frames are then refused.
    bool ok() const { return ok_; }
    Backend& backend() { return *backend_; }
    InputQueue& inputQueue() { return input_; }

    // One frame of dt real seconds (negative or not-a-number counts as 0).
    void RunFrame(float dt);
    // Up to n frames; stops early once quit is requested. Returns the frames run.
    int32_t RunFrames(int32_t n, float dt);
    // Frames timed by the backend's clock until quit is requested; then OnApplicationQuit. Returns the process
    // exit code: 0, or 1 when the backend could not start.
    int Run();
    bool quitRequested() const;

private:
    void SendQuit();

    std::unique_ptr<Backend> backend_;
    InputQueue input_;
    bool ok_ = false;
    bool quit_ = false;
    bool quitSent_ = false;
    static Application* current_;
};

} // namespace engine
