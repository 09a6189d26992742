/*
 * Drives Application on headless backends, with frame lengths chosen by the tests, through both
 * ways of running it: Run, which loops until quit is requested, and RunFrame or RunFrames, which
 * step it by hand. Small components quit, throw or ask for a nested frame from inside callbacks,
 * while recorders and frame hooks write down what happened and in which order. Only one
 * Application can exist at a time, so each test scopes its own, and whatever its components write
 * to at teardown must be declared before it.
 */
#include "EngineTestSupport.h"

#include "engine/FrameHooks.h"
#include "engine/Time.h"

using namespace engine;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {
// Asks to quit in its nth Update. The count goes on below zero if more updates come, so the
// request is made once; n must be at least 1, since a start at 0 steps straight to -1 and misses
// the test.
class QuitAfter : public Component {
public:
    explicit QuitAfter(int n) : frames(n) {}
    int frames;
    int quits = 0;

protected:
    void Update() override {
        if (--frames == 0) Application::Quit();
    }
    void OnApplicationQuit() override { ++quits; }
};

class FailingBackend : public HeadlessBackend {
public:
    bool Init() override { return false; }
};
} // namespace

TEST(Application, RunUsesTheBackendClockUntilQuitIsRequested) {
    // The 0 sets no frame limit, so the run ends through QuitAfter. The frame that asks to quit is
    // still completed: all 10 are rendered and presented, and 10 x 0.05 s gives the 0.5 s below.
    Application app(std::make_unique<HeadlessBackend>(0.05, 0));
    auto* q = GameObject::Create("q")->AddComponent<QuitAfter>(10);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_EQ(q->quits, 1);
    auto& backend = static_cast<HeadlessBackend&>(app.backend());
    EXPECT_EQ(backend.framesBegun(), 10);
    EXPECT_EQ(backend.framesRendered(), 10);
    EXPECT_EQ(backend.framesPresented(), 10);
}

TEST(Application, AHeadlessRunCanStopAfterAFixedNumberOfFrames) {
    // Declared outside the block because the recorder still writes OnDestroy here while the
    // application is torn down.
    Journal journal;
    {
        Application app(std::make_unique<HeadlessBackend>(1.0 / 60.0, 3));
        GameObject::Create("r")->AddComponent<Recorder>(journal, "r");
        app.Run();
        EXPECT_TRUE(app.quitRequested());
        EXPECT_EQ(app.RunFrames(5, 0.1f), 0) << "no frames once quit is asked for";
    }
    // OnApplicationQuit is sent once, by Run, then teardown destroys the object.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnApplicationQuit"), 1);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 3);
}

TEST(Application, OnlyOneAtATimeAndAFailedBackendRefusesFrames) {
    LogCapture log;
    {
        Application app(std::make_unique<HeadlessBackend>());
        EXPECT_EQ(Application::current(), &app);
        // The refused second application must leave the first one registered as current.
        EXPECT_THROW(Application second(std::make_unique<HeadlessBackend>()), std::logic_error);
        EXPECT_EQ(Application::current(), &app);
    }
    EXPECT_EQ(Application::current(), nullptr);
    // A backend that fails to start does not make the constructor throw. The failure shows in
    // ok(), in the log and in the exit code 1 from Run, and a frame asked for afterwards is not
    // counted.
    Application broken(std::make_unique<FailingBackend>());
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(log.contains("The platform backend could not start"));
    EXPECT_EQ(broken.Run(), 1);
    broken.RunFrame(0.1f);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST(Application, TheInputHandlerGetsEachFramesEventsOnce) {
    Application app(std::make_unique<HeadlessBackend>(0.25));
    auto& backend = static_cast<HeadlessBackend&>(app.backend());
    std::vector<std::vector<InputEvent::Type>> seen;
    std::vector<double> stamps;
    FrameHooks::SetInputHandler([&](std::span<const InputEvent> events) {
        // One entry is added per call, even for an empty span, so the size of seen counts the
        // handler's calls and a frame without events shows as an empty list.
        seen.emplace_back();
        for (const InputEvent& e : events) {
            seen.back().push_back(e.type);
            stamps.push_back(e.timestamp);
        }
    });
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    InputEvent up;
    up.type = InputEvent::Type::PointerUp;
    backend.PushEvent(down);
    backend.PushEvent(up);
    app.RunFrame(0.25f);
    app.RunFrame(0.25f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<InputEvent::Type>{InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}));
    EXPECT_TRUE(seen[1].empty());
    // The test sets no timestamp on either event; both must arrive stamped 0.25.
    EXPECT_EQ(stamps, (std::vector<double>{0.25, 0.25}));
    EXPECT_TRUE(app.inputQueue().empty());
    // The name table is indexed by the enum's value, so the two must keep the same order.
    EXPECT_EQ(InputEvent::TypeNames[static_cast<size_t>(InputEvent::Type::Wheel)], "Wheel");
}

namespace {
class Reentrant : public Component {
public:
    // Must be set before the first frame, as Update uses it without a check. Setting it right
    // after AddComponent is early enough, since Update runs only within a frame.
    Application* app = nullptr;

protected:
    void Update() override { app->RunFrame(0.1f); }
};
} // namespace

TEST(Application, HooksCanBeRemovedAndAFrameInsideAFrameIsRefused) {
    LogCapture log;
    Application app(std::make_unique<HeadlessBackend>());
    int calls = 0;
    int id = FrameHooks::AddEndOfFrame([&] { ++calls; });
    // Throws in both of the first two frames. Each throw is logged, and the end-of-frame hook of
    // the same frame still runs, so calls reaches 2.
    int throwing = FrameHooks::Add(FrameHooks::Phase::Update, [] { throw std::runtime_error("hook failed"); });
    app.RunFrames(2, 0.1f);
    FrameHooks::Remove(id);
    FrameHooks::Remove(throwing);
    app.RunFrames(2, 0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Exception in a frame hook: hook failed", "Exception in a frame hook: hook failed"}));

    log.clear();
    GameObject::Create("r")->AddComponent<Reentrant>()->app = &app;
    app.RunFrames(2, 0.1f);
    // Four frames came before and two here; the nested requests add none, which gives 6.
    EXPECT_EQ(Time::frameCount(), 6);
    EXPECT_TRUE(log.contains("A frame was asked for while a frame runs; ignored"));
}

namespace {
class ThrowsOnPause : public Component {
protected:
    void OnApplicationPause(bool) override { throw std::runtime_error("no save"); }
};
} // namespace

TEST(Application, GoingToTheBackgroundAndBackReachesEveryActiveComponentBeforeTheInput) {
    LogCapture log;
    // The journal outlives the application: its end still sends the recorders their quit.
    Journal journal;
    Application app(std::make_unique<HeadlessBackend>(0.25));
    // A fixed step as long as the frame gives one FixedUpdate per frame, and 0.25 is exact in
    // binary, so no rounding can add or drop a step.
    Time::setFixedDeltaTime(0.25f);
    auto& backend = static_cast<HeadlessBackend&>(app.backend());
    // Created first, so its exceptions come before recorder a's turn and show that the loop
    // carries on.
    GameObject::Create("t")->AddComponent<ThrowsOnPause>();
    GameObject::Create("a")->AddComponent<Recorder>(journal, "a")->recordFixed = true;
    GameObject::Create("b")->AddComponent<Recorder>(journal, "b")->setEnabled(false);
    GameObject* hidden = GameObject::Create("c");
    hidden->AddComponent<Recorder>(journal, "c");
    hidden->SetActive(false);
    std::vector<InputEvent::Type> seen;
    FrameHooks::SetInputHandler([&](std::span<const InputEvent> events) {
        journal.push_back("input");
        for (const InputEvent& e : events) seen.push_back(e.type);
    });
    // Uses up the Start calls, so that the journal cleared next holds just the frame with the
    // events.
    app.RunFrame(0.25f);
    journal.clear();
    seen.clear();

    using T = InputEvent::Type;
    for (T type : {T::EnteringBackground, T::PointerDown, T::EnteredForeground}) {
        InputEvent e;
        e.type = type;
        backend.PushEvent(e);
    }
    app.RunFrame(0.25f);
    // Once per event, in arrival order, after the fixed steps and before the input and Update; the disabled
    // component and the inactive object hear nothing, and a throwing one does not stop the others.
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.OnApplicationPause(true)", "a.OnApplicationPause(false)", "input",
                                "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(seen, (std::vector<T>{T::EnteringBackground, T::PointerDown, T::EnteredForeground}));
    const std::vector<std::string> errors = log.texts(LogLevel::Error);
    // One error for the pause and one for the return. The text is searched for inside each line
    // because the log adds the place of the throw around it.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.find("no save") != std::string::npos; }),
              2);

    journal.clear();
    app.RunFrame(0.25f);
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "input", "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(InputEvent::TypeNames[static_cast<size_t>(T::EnteringBackground)], "EnteringBackground");
    EXPECT_EQ(InputEvent::TypeNames[static_cast<size_t>(T::EnteredForeground)], "EnteredForeground");
}
