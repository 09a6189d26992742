#include "engine/Object.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/SafeCall.h"
#include "engine/detail/Runtime.h"

namespace engine {

namespace {
int32_t nextInstanceId = 0;
}

Object::Object() : life_(std::make_shared<detail::Life>()), instanceId_(++nextInstanceId) {}

Object::~Object() {
    // Freed without going through the runtime (never the case for scene objects): handles still learn of it.
    if (life_) life_->alive = false;
}

void Object::Destroy(Object* target) { detail::Runtime::Get().Destroy(target); }
void Object::DestroyImmediate(Object* target) { detail::Runtime::Get().DestroyImmediate(target); }
void Object::DontDestroyOnLoad(Object* target) { detail::Runtime::Get().DontDestroyOnLoad(target); }

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.valid()) {
        Debug::LogError("Instantiate of an empty template '" + prefab.name() + "'");
        return nullptr;
    }
    auto& rt = detail::Runtime::Get();
    rt.BeginBuild();
    GameObject* root = GameObject::Create(prefab.name(), parent);
    Handle<GameObject> handle(root);
    bool built = SafeInvoke([&] { prefab.builder()(*root); },
                            [&prefab] { return "the template '" + prefab.name() + "'"; });
    if (!built && handle) {
        // Nothing half-built is left behind; it was never woken.
        rt.DestroyImmediate(root);
    }
    rt.EndBuild();
    return handle.get();
}

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!prefab.valid()) return Instantiate(prefab, parent);
    // Placed before anything is woken, so Awake sees the final position.
    Prefab placed(prefab.name(), [&prefab, position, rotation](GameObject& root) {
        prefab.builder()(root);
        root.transform()->setPosition(position);
        root.transform()->setRotation(rotation);
    });
    return Instantiate(placed, parent);
}

} // namespace engine
