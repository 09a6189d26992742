#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Transform;

// An object of the scene: a name, an active flag, a Transform and components. The scene owns it; create one
// with GameObject::Create or Object::Instantiate, end it with Object::Destroy.
class GameObject final : public Object {
public:
    // A new, active, empty object under parent (a root when null), at its local origin. Inside a scene
    // builder or a prefab, its components are woken when the whole tree is built.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isDestroying() const override { return destroying_; }
    // Kept across scene loads (it, or its root, was given to DontDestroyOnLoad).
    bool isPersistent() const;

    // A new component constructed from args. When the object is active (and not being built), Awake and
    // OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        AddComponentInternal(std::move(owned));
        return component;
    }

    // Components are searched in the order they were added; the Transform comes first.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Replaces the content of out.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Itself first, then its children depth first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindInChildren(&matches<T>, includeInactive));
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        std::vector<Component*> all;
        CollectInChildren(&matches<T>, includeInactive, all);
        for (Component* c : all) out.push_back(dynamic_cast<T*>(c));
    }
    // Itself first, then its ancestors; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindInParents(&matches<T>, includeInactive));
    }

    int32_t componentCount() const { return static_cast<int32_t>(components_.size()); }
    // Null outside [0, componentCount).
    Component* GetComponentAtIndex(int32_t index) const;

    // The first active, live object with that exact name, in creation order; null when none.
    static GameObject* Find(std::string_view name);

private:
    friend class detail::Runtime;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string objectName);

    template <class T>
    static bool matches(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    void AddComponentInternal(std::unique_ptr<Component> component);
    Component* FindInChildren(bool (*match)(Component*), bool includeInactive) const;
    void CollectInChildren(bool (*match)(Component*), bool includeInactive, std::vector<Component*>& out) const;
    Component* FindInParents(bool (*match)(Component*), bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> components_; // [0] is the Transform
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;   // meaningful on roots: kept across scene loads
    bool constructing_ = false; // inside a scene builder or prefab: components not woken yet
    bool destroying_ = false;   // Destroy was called on it or an ancestor
    bool dying_ = false;        // its destruction is under way
    bool dead_ = false;         // destroyed; freed at the next sweep
    bool componentDestroyPending_ = false;
};

namespace detail {
// Every object the runtime owns, in creation order (destroyed ones until the end-of-frame sweep).
const std::vector<std::unique_ptr<GameObject>>& AllObjects();
} // namespace detail

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (const auto& go : detail::AllObjects()) {
        if (go->isDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (int32_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAtIndex(i);
            if (c->isDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& go : detail::AllObjects()) {
        if (go->isDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (int32_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAtIndex(i);
            if (c->isDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

} // namespace engine

#include "engine/Transform.h"
