/*
 * Checks the random generator for repeatability, bounds, spread and its behaviour on empty or
 * reversed ranges. Integer draws exclude their upper bound while float ranges include both ends,
 * and the tests hold the two rules apart. Most generators get a fixed seed, so a result repeats
 * from run to run. The last test covers the static shared source, whose seeding also determines
 * the seeds of generators built without one.
 */
#include "engine/random/Random.h"

#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(1234);
    Random b(1234);
    for (int i = 0; i < 100; ++i) {
        // Both generators make the same mix of calls in the same order, so exact equality holds
        // for the floating-point draws too.
        ASSERT_EQ(a.Next(), b.Next());
        ASSERT_EQ(a.NextDouble(), b.NextDouble());
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
}

TEST(Random, DifferentSeedsAndFreshInstancesGiveDifferentSequences) {
    Random seeded1(1);
    Random seeded2(2);
    Random fresh1;
    Random fresh2;
    int sameSeeded = 0;
    int sameFresh = 0;
    for (int i = 0; i < 16; ++i) {
        sameSeeded += seeded1.Next() == seeded2.Next() ? 1 : 0;
        sameFresh += fresh1.Next() == fresh2.Next() ? 1 : 0;
    }
    // Single equal draws are allowed, as two different sequences may meet by chance; all 16 being
    // equal is the failure.
    EXPECT_LT(sameSeeded, 16);
    EXPECT_LT(sameFresh, 16);
}

TEST(Random, NextStaysInsideItsHalfOpenRange) {
    const struct {
        int min;
        int max;
    } cases[] = {{0, 1}, {0, 2}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {-3, -1}};
    Random random(42);
    for (const auto& c : cases) {
        bool sawMin = false;
        bool sawTopValue = false;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Next(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            sawMin = sawMin || value == c.min;
            // The upper bound is exclusive, so the largest result is max - 1; for {0, 1} that is
            // 0, the same value as the minimum.
            sawTopValue = sawTopValue || value == c.max - 1;
        }
        // Widened to 64 bits because INT_MAX - INT_MIN overflows an int. Both ends are demanded
        // just for ranges of up to 10 values, where 2000 draws are plenty; the full int range
        // would hardly ever hit either.
        if (static_cast<std::int64_t>(c.max) - c.min <= 10) {
            EXPECT_TRUE(sawMin && sawTopValue) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, INT_MAX);
        const int bounded = random.Next(7);
        ASSERT_GE(bounded, 0);
        ASSERT_LT(bounded, 7);
    }
}

TEST(Random, EmptyRangesGiveTheirLowerEnd) {
    Random random(7);
    // An upper bound equal to the lower one returns that bound instead of throwing. Next(1) is not
    // empty: 0 is its one value.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ReversedOrNegativeBoundsThrow) {
    Random random(7);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(2, 1), std::out_of_range);
}

TEST(Random, NextSpreadsEvenlyOverSmallRanges) {
    Random random(99);
    std::array<int, 10> counts{};
    constexpr int DRAWS = 100000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[static_cast<std::size_t>(random.Next(10))];
    }
    for (int count : counts) {
        // Each value is expected 10000 times, give or take 1000. The standard deviation is about
        // 95, so an even generator stays far inside the limit.
        EXPECT_NEAR(count, DRAWS / 10, DRAWS / 100);
    }
}

TEST(Random, NextDoubleStaysBelowOne) {
    Random random(5);
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const double value = random.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

TEST(Random, RangeReachesBothEndsExactly) {
    // Just below 1 the floats are 2^-24 apart, so 1 itself only comes from the last of the
    // 2^24 + 1 points and 0 only from the first: both must turn up.
    Random random(2024);
    bool sawMin = false;
    bool sawMax = false;
    bool inside = true;
    // With 2^24 + 1 equally likely points, 2^27 draws hit each about eight times on average. The
    // loop ends as soon as both ends have turned up.
    for (int i = 0; i < (1 << 27) && !(sawMin && sawMax); ++i) {
        const float value = random.Range(0.0f, 1.0f);
        inside = inside && value >= 0.0f && value <= 1.0f;
        sawMin = sawMin || value == 0.0f;
        sawMax = sawMax || value == 1.0f;
    }
    EXPECT_TRUE(inside);
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(Random, RangeStaysBetweenEndsGivenInEitherOrder) {
    Random random(3);
    for (int i = 0; i < 10000; ++i) {
        // Range takes its ends in either order, where Next(2, 1) throws.
        const float reversed = random.Range(-1.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, -1.0f);
        const float wide = random.Range(-1e30f, 1e30f);
        ASSERT_GE(wide, -1e30f);
        ASSERT_LE(wide, 1e30f);
    }
}

TEST(Random, SeedSharedMakesTheSharedSourceAndFreshSeedsRepeatable) {
    Random::SeedShared(77);
    const int shared1 = Random::Shared().Next();
    Random fresh1;
    const int fresh1Value = fresh1.Next();

    // Seeding again and repeating the same steps in the same order, a shared draw and then a new
    // generator, must give both values again.
    Random::SeedShared(77);
    EXPECT_EQ(Random::Shared().Next(), shared1);
    Random fresh2;
    EXPECT_EQ(fresh2.Next(), fresh1Value);
    // The second generator built since the seeding needs a seed of its own, or all unseeded
    // generators would run in step.
    Random fresh3;
    EXPECT_NE(fresh3.Next(), fresh1Value);
}

} // namespace
} // namespace Engine
