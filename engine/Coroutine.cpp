/*
 * Passes control between nested routines and the Runtime. Awaiting a child jumps straight into it
 * and its end jumps back, while the shared routine record's leaf follows the innermost frame.
 */
#include "engine/Coroutine.h"

#include "engine/SceneManager.h"
#include "engine/detail/Runtime.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(handle_type h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Back to the routine that awaited this one.
        if (p.routine) p.routine->leaf = p.continuation;
        return p.continuation;
    }
    // An outermost routine has nobody to continue, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::promise_type::ChildAwaiter::await_suspend(handle_type parent) noexcept {
    promise_type& p = child.h_.promise();
    // The child takes over the parent's routine record before it runs, because its own waits
    // suspend through that pointer.
    p.routine = parent.promise().routine;
    p.continuation = parent;
    if (p.routine) p.routine->leaf = child.h_;
    return child.h_;
}

bool Coroutine::promise_type::OperationAwaiter::await_ready() noexcept { return !operation || operation->isDone(); }

void Coroutine::promise_type::OperationAwaiter::await_suspend(handle_type h) noexcept {
    detail::WaitSpec spec;
    spec.kind = detail::WaitKind::Operation;
    spec.operation = operation.get();
    detail::Suspend(h.promise().routine, spec, h);
}

bool CoroutineHandle::isRunning() const { return detail::Runtime::Get().IsRoutineRunning(id_); }

} // namespace engine
