/*
 * Simulates a clock that advances only in BeginFrame, making runs independent of real time.
 */
#include "engine/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameLength, int64_t maxFrames)
    : frameLength_(frameLength > 0.0 ? frameLength : 1.0 / 60.0), maxFrames_(maxFrames) {}

void HeadlessBackend::BeginFrame() {
    ++framesBegun_;
    clock_ += frameLength_;
}

void HeadlessBackend::PollEvents(InputQueue& queue) {
    for (const InputEvent& e : pending_) {
        InputEvent stamped = e;
        // Zero means unstamped: with 0.5-second frames, an event polled in the first frame gets
        // 0.5.
        if (stamped.timestamp == 0.0) stamped.timestamp = clock_;
        queue.Push(stamped);
    }
    pending_.clear();
}

bool HeadlessBackend::QuitRequested() const { return quit_ || (maxFrames_ > 0 && framesPresented_ >= maxFrames_); }

} // namespace engine
