/*
 * Creation, activation and adding components go through the Runtime, while the component searches
 * here walk the object tree directly. The downward and upward searches take a match function,
 * which lets the header's templates share one untyped walk and cast the result afterwards.
 */
#include "engine/GameObject.h"

#include "engine/detail/Runtime.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return detail::Runtime::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) { detail::Runtime::Get().SetActive(this, value); }

// Only the root's flag counts, so a child moved under another root takes on that root's answer.
bool GameObject::isPersistent() const { return transform_->root()->gameObject()->persistent_; }

void GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
    detail::Runtime::Get().AddComponent(this, std::move(component));
}

Component* GameObject::GetComponentAtIndex(int32_t index) const {
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[static_cast<size_t>(index)].get();
}

Component* GameObject::FindInChildren(bool (*match)(Component*), bool includeInactive) const {
    // An inactive object ends the search of its whole branch, not just of its own components.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (const auto& c : components_)
        if (match(c.get())) return c.get();
    for (Transform* child : transform_->children_)
        if (Component* found = child->gameObject()->FindInChildren(match, includeInactive)) return found;
    return nullptr;
}

void GameObject::CollectInChildren(bool (*match)(Component*), bool includeInactive,
                                   std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (match(c.get())) out.push_back(c.get());
    for (Transform* child : transform_->children_) child->gameObject()->CollectInChildren(match, includeInactive, out);
}

Component* GameObject::FindInParents(bool (*match)(Component*), bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Skips this level but keeps climbing, since an inactive child can have an active parent.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (const auto& c : go->components_)
            if (match(c.get())) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    // A linear scan, so a lookup that finds nothing visits every object the runtime holds.
    for (const auto& go : detail::Runtime::Get().objects())
        if (!go->destroying_ && go->activeInHierarchy_ && go->name == name) return go.get();
    return nullptr;
}

} // namespace engine
