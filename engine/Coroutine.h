#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

class AsyncOperation;
class Component;
class CoroutineHandle;

namespace detail {
class Runtime;
struct Routine;

enum class WaitKind : int32_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Routine, Operation };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    uint64_t routineId = 0;
    const AsyncOperation* operation = nullptr;
};

void Suspend(Routine* routine, const WaitSpec& wait, std::coroutine_handle<> at);
} // namespace detail

// What a routine can wait for. Scaled waits stand still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// After rendering, at the end of the current frame (of the next one when already there).
struct WaitForEndOfFrame {};
// After the next fixed step's FixedUpdate calls (of the current step when awaited inside FixedUpdate).
struct WaitForFixedUpdate {};
// Until the next frame's routine pass.
struct NextFrame {};

// A resumable routine: a function returning Coroutine may co_await the waits above, another Coroutine (run
// inline until it ends; its exception propagates to the awaiter), a CoroutineHandle (until that routine ends)
// or a scene load's AsyncOperation. It does nothing until Component::StartCoroutine runs it.
class [[nodiscard]] Coroutine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return h_ && h_.done(); }

private:
    friend class detail::Runtime;
    explicit Coroutine(handle_type h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    handle_type h_ = nullptr;
};

// Identifies a started routine; it never keeps the routine alive.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    uint64_t id() const { return id_; }
    bool operator==(const CoroutineHandle&) const = default;

private:
    friend class detail::Runtime;
    explicit CoroutineHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

struct Coroutine::promise_type {
    detail::Routine* routine = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct WaitAwaiter {
        detail::WaitSpec spec;
        bool await_ready() noexcept { return false; }
        void await_suspend(handle_type h) noexcept { detail::Suspend(h.promise().routine, spec, h); }
        void await_resume() noexcept {}
    };
    // Keeps the awaited operation alive while the routine waits for it.
    struct OperationAwaiter {
        std::shared_ptr<AsyncOperation> operation;
        bool await_ready() noexcept;
        void await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };
    struct ChildAwaiter {
        Coroutine child;
        bool await_ready() noexcept { return !child.valid() || child.done(); }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() {
            if (child.valid() && child.h_.promise().exception) std::rethrow_exception(child.h_.promise().exception);
        }
    };

    WaitAwaiter await_transform(WaitForSeconds w) { return {{detail::WaitKind::Seconds, w.seconds}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {{detail::WaitKind::SecondsRealtime, w.seconds}}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {{detail::WaitKind::EndOfFrame}}; }
    WaitAwaiter await_transform(WaitForFixedUpdate) { return {{detail::WaitKind::FixedUpdate}}; }
    WaitAwaiter await_transform(NextFrame) { return {{detail::WaitKind::NextFrame}}; }
    WaitAwaiter await_transform(const CoroutineHandle& other) {
        return {{detail::WaitKind::Routine, 0.0f, other.id()}};
    }
    OperationAwaiter await_transform(std::shared_ptr<AsyncOperation> operation) { return {std::move(operation)}; }
    ChildAwaiter await_transform(Coroutine&& child) { return {std::move(child)}; }
};

} // namespace engine
