/*
 * Answers questions about a component's own state and hands enabling, routines and delayed calls
 * to the Runtime singleton, with the component passed along as their owner. A component not yet
 * attached to an object has null gameObject_, which the state functions here allow for.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/detail/Runtime.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the reference returned for an unattached component stays valid after the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

void Component::setEnabled(bool value) {
    // Without an object there is nothing to be active on, so only the flag is stored; once
    // attached, the Runtime makes the change, as OnEnable or OnDisable may have to run.
    if (!gameObject_) {
        enabled_ = value;
        return;
    }
    detail::Runtime::Get().SetEnabled(this, value);
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && enabled_ && gameObject_->activeInHierarchy() && !isDestroying();
}

bool Component::isDestroying() const { return destroying_ || (gameObject_ && gameObject_->isDestroying()); }

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    return detail::Runtime::Get().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const CoroutineHandle& routine) { detail::Runtime::Get().StopRoutine(this, routine.id()); }

void Component::StopAllCoroutines() { detail::Runtime::Get().StopRoutinesOf(this); }

void Component::Invoke(std::string methodName, float delay, std::function<void()> fn) {
    // The 0 is the repeat rate and marks a single call; InvokeRepeating refuses 0, so the two
    // cannot be confused.
    detail::Runtime::Get().AddDelayedCall(this, std::move(methodName), delay, 0.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string methodName, float delay, float repeatRate, std::function<void()> fn) {
    // Written as a negated comparison so that not-a-number is refused along with zero and
    // negatives.
    if (!(repeatRate > 0.0f)) {
        Debug::LogError("InvokeRepeating '" + methodName + "' on '" + name() +
                        "' needs a repeat rate above 0; nothing was scheduled");
        return;
    }
    detail::Runtime::Get().AddDelayedCall(this, std::move(methodName), delay, repeatRate, std::move(fn));
}

// A null name stands for every delayed call of this component; the overload below passes the
// address of its name to pick out matching ones.
void Component::CancelInvoke() { detail::Runtime::Get().CancelDelayedCalls(this, nullptr); }

void Component::CancelInvoke(std::string_view methodName) {
    detail::Runtime::Get().CancelDelayedCalls(this, &methodName);
}

bool Component::IsInvoking() const { return detail::Runtime::Get().HasDelayedCall(this, nullptr); }

bool Component::IsInvoking(std::string_view methodName) const {
    return detail::Runtime::Get().HasDelayedCall(this, &methodName);
}

} // namespace engine
