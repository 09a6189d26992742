/*
 * Checks delayed and repeating calls made through a component's Invoke functions. Pending calls
 * are kept by name, fall due in scaled game time and are made during a frame, so each test
 * schedules, steps frames of known length and reads the journal. The frame number in each note
 * tells when a call was made.
 */
#include "EngineTestSupport.h"

#include "engine/Time.h"

using namespace engine;
using enginetest::EngineTest;
using Journal = std::vector<std::string>;

namespace {
class Caller : public Component {
public:
    Journal journal;
    void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class InvokeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        caller = GameObject::Create("caller")->AddComponent<Caller>();
    }
    Caller* caller = nullptr;
};
} // namespace

TEST_F(InvokeTest, ADelayedCallRunsOnceInScaledTime) {
    caller->Invoke("land", 0.5f, [this] { caller->note("land"); });
    EXPECT_TRUE(caller->IsInvoking("land"));
    EXPECT_TRUE(caller->IsInvoking());
    EXPECT_FALSE(caller->IsInvoking("other"));
    frames(1, 0.25f);
    Time::setTimeScale(0.0f);
    frames(10, 0.25f);
    EXPECT_TRUE(caller->journal.empty()) << "paused time holds it";
    Time::setTimeScale(1.0f);
    // Frame 1 gave 0.25 s and the ten paused frames nothing. Frame 12 brings the total to 0.5 s.
    frames(2, 0.25f);
    EXPECT_EQ(caller->journal, (Journal{"land@12"}));
    EXPECT_FALSE(caller->IsInvoking("land"));
}

TEST_F(InvokeTest, ARepeatingCallKeepsItsCadenceAndMakesUpLongFrames) {
    caller->InvokeRepeating("sample", 1.0f, 1.0f, [this] { caller->note("sample"); });
    frames(8, 0.25f); // 2 s: calls at 1 s and 2 s
    EXPECT_EQ(caller->journal, (Journal{"sample@4", "sample@8"}));
    // At game speed x10 a quarter-second frame covers 2.5 s: every call is made, none lost.
    Time::setTimeScale(10.0f);
    // Two frames of 2.5 s take game time from 2 s to 7 s, so the calls for 3, 4, 5, 6 and 7 s join
    // the first two: 7 in all.
    frames(2, 0.25f);
    EXPECT_EQ(caller->journal.size(), 7u);
    caller->CancelInvoke("sample");
    frames(4, 0.25f);
    EXPECT_EQ(caller->journal.size(), 7u);
}

TEST_F(InvokeTest, CancelByNameOrAllAndRefuseANonPositiveRate) {
    caller->Invoke("a", 0.1f, [this] { caller->note("a"); });
    caller->Invoke("b", 0.1f, [this] { caller->note("b"); });
    caller->Invoke("b", 0.2f, [this] { caller->note("b2"); });
    // Two pending calls share this name, and both go.
    caller->CancelInvoke("b");
    EXPECT_FALSE(caller->IsInvoking("b"));
    frames(1, 0.25f);
    EXPECT_EQ(caller->journal, (Journal{"a@1"}));

    caller->Invoke("c", 0.1f, [this] { caller->note("c"); });
    caller->InvokeRepeating("d", 0.1f, 0.1f, [this] { caller->note("d"); });
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    caller->InvokeRepeating("bad", 0.0f, 0.0f, [] {});
    EXPECT_FALSE(caller->IsInvoking("bad"));
    EXPECT_TRUE(log.contains("InvokeRepeating 'bad' on 'caller' needs a repeat rate above 0; nothing was scheduled"));
    frames(2, 0.25f);
    EXPECT_EQ(caller->journal.size(), 1u);
}

TEST_F(InvokeTest, CallsSurviveDisablingButEndWithTheComponent) {
    caller->Invoke("late", 0.1f, [this] { caller->note("late"); });
    caller->setEnabled(false);
    frames(1, 0.25f);
    EXPECT_EQ(caller->journal.size(), 1u);

    bool ran = false;
    // Writes to a local and not to the caller's journal, which cannot be read once the component
    // is destroyed.
    caller->Invoke("never", 0.3f, [&ran] { ran = true; });
    Object::Destroy(caller);
    frames(4, 0.25f);
    EXPECT_FALSE(ran);
}

TEST_F(InvokeTest, ACallThatThrowsIsLoggedAndARepeatingOneGoesOn) {
    int calls = 0;
    caller->InvokeRepeating("flaky", 0.0f, 0.25f, [&calls] {
        ++calls;
        throw std::runtime_error("flaky sensor");
    });
    frames(3, 0.25f); // due at 0, 0.25, 0.5 and 0.75 s
    // The first frame makes two calls, for 0 s and 0.25 s, and the other frames one each. A throw
    // cancels none of those that follow.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(log.texts(LogLevel::Error).front(),
              "Exception in (anonymous namespace)::Caller.InvokeRepeating on 'caller': flaky sensor");
}

TEST_F(InvokeTest, ACallMadeFromACallWaitsForTheNextPass) {
    // Captures itself by reference, so it must outlive the calls it schedules. The size test ends
    // the chain at three notes.
    std::function<void()> again = [&] {
        caller->note("chain");
        if (caller->journal.size() < 3) caller->Invoke("chain", 0.0f, again);
    };
    caller->Invoke("chain", 0.0f, again);
    frames(3);
    EXPECT_EQ(caller->journal, (Journal{"chain@1", "chain@2", "chain@3"}));
}
