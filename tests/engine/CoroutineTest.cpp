/*
 * Runs routines on a Host component and checks in which frame each resumes. StartCoroutine runs
 * the body at once up to its first wait; after that, the kind of wait decides where in a later
 * frame, or later in the same one, it goes on. Notes carry the frame number, so an expected
 * journal states both order and timing. The rest covers how routines end: by finishing, throwing,
 * being stopped, or losing their game object.
 */
#include "EngineTestSupport.h"

#include "engine/Coroutine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;
using enginetest::EngineTest;
using Journal = std::vector<std::string>;

namespace {

// A component that runs whatever routine the test gives it and notes progress with frame numbers.
class Host : public Component {
public:
    Journal journal;
    void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class CoroutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// The first note is made before any wait, so it shows the frame in which StartCoroutine was
// called. The label holds whole milliseconds: 0.5 s becomes 500ms.
Coroutine waitSeconds(Host* h, float s) {
    h->note("begin");
    co_await WaitForSeconds{s};
    h->note("after " + std::to_string(static_cast<int>(s * 1000)) + "ms");
}

Coroutine waitRealtime(Host* h, float s) {
    co_await WaitForSecondsRealtime{s};
    h->note("realtime");
}

Coroutine frames3(Host* h) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame{};
        h->note("tick");
    }
}

} // namespace

TEST_F(CoroutineTest, StartRunsToTheFirstWaitAndNextFrameResumesOncePerFrame) {
    CoroutineHandle handle = host->StartCoroutine(frames3(host));
    EXPECT_TRUE(handle.isRunning());
    // One frame more than the routine has waits, to show that nothing resumes after its end. The
    // first tick falls in frame 1 because starting ran only as far as the first wait.
    frames(4);
    EXPECT_EQ(host->journal, (Journal{"tick@1", "tick@2", "tick@3"}));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_FALSE(CoroutineHandle().isRunning());
}

TEST_F(CoroutineTest, SecondWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    host->StartCoroutine(waitSeconds(host, 0.5f));
    host->StartCoroutine(waitRealtime(host, 0.5f));
    Time::setTimeScale(0.0f);
    // Real time reaches 0.5 s in frame 2 at 0.25 s a frame, so that wait ends while the scaled one
    // has not moved at all.
    frames(40, 0.25f); // 10 s of real time, none of game time
    EXPECT_EQ(host->journal, (Journal{"begin@0", "realtime@2"}));
    Time::setTimeScale(1.0f);
    frames(1, 0.25f);
    EXPECT_EQ(host->journal.size(), 2u);
    // Scaled time starts again from nothing: frame 41 brings it to 0.25 s and frame 42 to 0.5 s,
    // which ends the wait.
    frames(1, 0.25f);
    EXPECT_EQ(host->journal.back(), "after 500ms@42");

    // A zero wait still yields until the next frame.
    host->journal.clear();
    host->StartCoroutine(waitSeconds(host, 0.0f));
    frames(1);
    EXPECT_EQ(host->journal, (Journal{"begin@42", "after 0ms@43"}));
}

namespace {
// Throws after its wait and not before, so the exception comes from a resumed child and must find
// its way to a parent that is itself suspended.
Coroutine child(Host* h, bool fail) {
    h->note("child start");
    co_await NextFrame{};
    if (fail) throw std::runtime_error("child broke");
    h->note("child end");
}

Coroutine parent(Host* h, bool fail, bool catchIt) {
    h->note("parent start");
    if (catchIt) {
        try {
            co_await child(h, fail);
        } catch (const std::exception& e) {
            h->note(std::string("caught ") + e.what());
        }
    } else {
        co_await child(h, fail);
    }
    h->note("parent end");
}
} // namespace

TEST_F(CoroutineTest, AwaitingARoutineRunsItInlineAndPassesItsExceptionUp) {
    host->StartCoroutine(parent(host, false, false));
    frames(2);
    // The parent goes on in the very frame the child ends; awaiting a child costs no extra frame.
    EXPECT_EQ(host->journal, (Journal{"parent start@0", "child start@0", "child end@1", "parent end@1"}));
    host->journal.clear();

    host->StartCoroutine(parent(host, true, true));
    frames(1);
    EXPECT_EQ(host->journal, (Journal{"parent start@2", "child start@2", "caught child broke@3", "parent end@3"}));
    host->journal.clear();

    // Not caught: it ends the routine, lands in the log, and the frame goes on.
    host->StartCoroutine(parent(host, true, false));
    frames(2);
    EXPECT_EQ(host->journal, (Journal{"parent start@3", "child start@3"}));
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"Exception in (anonymous namespace)::Host.routine on 'host': child broke"});
}

namespace {
Coroutine waitForOther(Host* h, CoroutineHandle other) {
    co_await other;
    h->note("other done");
}
} // namespace

// The waiter comes later in the pass than the routine it waits for, so it resumes in the frame that one ends.
TEST_F(CoroutineTest, AwaitingAHandleWaitsUntilThatRoutineEnds) {
    CoroutineHandle ticking = host->StartCoroutine(frames3(host));
    host->StartCoroutine(waitForOther(host, ticking));
    frames(5);
    EXPECT_EQ(host->journal, (Journal{"tick@1", "tick@2", "tick@3", "other done@3"}));
}

namespace {
// Holds a Handle because the object may be destroyed between two steps. The handle then tests
// false, where a raw pointer would dangle.
Coroutine forever(Host* h, Handle<GameObject> watched) {
    while (true) {
        co_await NextFrame{};
        h->note(watched ? "target alive" : "target gone");
    }
}
} // namespace

TEST_F(CoroutineTest, StoppingDeactivatingAndDestroyingEndRoutines) {
    CoroutineHandle a = host->StartCoroutine(frames3(host));
    host->StopCoroutine(a);
    EXPECT_FALSE(a.isRunning());
    host->StopCoroutine(CoroutineHandle()); // harmless

    // A handle from another component is not this one's to stop.
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    CoroutineHandle b = other->StartCoroutine(frames3(other));
    host->StopCoroutine(b);
    // The stop through host must leave this one alone; only its own component ends it on the next
    // line.
    EXPECT_TRUE(b.isRunning());
    other->StopAllCoroutines();
    EXPECT_FALSE(b.isRunning());

    // Disabling the component leaves its routines running; deactivating the object ends them.
    CoroutineHandle c = host->StartCoroutine(frames3(host));
    host->setEnabled(false);
    frames(1);
    EXPECT_TRUE(c.isRunning());
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(c.isRunning());
    // An inactive object refuses new routines: the call returns a handle that is not running and
    // logs the line below.
    EXPECT_FALSE(host->StartCoroutine(frames3(host)).isRunning());
    EXPECT_TRUE(log.contains("Coroutine couldn't be started because the game object 'host' is inactive or destroyed"));
    host->gameObject()->SetActive(true);

    // A routine watching another object through a handle sees it go; its own object's end stops it.
    GameObject* target = GameObject::Create("target");
    // The component is still disabled from above; being on an active object is enough for the
    // routine to start and run.
    CoroutineHandle d = host->StartCoroutine(forever(host, target));
    host->journal.clear();
    frames(1);
    // Destruction takes effect at the end of the coming frame, after the routine has resumed in
    // it. Frame 3 therefore still notes the target alive, and frame 4 is the first to find it
    // gone.
    Object::Destroy(target);
    frames(2);
    EXPECT_EQ(host->journal, (Journal{"target alive@2", "target alive@3", "target gone@4"}));
    Object::Destroy(host->gameObject());
    frames(1);
    EXPECT_FALSE(d.isRunning());
}

namespace {
// Stops its own routine from within the second step. The first step runs inside StartCoroutine,
// before mine has been assigned, so a stop made there would not have the handle yet.
class SelfStopper : public Component {
public:
    int steps = 0;
    CoroutineHandle mine;

protected:
    void Start() override { mine = StartCoroutine(run()); }
    Coroutine run() {
        while (true) {
            ++steps;
            if (steps == 2) StopCoroutine(mine); // from inside: takes effect when this step ends
            // Reached only if the stop did not hold, in which case steps would have gone past the
            // 2 the test expects.
            if (steps == 3) Destroy(gameObject());
            co_await NextFrame{};
        }
    }
};
} // namespace

TEST_F(CoroutineTest, ARoutineCanStopItselfFromInside) {
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    frames(5);
    EXPECT_EQ(s->steps, 2);
    EXPECT_FALSE(s->mine.isRunning());
}

namespace {
class FixedWaiter : public Component {
public:
    Journal journal;

protected:
    void FixedUpdate() override {
        journal.push_back("fixed");
        // The size is 1 only after the first step's note, so the routine is started once.
        if (journal.size() == 1) StartCoroutine(afterStep());
    }
    Coroutine afterStep() {
        co_await WaitForFixedUpdate{}; // the current step, since we are inside it
        journal.push_back(std::string("resumed dt=") + std::to_string(Time::deltaTime()));
        co_await WaitForFixedUpdate{};
        journal.push_back("resumed again");
        co_await WaitForEndOfFrame{};
        journal.push_back("end of frame");
        co_await WaitForEndOfFrame{};
        journal.push_back("end of next frame");
    }
};
} // namespace

TEST_F(CoroutineTest, FixedStepAndEndOfFrameWaits) {
    auto* w = GameObject::Create("w")->AddComponent<FixedWaiter>();
    // A frame of zero length runs Start but no fixed step, which leaves the journal empty for the
    // next frame.
    frames(1, 0.0f); // Start
    // 0.04 s holds two fixed steps of 0.02 s. The first wait ends after step one and the second
    // after step two. Inside a step deltaTime reads 0.02, not the frame's 0.04.
    frames(1, 0.04f);
    EXPECT_EQ(w->journal, (Journal{"fixed", "resumed dt=0.020000", "fixed", "resumed again", "end of frame"}));
    // The second end-of-frame wait began while frame 2 was ending, so it is left for the next
    // frame's end, which comes even when no time passes.
    frames(1, 0.0f);
    EXPECT_EQ(w->journal.back(), "end of next frame");
}

namespace {
Coroutine waitForLoad(Host* h) {
    // Kept in a local because the result is read from it after the wait.
    auto op = SceneManager::LoadSceneAsync("level");
    co_await op;
    h->note(op->failed() ? "load failed" : "loaded " + SceneManager::GetActiveScene().name);
}
} // namespace

TEST_F(CoroutineTest, ARoutineCanAwaitAnAsynchronousSceneLoad) {
    SceneManager::RegisterScene("level", [] {});
    // Loading a scene would destroy the host, and its routine would end with it before noting
    // anything.
    Object::DontDestroyOnLoad(host);
    host->StartCoroutine(waitForLoad(host));
    frames(4);
    EXPECT_EQ(host->journal, (Journal{"loaded level@4"}));
}

namespace {
Coroutine waitNaN(Host* h) {
    // Every comparison with NaN is false, so a wait that simply tested for its time being reached
    // would never end. Here it must end in the next frame, as the negative one does.
    co_await WaitForSeconds{NAN};
    h->note("nan");
    co_await WaitForSecondsRealtime{-3.0f};
    h->note("negative");
}

// Starts work in its constructor, before it is on an object: refused rather than crashing.
class Eager : public Host {
public:
    // The Host base and the members are already built when this body runs; what is not there yet
    // is the game object, so both requests must be refused and logged.
    Eager() {
        started = StartCoroutine(frames3(this));
        Invoke("early", 0.0f, [] {});
    }
    CoroutineHandle started;
};
} // namespace

TEST_F(CoroutineTest, BadWaitLengthsAndRoutinesStartedTooEarlyAreHandled) {
    host->StartCoroutine(waitNaN(host));
    frames(2);
    EXPECT_EQ(host->journal, (Journal{"nan@1", "negative@2"}));

    auto* eager = GameObject::Create("eager")->AddComponent<Eager>();
    EXPECT_FALSE(eager->started.isRunning());
    EXPECT_FALSE(eager->IsInvoking());
    EXPECT_TRUE(log.contains("Coroutine couldn't be started by a component that is not on a game object yet"));
    EXPECT_TRUE(log.contains("Invoke 'early' by a component that is not on a game object yet; ignored"));
}
