/*
 * Pins down the order of component callbacks, first for single rules and then for a whole frame.
 * Recorders write their callbacks to one shared journal, and since() cuts off what earlier steps
 * wrote, so each check sees only the latest change. Activation callbacks come at once, inside
 * SetActive, setEnabled, AddComponent or SetParent, while Start and the updates wait for a frame.
 * The last test adds routines, hooks, input, rendering, destruction and a scene load to one
 * journal, so a change to the frame order shows there first.
 */
#include "EngineTestSupport.h"

#include "engine/Coroutine.h"
#include "engine/FrameHooks.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest {
protected:
    Journal journal;
    // Everything after the first n entries.
    Journal since(size_t n) const {
        // n must not exceed the journal's size, or the start would lie past the end.
        return Journal(journal.begin() + static_cast<std::ptrdiff_t>(n), journal.end());
    }
};

} // namespace

TEST_F(LifecycleTest, AnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("ship");
    go->AddComponent<Recorder>(journal, "a")->recordFixed = true;
    go->AddComponent<Recorder>(journal, "b")->recordFixed = true;
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    // 0.02 s is one fixed step, so each recorder notes one FixedUpdate. All Start calls come
    // before the first step, and each phase goes through both components before the next phase
    // begins.
    frames(1, 0.02f);
    EXPECT_EQ(since(4), (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                 "a.LateUpdate", "b.LateUpdate"}));
    size_t n = journal.size();
    frames(1, 0.02f);
    EXPECT_EQ(since(n), (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                 "b.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndDisabledComponentsSkipOnEnable) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>(journal, "on");
    auto* off = child->AddComponent<Recorder>(journal, "off");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // Disabled before it ever woke: this makes no callback now, and activation below gives it
    // Awake but no OnEnable.
    off->setEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"on.Awake", "on.OnEnable", "off.Awake"}));

    frames(1);
    EXPECT_EQ(since(3), (Journal{"on.Start", "on.Update", "on.LateUpdate"}));

    // Enabled later: OnEnable now, Start at the next frame, then updates.
    size_t n = journal.size();
    off->setEnabled(true);
    frames(1);
    EXPECT_EQ(since(n), (Journal{"off.OnEnable", "off.Start", "on.Update", "off.Update", "on.LateUpdate",
                                 "off.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheTreeTopDownAndStartRunsOnlyOnce) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>(journal, "root");
    GameObject* leaf = GameObject::Create("leaf", root->transform());
    leaf->AddComponent<Recorder>(journal, "leaf");
    frames(1);
    size_t n = journal.size();

    root->SetActive(false);
    EXPECT_EQ(since(n), (Journal{"root.OnDisable", "leaf.OnDisable"}));
    n = journal.size();
    frames(1);
    EXPECT_EQ(journal.size(), n) << "inactive objects get no callbacks";

    // Deactivating a child of an inactive parent changes nothing now, and keeps it off when the parent returns.
    leaf->SetActive(false);
    root->SetActive(true);
    // The root does not bring the leaf back, because the leaf's own flag was cleared while its
    // parent was off.
    EXPECT_EQ(since(n), (Journal{"root.OnEnable"}));
    leaf->SetActive(true);
    frames(1);
    // Neither object gets Start a second time, although both were switched off and on again.
    EXPECT_EQ(since(n), (Journal{"root.OnEnable", "leaf.OnEnable", "root.Update", "leaf.Update", "root.LateUpdate",
                                 "leaf.LateUpdate"}));

    // Moving an active object under an inactive parent disables it too.
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    n = journal.size();
    // The leaf's own active flag is still set; losing an active parent chain is what disables it.
    leaf->transform()->SetParent(shelf->transform());
    EXPECT_EQ(since(n), (Journal{"leaf.OnDisable"}));
}

namespace {
// Creates a new recorder object in its Update, once.
class Spawner : public Component {
public:
    Spawner(Journal& j) : journal(j) {}
    Journal& journal;
    // Without it a further recorder would be made in every frame, and the second frame's journal
    // would not hold one object alone.
    bool done = false;

protected:
    void Update() override {
        if (done) return;
        done = true;
        GameObject::Create("spawned")->AddComponent<Recorder>(journal, "new");
    }
};
} // namespace

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartWithTheNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>(journal);
    frames(1);
    // Awake and OnEnable run at creation; no Start, Update or LateUpdate in the frame of its birth.
    EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable"}));
    frames(1);
    EXPECT_EQ(since(2), (Journal{"new.Start", "new.Update", "new.LateUpdate"}));
}

namespace {
// Fails in Awake and again in each Update. The count goes up before the throw, so it shows that
// neither failure stops later updates.
class Thrower : public Component {
public:
    int updates = 0;

protected:
    void Awake() override { throw std::runtime_error("no fuel"); }
    void Update() override {
        ++updates;
        throw std::runtime_error("engine failure");
    }
};
} // namespace

TEST_F(LifecycleTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("probe");
    // The exception from Awake is caught inside the engine, so AddComponent still returns the
    // component.
    auto* thrower = go->AddComponent<Thrower>();
    go->AddComponent<Recorder>(journal, "next");
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"Exception in (anonymous namespace)::Thrower.Awake on 'probe': no fuel"}));
    frames(3);
    EXPECT_EQ(thrower->updates, 3);
    // One error from Awake and three from the updates.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 4u);
    EXPECT_EQ(log.texts(LogLevel::Error).back(), "Exception in (anonymous namespace)::Thrower.Update on 'probe': engine failure");
    // The component after it still ran every frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "next.Update"), 3);
}

namespace {
// A backend that writes its calls into the journal.
class JournalBackend : public HeadlessBackend {
public:
    explicit JournalBackend(Journal& j) : HeadlessBackend(0.02), journal(j) {}
    Journal& journal;
    void RenderFrame() override { journal.push_back("render"); }
    void Present() override { journal.push_back("present"); }
};

// Records its callbacks like its base and, in its second Update, asks for one of everything that
// is served at a different point of the frame. The requests come from a single place, so the order
// in the journal is the engine's and not that of the calls.
class FrameProbe : public Recorder {
public:
    using Recorder::Recorder;
    int frame = 0;

protected:
    void Update() override {
        Recorder::Update();
        // The first Update passes without requests, since its frame also holds Start; after the
        // second, nothing more is asked for.
        if (++frame != 2) return;
        StartCoroutine(nextFrame());
        StartCoroutine(endOfFrame());
        StartCoroutine(afterFixed());
        Invoke("delayed", 0.0f, [this] { journal_.push_back("invoke"); });
        // Created and destroyed within one Update. It gets Awake and OnEnable at once and
        // OnDisable and OnDestroy at the frame's end, but never Start or an update.
        GameObject* doomed = GameObject::Create("doomed");
        doomed->AddComponent<Recorder>(journal_, "doomed");
        Destroy(doomed);
        SceneManager::LoadScene("next");
    }
    Coroutine nextFrame() {
        co_await NextFrame{};
        journal_.push_back("routine.NextFrame");
    }
    Coroutine endOfFrame() {
        co_await WaitForEndOfFrame{};
        journal_.push_back("routine.EndOfFrame");
    }
    Coroutine afterFixed() {
        // Requested in Update, when this frame's fixed step is already over, so it waits for the
        // step of frame 3.
        co_await WaitForFixedUpdate{};
        journal_.push_back("routine.FixedUpdate");
    }
};
} // namespace

// The whole frame order written in Application.h, in one run.
TEST(FrameOrder, EveryPhaseRunsInTheDocumentedOrder) {
    // Outlives the application, whose teardown writes the last three entries.
    Journal journal;
    {
        Application app(std::make_unique<JournalBackend>(journal));
        SceneManager::RegisterScene("next", [&journal] { journal.push_back("scene builder"); });
        int hookUpdate = FrameHooks::Add(FrameHooks::Phase::Update, [&] { journal.push_back("hook.Update"); });
        int hookLate = FrameHooks::Add(FrameHooks::Phase::LateUpdate, [&] { journal.push_back("hook.LateUpdate"); });
        int hookEnd = FrameHooks::AddEndOfFrame([&] { journal.push_back("hook.EndOfFrame"); });
        FrameHooks::SetInputHandler([&](std::span<const InputEvent> events) {
            journal.push_back("input x" + std::to_string(events.size()));
        });
        GameObject* keeper = GameObject::Create("keeper");
        // The scene load requested in frame 2 would otherwise destroy the probe, and frame 3 would
        // have nobody to resume its routines.
        Object::DontDestroyOnLoad(keeper);
        keeper->AddComponent<FrameProbe>(journal, "p")->recordFixed = true;
        // Takes Awake, OnEnable, Start and the first Update out of the way, so the cleared journal
        // begins with frame 2.
        app.RunFrame(0.02f);
        journal.clear();
        // A single default event makes the handler note x1 in frame 2. It is used up there, so
        // frame 3 notes x0.
        static_cast<JournalBackend&>(app.backend()).PushEvent(InputEvent{});

        app.RunFrame(0.02f); // frame 2 requests everything
        app.RunFrame(0.02f); // frame 3 resumes what waits for a later frame
        FrameHooks::Remove(hookUpdate);
        FrameHooks::Remove(hookLate);
        FrameHooks::Remove(hookEnd);
    }
    // In frame 2 the delayed call is made after Update but before the Update hook, and the
    // end-of-frame routine resumes before the end-of-frame hook. The doomed object goes next, then
    // the new scene is built, all between render and present. The keeper is not part of that
    // change and gets its quit and destroy callbacks only when the application ends.
    Journal want{
        // frame 2
        "p.FixedUpdate", "input x1", "p.Update", "doomed.Awake", "doomed.OnEnable", "invoke", "hook.Update",
        "p.LateUpdate", "hook.LateUpdate", "render", "routine.EndOfFrame", "hook.EndOfFrame", "doomed.OnDisable",
        "doomed.OnDestroy", "scene builder", "present",
        // frame 3: the fixed-step wait resumes after the next step, the next-frame wait after Update
        "p.FixedUpdate", "routine.FixedUpdate", "input x0", "p.Update", "routine.NextFrame", "hook.Update",
        "p.LateUpdate", "hook.LateUpdate", "render", "hook.EndOfFrame", "present",
        // teardown
        "p.OnApplicationQuit", "p.OnDisable", "p.OnDestroy"};
    EXPECT_EQ(journal, want);
}
