/*
 * Drives the frame loop over one backend: frames run one by one on request, or in a loop timed by
 * the backend's clock, and the Runtime singleton does the work of each. A failed start leaves the
 * object alive but refusing frames. Quit requests come from the game or the platform, and the
 * loops test them between frames.
 */
#include "engine/Application.h"

#include "engine/Debug.h"
#include "engine/SafeCall.h"
#include "engine/detail/Runtime.h"

#include <stdexcept>

namespace engine {

Application* Application::current_ = nullptr;

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    // Throwing before current_ is set leaves the running Application registered, since no
    // destructor runs for this one.
    if (current_) throw std::logic_error("Only one Application may exist at a time");
    if (!backend_) throw std::invalid_argument("An Application needs a backend");
    current_ = this;
    SafeInvoke([&] { ok_ = backend_->Init(); }, [] { return std::string("the backend's start"); });
    if (!ok_) Debug::LogError("The platform backend could not start");
}

Application::~Application() {
    SendQuit();
    detail::Runtime::Get().Reset();
    SafeInvoke([&] { backend_->Shutdown(); }, [] { return std::string("the backend's shutdown"); });
    current_ = nullptr;
}

Application* Application::current() { return current_; }

void Application::Quit() {
    if (current_) current_->quit_ = true;
}

bool Application::quitRequested() const { return quit_ || backend_->QuitRequested(); }

void Application::SendQuit() {
    // Run() sends the message and the destructor calls this again; the flag makes it go out once.
    if (quitSent_) return;
    quitSent_ = true;
    detail::Runtime::Get().BroadcastApplicationQuit();
}

void Application::RunFrame(float dt) {
    if (!ok_) return;
    detail::Runtime::Get().RunFrame(dt, backend_.get(), input_);
}

int32_t Application::RunFrames(int32_t n, float dt) {
    int32_t run = 0;
    // Quit is tested before each frame, so a request during the second of five frames returns 2.
    for (; run < n && ok_ && !quitRequested(); ++run) RunFrame(dt);
    return run;
}

int Application::Run() {
    if (!ok_) return 1;
    double last = backend_->Now();
    auto& rt = detail::Runtime::Get();
    while (!quitRequested()) {
        // The backend's clock is read right after BeginFrame, so the frame's length includes the wait for vsync.
        backend_->BeginFrame();
        double now = backend_->Now();
        float dt = static_cast<float>(now - last);
        last = now;
        rt.RunFrame(dt, backend_.get(), input_, /*frameBegun=*/true);
    }
    SendQuit();
    return 0;
}

} // namespace engine
