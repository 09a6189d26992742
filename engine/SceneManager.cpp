/*
 * A thin front that forwards scene requests to Runtime and hands out AsyncOperation objects for
 * tracking a load.
 */
#include "engine/SceneManager.h"

#include "engine/SafeCall.h"
#include "engine/detail/Runtime.h"

namespace engine {

void AsyncOperation::onCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    // Too late to queue: a finished operation runs the callback now, with its exceptions logged
    // instead of thrown.
    if (done_) {
        SafeInvoke([&] { fn(*this); }, [] { return std::string("a scene load callback"); });
        return;
    }
    completed_.push_back(std::move(fn));
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    detail::Runtime::Get().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) { return detail::Runtime::Get().HasScene(name); }

bool SceneManager::LoadScene(std::string_view name) { return detail::Runtime::Get().RequestLoad(name, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    // A refused load is marked finished here, so a callback added later to the returned operation
    // runs at once.
    if (!detail::Runtime::Get().RequestLoad(name, op)) {
        op->failed_ = true;
        op->done_ = true;
    }
    return op;
}

const Scene& SceneManager::GetActiveScene() { return detail::Runtime::Get().activeScene(); }

} // namespace engine
