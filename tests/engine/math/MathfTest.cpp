/*
 * Checks the scalar math helpers, mostly through tables of inputs and expected results. The cases
 * concentrate on the places where such helpers tend to differ: halves, negative input, wrapping at
 * a period, zero-length ranges and clamped against unclamped blending. Calls are independent of
 * each other except for SmoothDamp, which carries its velocity between calls in a variable passed
 * by reference.
 */
#include "engine/math/Mathf.h"

#include <utility>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Row shared by the wrapping tests: a is the value or starting angle, b the length or target
// angle.
struct FloatCase {
    float a;
    float b;
    float expected;
};

TEST(MathfTest, EpsilonIsTheSmallestDenormal) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest denormal cannot be represented and rounds to zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

TEST(MathfTest, ApproximatelyUsesARelativeToleranceWithADenormalFloor) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The tolerance is the larger of 1e-6 times the bigger magnitude and Epsilon * 8. Near zero
    // the relative part vanishes, so 0 and 1e-30 differ: the relative part allows only 1e-36.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000001f, true},  // one step of float: below 1e-6
                                   // relative
        {1.0f, 1.00001f, false},   // 1e-5 relative
        {1e6f, 1e6f + 0.5f, true}, // tolerance grows with size: 1 here
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 1e-45f, true}, // within Epsilon * 8
        {0.0f, 1e-43f, false},
        {0.0f, 1e-30f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, RoundToIntRoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {
        {0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4}, {-0.5f, 0},  {-1.5f, -2},
        {-2.5f, -2}, {0.49f, 0}, {0.51f, 1}, {3.7f, 4}, {-3.7f, -4}, {7.0f, 7},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
        // A rounded -0.5 may come out as negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::Round(value), static_cast<float>(expected)) << value;
    }
}

TEST(MathfTest, FloorAndCeilToIntGoDownAndUp) {
    // Rounding goes towards minus infinity; a plain cast to int would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    EXPECT_EQ(Mathf::CeilToInt(2.0f), 2);
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero counts as positive although its sign bit is set, because it compares equal to
    // zero.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, RepeatWrapsIntoTheLength) {
    // The result lies from 0 up to but not including the length, also for negative input: -0.5 -
    // floor(-0.25) * 2 = 1.5, where fmod would give -0.5. A whole multiple such as 4 wraps to 0.
    const FloatCase cases[] = {
        {3.0f, 2.0f, 1.0f},      {-0.5f, 2.0f, 1.5f},     {4.0f, 2.0f, 0.0f},
        {0.0f, 2.0f, 0.0f},      {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f},
        {-720.0f, 360.0f, 0.0f}, {1.25f, 0.5f, 0.25f},
    };
    for (const FloatCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected)
            << "Repeat(" << c.a << ", " << c.b << ")";
    }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats every 2 * length, rising and then falling. With length 2, 2.5 is on the
    // way down and gives 4 - 2.5 = 1.5, and -1 wraps to 3, giving 4 - 3 = 1.
    const FloatCase cases[] = {
        {0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, {2.5f, 2.0f, 1.5f},
        {3.0f, 2.0f, 1.0f}, {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f},
    };
    for (const FloatCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected)
            << "PingPong(" << c.a << ", " << c.b << ")";
    }
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    // The difference is wrapped into one turn, and anything above 180 has 360 taken off: from 10
    // to 350 is 340, hence -20. Exactly half a turn stays +180, even from 90 to -90.
    const FloatCase cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
        {0.0f, 190.0f, -170.0f}, {0.0f, 540.0f, 180.0f}, {90.0f, -90.0f, 180.0f},
        {0.0f, 720.0f, 0.0f},    {-30.0f, 30.0f, 60.0f}, {720.0f, 45.0f, 45.0f},
    };
    for (const FloatCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected)
            << "DeltaAngle(" << c.a << ", " << c.b << ")";
    }
}

TEST(MathfTest, AngleHelpersGoTheShorterWayWithoutWrapping) {
    // The result is the start plus a share of the shortest turn, left unwrapped: 350 + 20 * 0.5 =
    // 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 covers the remaining 20 degrees, so the target is returned as given: 10, not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(MathfTest, InterpolationClampsWhereTheNameSaysSo) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    // A reversed range works as well: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    // A range of zero length gives 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 5.0f), 0.0f);
    // 3 t^2 - 2 t^3 at t = 1/4 is 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, MoveTowardsStepsByAtMostMaxDelta) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // A negative maxDelta pushes away from the target: 5 moves from 0 to 7 in the last row.
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},
        {0.0f, 10.0f, 20.0f, 10.0f},
        {5.0f, 0.0f, 2.0f, 3.0f},
        {5.0f, 0.0f, -2.0f, 7.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(MathfTest, SmoothDampTakesOneSpringStep) {
    // omega = 2, x = 0.2, decay = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) = 0.8189472;
    // temp = (0 + 2 * -10) * 0.1 = -2; velocity = 4 * decay; output = 10 + (-12) * decay.
    float velocity = 0.0f;
    const float output = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(output, 0.17263406f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

TEST(MathfTest, SmoothDampStopsOnTheTargetInsteadOfPassingIt) {
    float velocity = 5.0f;
    // With omega = 20 and x = 20, the bare spring step would land at about 10.0023, past the
    // target. The output is set to the target, and the velocity is cleared so the next call does
    // not carry on past it.
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, velocity, 0.1f, Mathf::Infinity, 1.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampRespectsTheSpeedLimit) {
    // The change is clamped to maxSpeed * smoothTime = 1 before the spring acts.
    float velocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.1f);
    float velocityFree = 0.0f;
    const float towardsOne =
        Mathf::SmoothDamp(0.0f, 1.0f, velocityFree, 1.0f, Mathf::Infinity, 0.1f);
    // With the change cut to 1, the first call works with the same numbers as a target of 1, so
    // its velocity must agree as well.
    EXPECT_FLOAT_EQ(limited, towardsOne);
    EXPECT_FLOAT_EQ(velocity, velocityFree);
}

TEST(MathfTest, PowersOfTwo) {
    // Zero and negative values give 0, and a value that is already a power of two is kept.
    const std::pair<int, int> next[] = {{0, 0}, {-5, 0},      {1, 1},       {2, 2},      {3, 4},
                                        {5, 8}, {1000, 1024}, {1024, 1024}, {1025, 2048}};
    for (const auto& [value, expected] : next) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(value), expected) << value;
    }
    // Ties go up: 3 is as far from 2 as from 4 and gives 4. 700 is 188 from 512 but 324 from 1024,
    // so it goes down.
    const std::pair<int, int> closest[] = {{0, 0}, {1, 1},     {3, 4},      {5, 4},
                                           {6, 8}, {700, 512}, {1000, 1024}};
    for (const auto& [value, expected] : closest) {
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(value), expected) << value;
    }
}

TEST(MathfTest, ClampBoundsBothWays) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2.5f, 0.0f, 3.0f), 2.5f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(MathfTest, LogarithmOfABaseAndDegreeConversions) {
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

} // namespace
} // namespace Engine
