/*
 * Checks curve evaluation against values worked out by hand, then the curve factories and the
 * ordering of keys. A key is written as time, value, arriving tangent and leaving tangent, with
 * the tangents defaulting to flat. Most tests build a curve and pass it to ExpectSamples with
 * pairs of time and expected value.
 */
#include "engine/math/AnimationCurve.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

struct Sample {
    float time;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        // The streamed time tells which sample of the list failed, since one call checks several.
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at time " << s.time;
    }
}

TEST(AnimationCurveTest, FlatKeysEaseWithThreeSSquaredMinusTwoSCubed) {
    // y0 + (y1 - y0)(3s^2 - 2s^3): at s = 0.2 the factor is 0.104, at 0.5 it is 0.5.
    const AnimationCurve curve{{0, 1}, {10, 0.5f}};
    ExpectSamples(curve, {{0, 1}, {2, 0.948f}, {5, 0.75f}, {10, 0.5f}});
}

TEST(AnimationCurveTest, TangentsShapeTheHermiteSegmentPerUnitOfTime) {
    // s = 0.5 over a segment 2 long: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125, and the
    // slopes scale by 2: 0.125 * 1 * 2 + 0.5 * 4 = 2.25.
    const AnimationCurve rising{{0, 0, 0, 1}, {2, 4, 0, 0}};
    ExpectSamples(rising, {{1, 2.25f}});
    // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875;
    // 0.84375 * 2 + 0.140625 * -1 * 2 + 0 - 0.046875 * 2 * 2 = 1.21875.
    const AnimationCurve both{{1, 2, 0, -1}, {3, 0, 2, 0}};
    ExpectSamples(both, {{1.5f, 1.21875f}, {1, 2}, {3, 0}});
}

TEST(AnimationCurveTest, EvaluatePicksTheSegmentHoldingTheTime) {
    const AnimationCurve curve{{0, 0}, {1, 1}, {3, 0}};
    // At 2.5 the segment runs from key 1 to key 3, so s = 0.75, the ease factor is 0.84375 and the
    // value is 1 - 0.84375 = 0.15625.
    ExpectSamples(curve, {{0.5f, 0.5f}, {1, 1}, {2, 0.5f}, {2.5f, 0.15625f}, {3, 0}});
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeys) {
    const AnimationCurve curve{{0, 1}, {1, 0.75f}};
    ExpectSamples(curve, {{-3, 1}, {1, 0.75f}, {3, 0.75f}, {1000, 0.75f}});
    ExpectSamples(AnimationCurve{{2, 7}}, {{-1, 7}, {2, 7}, {5, 7}});
    // A curve without keys evaluates to 0 at any time.
    ExpectSamples(AnimationCurve{}, {{0, 0}, {1, 0}});
    // NaN has no place among the keys and yields the first key's value, here 1.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurveTest, InfiniteTangentsMakeSteps) {
    const AnimationCurve leaving{{0, 1, 0, INF}, {2, 5}};
    // An infinite tangent on either end of a segment holds the left value up to, but not
    // including, the right key's time: 1 at 1.999, then 5 at 2.
    ExpectSamples(leaving, {{0, 1}, {1, 1}, {1.999f, 1}, {2, 5}});
    const AnimationCurve arriving{{0, 1}, {2, 5, INF, 0}};
    ExpectSamples(arriving, {{1, 1}, {2, 5}});
}

TEST(AnimationCurveTest, FactoriesBuildLinesEasesAndConstants) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{-1, 0}, {0.5f, 1}, {1.5f, 3}, {3, 4}});
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}});
    // s is measured within the segment: (2.5 - 2) / 2 = 0.25 gives the factor 0.15625, so 10 + 10
    // * 0.15625 = 11.5625.
    ExpectSamples(AnimationCurve::EaseInOut(2, 10, 4, 20), {{3, 15}, {2.5f, 11.5625f}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 5), {{-1, 5}, {0.5f, 5}, {2, 5}});
    // Equal start and end times collapse to a single key, as a curve holds one key per time.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).Length(), 1);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 3).Length(), 1);
}

TEST(AnimationCurveTest, KeysStaySortedByTimeWithOnePerTime) {
    AnimationCurve curve;
    // AddKey returns the index at which the key landed, or -1 when its time is taken, in which
    // case the old key stays.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{0, 0}));
    EXPECT_EQ(curve.Keys()[1], (Keyframe{1, 10}));
    EXPECT_EQ(curve.Keys()[2], (Keyframe{2, 20}));

    // Given out of order, with a repeated time whose first key wins.
    const AnimationCurve given{std::vector<Keyframe>{{3, 30}, {1, 10}, {3, 99}, {2, 20}}};
    EXPECT_EQ(given, (AnimationCurve{{1, 10}, {2, 20}, {3, 30}}));
}

} // namespace
} // namespace Engine
