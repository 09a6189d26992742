/*
 * Recycles game objects through queues keyed by object name. Spawn takes the oldest usable one or
 * instantiates the template, and Despawn deactivates an object and queues it under its current
 * name. The delayed Despawn waits in a coroutine, then uses the immediate one.
 */
#include "foundation/PoolManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/Transform.h"

#include <algorithm>

void PoolManager::Awake() {
    if (!engine::ClaimPersistentInstance(this, instance)) return;
    registered_ = true;
}

void PoolManager::OnDestroy() {
    // Only the copy that claimed the instance clears it, so destroying a duplicate leaves the
    // pointer intact.
    if (registered_ && instance == this) instance = nullptr;
    registered_ = false;
}

engine::GameObject* PoolManager::Spawn(const engine::Prefab& prefab, bool pForceInstanciation) {
    engine::GameObject* object = nullptr;
    if (!pForceInstanciation) {
        if (auto it = poolObjects.find(prefab.name()); it != poolObjects.end()) {
            auto& queue = it->second;
            // Objects queued in a scene that has since been unloaded are gone: skip them.
            while (!queue.empty() && !object) {
                engine::GameObject* candidate = queue.front().get();
                queue.pop_front();
                if (candidate && !candidate->isDestroying()) object = candidate;
            }
        }
    }
    if (!object) {
        if (!prefab.valid()) {
            engine::Debug::LogError("PoolManager.Spawn: the template \"" + prefab.name() + "\" has no builder");
            return nullptr;
        }
        object = engine::Object::Instantiate(prefab);
        if (!object) return nullptr;
        // Despawn files by this name and Spawn looks up the template's, so renaming a live object
        // would send it to another queue.
        object->name = prefab.name();
    }
    // A reused object keeps its old scale and rotation until reset here. Its position is not
    // touched.
    object->transform()->setLocalScale(engine::Vector3::one());
    object->transform()->setLocalEulerAngles(engine::Vector3::zero());
    object->SetActive(true);
    return object;
}

void PoolManager::Despawn(engine::GameObject* object) {
    if (!object || object->isDestroying()) return;
    auto& queue = poolObjects[object->name];
    // A second entry for one object would let two Spawn calls hand it out twice.
    const bool queued = std::any_of(queue.begin(), queue.end(),
                                    [object](const engine::Handle<engine::GameObject>& h) { return h.get() == object; });
    if (queued) return;
    queue.emplace_back(object);
    object->SetActive(false);
}

engine::Coroutine PoolManager::DespawnLater(engine::Handle<engine::GameObject> object, float delay) {
    co_await engine::WaitForSeconds{delay};
    // Resolved only after the wait, since the object may be destroyed meanwhile.
    engine::GameObject* go = object.get();
    if (!go || go->isDestroying()) co_return;
    const engine::Vector3 p = go->transform()->position();
    go->transform()->setPosition({10.0f, p.y, p.z});
    Despawn(go);
}

void PoolManager::Despawn(engine::GameObject* object, float delay) {
    StartCoroutine(DespawnLater(engine::Handle<engine::GameObject>(object), delay));
}
