#pragma once

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Base of every behaviour attached to a GameObject. The engine calls the lifecycle functions in the order
// written in Application.h, each guarded so that an exception is logged and the frame goes on:
// - Awake once, when the object is first active (even when the component is disabled);
// - OnEnable / OnDisable each time the component becomes (or stops being) enabled on an active object;
// - Start once, at the start of the first frame after it was first enabled, before its first FixedUpdate or
//   Update;
// - OnDestroy once, when it is really destroyed, and only when Awake ran.
// The pointer callbacks are called by the input layer.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The object's name.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroying() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait. Refused (logged, empty handle) on an inactive or destroyed
    // object. Routines stop when the object is deactivated or destroyed, not when the component is disabled.
    CoroutineHandle StartCoroutine(Coroutine routine);
    // Only stops routines this component started; an empty or finished handle is ignored.
    void StopCoroutine(const CoroutineHandle& routine);
    void StopAllCoroutines();

    // Calls fn after delay seconds of scaled time (delay <= 0: in this frame's delayed-call pass if it has not
    // run yet, else the next). Calls stop when the component is destroyed; they go on while it is disabled.
    void Invoke(std::string methodName, float delay, std::function<void()> fn);
    // Calls fn after delay, then every repeatRate seconds of scaled time; a frame longer than the rate makes up
    // the calls it covered. repeatRate must be positive.
    void InvokeRepeating(std::string methodName, float delay, float repeatRate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // When the application quits, before anything is destroyed.
    virtual void OnApplicationQuit() {}
    // When the platform sends the application to the background (true, the last chance to save on a phone)
    // or brings it back (false); only active and enabled components hear it.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class detail::Runtime;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    int32_t slot_ = -1;     // index in the runtime's behaviour list; -1 for a Transform
    int32_t executing_ = 0; // callbacks and routine steps of this component under way
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroying_ = false; // Destroy was called on it
    bool dying_ = false;      // its destruction is under way
};

} // namespace engine

#include "engine/GameObject.h"
