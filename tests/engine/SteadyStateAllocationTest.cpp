#include "EngineTestSupport.h"

#include "engine/FrameHooks.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations while a test asks for it; the whole test program goes through these.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
// Out of line, so the compiler does not pair a new-expression with free() and warn.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
} // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }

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
        if (GetComponent<Transform>() && GetComponentInChildren<Busy>(true)) ++ticks;
    }
    Coroutine loop() {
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
        busy->blinker = GameObject::Create("blinker", go->transform());
    }
    InputEvent move;
    move.type = InputEvent::Type::PointerMove;
    auto frame = [&] {
        backend.PushEvent(move);
        app.RunFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) frame();

    // The counter itself sees allocations.
    allocations = 0;
    counting = true;
    int* volatile probe = new int(7);
    counting = false;
    delete probe;
    ASSERT_EQ(allocations.load(), 1);

    allocations = 0;
    counting = true;
    for (int i = 0; i < 300; ++i) frame();
    counting = false;
    FrameHooks::Remove(hook);

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(busy->ticks, 330);
    EXPECT_GT(busy->samples, 40);
    EXPECT_GT(busy->fixedSteps, 200);
    EXPECT_EQ(inputs, 330);
    EXPECT_EQ(hooks, 330);
}
