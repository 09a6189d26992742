/*
 * Checks the easing curves as plain functions first, then tweens and sequences by running frames
 * and reading the properties they drive. A factory call returns a handle, chained setters
 * configure it before its first update, and frames() then advances it by 1/64 s a frame. Because
 * that step is exact in binary, a duration such as 0.25 s ends on precisely frame 16, and many
 * tests rely on this to compare end values without tolerance. Tests that change the time scale set
 * it back themselves, while the fixture kills leftover tweens in TearDown. The last test measures
 * memory allocation once the tween pool is warm.
 */
#include "tests/support/AllocationCounter.h"
#include "SceneTestSupport.h"

#include "engine/scene2d/SpriteRenderer.h"
#include "engine/tween/Ease.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using scenetest::SceneTest;

namespace {

constexpr float kTol = 1e-4f;

// A tolerance of 0 is allowed and then demands equal components, which the punch test uses for its
// end values.
void ExpectVec(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Curves

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The index is cast straight to Ease, so the names must stand in the order of the enum values,
    // starting at 0.
    for (size_t i = 0; i < EaseNames.size(); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseNames[i]));
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
        // Outside 0..1 the curve holds its ends; not-a-number counts as the start.
        EXPECT_NEAR(Evaluate(e, -3.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 7.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, std::nanf("")), 0.0f, 1e-6f);
    }
}

TEST(EaseTest, KnownValues) {
    // Most expected values can be worked out by hand. InOutQuad at 0.25 is 2 x 0.25² = 0.125,
    // OutQuart at 0.5 is 1 - 0.5⁴ = 0.9375, and InExpo at 0.5 is 2 to the power of -5 = 0.03125.
    // OutBounce at 0.5 lies in its second arc: 7.5625 x (0.5 - 1.5 / 2.75)² + 0.75 = 0.765625.
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::OutFlash, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseNames[static_cast<size_t>(c.ease)]) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OvershootingCurvesLeaveTheRangeAndTheOthersDoNot) {
    // Samples the curve at 1001 points. The limits begin at 0 and 1, so they move only if the
    // curve leaves that range.
    auto extremes = [](Ease e, const EaseParams& p = {}) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Evaluate(e, static_cast<float>(i) / 1000.0f, p);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.1f);
    // A larger overshoot swings further.
    EXPECT_GT(extremes(Ease::OutBack, {4.0f, std::nanf("")}).second, extremes(Ease::OutBack).second);
    // These comparisons have no tolerance, so even a rounding error that lifts a sample just above
    // 1 fails the test.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutExpo, Ease::OutBounce, Ease::InOutSine}) {
        const auto [lo, hi] = extremes(e);
        EXPECT_GE(lo, 0.0f) << EaseNames[static_cast<size_t>(e)];
        EXPECT_LE(hi, 1.0f) << EaseNames[static_cast<size_t>(e)];
    }
}

TEST(EaseTest, FlashCountDecidesWhereItEnds) {
    // One flash goes up; two go up and back; three end up again.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, {2.0f, std::nanf("")}), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, {2.0f, std::nanf("")}), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, {3.0f, std::nanf("")}), 1.0f, 1e-6f);
    // With two flashes each takes half the time, so 0.25 is the middle of the first one, where the
    // out-quadratic shape gives 1 - 0.5² = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 0.25f, {2.0f, std::nanf("")}), 0.75f, 1e-6f);
}

// ---------------------------------------------------------------------------------------------------------
// Tweens on objects

class TweenTest : public SceneTest {
protected:
    Transform* makeObject(const char* name = "Thing") { return GameObject::Create(name)->transform(); }
};

// One second is 64 frames, so 32 frames reach the middle. The end is compared exactly, since the
// last update must leave the target value itself and not a sum of steps.
TEST_F(TweenTest, MoveRunsInScaledTimeAndEndsExactlyOnTarget) {
    Transform* t = makeObject();
    int completed = 0;
    Tween tw = Tweens::Move(t, {10.0f, -4.0f, 2.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    frames(32);
    ExpectVec(t->position(), {5.0f, -2.0f, 1.0f});
    EXPECT_TRUE(tw.IsPlaying());
    frames(32);
    EXPECT_EQ(t->position(), (Vector3{10.0f, -4.0f, 2.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // Extra frames after the end show that the completion callback does not fire again and that no
    // tween stays active.
    frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
    Transform* t = makeObject();
    Tweens::LocalMoveX(t, 8.0f, 1.0f);
    frames(32);
    // 32 of 64 frames is t = 0.5, and the out-quadratic value there is 1 - 0.5² = 0.75.
    EXPECT_NEAR(t->localPosition().x, 6.0f, kTol); // 8 x 0.75
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    Transform* t = makeObject();
    t->setLocalScale({2.0f, 3.0f, 4.0f});
    Tweens::ScaleY(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    // This tween waits 2 s while the test runs only half a second. It must write nothing during
    // its delay, or it would disturb x and y here.
    Tweens::Scale(t, Vector2{0.0f, 9.0f}, 0.5f).SetEase(Ease::Linear).SetDelay(2.0f);
    frames(16);
    t->setLocalScale({5.0f, t->localScale().y, 6.0f}); // someone else changes x and z meanwhile
    frames(16);
    // Only y was tweened, from 3 to 1 in 32 frames. The x and z written from outside survive
    // because the tween never touches them.
    ExpectVec(t->localScale(), {5.0f, 1.0f, 6.0f});
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenTheTweenStarts) {
    Transform* t = makeObject();
    Tweens::MoveX(t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    frames(16);
    EXPECT_EQ(t->position().x, 0.0f);
    t->setPosition({4.0f, 0.0f, 0.0f}); // moved during the delay: the tween starts from here
    // The first 16 frames finish the delay and the next 16 are half of the move: from 4 towards 10
    // gives 7. Had the start been taken at creation, x would be 5.
    frames(16 + 16);
    EXPECT_NEAR(t->position().x, 7.0f, kTol);
    frames(16);
    EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTest, RelativeTweensGoByTheAmount) {
    Transform* t = makeObject();
    t->setLocalPosition({1.0f, 1.0f, 0.0f});
    Tweens::LocalMove(t, {2.0f, -1.0f, 0.0f}, 0.25f).SetRelative();
    frames(16);
    // The vector is an amount, not a place: (1, 1, 0) + (2, -1, 0) = (3, 0, 0).
    ExpectVec(t->localPosition(), {3.0f, 0.0f, 0.0f});
}

TEST_F(TweenTest, MoveByGoesAlongTheObjectsOwnAxes) {
    Transform* t = makeObject();
    t->setEulerAngles({0.0f, 0.0f, 90.0f}); // its right points up the world
    Tweens::MoveBy(t, {2.0f, 0.0f, 0.0f}, 0.25f);
    frames(16);
    // Two units along the object's own right, turned by 90 degrees, become two units up in the
    // world.
    ExpectVec(t->position(), {0.0f, 2.0f, 0.0f});
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessToldOtherwise) {
    Transform* shortWay = makeObject("short");
    shortWay->setLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Tweens::LocalRotate(shortWay, {0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    Transform* fullTurns = makeObject("full");
    Tweens::LocalRotate(fullTurns, {0.0f, 0.0f, 720.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Transform* turnBy = makeObject("by");
    Tweens::RotateBy(turnBy, {0.0f, 0.0f, -360.0f}, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
    frames(32);
    // From 350 to 10 the short way is +20 degrees, so the middle is 360, which DeltaAngle treats
    // as 0. The long way back would be at 180 here.
    EXPECT_NEAR(Mathf::DeltaAngle(shortWay->localEulerAngles().z, 0.0f), 0.0f, 1e-3f); // through 360, not back
    // Half of 720 reads as 360 and not 0: the angle is kept unwrapped, so whole turns are not
    // lost.
    EXPECT_NEAR(fullTurns->localEulerAngles().z, 360.0f, 1e-3f);
    EXPECT_NEAR(turnBy->localEulerAngles().z, -90.0f, 1e-3f);
    frames(32);
    EXPECT_NEAR(shortWay->eulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(fullTurns->localEulerAngles().z, 720.0f, 1e-3f);
    frames(96); // a turn and a quarter in: an endless turn goes on past the first
    // 160 frames are 2.5 s of a 2 s turn: -360 x 1.25 = -450, the same direction as -90.
    // DeltaAngle compares the two without regard to whole turns.
    EXPECT_NEAR(Mathf::DeltaAngle(turnBy->localEulerAngles().z, -90.0f), 0.0f, 1e-2f);
}

TEST_F(TweenTest, WorldRotationTweenUnderATurnedParent) {
    Transform* parent = makeObject("parent");
    parent->setEulerAngles({0.0f, 0.0f, 30.0f});
    Transform* child = makeObject("child");
    child->SetParent(parent, false);
    Tweens::Rotate(child, {0.0f, 0.0f, 90.0f}, 0.25f);
    frames(16);
    EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);
    // The tween aims at a world angle, so the child's own angle has to make up the difference to
    // its parent: 90 - 30 = 60.
    EXPECT_NEAR(child->localEulerAngles().z, 60.0f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // Each case gives the place after all three loops and the place halfway through the second.
    // Incremental adds a full distance per loop, so its second loop runs from 1 to 2 and is at 1.5
    // halfway.
    struct Case {
        LoopType type;
        float endX;
        float afterHalfOfSecondLoop;
    } cases[] = {
        {LoopType::Restart, 1.0f, 0.5f},
        {LoopType::Yoyo, 1.0f, 0.5f}, // three loops: out, back, out
        {LoopType::Incremental, 3.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform* t = makeObject();
        int steps = 0, completes = 0;
        Tweens::LocalMoveX(t, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // A loop takes 32 frames, so 48 frames end in the middle of the second loop, when one loop
        // end has been reported.
        frames(32 + 16);
        EXPECT_NEAR(t->localPosition().x, c.afterHalfOfSecondLoop, kTol);
        EXPECT_EQ(steps, 1);
        frames(64);
        EXPECT_NEAR(t->localPosition().x, c.endX, kTol);
        // The end of the last loop counts as a step too, so three loops give three steps and a
        // single completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        Object::Destroy(t->gameObject());
    }
}

TEST_F(TweenTest, YoyoWithAnEvenCountEndsWhereItStarted) {
    Transform* t = makeObject();
    t->setLocalPosition({2.0f, 0.0f, 0.0f});
    Tweens::LocalMoveX(t, 5.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
    // Two loops need 32 frames. The rest show that the object stays at its start, which is
    // compared exactly.
    frames(40);
    EXPECT_EQ(t->localPosition().x, 2.0f);
}

TEST_F(TweenTest, AFrameThatSpansSeveralLoopsCallsEachLoopEnd) {
    Transform* t = makeObject();
    int steps = 0;
    Tweens::LocalMoveX(t, 1.0f, 0.01f).SetLoops(20).OnStepComplete([&] { ++steps; });
    Time::setTimeScale(10.0f); // 0.156 s a frame: 15 loops in the first
    // One frame is 10/64 = 0.15625 s, which holds 15 whole loops of 0.01 s. The remainder carries
    // into the next frame, where the count stops at 20 although there is time for more.
    frames(1);
    EXPECT_EQ(steps, 15);
    frames(1);
    EXPECT_EQ(steps, 20);
    // TearDown does not set the time scale, so it is put back here. The checks above are EXPECTs,
    // which do not end the test early, so this line is reached even when one fails.
    Time::setTimeScale(1.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Transform* scaled = makeObject("scaled");
    Transform* real = makeObject("real");
    Time::setTimeScale(0.0f);
    Tweens::MoveX(scaled, 1.0f, 0.25f);
    // SetUpdate(true) makes the tween follow real time, so it advances although the time scale is
    // 0.
    Tweens::MoveX(real, 1.0f, 0.25f).SetUpdate(true);
    frames(16);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_EQ(real->position().x, 1.0f);
    Time::setTimeScale(1.0f);
    // The scaled tween needs its full 16 frames now, because none of the paused time was counted
    // towards it.
    frames(16);
    EXPECT_EQ(scaled->position().x, 1.0f);
}

TEST_F(TweenTest, KillByTargetStopsWithoutCallbacksOrJumpsToTheEnd) {
    Transform* a = makeObject("a");
    auto* sprite = a->gameObject()->AddComponent<SpriteRenderer>();
    Transform* b = makeObject("b");
    // Completions on object a add 1 and the one on b adds 10, so the total of 10 at the end proves
    // that only b's callback ran.
    int completed = 0;
    Tweens::MoveX(a, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Fade(sprite, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::MoveX(b, 10.0f, 1.0f).OnComplete([&] { completed += 10; });
    frames(8);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(a->gameObject()));
    // A component's tweens only, then everything on an object through its GameObject.
    EXPECT_EQ(Tweens::Kill(sprite), 1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // One is left to kill: the sprite's fade went with the call above, and the move belongs to the
    // same GameObject.
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 1);
    EXPECT_FALSE(Tweens::IsTweening(a->gameObject()));
    const float stoppedAt = a->position().x;
    // With true the tween is finished instead of abandoned: it goes to its end value and runs its
    // completion callback.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    frames(8);
    EXPECT_EQ(a->position().x, stoppedAt);
    EXPECT_EQ(b->position().x, 10.0f);
    EXPECT_EQ(completed, 10);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsQuietly) {
    Transform* t = makeObject();
    auto* sprite = t->gameObject()->AddComponent<SpriteRenderer>();
    int completed = 0;
    Tween move = Tweens::Move(t, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
    Tween fade = Tweens::Fade(sprite, 0.0f, 1.0f);
    // The sequence gets no target of its own. Only the piece inside it refers to the object that
    // is destroyed.
    Sequence seq = Tweens::MakeSequence();
    seq.Append(Tweens::ScaleX(t, 3.0f, 1.0f));
    frames(4);
    Object::Destroy(t->gameObject());
    // 80 frames go well past the one second the tweens were given, so any that outlived its object
    // would have completed by now.
    frames(80);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
    // Calls on dead handles are harmless.
    move.Kill();
    move.SetEase(Ease::Linear).OnComplete([] {});
    // A dead handle still accepts chained setters, and its duration reads as 0.
    EXPECT_EQ(move.Duration(), 0.0f);
}

TEST_F(TweenTest, FromJumpsAtOnceAndTweensBack) {
    Transform* t = makeObject();
    t->setLocalScale({2.0f, 2.0f, 1.0f});
    Tweens::Scale(t, Vector2{0.0f, 0.0f}, 0.5f).From();
    // Checked before any frame runs: From writes the given value at once and makes the old scale
    // the goal. The z scale is outside this two-axis tween and stays 1.
    ExpectVec(t->localScale(), {0.0f, 0.0f, 1.0f});
    frames(32);
    ExpectVec(t->localScale(), {2.0f, 2.0f, 1.0f});
    // A relative From starts an offset away.
    Tweens::LocalMoveY(t, 3.0f, 0.5f).From(true);
    // The offset is added to the current place, 0 + 3 = 3, and the tween then runs back to 0.
    EXPECT_EQ(t->localPosition().y, 3.0f);
    frames(32);
    EXPECT_EQ(t->localPosition().y, 0.0f);
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirTimeFromTheDistance) {
    Transform* t = makeObject();
    // With SetSpeedBased the third argument is units per second and no longer a duration. The
    // distance is the straight line: √(6² + 8²) = 10.
    Tween tw = Tweens::Move(t, {6.0f, 8.0f, 0.0f}, 20.0f).SetSpeedBased().SetEase(Ease::Linear);
    frames(16); // 10 units at 20 a second: half a second
    EXPECT_NEAR(t->position().x, 3.0f, kTol);
    EXPECT_NEAR(tw.Duration(), 0.5f, 1e-5f);
    frames(16);
    EXPECT_EQ(t->position(), (Vector3{6.0f, 8.0f, 0.0f}));
}

TEST_F(TweenTest, PunchesSwingAndEndWhereTheyStarted) {
    Transform* t = makeObject();
    t->setLocalScale({1.0f, 2.0f, 1.0f});
    t->setLocalPosition({1.0f, 1.0f, 0.0f});
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.0f}, 0.5f, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::PunchPosition(t, {0.0f, 2.0f, 0.0f}, 0.5f, 1, 0.0f).SetEase(Ease::Linear);
    Tweens::PunchRotation(t, {0.0f, 0.0f, 30.0f}, 0.5f);
    float maxY = 0.0f, minY = 10.0f;
    // The punches last 32 frames, so 31 samples cover the swing and stop one frame before the end.
    // The starting limits of 0 and 10 lie outside the motion, so the first sample replaces both.
    for (int i = 0; i < 31; ++i) {
        frames(1);
        maxY = std::max(maxY, t->localPosition().y);
        minY = std::min(minY, t->localPosition().y);
    }
    EXPECT_GT(maxY, 1.5f);      // towards the punch
    EXPECT_GE(minY, 1.0f - kTol); // elasticity 0: never past the start
    frames(2);
    // A tolerance of 0 means that the start values must be restored exactly, with nothing left
    // over from the swing.
    ExpectVec(t->localScale(), {1.0f, 2.0f, 1.0f}, 0.0f);
    ExpectVec(t->localPosition(), {1.0f, 1.0f, 0.0f}, 0.0f);
    ExpectVec(t->localEulerAngles(), {0.0f, 0.0f, 0.0f}, 0.0f);
}

TEST_F(TweenTest, ColourCameraAndValueTweens) {
    auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    auto* cam = makeCamera(6.4f);
    float seen = -1.0f;
    Vector2 generic{1.0f, 1.0f};
    Tweens::Color(sprite, {1.0f, 0.0f, 0.0f, 0.5f}, 0.25f);
    Tweens::OrthoSize(cam, 16.1f, 0.25f);
    Tweens::BackgroundColor(cam, Color::white(), 0.25f);
    Tweens::Value(10.0f, 20.0f, 0.25f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    // The getter supplies the start and the setter receives each value. The lambdas refer to
    // locals of this test, so the tweens must end before it returns, and the 16 frames below cover
    // their 0.25 s.
    Tweens::To([&] { return generic; }, [&](Vector2 v) { generic = v; }, Vector2{3.0f, -1.0f}, 0.25f);
    frames(8);
    EXPECT_NEAR(seen, 15.0f, kTol);
    frames(8);
    EXPECT_EQ(sprite->color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(cam->orthographicSize, 16.1f);
    EXPECT_EQ(cam->backgroundColor, Color::white());
    EXPECT_EQ(seen, 20.0f);
    EXPECT_EQ(generic, (Vector2{3.0f, -1.0f}));
    // Fade touches alpha only.
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // Started only after the colour tween has ended, since two tweens writing the same colour
    // would spoil the check.
    Tweens::Fade(sprite, 0.0f, 0.25f);
    frames(16);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenTest, GenericTweensDieWithTheTargetTheyAreGiven) {
    Transform* t = makeObject();
    float v = 0.0f;
    // A getter and setter name no object, so this tween is tied to the transform's life only
    // through SetTarget.
    Tween tw = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(t);
    frames(4);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Object::Destroy(t->gameObject());
    frames(2);
    // The value is sampled after the object is gone, and ten more frames must not change it.
    const float stopped = v;
    frames(10);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(v, stopped);
}

TEST_F(TweenTest, PauseResumeRestartAndPlayBackwards) {
    Transform* t = makeObject();
    // Without auto-kill the handle outlives the end of the tween, which the backward run and the
    // restart below depend on.
    Tween tw = Tweens::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    frames(16);
    tw.Pause();
    frames(16);
    EXPECT_NEAR(t->position().x, 2.0f, kTol);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    frames(16);
    EXPECT_EQ(t->position().x, 4.0f);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive()); // kept: no auto-kill
    tw.PlayBackwards();
    // The full way takes 32 frames, so 8 frames back cover a quarter of it: 4 - 1 = 3.
    frames(8);
    EXPECT_NEAR(t->position().x, 3.0f, kTol);
    // More frames than the way back needs: the tween stops at its start and does not run on below
    // 0.
    frames(30);
    EXPECT_EQ(t->position().x, 0.0f);
    // Restart also turns the direction forward again, as x reaches 2 after 16 frames.
    tw.Restart();
    frames(16);
    EXPECT_NEAR(t->position().x, 2.0f, kTol);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, SettingsAfterTheStartAreRefusedAndBadTargetsAreReported) {
    Transform* t = makeObject();
    Tween tw = Tweens::MoveX(t, 4.0f, 0.5f);
    frames(1);
    // The tween has already had an update, so neither setting is accepted and each logs its own
    // warning.
    tw.SetDelay(3.0f).SetLoops(4);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2u);
    // A missing transform yields an inactive handle and a log entry, so the caller can go on
    // chaining without a check.
    Tween none = Tweens::Move(nullptr, {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.contains("Tween refused: no transform"));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    Transform* t = makeObject();
    int later = 0;
    // The throwing tween is created before the other one, and both end in the same frame. The
    // exception must be caught around the callback, or it would cut off the rest of the update.
    Tweens::MoveX(t, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::MoveY(t, 1.0f, 0.1f).OnComplete([&] { ++later; });
    frames(10);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.contains("Exception in a tween callback: boom"));
    EXPECT_EQ(t->position().y, 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFirstUpdate) {
    Transform* t = makeObject();
    int completed = 0;
    Tweens::ScaleX(t, 0.0f, 0.0f).OnComplete([&] { ++completed; });
    // A negative duration is treated like zero: the end value is in place after one update.
    Tweens::ScaleY(t, 0.0f, -1.0f);
    frames(1);
    EXPECT_EQ(t->localScale().x, 0.0f);
    EXPECT_EQ(t->localScale().y, 0.0f);
    EXPECT_EQ(completed, 1);
}

// ---------------------------------------------------------------------------------------------------------
// Sequences

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacks) {
    // The timeline is: first move and scale from 0 to 0.25 s, second move to 0.5 s, pause to 0.75
    // s. A callback takes no time, so none of them lengthens the sequence.
    Transform* t = makeObject();
    std::vector<std::string> journal;
    // Each entry stores the position at the moment of the call, so the journal checks both the
    // order of callbacks and that the moves were up to date when they ran.
    auto at = [&](const char* what) { journal.push_back(std::string(what) + "@" + std::to_string(t->position().x)); };
    Sequence seq = Tweens::MakeSequence();
    seq.AppendCallback([&] { at("start"); })
        .Append(Tweens::MoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Join(Tweens::ScaleX(t, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 3.0f, 0.25f).SetEase(Ease::Linear)) // from where the first move ended
        .AppendInterval(0.25f)
        .AppendCallback([&] { at("end"); })
        .InsertCallback(0.25f, [&] { at("quarter"); });
    seq.OnComplete([&] { at("complete"); });
    EXPECT_NEAR(seq.Duration(), 0.75f, 1e-6f);
    frames(8);
    EXPECT_NEAR(t->position().x, 0.5f, kTol);
    EXPECT_NEAR(t->localScale().x, 1.5f, kTol);
    frames(16);
    // 24 frames are 0.375 s, halfway through the second move: from 1 to 3 gives 2.
    EXPECT_NEAR(t->position().x, 2.0f, kTol);
    frames(24);
    // The callback inserted last runs second, because callbacks follow their time and not the
    // order in which they were added. The sequence's own completion comes after its final
    // callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0.000000", "quarter@1.000000", "end@3.000000",
                                                 "complete@3.000000"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceInsertAndPrependShiftTheTimeline) {
    Transform* t = makeObject();
    Sequence seq = Tweens::MakeSequence();
    // The move is placed at 0.5 to 0.75 s, and the prepended interval then shifts it to 0.75 to
    // 1.0 s. So y is still 0 at frame 48 and halfway at frame 56.
    seq.Insert(0.5f, Tweens::MoveY(t, 1.0f, 0.25f).SetEase(Ease::Linear)).PrependInterval(0.25f);
    EXPECT_NEAR(seq.Duration(), 1.0f, 1e-6f);
    frames(48);
    EXPECT_EQ(t->position().y, 0.0f);
    frames(8);
    EXPECT_NEAR(t->position().y, 0.5f, kTol);
}

TEST_F(TweenTest, LoopingSequenceRunsItsCallbacksEveryLoopAndYoyoRunsBack) {
    Transform* t = makeObject();
    int calls = 0, steps = 0;
    Sequence seq = Tweens::MakeSequence();
    seq.Append(Tweens::MoveX(t, 2.0f, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    seq.SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
    // One loop lasts 16 frames, so 24 frames are the middle of the second.
    frames(16 + 8);
    EXPECT_NEAR(t->position().x, 1.0f, kTol); // restarted from 0
    frames(40);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t->position().x, 2.0f);

    Transform* u = makeObject("yoyo");
    Sequence back = Tweens::MakeSequence();
    back.Append(Tweens::MoveX(u, 2.0f, 0.25f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    // The middle of the loop that runs back, so x is halfway from 2 to 0.
    frames(16 + 8);
    EXPECT_NEAR(u->position().x, 1.0f, kTol);
    frames(16);
    EXPECT_EQ(u->position().x, 0.0f);
}

TEST_F(TweenTest, SequenceRefusesPiecesThatStartedOrBelongElsewhere) {
    Transform* t = makeObject();
    Tween started = Tweens::MoveX(t, 1.0f, 1.0f);
    frames(1);
    Sequence seq = Tweens::MakeSequence();
    // Refused because the tween has already run a frame. It goes on by itself and adds nothing to
    // the sequence.
    seq.Append(started);
    Tween piece = Tweens::MoveY(t, 1.0f, 0.25f);
    seq.Append(piece);
    Sequence other = Tweens::MakeSequence();
    // Refused because the piece already belongs to the first sequence, so the second stays empty
    // with a duration of 0.
    other.Append(piece);
    EXPECT_NEAR(seq.Duration(), 0.25f, 1e-6f);
    EXPECT_NEAR(other.Duration(), 0.0f, 1e-6f);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2u);
    // A piece is no longer a tween of its own: killing it by target leaves the sequence alone.
    EXPECT_EQ(Tweens::Kill(t), 1); // the started move
    frames(20);
    EXPECT_EQ(t->position().y, 1.0f);
}

TEST_F(TweenTest, KillingASequenceByItsTargetAndAnUnscaledSequenceAtSpeedZero) {
    Transform* t = makeObject();
    Sequence seq = Tweens::MakeSequence();
    // SetTarget on the sequence is what lets Kill(t) find it below.
    seq.Append(Tweens::ScaleY(t, 0.0f, 0.2f)).SetUpdate(true).SetTarget(t);
    Time::setTimeScale(0.0f);
    frames(16);
    EXPECT_EQ(t->localScale().y, 0.0f);
    Sequence again = Tweens::MakeSequence();
    again.Append(Tweens::ScaleY(t, 1.0f, 0.2f)).SetUpdate(true).SetTarget(t);
    frames(2);
    // Stopped after 2 of about 13 frames. The count is 1 because the first sequence is over and
    // the piece is not counted beside its sequence.
    EXPECT_EQ(Tweens::Kill(t), 1);
    const float stopped = t->localScale().y;
    frames(16);
    EXPECT_EQ(t->localScale().y, stopped);
    Time::setTimeScale(1.0f);
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(TweenTest, WarmTweensAllocateNothing) {
    std::vector<Transform*> objects;
    for (int i = 0; i < 20; ++i) objects.push_back(makeObject());
    auto round = [&] {
        for (size_t i = 0; i < objects.size(); ++i) {
            // The longest of the three: two loops of 0.25 s need 32 frames. The 40 frames in each
            // round let all tweens end, so their records are free for the next round.
            Tweens::Move(objects[i], {static_cast<float>(i), 1.0f, 0.0f}, 0.25f).SetLoops(2, LoopType::Yoyo);
            Tweens::PunchScale(objects[i], {0.2f, 0.2f, 0.0f}, 0.25f);
            Tweens::LocalRotate(objects[i], {0.0f, 0.0f, 45.0f}, 0.25f).SetDelay(0.1f);
        }
        frames(40);
    };
    round(); // the pool grows to 60 records
    const int32_t pooled = Tweens::pooledCount();
    // Created only after the warm-up round, so the growth of the pool is not counted. Nothing in
    // the two rounds that follow may allocate, the test's own loop included.
    AllocationCounter counter;
    round();
    round();
    EXPECT_EQ(counter.count(), 0u);
    // An unchanged pool size shows that finished records were used again.
    EXPECT_EQ(Tweens::pooledCount(), pooled);
}
