/*
 * Verifies that a frame makes no heap allocations once the engine has warmed up, even while
 * components move, toggle children, search, and run coroutines and repeating calls. It sets up
 * twenty busy objects, runs 30 frames unmeasured and counts allocations over 300 more. Counters
 * for updates, samples, fixed steps, inputs and hooks show that the work really took place.
 */
#include "EngineTestSupport.h"

#include "engine/FrameHooks.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {
// A busy component: moves, toggles a child, asks for components, runs a routine and a repeating call.
class Busy : public Component {
public:
    int ticks = 0;
    int samples = 0;
    int fixedSteps = 0;
    GameObject* blinker = nullptr;

protected:
    void Start() override {
        StartCoroutine(loop());
        InvokeRepeating("sample", 0.1f, 0.1f, [this] { ++samples; });
    }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        transform()->Translate({Time::deltaTime(), 0, 0});
        transform()->Rotate({0, 0, 1});
        blinker->SetActive(!blinker->activeSelf());
        // Both lookups must succeed for the tick to count, so ticks also proves that the searches
        // ran.
        if (GetComponent<Transform>() && GetComponentInChildren<Busy>(true)) ++ticks;
    }
    Coroutine loop() {
        // Never ends, so every kind of wait keeps being suspended and resumed during the measured
        // frames.
        while (true) {
            co_await WaitForSeconds{0.05f};
            co_await NextFrame{};
            co_await WaitForEndOfFrame{};
        }
    }
};
} // namespace

TEST(SteadyState, AFrameAllocatesNothingOnceWarm) {
    Application app(std::make_unique<HeadlessBackend>(1.0 / 60.0));
    auto& backend = static_cast<HeadlessBackend&>(app.backend());
    int inputs = 0;
    FrameHooks::SetInputHandler([&inputs](std::span<const InputEvent> events) { inputs += static_cast<int>(events.size()); });
    int hooks = 0;
    int hook = FrameHooks::AddEndOfFrame([&hooks] { ++hooks; });
    Busy* busy = nullptr;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("busy");
        busy = go->AddComponent<Busy>();
        // Set before any frame runs, because Update uses blinker without a null check.
        busy->blinker = GameObject::Create("blinker", go->transform());
    }
    InputEvent move;
    move.type = InputEvent::Type::PointerMove;
    auto frame = [&] {
        backend.PushEvent(move);
        app.RunFrame(1.0f / 60.0f);
    };
    // Lets Start run and gives buffers time to reach their working size before counting begins.
    for (int i = 0; i < 30; ++i) frame();

    // The counter itself sees allocations.
    AllocationCounter probed;
    // The volatile pointer keeps the compiler from removing the new and delete pair, which would
    // leave the count at 0.
    int* volatile probe = new int(7);
    const std::size_t probeAllocations = probed.count();
    delete probe;
    ASSERT_EQ(probeAllocations, 1u);

    AllocationCounter counter;
    for (int i = 0; i < 300; ++i) frame();
    // Read before the hook is removed and before the checks, whose own allocations would otherwise
    // be counted.
    const std::size_t allocations = counter.count();
    FrameHooks::Remove(hook);

    EXPECT_EQ(allocations, 0u);
    // One per frame, 30 warm-up plus 300 measured.
    EXPECT_EQ(busy->ticks, 330);
    // 330 frames of 1/60 s are 5.5 s, or about 54 calls at 0.1 s apart, so 40 leaves room for
    // timing drift.
    EXPECT_GT(busy->samples, 40);
    EXPECT_GT(busy->fixedSteps, 200);
    EXPECT_EQ(inputs, 330);
    EXPECT_EQ(hooks, 330);
}
