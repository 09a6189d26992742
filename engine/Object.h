#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Prefab;
class Transform;
struct Vector3;
struct Quaternion;

namespace detail {
class Runtime;
// Shared by an object and every handle to it; cleared when the object is really gone.
struct Life {
    bool alive = true;
};
} // namespace detail

// Base of everything the scene owns (objects and their components). Game code never deletes one: it calls
// Destroy, which takes effect at the end of the frame, and keeps Handle<T> rather than raw pointers across
// frames.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return instanceId_; }
    // True from a Destroy call until the end of the frame; such an object gets no more callbacks except
    // OnDisable and OnDestroy, and the Find functions skip it.
    virtual bool isDestroying() const = 0;

    // Destroys an object (with its children) or one component at the end of the frame. Null is ignored.
    static void Destroy(Object* target);
    // Destroys at once. For tests and tools; when the target is running one of its own callbacks or routines it
    // falls back to Destroy and says so in the log.
    static void DestroyImmediate(Object* target);
    // Keeps a root object and its children across scene loads (a child keeps its whole root).
    static void DontDestroyOnLoad(Object* target);

    // Builds a new object tree from a code-side template; see Prefab.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    // First live component of type T on an active object (or any object with includeInactive), in creation
    // order. Defined in GameObject.h.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

protected:
    Object();

private:
    template <class T>
    friend class Handle;
    friend class detail::Runtime;

    std::shared_ptr<detail::Life> life_;
    int32_t instanceId_;
};

// A weak reference to an object or component: get() is null once the target is gone, so a routine, a delayed
// call or a field that outlives its target never touches freed memory. -> on a dead handle throws, which the
// engine's callback guard logs.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            target_ = target;
            life_ = static_cast<const Object*>(target)->life_;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : target_(other.get()), life_(other.life()) {
        if (!target_) life_.reset();
    }

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const {
        T* t = get();
        if (!t) throw std::runtime_error("The object of this handle has been destroyed");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle was set to an object that has since been destroyed.
    bool expired() const { return life_ && !life_->alive; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const std::shared_ptr<const detail::Life>& life() const { return life_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const detail::Life> life_;
};

} // namespace engine
