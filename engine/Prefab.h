#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// A code-side template: a name and a function that fills a fresh root object with its components and
// children. Object::Instantiate makes a copy: the root takes the template's name, the builder runs, and only
// then are the new components woken (Awake, OnEnable), so a builder may wire the tree freely first.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    const Builder& builder() const { return build_; }
    bool valid() const { return static_cast<bool>(build_); }

private:
    std::string name_;
    Builder build_;
};

} // namespace engine
