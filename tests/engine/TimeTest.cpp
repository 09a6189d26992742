#include "EngineTestSupport.h"

#include "engine/Time.h"

#include <cmath>

using namespace engine;
using enginetest::EngineTest;

namespace {
// Counts fixed steps and what the clock said inside them.
class StepCounter : public Component {
public:
    int steps = 0;
    float deltaInStep = 0.0f;
    float timeInStep = 0.0f;
    float deltaInUpdate = -1.0f;

protected:
    void FixedUpdate() override {
        ++steps;
        deltaInStep = Time::deltaTime();
        timeInStep = Time::time();
    }
    void Update() override { deltaInUpdate = Time::deltaTime(); }
};

class TimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        counter = GameObject::Create("clock")->AddComponent<StepCounter>();
        frames(1, 0.0f); // Start, and no time yet
    }
    StepCounter* counter = nullptr;
};
} // namespace

TEST_F(TimeTest, ScaledAndUnscaledClocksAdvanceEachFrame) {
    Time::setTimeScale(2.0f);
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 2.0f);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FLOAT_EQ(counter->deltaInUpdate, 0.5f);
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndCarryTheRemainder) {
    // 64 frames of 1/64 s: one second, so 50 steps of 0.02 s, whatever the frames' own rhythm.
    frames(64, 1.0f / 64.0f);
    EXPECT_EQ(counter->steps, 50);
    EXPECT_FLOAT_EQ(counter->deltaInStep, 0.02f);
    EXPECT_NEAR(counter->timeInStep, 1.0f, 1e-5f);
    EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-5f);
    EXPECT_FALSE(Time::inFixedTimeStep());

    // Game speed x10: ten times the steps for the same real time.
    Time::setTimeScale(10.0f);
    frames(64, 1.0f / 64.0f);
    EXPECT_EQ(counter->steps, 550);
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimeAndFixedStepsButNotFrames) {
    Time::setTimeScale(0.0f);
    frames(30, 0.1f);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(counter->deltaInUpdate, 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-5f);
}

TEST_F(TimeTest, LongFramesAreClippedAndStepsPerFrameAreCapped) {
    // A ten-second stall counts as maximumDeltaTime: 1/3 s, 16 steps (the fraction carries over).
    frames(1, 10.0f);
    EXPECT_EQ(counter->steps, 16);
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 10.0f);

    // With a low cap the excess is dropped rather than owed: the next frame runs only its own step.
    Time::setMaximumFixedStepsPerFrame(5);
    frames(1, 0.3f);
    EXPECT_EQ(counter->steps, 21);
    frames(1, 0.02f);
    EXPECT_EQ(counter->steps, 22);

    // The fastest game speed at 60 frames a second stays within the default cap.
    Time::setMaximumFixedStepsPerFrame(Time::kDefaultMaximumFixedSteps);
    Time::setTimeScale(100.0f);
    int before = counter->steps;
    frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(counter->steps - before, 5000, 1);
}

TEST_F(TimeTest, InvalidSettingsAndFrameLengthsAreRefused) {
    struct Case {
        void (*apply)();
        const char* error;
    } cases[] = {
        {[] { Time::setTimeScale(-1.0f); }, "Time scale must be a finite value of 0 or more, not -1.000000"},
        {[] { Time::setTimeScale(NAN); }, "Time scale must be a finite value of 0 or more, not nan"},
        {[] { Time::setFixedDeltaTime(0.0f); }, "Fixed step must be at least 0.0001 s, not 0.000000"},
        {[] { Time::setMaximumDeltaTime(0.0f); }, "Maximum delta time must be positive, not 0.000000"},
        {[] { Time::setMaximumFixedStepsPerFrame(0); }, "Maximum fixed steps per frame must be at least 1, not 0"},
    };
    for (const Case& c : cases) {
        log.clear();
        c.apply();
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

    float before = Time::time();
    frames(1, -5.0f);
    frames(1, NAN);
    EXPECT_FLOAT_EQ(Time::time(), before);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f);
}

TEST(TimeReset, ANewApplicationStartsFromDefaults) {
    {
        Application app(std::make_unique<HeadlessBackend>());
        Time::setTimeScale(3.0f);
        Time::setFixedDeltaTime(0.05f);
        app.RunFrames(3, 0.1f);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
}
