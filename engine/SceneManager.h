#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
class Runtime;
}

// A loaded scene: its registered name and a handle that changes at every load.
struct Scene {
    std::string name;
    int32_t handle = 0;
    bool IsValid() const { return handle != 0; }
};

// The progress of an asynchronous scene load. progress rises to 0.9 while loading and is 1 once the new scene
// is built; isDone is also true for a load that failed (unknown scene) or was replaced by a later request.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }
    // Called once when the operation is done (at once when it already is).
    void onCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    friend class detail::Runtime;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

// Scenes by name. A scene is a builder function that creates its objects; loading one destroys every object
// that is not kept with DontDestroyOnLoad, then runs the builder and wakes what it built. Loads take effect at
// the end of the frame; one load is pending at a time and a later request replaces an earlier one.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // A second registration of a name replaces the first.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    // False (and an error in the log) for a scene that was never registered.
    static bool LoadScene(std::string_view name);
    // Loads over a few frames; never null. For an unknown scene the operation is already done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const Scene& GetActiveScene();

    // Frames an asynchronous load takes, the last one ending with the new scene built.
    static constexpr int32_t kAsyncLoadFrames = 3;
};

} // namespace engine
