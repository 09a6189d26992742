#pragma once

#include "engine/Coroutine.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/SceneManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Backend;
}

namespace engine::detail {

// One started routine: the frames it owns and what it waits for.
struct Routine {
    uint64_t id = 0;
    Component* owner = nullptr;
    Coroutine root;
    std::coroutine_handle<> leaf; // the innermost frame, resumed next
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    int32_t frame = 0;
    int64_t fixedStep = 0;
    uint64_t awaitedRoutine = 0;
    const AsyncOperation* operation = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

struct DelayedCall {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    double due = 0.0;
    float rate = 0.0f; // 0 for a single call
    std::function<void()> fn;
    bool done = false;
};

struct Hook {
    int32_t id = 0;
    FrameHooks::Phase phase = FrameHooks::Phase::EndOfFrame;
    std::function<void()> fn;
    bool removed = false;
};

enum class FramePhase : int32_t {
    Idle,
    Start,
    Fixed,
    Input,
    Update,
    Routines,
    DelayedCalls,
    LateUpdate,
    Render,
    EndOfFrame,
    Destroy,
    SceneLoad,
};

// The engine's whole state: objects, routines, delayed calls, scenes and the frame phases that drive them.
// One per process; Application::~Application resets it.
class Runtime {
public:
    static Runtime& Get();

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    void AddComponent(GameObject* go, std::unique_ptr<Component> c);
    void SetActive(GameObject* go, bool value);
    void SetEnabled(Component* c, bool value);
    void HierarchyChanged(GameObject* go); // after a reparent
    void Destroy(Object* target);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(Object* target);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Construction: objects made between BeginBuild and the matching EndBuild are woken together.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Routines.
    CoroutineHandle StartRoutine(Component* owner, Coroutine routine);
    void StopRoutine(Component* owner, uint64_t id);
    void StopRoutinesOf(Component* owner);
    bool IsRoutineRunning(uint64_t id) const;
    void Suspend(Routine* r, const WaitSpec& wait, std::coroutine_handle<> at);

    // Delayed calls.
    void AddDelayedCall(Component* owner, std::string name, float delay, float rate, std::function<void()> fn);
    void CancelDelayedCalls(Component* owner, const std::string_view* name);
    bool HasDelayedCall(const Component* owner, const std::string_view* name) const;

    // Scenes.
    void RegisterScene(std::string name, SceneManager::Builder builder);
    bool HasScene(std::string_view name) const;
    bool RequestLoad(std::string_view name, std::shared_ptr<AsyncOperation> op);
    const Scene& activeScene() const { return activeScene_; }

    // Hooks.
    int32_t AddHook(FrameHooks::Phase phase, std::function<void()> fn);
    void RemoveHook(int32_t id);
    void SetInputHandler(FrameHooks::InputHandler handler) { inputHandler_ = std::move(handler); }

    // The frame, phase by phase (Application.h lists the order).
    bool inFrame() const { return phase_ != FramePhase::Idle; }
    void RunFrame(float dt, Backend* backend, InputQueue& input, bool frameBegun = false);
    void BroadcastApplicationQuit();
    // OnApplicationPause(paused) on every active and enabled component, in creation order.
    void BroadcastApplicationPause(bool paused);
    // Destroys everything (with callbacks) and forgets scenes, routines and delayed calls; the time settings
    // return to their defaults. Hooks registered by non-component code are kept.
    void Reset();

private:
    Runtime() = default;

    template <class F>
    void Call(Component* c, const char* what, F&& f);
    void Refresh(Component* c);
    void RefreshComponents(GameObject* go);
    void UpdateActive(GameObject* go);

    void BeginTime(float dt);
    void StartPending();
    void FixedSteps();
    void UpdateAll(FramePhase phase);
    void ResumeRoutines(FramePhase phase);
    void Resume(Routine* r);
    void Finish(Routine* r);
    bool Ready(const Routine& r, FramePhase phase) const;
    void RunDelayedCalls();
    void RunHooks(FrameHooks::Phase phase);
    void ProcessDestroys();
    void DestroyTree(GameObject* root);
    void DestroyComponentNow(Component* c);
    void ReleaseComponent(Component* c);
    void Sweep();
    void ProcessSceneLoad();
    void SwapScene(const std::string& name);
    void Compact();
    bool IsExecuting(GameObject* root) const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_; // every component but Transforms, in creation order; null when gone
    bool behavioursHaveHoles_ = false;
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<std::unique_ptr<DelayedCall>> delayedCalls_;
    std::vector<std::unique_ptr<Hook>> hooks_;
    bool hooksHaveHoles_ = false;
    FrameHooks::InputHandler inputHandler_;
    std::vector<bool> pauses_; // the frame's background and foreground events, in arrival order

    std::map<std::string, SceneManager::Builder, std::less<>> scenes_;
    Scene activeScene_;
    int32_t nextSceneHandle_ = 1;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int32_t frames = 0;
        bool active = false;
    } pendingLoad_;

    std::vector<Handle<GameObject>> building_;
    int32_t buildDepth_ = 0;
    bool destroyPending_ = false;
    int32_t destroyDepth_ = 0;
    FramePhase phase_ = FramePhase::Idle;
    double fixedAccumulator_ = 0.0;
    int64_t fixedStepCount_ = 0;
    uint64_t nextRoutineId_ = 0;
    uint64_t nextCallId_ = 0;
    int32_t nextHookId_ = 0;
};

} // namespace engine::detail
