#pragma once

#include "engine/GameObject.h"

namespace engine {

// The persistent-singleton rule of the game's managers: the first instance claims the slot and is kept across
// scene loads; a later copy destroys its own object and reports false, so its Awake can stop there.
// The slot empties by itself when the instance is destroyed.
template <class T>
bool ClaimPersistentInstance(T* self, Handle<T>& slot) {
    T* current = slot.get();
    if (current && current != self && !current->isDestroying()) {
        Object::Destroy(self->gameObject());
        return false;
    }
    slot = Handle<T>(self);
    Object::DontDestroyOnLoad(self->gameObject());
    return true;
}

// The same rule for a manager whose slot is a plain pointer, which the manager clears itself when it goes.
template <class T>
bool ClaimPersistentInstance(T* self, T*& slot) {
    if (slot && slot != self) {
        Object::Destroy(self->gameObject());
        return false;
    }
    slot = self;
    Object::DontDestroyOnLoad(self->gameObject());
    return true;
}

// Base for a manager that follows that rule; a derived Awake calls ClaimInstance() first and returns when it
// is false.
template <class T>
class PersistentSingleton : public Component {
public:
    static T* Instance() { return instance_.get(); }

protected:
    bool ClaimInstance() { return ClaimPersistentInstance(static_cast<T*>(this), instance_); }
    void Awake() override { ClaimInstance(); }

private:
    static inline Handle<T> instance_;
};

} // namespace engine
