#pragma once

#include "engine/Component.h"
#include "engine/Prefab.h"

#include <deque>
#include <string>
#include <unordered_map>

// Display objects that come and go often are handed back here instead of being destroyed: deactivated and
// queued by name, and the next request for a template of that name gets a queued one back. A persistent
// singleton made with the title scene; a later copy destroys its own object.
class PoolManager : public engine::Component {
public:
    static inline PoolManager* instance = nullptr;
    static PoolManager* Instance() { return instance; }

    // Name -> inactive objects, first in first out. Objects of the scene they were made in die with it.
    std::unordered_map<std::string, std::deque<engine::Handle<engine::GameObject>>> poolObjects;

    // An active object of the template: a queued one of its name, or a new copy (always with the flag, or when
    // none is queued), with unit local scale and no local rotation. Null for a template with no builder.
    engine::GameObject* Spawn(const engine::Prefab& prefab, bool pForceInstanciation = false);
    // Hands an object back (null or a destroyed one is ignored; one already queued stays as it is).
    void Despawn(engine::GameObject* object);
    // After delay seconds of game time: the object (when it still exists) moves to world x = 10, then is handed back.
    void Despawn(engine::GameObject* object, float delay);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine DespawnLater(engine::Handle<engine::GameObject> object, float delay);
    bool registered_ = false;
};

// A marker that nothing reads.
class PoolObject : public engine::Component {};
