/*
 * Ranges of integers and floats are drawn from a seeded generator. Fixed seeds make each run draw
 * the same numbers, so the checks on spread cannot fail by chance.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
    engine::Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // The upper bound is left out, so -2 is the only value this range holds.
    EXPECT_EQ(random.Range(-2, -1), -2);
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    engine::Random random(2);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed integer bounds count as an empty range and give the first argument.
    EXPECT_EQ(random.Range(5, 3), 5);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    engine::Random random(3);
    float low = 2, high = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(0.5f, 1.5f);
        ASSERT_GE(value, 0.5f);
        ASSERT_LE(value, 1.5f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Of 10000 even draws, about 100 fall in the lowest hundredth of the range.
    EXPECT_LT(low, 0.51f);
    EXPECT_GT(high, 1.49f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    // Reversed float bounds still give a value between the two, unlike the integer form.
    const float reversed = random.Range(1.0f, -1.0f);
    EXPECT_GE(reversed, -1.0f);
    EXPECT_LE(reversed, 1.0f);
}

TEST(Random, SameSeedRepeatsTheSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
    }
    // Seeding again restarts both generators, whatever was drawn before.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
}

}  // namespace
