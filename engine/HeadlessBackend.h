#pragma once

#include "engine/Backend.h"
#include "engine/InputEvent.h"

#include <cstdint>
#include <vector>

namespace engine {

// A backend with no window, no audio and no renderer: each frame lasts exactly frameLength seconds of its
// clock, and tests feed it platform events. With maxFrames > 0 it asks to quit after that many frames.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double frameLength = 1.0 / 60.0, int64_t maxFrames = 0);

    double Now() override { return clock_; }
    void BeginFrame() override;
    void PollEvents(InputQueue& queue) override;
    void RenderFrame() override { ++framesRendered_; }
    void Present() override { ++framesPresented_; }
    bool QuitRequested() const override;

    // The event arrives with the next poll.
    void PushEvent(const InputEvent& e) { pending_.push_back(e); }
    void RequestQuit() { quit_ = true; }

    double frameLength() const { return frameLength_; }
    int64_t framesBegun() const { return framesBegun_; }
    int64_t framesRendered() const { return framesRendered_; }
    int64_t framesPresented() const { return framesPresented_; }

private:
    double frameLength_;
    int64_t maxFrames_;
    double clock_ = 0.0;
    int64_t framesBegun_ = 0;
    int64_t framesRendered_ = 0;
    int64_t framesPresented_ = 0;
    bool quit_ = false;
    std::vector<InputEvent> pending_;
};

} // namespace engine
