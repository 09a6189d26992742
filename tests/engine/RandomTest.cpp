/*
 * Checks the bounds, seeding and saved state of the random generator. Its static calls share one
 * state, so each test seeds it first and doesn't depend on which tests ran before.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, IntegerRangeExcludesItsUpperBoundAndReachesTheLower) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // With 2000 draws, missing one of four values is practically impossible, and the fixed seed
    // makes the outcome repeatable.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Equal or reversed bounds leave no valid range, so the first argument is returned.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range doesn't fit in a signed 32-bit int.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(0.5f, 4.0f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 4.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Random, SameSeedGivesTheSameSequenceAndStateRoundTrips) {
    Random::InitState(42);
    int a = Random::Range(0, 1000000);
    // Saved between the two draws, so restoring it must replay b and not a.
    auto saved = Random::state();
    int b = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    Random::setState(saved);
    EXPECT_EQ(Random::Range(0, 1000000), b);
}
