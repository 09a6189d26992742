#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>

// The game-flow managers that are plain classes live in a scene through these components: the manager is made
// when its object wakes, started with the scene and destroyed with the object.

// A manager of one scene.
template <class T>
class SceneManagerHost : public engine::Component {
public:
    T* manager() const { return manager_.get(); }

protected:
    void Awake() override { manager_ = std::make_unique<T>(); }
    void Start() override {
        if constexpr (requires(T& t) { t.Start(); }) manager_->Start();
    }
    void OnDestroy() override { manager_.reset(); }

private:
    std::unique_ptr<T> manager_;
};

// A manager kept across scene loads; the first one wins and a later copy destroys its own object.
template <class T>
class PersistentManagerHost : public engine::Component {
public:
    T* manager() const { return manager_.get(); }

protected:
    void Awake() override {
        if (T::Instance) {
            engine::Object::Destroy(gameObject());
            return;
        }
        manager_ = std::make_unique<T>();
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    void Start() override {
        if constexpr (requires(T& t) { t.Start(); })
            if (manager_) manager_->Start();
    }
    void OnDestroy() override { manager_.reset(); }

private:
    std::unique_ptr<T> manager_;
};
