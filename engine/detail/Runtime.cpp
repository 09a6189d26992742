/*
 * Runs the whole engine state from one singleton: it creates and destroys objects, sends component
 * callbacks, steps coroutines, fires delayed calls and swaps scenes. RunFrame drives these in a
 * fixed order of phases, and Refresh decides when a component hears Awake, OnEnable and OnDisable.
 * Callbacks may change nearly anything while a loop is running, so the loops go by index, removals
 * leave a null slot or a finished, done or removed mark, and Compact drops those at the end of the
 * frame. Destroy likewise only marks its target, and ProcessDestroys does the work later. User
 * code is called through SafeInvoke, except for coroutine steps, whose exceptions are kept in the
 * promise and logged by Resume.
 */
#include "engine/detail/Runtime.h"

#include "engine/Backend.h"
#include "engine/Debug.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// A component's callbacks, and a routine's steps, are described in the log as "Type.Callback on 'object'".
std::string describe(const Component* c, const char* what) {
    std::string text = TypeName(typeid(*c));
    text += '.';
    text += what;
    text += " on '";
    text += c->gameObject() ? c->gameObject()->name : std::string("?");
    text += '\'';
    return text;
}

// Lists a tree in pre-order, so a parent stands before its children. DestroyTree relies on this:
// it walks forward for OnDisable and backward for OnDestroy.
void collectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) collectTree(t->GetChild(i)->gameObject(), out);
}

// Bounds ProcessDestroys when OnDestroy callbacks keep creating and destroying objects; what is
// left stays pending for the next call.
constexpr int32_t kMaxDestroyPasses = 64;
// The most times one repeating call may run in a single frame to make up for lost time.
constexpr int32_t kMaxCatchUpCalls = 1000;
} // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

const std::vector<std::unique_ptr<GameObject>>& AllObjects() { return Runtime::Get().objects(); }

void Suspend(Routine* routine, const WaitSpec& wait, std::coroutine_handle<> at) {
    Runtime::Get().Suspend(routine, wait, at);
}

// Every lifecycle callback and delayed call goes through here. executing_ is a count, not a flag,
// because callbacks nest: OnEnable may run inside the same component's Awake. While it is above
// zero, DestroyImmediate postpones its work, so the component isn't freed under its own running
// code.
template <class F>
void Runtime::Call(Component* c, const char* what, F&& f) {
    ++c->executing_;
    SafeInvoke(f, [c, what] { return describe(c, what); });
    --c->executing_;
}

// ---------------------------------------------------------------------------------------------------------
// Objects and their lifecycle

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    // The Transform is put in components_ directly instead of through AddComponent, so it gets no
    // place in behaviours_ and none of the per-frame callbacks.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    objects_.push_back(std::move(owned));
    // Inside a build the object is only noted down: constructing_ makes Refresh return early until
    // EndBuild wakes the whole batch. A handle is kept, not a pointer, since the object may be
    // gone by then.
    if (buildDepth_ > 0) {
        go->constructing_ = true;
        building_.emplace_back(go);
    }
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

// slot_ is the component's index in behaviours_, which ReleaseComponent uses to clear the entry
// without a search. On an active object outside a build, Awake and OnEnable run before this
// returns.
void Runtime::AddComponent(GameObject* go, std::unique_ptr<Component> c) {
    Component* comp = c.get();
    comp->gameObject_ = go;
    comp->slot_ = static_cast<int32_t>(behaviours_.size());
    behaviours_.push_back(comp);
    go->components_.push_back(std::move(c));
    Refresh(comp);
}

// Brings the callbacks in line with the component's present state, and can be called whenever that
// state may have changed. Awake is sent once, and OnEnable and OnDisable alternate through
// enableCalled_. Each flag is set before its callback, so a nested Refresh, say from SetEnabled
// inside Awake, doesn't send the same callback twice.
void Runtime::Refresh(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->slot_ < 0 || go->constructing_ || go->dead_) return;
    // Once Destroy is called, nothing more of it wakes (a singleton's later copy stays inert).
    auto wakeable = [go, c] {
        return go->activeInHierarchy_ && !go->destroying_ && !c->destroying_ && !go->dying_ && !c->dying_;
    };
    bool active = wakeable();
    if (active && !c->awoken_) {
        c->awoken_ = true;
        Call(c, "Awake", [c] { c->Awake(); });
        // Awake may have deactivated or destroyed its own object, so the condition is worked out
        // again before OnEnable is considered.
        active = wakeable();
    }
    bool want = active && c->enabled_ && c->awoken_;
    if (want && !c->enableCalled_) {
        c->enableCalled_ = true;
        Call(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void Runtime::RefreshComponents(GameObject* go) {
    // By index: a callback may add components.
    for (size_t i = 0; i < go->components_.size(); ++i) Refresh(go->components_[i].get());
}

// An object is active when its own flag is set and its parent is active. Children depend on this
// object only through that result, so an unchanged result ends the walk.
void Runtime::UpdateActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool now = go->activeSelf_ && (!parent || parent->gameObject_->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return; // then nothing below changes either
    go->activeInHierarchy_ = now;
    // Deactivation stops the routines before OnDisable is sent. Disabling a single component goes
    // through Refresh alone and leaves its routines running.
    if (!now) {
        for (size_t i = 0; i < go->components_.size(); ++i) StopRoutinesOf(go->components_[i].get());
    }
    RefreshComponents(go);
    Transform* t = go->transform_;
    for (size_t i = 0; i < t->children_.size(); ++i) UpdateActive(t->children_[i]->gameObject_);
}

// Under an inactive parent this only stores the flag; UpdateActive finds no change and sends no
// callbacks.
void Runtime::SetActive(GameObject* go, bool value) {
    if (go->dead_ || go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    UpdateActive(go);
}

void Runtime::SetEnabled(Component* c, bool value) {
    if (c->enabled_ == value) return;
    c->enabled_ = value;
    Refresh(c);
}

void Runtime::HierarchyChanged(GameObject* go) { UpdateActive(go); }

// Builds nest, and only the outermost EndBuild wakes anything; an unmatched call is ignored.
void Runtime::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ > 0) return;
    // Objects woken now may build more; those are separate builds.
    std::vector<Handle<GameObject>> built;
    built.swap(building_);
    // constructing_ is cleared on the whole batch before the first Awake, so that an Awake which
    // activates another object of the same build can wake it too.
    for (auto& h : built)
        if (GameObject* go = h.get()) go->constructing_ = false;
    // Handles are read again here because an earlier Awake may have destroyed a later object.
    // Inactive objects are passed over and wake when UpdateActive turns them on.
    for (auto& h : built)
        if (GameObject* go = h.get(); go && go->activeInHierarchy_) RefreshComponents(go);
}

// ---------------------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(Object* target) {
    // Only marks the target; ProcessDestroys sends the callbacks and frees the memory. For a game
    // object the whole tree is marked at once, so its members get no more Start or Update calls
    // this frame even though they still exist.
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroying_) return;
        std::vector<GameObject*> tree;
        collectTree(go, tree);
        for (GameObject* g : tree) g->destroying_ = true;
        destroyPending_ = true;
        return;
    }
    auto* c = dynamic_cast<Component*>(target);
    if (!c || c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("Can't destroy the Transform of '" + c->gameObject_->name +
                        "'; destroy the game object instead");
        return;
    }
    c->destroying_ = true;
    // Lets ProcessDestroys skip the component lists of objects that have nothing to remove.
    c->gameObject_->componentDestroyPending_ = true;
    destroyPending_ = true;
}

bool Runtime::IsExecuting(GameObject* root) const {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* g : tree)
        for (const auto& c : g->components_)
            if (c->executing_ > 0) return true;
    return false;
}

// Destroys before returning, unless code of the target is on the call stack. In that case freeing
// it would pull the object from under its own method, so the request becomes an ordinary Destroy.
void Runtime::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->dying_ || go->dead_) return;
        if (IsExecuting(go)) {
            Debug::LogWarning("DestroyImmediate of '" + go->name +
                              "' while its own code runs; it is destroyed at the end of the frame instead");
            Destroy(go);
            return;
        }
        DestroyTree(go);
        // In a nested call an outer DestroyTree or ProcessDestroys still holds raw pointers and
        // indexes into objects_. The dead object is then left for the outer level to sweep.
        if (destroyDepth_ == 0) Sweep();
        return;
    }
    auto* c = dynamic_cast<Component*>(target);
    if (!c || c->dying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Destroy(c); // logs the refusal
        return;
    }
    if (c->executing_ > 0) {
        Debug::LogWarning("DestroyImmediate of a component of '" + c->gameObject_->name +
                          "' while its own code runs; it is destroyed at the end of the frame instead");
        Destroy(c);
        return;
    }
    DestroyComponentNow(c);
}

// Cuts the engine's ties to a component before it is freed. The slot is set to null instead of
// erased, so loops over behaviours_ that are under way keep their positions; Compact closes the
// gap.
void Runtime::ReleaseComponent(Component* c) {
    StopRoutinesOf(c);
    CancelDelayedCalls(c, nullptr);
    if (c->slot_ >= 0 && static_cast<size_t>(c->slot_) < behaviours_.size() && behaviours_[c->slot_] == c) {
        behaviours_[c->slot_] = nullptr;
        behavioursHaveHoles_ = true;
    }
    c->slot_ = -1;
    c->life_->alive = false;
}

// Takes a tree through OnDisable, OnDestroy, unlinking and release, but leaves the memory to
// Sweep. The stages go over the whole tree in turn, so no member is released while another still
// has callbacks to run.
void Runtime::DestroyTree(GameObject* root) {
    ++destroyDepth_;
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    // All members are marked before the first callback. A nested DestroyImmediate on one of them
    // then returns at once, and StartRoutine refuses them.
    for (GameObject* g : tree) {
        g->destroying_ = true;
        g->dying_ = true;
    }
    // OnDisable, parents first.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) StopRoutinesOf(g->components_[i].get());
        // With dying_ set, Refresh finds the component no longer wakeable and sends OnDisable to
        // those that had OnEnable.
        RefreshComponents(g);
    }
    // OnDestroy, children first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component that never woke gets no OnDestroy. awoken_ is cleared before the call so
            // that it can't be sent twice.
            if (c->awoken_ && c->slot_ >= 0) {
                c->awoken_ = false;
                Call(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
    }
    // A callback may have parented a new object under the dying tree: it goes to the root level and is
    // destroyed in the next pass, with its own callbacks.
    for (GameObject* g : tree) {
        Transform* t = g->transform_;
        // Erasing moves the next child into position i, so the index advances only when nothing
        // was removed.
        for (size_t i = 0; i < t->children_.size();) {
            GameObject* child = t->children_[i]->gameObject_;
            if (!child->dying_) {
                child->transform_->parent_ = nullptr;
                t->children_.erase(t->children_.begin() + static_cast<std::ptrdiff_t>(i));
                child->destroying_ = true;
                destroyPending_ = true;
            } else {
                ++i;
            }
        }
    }
    // Unlink from whatever live parent each one has now.
    for (GameObject* g : tree) {
        // Links between two dying objects are left alone, because both ends are freed together.
        Transform* p = g->transform_->parent_;
        if (p && !p->gameObject_->dying_) {
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), g->transform_), siblings.end());
            g->transform_->parent_ = nullptr;
        }
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) ReleaseComponent(c.get());
        g->life_->alive = false;
        g->dead_ = true;
    }
    --destroyDepth_;
}

// The single-component counterpart of DestroyTree: setting dying_ makes Refresh send OnDisable,
// then OnDestroy follows if the component had woken. The pointer c is invalid once this returns.
void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    c->destroying_ = true;
    c->dying_ = true;
    StopRoutinesOf(c);
    Refresh(c);
    if (c->awoken_) {
        c->awoken_ = false;
        Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    ReleaseComponent(c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            // Ownership is moved out first, so the component's destructor runs after the list is
            // whole again and no longer contains it.
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            break; // owned frees it here
        }
    }
}

void Runtime::Sweep() {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->dead_; });
}

// Works in passes because OnDestroy may mark more objects. The flag is cleared before each scan,
// so a Destroy made by a callback sets it again and earns another pass.
void Runtime::ProcessDestroys() {
    ++destroyDepth_;
    for (int32_t pass = 0; destroyPending_ && pass < kMaxDestroyPasses; ++pass) {
        destroyPending_ = false;
        // By index: callbacks may create objects.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* go = objects_[i].get();
            if (!go->destroying_ || go->dying_ || go->dead_) continue;
            Transform* p = go->transform_->parent_;
            // The parent may stand later in objects_ than its child. Skipping the child here keeps
            // the order of callbacks that DestroyTree gives the whole tree.
            if (p && p->gameObject_->destroying_ && !p->gameObject_->dead_) continue; // goes with its parent
            DestroyTree(go);
        }
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* go = objects_[i].get();
            if (go->dead_ || !go->componentDestroyPending_) continue;
            go->componentDestroyPending_ = false;
            // The scan starts over after each removal, since OnDestroy may have added or removed
            // components. It still ends, because each restart leaves one marked component fewer
            // unless callbacks mark more.
            for (size_t k = 0; k < go->components_.size();) {
                Component* c = go->components_[k].get();
                if (c->destroying_ && !c->dying_) {
                    DestroyComponentNow(c);
                    k = 0; // the list changed
                } else {
                    ++k;
                }
            }
        }
        Sweep();
    }
    --destroyDepth_;
}

// The flag sits on the root because SwapScene looks only at the root an object has at the time of
// the load. An object moved under another root later follows that root's flag.
void Runtime::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject_;
    }
    if (!go) return;
    GameObject* root = go->transform_->root()->gameObject_;
    if (root != go)
        Debug::LogWarning("DontDestroyOnLoad of '" + go->name + "', which is not a root: its root '" + root->name +
                          "' is kept instead");
    root->persistent_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Routines

CoroutineHandle Runtime::StartRoutine(Component* owner, Coroutine routine) {
    // Runs the routine up to its first wait before returning, so a short one may already be
    // finished when the caller gets the handle. A refused start returns an empty handle.
    if (!routine.valid()) return {};
    GameObject* go = owner->gameObject_;
    if (!go) {
        Debug::LogError("Coroutine couldn't be started by a component that is not on a game object yet");
        return {};
    }
    if (owner->isDestroying() || owner->dying_ || go->dying_ || !go->activeInHierarchy_) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + go->name +
                        "' is inactive or destroyed");
        return {};
    }
    auto record = std::make_unique<Routine>();
    Routine* r = record.get();
    // Ids start at 1, which leaves 0 to mean no routine in IsRoutineRunning.
    r->id = ++nextRoutineId_;
    r->owner = owner;
    r->root = std::move(routine);
    // The promise keeps a pointer to the record. Records are held by unique_ptr, so growth of
    // routines_ doesn't move them and the pointer stays good.
    r->root.h_.promise().routine = r;
    r->leaf = r->root.h_;
    r->frame = Time::frameCount();
    routines_.push_back(std::move(record));
    uint64_t id = r->id;
    Resume(r);
    return CoroutineHandle(id);
}

// Records what the routine waits for and which frame to continue: with nested coroutines, leaf is
// the inner one and root stays the outermost.
void Runtime::Suspend(Routine* r, const WaitSpec& wait, std::coroutine_handle<> at) {
    if (!r) return;
    r->leaf = at;
    r->kind = wait.kind;
    int32_t frame = Time::frameCount();
    r->frame = frame;
    // A wait of not-a-number seconds would never end: it counts as 0.
    double seconds = wait.seconds >= 0.0f ? wait.seconds : 0.0;
    switch (wait.kind) {
    case WaitKind::Seconds:
        r->until = Time::timeAsDouble() + seconds;
        break;
    case WaitKind::SecondsRealtime:
        r->until = Time::unscaledTimeAsDouble() + seconds;
        break;
    case WaitKind::EndOfFrame:
        // This frame's end when it is still ahead, else the next frame's.
        r->frame = (inFrame() && phase_ < FramePhase::EndOfFrame) ? frame : frame + 1;
        break;
    case WaitKind::FixedUpdate:
        // With the count at 5, a wait begun in FixedUpdate gets 6. FixedSteps raises the count to
        // 6 before resuming, so the routine continues in the same step; if it waits again it gets
        // 7, the next step.
        r->fixedStep = fixedStepCount_ + 1;
        break;
    case WaitKind::Routine:
        r->awaitedRoutine = wait.routineId;
        break;
    case WaitKind::Operation:
        // A raw pointer that Ready reads later: the operation must outlive the wait.
        r->operation = wait.operation;
        break;
    case WaitKind::NextFrame:
    case WaitKind::None:
        break;
    }
}

// Each kind of wait can end in one phase only. The test frame > r.frame makes even a wait of 0
// seconds last until the next frame.
bool Runtime::Ready(const Routine& r, FramePhase phase) const {
    int32_t frame = Time::frameCount();
    switch (r.kind) {
    case WaitKind::NextFrame:
        return phase == FramePhase::Routines && frame > r.frame;
    case WaitKind::Seconds:
        return phase == FramePhase::Routines && frame > r.frame && Time::timeAsDouble() >= r.until;
    case WaitKind::SecondsRealtime:
        return phase == FramePhase::Routines && frame > r.frame && Time::unscaledTimeAsDouble() >= r.until;
    case WaitKind::EndOfFrame:
        return phase == FramePhase::EndOfFrame && frame >= r.frame;
    case WaitKind::FixedUpdate:
        return phase == FramePhase::Fixed && fixedStepCount_ >= r.fixedStep;
    case WaitKind::Routine:
        // An awaited routine that has finished, was stopped or has left the list counts as over,
        // so the waiter isn't stuck on an old id.
        return phase == FramePhase::Routines && frame > r.frame && !IsRoutineRunning(r.awaitedRoutine);
    case WaitKind::Operation:
        return phase == FramePhase::Routines && frame > r.frame && (!r.operation || r.operation->isDone());
    case WaitKind::None:
        return false;
    }
    return false;
}

// Runs one step. kind is reset first, so Ready reports false unless the step registers a new wait
// through Suspend. running and executing_ make StopRoutine and DestroyImmediate hold back while
// the step is on the stack.
void Runtime::Resume(Routine* r) {
    Component* owner = r->owner;
    r->running = true;
    r->kind = WaitKind::None;
    ++owner->executing_;
    r->leaf.resume(); // an exception stays in the frame's promise
    --owner->executing_;
    r->running = false;
    if (r->root.done()) {
        if (auto error = r->root.h_.promise().exception) LogException(describe(owner, "routine"), error);
        Finish(r);
    } else if (r->stopRequested) {
        Finish(r);
    }
}

// finished is set before the frames are destroyed, so a destructor that stops the same routine
// finds nothing to do. The record itself stays in routines_ until Compact.
void Runtime::Finish(Routine* r) {
    if (r->finished) return;
    r->finished = true;
    r->kind = WaitKind::None;
    // Destroying the frames runs their locals' destructors, which may call back into the engine.
    Coroutine frames = std::move(r->root);
    SafeInvoke([&frames] { frames = Coroutine(); }, [] { return std::string("a routine's cleanup"); });
}

// The owner must match as well as the id, so a component can't stop another's routine.
void Runtime::StopRoutine(Component* owner, uint64_t id) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        Routine* r = routines_[i].get();
        if (r->id != id || r->owner != owner || r->finished) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(r);
        return;
    }
}

void Runtime::StopRoutinesOf(Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        Routine* r = routines_[i].get();
        if (r->owner != owner || r->finished) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(r);
    }
}

// A routine with a stop requested already counts as not running, even while its last step is still
// on the stack.
bool Runtime::IsRoutineRunning(uint64_t id) const {
    if (id == 0) return false;
    for (const auto& r : routines_)
        if (r->id == id) return !r->finished && !r->stopRequested;
    return false;
}

void Runtime::ResumeRoutines(FramePhase phase) {
    // Routines started during this pass wait for the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine* r = routines_[i].get();
        // finished must be tested first: the owner of a finished record may already be freed.
        if (r->finished || r->running || r->owner->isDestroying() || r->owner->gameObject_->isDestroying()) continue;
        if (Ready(*r, phase)) Resume(r);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Delayed calls

void Runtime::AddDelayedCall(Component* owner, std::string name, float delay, float rate,
                             std::function<void()> fn) {
    if (!owner->gameObject_) {
        Debug::LogError("Invoke '" + name + "' by a component that is not on a game object yet; ignored");
        return;
    }
    // Requests from a component being destroyed, or without a function, are dropped silently.
    if (owner->isDestroying() || owner->dying_ || owner->gameObject_->isDestroying() || !fn) return;
    auto call = std::make_unique<DelayedCall>();
    call->id = ++nextCallId_;
    call->owner = owner;
    call->name = std::move(name);
    // A negative or not-a-number delay counts as 0.
    call->due = Time::timeAsDouble() + (delay > 0.0f ? delay : 0.0f);
    call->rate = rate;
    call->fn = std::move(fn);
    delayedCalls_.push_back(std::move(call));
}

// A null name matches all of the owner's calls. Entries are only marked, since a repeating call
// may cancel itself and its function must not be destroyed while it runs.
void Runtime::CancelDelayedCalls(Component* owner, const std::string_view* name) {
    for (auto& call : delayedCalls_)
        if (call->owner == owner && !call->done && (!name || call->name == *name)) call->done = true;
}

bool Runtime::HasDelayedCall(const Component* owner, const std::string_view* name) const {
    for (const auto& call : delayedCalls_)
        if (call->owner == owner && !call->done && (!name || call->name == *name)) return true;
    return false;
}

// Calls added during this pass lie beyond n and wait for the next frame, even with no delay.
void Runtime::RunDelayedCalls() {
    double now = Time::timeAsDouble();
    size_t n = delayedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        DelayedCall* call = delayedCalls_[i].get();
        // done comes first here too, because the owner of a cancelled call may no longer exist.
        if (call->done || call->due > now) continue;
        Component* owner = call->owner;
        if (owner->isDestroying() || owner->gameObject_->isDestroying()) continue;
        if (call->rate <= 0.0f) {
            call->done = true; // no longer "invoking" while it runs
            Call(owner, "Invoke", call->fn);
            continue;
        }
        // A repeating call runs once for each period that has passed. With due 10.0, rate 0.25 and
        // now 10.6 it runs three times and due ends at 10.75. due moves on before the call, and a
        // cancel from inside ends the loop.
        for (int32_t k = 0; !call->done && call->due <= now && k < kMaxCatchUpCalls; ++k) {
            call->due += call->rate;
            Call(owner, "InvokeRepeating", call->fn);
        }
        // Still behind after the cap: the missed periods are dropped and the next call comes one
        // full period from now.
        if (!call->done && call->due <= now) call->due = now + call->rate;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

void Runtime::RegisterScene(std::string name, SceneManager::Builder builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// Only notes the request; ProcessSceneLoad swaps the scene at the end of a frame, so the caller's
// objects survive the current call. One load can be pending at a time, and a null op means a load
// without progress or callbacks.
bool Runtime::RequestLoad(std::string_view name, std::shared_ptr<AsyncOperation> op) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    if (pendingLoad_.active) {
        Debug::LogWarning("The load of scene '" + pendingLoad_.name + "' is replaced by a load of '" +
                          std::string(name) + "'");
        // The replaced operation is marked both failed and done, so routines waiting on it
        // continue. Its callbacks are moved out first, so the loop doesn't walk a list that a
        // callback could change.
        if (auto old = std::move(pendingLoad_.op)) {
            old->failed_ = true;
            old->done_ = true;
            auto callbacks = std::move(old->completed_);
            for (auto& fn : callbacks) SafeInvoke([&] { fn(*old); }, [] { return std::string("a scene load callback"); });
        }
    }
    pendingLoad_.name = std::string(name);
    pendingLoad_.op = std::move(op);
    pendingLoad_.frames = 0;
    pendingLoad_.active = true;
    return true;
}

void Runtime::ProcessSceneLoad() {
    if (!pendingLoad_.active) return;
    if (pendingLoad_.op) {
        // Loads with an operation are held back for a number of frames. If kAsyncLoadFrames were
        // 4, progress would read 0.3, 0.6 and 0.9, and the fourth call would swap the scene.
        ++pendingLoad_.frames;
        if (pendingLoad_.frames < SceneManager::kAsyncLoadFrames) {
            pendingLoad_.op->progress_ =
                0.9f * static_cast<float>(pendingLoad_.frames) / static_cast<float>(SceneManager::kAsyncLoadFrames - 1);
            return;
        }
    }
    std::string name = std::move(pendingLoad_.name);
    std::shared_ptr<AsyncOperation> op = std::move(pendingLoad_.op);
    // Cleared before the swap, so that a load requested by the builder or by an Awake is kept for
    // a later frame.
    pendingLoad_ = PendingLoad{};
    SwapScene(name);
    if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
        auto callbacks = std::move(op->completed_);
        for (auto& fn : callbacks) SafeInvoke([&] { fn(*op); }, [] { return std::string("a scene load callback"); });
    }
}

void Runtime::SwapScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    SceneManager::Builder builder = it->second; // a builder may register scenes
    // Each object is judged by its root, so a whole tree stays or goes together.
    for (auto& go : objects_) {
        if (go->dead_) continue;
        GameObject* root = go->transform_->root()->gameObject_;
        if (!root->persistent_) go->destroying_ = true;
    }
    destroyPending_ = true;
    // The old scene is fully gone, OnDestroy included, before activeScene_ changes and the builder
    // runs.
    ProcessDestroys();
    activeScene_ = Scene{name, nextSceneHandle_++};
    Time::timeSinceLevelLoad_ = 0.0;
    // Within the build nothing wakes until EndBuild, so each Awake finds the scene's objects
    // already in place.
    BeginBuild();
    SafeInvoke(builder, [&name] { return "the builder of scene '" + name + "'"; });
    EndBuild();
}

// ---------------------------------------------------------------------------------------------------------
// Hooks

int32_t Runtime::AddHook(FrameHooks::Phase phase, std::function<void()> fn) {
    auto hook = std::make_unique<Hook>();
    hook->id = ++nextHookId_;
    hook->phase = phase;
    hook->fn = std::move(fn);
    int32_t id = hook->id;
    hooks_.push_back(std::move(hook));
    return id;
}

// Only marks the hook, which may be the one now running; Compact erases it.
void Runtime::RemoveHook(int32_t id) {
    for (auto& h : hooks_)
        if (h->id == id && !h->removed) {
            h->removed = true;
            hooksHaveHoles_ = true;
        }
}

// A hook added by another hook waits for the next run of its phase.
void Runtime::RunHooks(FrameHooks::Phase phase) {
    size_t n = hooks_.size();
    for (size_t i = 0; i < n; ++i) {
        Hook* h = hooks_[i].get();
        if (h->removed || h->phase != phase || !h->fn) continue;
        SafeInvoke(h->fn, [] { return std::string("a frame hook"); });
    }
}

// ---------------------------------------------------------------------------------------------------------
// The frame

void Runtime::BeginTime(float dt) {
    // The negated test also catches not-a-number, for which every comparison is false. One bad
    // value would otherwise spoil the running totals for good.
    if (!(dt >= 0.0f) || std::isinf(dt)) dt = 0.0f;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = dt;
    Time::unscaledTime_ += dt;
    // Only scaled time is clipped. With dt 0.5, a maximum of 0.1 and a time scale of 2, deltaTime_
    // becomes 0.2 while the unscaled delta stays 0.5.
    float clipped = std::fmin(dt, Time::maximumDeltaTime_);
    Time::deltaTime_ = clipped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::timeSinceLevelLoad_ += Time::deltaTime_;
}

// Start waits for the first frame that finds the component enabled. One created later in a frame
// is started in the next, and UpdateAll passes over it until then.
void Runtime::StartPending() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (!c || c->started_ || !c->enableCalled_ || c->destroying_ || c->gameObject_->destroying_) continue;
        c->started_ = true;
        Call(c, "Start", [c] { c->Start(); });
    }
}

// The conditions are read again for each component, so one disabled or destroyed earlier in the
// pass is skipped at once.
void Runtime::UpdateAll(FramePhase phase) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (!c || !c->started_ || !c->enableCalled_ || c->destroying_ || c->gameObject_->destroying_) continue;
        switch (phase) {
        case FramePhase::Fixed:
            Call(c, "FixedUpdate", [c] { c->FixedUpdate(); });
            break;
        case FramePhase::Update:
            Call(c, "Update", [c] { c->Update(); });
            break;
        case FramePhase::LateUpdate:
            Call(c, "LateUpdate", [c] { c->LateUpdate(); });
            break;
        default:
            break;
        }
    }
}

void Runtime::FixedSteps() {
    double step = Time::fixedDeltaTime_;
    fixedAccumulator_ += Time::deltaTime_;
    int32_t steps = 0;
    while (fixedAccumulator_ >= step && steps < Time::maximumFixedSteps_) {
        fixedAccumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        UpdateAll(FramePhase::Fixed);
        RunHooks(FrameHooks::Phase::FixedUpdate);
        // Counted before the routines resume, because Ready compares fixedStepCount_ with the step
        // stored by Suspend.
        ++fixedStepCount_;
        ResumeRoutines(FramePhase::Fixed);
        Time::inFixedStep_ = false;
        ++steps;
    }
    // Past the cap the game slows down rather than owing steps forever.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

// Works without a backend too, in which case polling, rendering and presenting are left out.
// frameBegun tells that the caller has already called BeginFrame. phase_ must follow the real
// order, since Suspend and inFrame read it.
void Runtime::RunFrame(float dt, Backend* backend, InputQueue& input, bool frameBegun) {
    if (inFrame()) {
        Debug::LogError("A frame was asked for while a frame runs; ignored");
        return;
    }
    BeginTime(dt);
    if (backend) {
        if (!frameBegun) backend->BeginFrame();
        SafeInvoke([&] { backend->PollEvents(input); }, [] { return std::string("the backend's event poll"); });
    }
    phase_ = FramePhase::Start;
    StartPending();
    phase_ = FramePhase::Fixed;
    FixedSteps();
    phase_ = FramePhase::Input;
    // Read first: a component that hears the pause may touch the queue.
    pauses_.clear();
    for (const InputEvent& e : input.events()) {
        if (e.type == InputEvent::Type::EnteringBackground) pauses_.push_back(true);
        if (e.type == InputEvent::Type::EnteredForeground) pauses_.push_back(false);
    }
    for (bool paused : pauses_) BroadcastApplicationPause(paused);
    if (inputHandler_) {
        std::span<const InputEvent> events = input.events();
        SafeInvoke([&] { inputHandler_(events); }, [] { return std::string("the input handler"); });
    }
    // The handler's span points into the queue, so it is valid only during the handler's call.
    input.Clear();
    phase_ = FramePhase::Update;
    UpdateAll(FramePhase::Update);
    phase_ = FramePhase::Routines;
    ResumeRoutines(FramePhase::Routines);
    phase_ = FramePhase::DelayedCalls;
    RunDelayedCalls();
    RunHooks(FrameHooks::Phase::Update);
    phase_ = FramePhase::LateUpdate;
    UpdateAll(FramePhase::LateUpdate);
    RunHooks(FrameHooks::Phase::LateUpdate);
    phase_ = FramePhase::Render;
    if (backend) SafeInvoke([&] { backend->RenderFrame(); }, [] { return std::string("rendering"); });
    phase_ = FramePhase::EndOfFrame;
    ResumeRoutines(FramePhase::EndOfFrame);
    RunHooks(FrameHooks::Phase::EndOfFrame);
    phase_ = FramePhase::Destroy;
    // Runs before the scene load, so objects destroyed during the frame are gone even when no load
    // is pending.
    ProcessDestroys();
    phase_ = FramePhase::SceneLoad;
    ProcessSceneLoad();
    ProcessDestroys(); // copies that a woken singleton threw out
    // The lists may shrink only here, after the frame's index loops have ended.
    Compact();
    phase_ = FramePhase::Idle;
    if (backend) SafeInvoke([&] { backend->Present(); }, [] { return std::string("the backend's present"); });
}

// Closes the gaps left during the frame. Slots are renumbered because ReleaseComponent depends on
// slot_ matching the position in behaviours_.
void Runtime::Compact() {
    if (behavioursHaveHoles_) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = static_cast<int32_t>(i);
        behavioursHaveHoles_ = false;
    }
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->finished; });
    std::erase_if(delayedCalls_, [](const std::unique_ptr<DelayedCall>& c) { return c->done; });
    if (hooksHaveHoles_) {
        std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        hooksHaveHoles_ = false;
    }
}

// Disabled components hear this as well, as long as they have woken; the pause broadcast needs an
// enabled one.
void Runtime::BroadcastApplicationQuit() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (!c || !c->awoken_ || c->destroying_ || c->gameObject_->destroying_) continue;
        Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Runtime::BroadcastApplicationPause(bool paused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (!c || !c->enableCalled_ || c->destroying_ || c->gameObject_->destroying_) continue;
        Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Runtime::Reset() {
    // Persistent objects are included here, unlike in SwapScene.
    for (auto& go : objects_)
        if (!go->dead_) go->destroying_ = true;
    destroyPending_ = true;
    ProcessDestroys();
    // Whatever the callbacks left (objects made in OnDestroy beyond the pass limit) goes without callbacks.
    for (auto& go : objects_) {
        for (auto& c : go->components_) ReleaseComponent(c.get());
        go->life_->alive = false;
        go->dead_ = true;
    }
    objects_.clear();
    behaviours_.clear();
    behavioursHaveHoles_ = false;
    // Stops what is still unfinished, so the routines' locals are destroyed before the records go.
    for (auto& r : routines_) Finish(r.get());
    routines_.clear();
    delayedCalls_.clear();
    inputHandler_ = nullptr;
    scenes_.clear();
    activeScene_ = Scene{};
    nextSceneHandle_ = 1;
    // Marked done so that code polling the operation stops waiting; its callbacks aren't run here.
    if (pendingLoad_.op) {
        pendingLoad_.op->failed_ = true;
        pendingLoad_.op->done_ = true;
    }
    pendingLoad_ = PendingLoad{};
    building_.clear();
    buildDepth_ = 0;
    destroyPending_ = false;
    phase_ = FramePhase::Idle;
    // The id counters for routines, calls and hooks are not reset, so an old routine handle can't
    // match a routine started later.
    fixedAccumulator_ = 0.0;
    fixedStepCount_ = 0;
    Time::Reset();
}

} // namespace engine::detail
