/*
 * Pins down the results of the math types: scalar helpers, vectors, colours, rectangles and
 * quaternions. Each test compares calls on plain values with results worked out by hand, and no
 * state is shared between tests. Much of it concerns the edges, such as equal ends, zero lengths,
 * zero time steps, malformed text and negative sizes, where the functions have a defined result
 * that callers can depend on.
 */
#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(Mathf, InterpolationAndClampingTable) {
    // Each row pairs a computed value with the expected one, and its label is printed on failure
    // because every row fails at the same line. Some worked rows: InverseLerp(20, 10, 12.5) is
    // (12.5 - 20) / (10 - 20) = 0.75. Repeat(-1, 3) adds one length to give 2. PingPong(3, 2) has
    // gone 1 past the turn at 2, so it is back at 1. DeltaAngle(350, 10) is -340, which wraps to
    // 20.
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"Lerp midway", Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f},
        {"Lerp clamps t above 1", Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f},
        {"Lerp clamps t below 0", Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
        {"InverseLerp clamps", Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp of equal ends", Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f},
        {"InverseLerp reversed ends", Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
        {"Clamp", Mathf::Clamp(7.0f, 0.0f, 5.0f), 5.0f},
        {"Clamp01", Mathf::Clamp01(-0.25f), 0.0f},
        {"MoveTowards steps", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards backwards", Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f},
        {"MoveTowards never overshoots", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"Repeat wraps", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat of a negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat of length 0", Mathf::Repeat(4.0f, 0.0f), 0.0f},
        {"PingPong going up", Mathf::PingPong(1.5f, 2.0f), 1.5f},
        {"PingPong coming back", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong at the turn", Mathf::PingPong(2.0f, 2.0f), 2.0f},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"Deg2Rad", 180.0f * Mathf::Deg2Rad, Mathf::PI},
        {"Rad2Deg", Mathf::PI * Mathf::Rad2Deg, 180.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    EXPECT_EQ(Mathf::Clamp(-3, 0, 9), 0);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the operands. A gap of 0.5 passes at one million, where
    // neighbouring floats are 0.0625 apart, while a gap of 0.001 fails near 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    // 200 steps of 1/60 s are about 3.3 s, some eleven times the smoothing time of 0.3 s. The
    // velocity carries the motion from one call to the next, so the same variable must be passed
    // back each time.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Asserted in every step, as a check of the final value alone would miss an overshoot that
        // later settles.
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // A speed limit bounds each step.
    float limited = 0.0f, v2 = 0.0f;
    // At a speed limit of 5, a step of 0.1 s may cover at most 0.5, although the target is 100
    // away.
    limited = Mathf::SmoothDamp(limited, 100.0f, v2, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(limited, 0.5f + 1e-4f);
    // A zero time step moves nothing and does not divide by zero.
    float still = 3.0f, v3 = 0.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(still, 10.0f, v3, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    // The velocity is an output as well, so it must also stay finite when the step is zero.
    EXPECT_TRUE(std::isfinite(v3));
}

TEST(Vectors, ArithmeticLengthAndDirections) {
    Vector2 a{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
    EXPECT_TRUE(Vector2::Approximately(a.normalized(), {0.6f, 0.8f}));
    // A zero vector has no direction and normalizes to zero, not to NaN.
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(a + Vector2(1, 1), (Vector2{4, 5}));
    EXPECT_EQ(2.0f * a, (Vector2{6, 8}));
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 0}, {0, 1}), 0.0f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    // The sign is negative for a clockwise turn, here from +x to -y.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector2::Angle({0, 0}, {0, 1}), 0.0f);
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(10, 0), 4.0f), (Vector2{4, 0}));
    // Only 1 remains of the way, less than the step of 4, so the result is the target itself.
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(1, 0), 4.0f), (Vector2{1, 0}));
    // (6, 8) has length 10, so it is halved to reach the limit of 5.
    EXPECT_TRUE(Vector2::Approximately(Vector2::ClampMagnitude({6, 8}, 5.0f), {3, 4}));

    Vector3 b{1.0f, 2.0f, 3.0f};
    // The order of the arguments matters: swapping them would give the opposite vector.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Scale(b, Vector3(2, 2, 2)), (Vector3{2, 4, 6}));
    // Widening sets z to 0, and the cast back to Vector2 below drops z.
    EXPECT_EQ(Vector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ(static_cast<Vector2>(b), (Vector2{1, 2}));
    EXPECT_EQ(Vector3::Lerp(b, Vector3(3, 4, 5), 0.5f), (Vector3{2, 3, 4}));
}

TEST(Color, HexParsingAcceptsTheTwoFormsAndRejectsTheRest) {
    auto red = Color::FromHex("#FF0000");
    // FromHex returns an empty result on bad text, so this must hold before the value is
    // dereferenced.
    ASSERT_TRUE(red);
    EXPECT_EQ(*red, Color::red());
    auto translucent = Color::FromHex("#00ff0080");
    ASSERT_TRUE(translucent);
    EXPECT_FLOAT_EQ(translucent->g, 1.0f);
    // The last pair of digits is alpha: 80 in hex is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(translucent->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(Color::FromHex("336699"));
    // Six or eight hex digits are accepted, with or without the leading sign. These have the wrong
    // number of digits or a character that is not one; "FF 000" has the right length but contains
    // a space.
    for (const char* bad : {"", "#", "#FFF", "#FF00000", "#GG0000", "#FF0000FF00", "FF 000", "#ff00zz"})
        EXPECT_FALSE(Color::FromHex(bad)) << bad;
}

TEST(Color, HexTextRoundTripsAndClampsOutOfRangeChannels) {
    // Each byte must survive the trip to a float channel and back. Values around 7F and 80 would
    // be at risk of moving by one if the way back truncated instead of rounding.
    for (const char* hex : {"000000FF", "FFFFFFFF", "12AB9C40", "7F8081FE"}) {
        auto c = Color::FromHex(hex);
        ASSERT_TRUE(c) << hex;
        EXPECT_EQ(c->ToHexRGBA(), hex);
    }
    EXPECT_EQ(Color::red().ToHexRGB(), "FF0000");
    // Channels are clamped first, so 2 becomes FF and -1 becomes 00. 0.5 * 255 is 127.5, which
    // rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToHexRGB(), "FF0080");
    EXPECT_EQ(Color32(Color(0.5f, 0.5f, 0.5f, 0.5f)), (Color32{128, 128, 128, 128}));
    Color back = Color32{255, 0, 51, 255};
    EXPECT_FLOAT_EQ(back.b, 0.2f);
}

TEST(Rect, ContainsIsHalfOpenAndOverlapsNeedsInteriors) {
    Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    // The right and top edges are outside, so of two rectangles side by side only one contains a
    // point on the shared edge.
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({5, 5}));
    EXPECT_EQ(r.center(), (Vector2{5, 2.5f}));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    // The two touch along x = 10 but share no area.
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
    // Negative sizes reach back from (10, 5) to (0, 0), so Contains covers the same area as r.
    Rect flipped{10, 5, -10, -5};
    EXPECT_TRUE(flipped.Contains({5, 2}));
    // Takes two corners and stores a size: 4 - 1 = 3 wide and 6 - 2 = 4 high.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
    EXPECT_FALSE(r.empty());
    EXPECT_TRUE((Rect{0, 0, 0, 5}).empty());
    // One size at or below zero is enough to be empty, even though Contains accepts negative
    // sizes.
    EXPECT_TRUE((Rect{0, 0, 3, -1}).empty());
}

TEST(Quaternion, EulerAnglesRoundTripInTheEnginesOrder) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 100, 0},
                             {10, 20, 30}, {45, 200, 300}, {80, 10, 5}};
    for (const Vector3& e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Compare the rotations, since several angle triples name the same one.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 1e-2f)
            << e.x << "," << e.y << "," << e.z;
    }
    // A negative angle comes back as its positive equivalent, -90 + 360 = 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
    // Looking straight up still yields a usable rotation.
    Vector3 gimbal = Quaternion::Euler(90, 30, 0).eulerAngles();
    // At x = 90 the y and z turns share one axis and can't be told apart, so only the resulting
    // rotation is compared, with a looser tolerance.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(gimbal), Quaternion::Euler(90, 30, 0)), 0.1f);
}

TEST(Quaternion, RotatesVectorsAndComposesZThenXThenY) {
    EXPECT_TRUE(Vector3::Approximately(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    // z is applied first: with z 90 and y 90, right turns to up, and up stays up under y.
    EXPECT_TRUE(Vector3::Approximately(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up()));
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(Vector3::Approximately(q.inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-4f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(40, Vector3::forward())), 40.0f,
                1e-3f);
    // Halfway along a turn of 90 degrees is 45.
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.5f);
    EXPECT_NEAR(half.eulerAngles().z, 45.0f, 1e-3f);
}
