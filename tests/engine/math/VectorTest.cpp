/*
 * Fixes the arithmetic and the edge behaviour of the two-, three- and four-component vectors. Two
 * kinds of comparison are used on purpose: Near where rounding may creep in, and ExactlyEquals
 * where the result must match to the last bit, because == itself tolerates small differences and
 * would hide them. Many cases concern input without a direction, such as zero or tiny vectors,
 * which must give a defined result instead of a division by zero.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;

// The value helpers are meant for constant expressions too.
static_assert(Vector3::Cross(Vector3::Right, Vector3::Up).ExactlyEquals(Vector3::Forward));
// Halves of small whole numbers have exact float values, so the midpoint can be compared without a
// tolerance.
static_assert(Vector3::Lerp(Vector3::Zero, {2, 4, 6}, 0.5f).ExactlyEquals({1, 2, 3}));
static_assert(Vector2{1, 2} == Vector2{1, 2});

// The tolerance applies to the length of the difference, not to the components one by one. Two
// components off by 8e-6 stay below 1e-5 separately, yet together they are 1.13e-5 long and make
// the vectors unequal.
TEST(VectorTest, EqualityToleratesDifferencesShorterThanOneHundredThousandth) {
    struct Case {
        Vector3 other;
        bool approximately;
        bool exactly;
    };
    const Vector3 v{1, 2, 3};
    const Case cases[] = {
        {{1, 2, 3}, true, true},
        {{1, 2, 3.000005f}, true, false},
        {{1.000006f, 2, 3.000006f}, true, false}, // 8.5e-6 long
        {{1, 2, 3.00002f}, false, false},
        {{1.000008f, 2, 3.000008f}, false, false}, // 1.13e-5 long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << ", " << c.other.z);
        EXPECT_EQ(v == c.other, c.approximately);
        EXPECT_EQ(v != c.other, !c.approximately);
        EXPECT_EQ(v.ExactlyEquals(c.other), c.exactly);
    }
    EXPECT_TRUE((Vector2{1, 2} == Vector2{1, 2.000005f}));
    EXPECT_FALSE((Vector2{1, 2} == Vector2{1, 2.00002f}));
    EXPECT_TRUE((Vector4{1, 2, 3, 4} == Vector4{1, 2, 3, 4.000005f}));
    EXPECT_FALSE((Vector4{1, 2, 3, 4} == Vector4{1, 2, 3, 4.00002f}));
}

// The cut-off below which a vector counts as having no direction lies between the two tiny cases:
// a length of 2e-5 is still scaled up to 1, while 1e-6 becomes zero.
TEST(VectorTest, NormalizedGivesUnitLengthOrZeroForTinyVectors) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{1e-6f, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.v.Normalized(), c.expected)) << c.v.x;
    }
    EXPECT_TRUE(Near(Vector2{0, -5}.Normalized(), {0, -1}));
    // Compared exactly because the result must be a true zero; == would also accept a tiny vector
    // that was left as it was.
    EXPECT_TRUE((Vector2{1e-6f, 0}.Normalized().ExactlyEquals(Vector2::Zero)));
    EXPECT_TRUE(Near(Vector4{0, 0, 3, 4}.Normalized(), {0, 0, 0.6f, 0.8f}));
    EXPECT_TRUE((Vector4{0, 0, 0, 1e-6f}.Normalized().ExactlyEquals(Vector4::Zero)));
    Vector3 inPlace{0, 5, 0};
    inPlace.Normalize();
    EXPECT_TRUE(Near(inPlace, Vector3::Up));
}

// Going round the cycle right, up, forward, the product of two neighbours is the third axis;
// swapping the operands would flip the sign.
TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Vector3::Cross(Vector3::Right, Vector3::Up).ExactlyEquals(Vector3::Forward));
    EXPECT_TRUE(Vector3::Cross(Vector3::Up, Vector3::Forward).ExactlyEquals(Vector3::Right));
    EXPECT_TRUE(Vector3::Cross(Vector3::Forward, Vector3::Right).ExactlyEquals(Vector3::Up));
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_TRUE(Vector3::Cross({1, 2, 3}, {4, 5, 6}).ExactlyEquals({-3, 6, -3}));
}

// The inputs are picked so that the roots come out whole, as in 1 + 4 + 4 = 9 and 3, 4, 5
// triangles, which is why plain equality is enough here.
TEST(VectorTest, MagnitudesDotAndDistance) {
    EXPECT_EQ((Vector3{1, 2, 2}).Magnitude(), 3.0f);
    EXPECT_EQ((Vector3{1, 2, 2}).SqrMagnitude(), 9.0f);
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector4::Distance({1, 1, 1, 1}, {1, 1, 4, 5}), 5.0f);
}

TEST(VectorTest, AnglesAreInDegreesAndZeroForZeroVectors) {
    EXPECT_NEAR(Vector3::Angle(Vector3::Right, {0, 3, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 1, 0}, Vector3::Right), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward, Vector3::Back), 180.0f, 1e-4f);
    // A zero vector makes no angle with anything; the agreed answer is exactly 0, not a NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero, Vector3::Up), 0.0f);
    // Turning forward to right about up is positive, as a positive yaw is.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward, Vector3::Left, Vector3::Up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
    // In two dimensions a turn from +x towards +y is the positive one.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero, {0, 1}), 0.0f);
}

TEST(VectorTest, InterpolationAndMoveTowards) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, -20, 4};
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.5f, -5, 1}));
    // Lerp holds the factor within 0 to 1, so 2 stops at b and -1 at a; LerpUnclamped runs on past
    // the end, to twice b.
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2.0f), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {20, -40, 8}));
    EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {2, 4}, 1.5f), {2, 4}));
    EXPECT_TRUE(Near(Vector2::LerpUnclamped({0, 0}, {2, 4}, 1.5f), {3, 6}));
    EXPECT_TRUE(Near(Vector4::Lerp({}, {4, 4, 4, 4}, 0.5f), {2, 2, 2, 2}));

    EXPECT_TRUE(Near(Vector3::MoveTowards(a, {10, 0, 0}, 3), {3, 0, 0}));
    // The distance is exactly 5, so a step of 5 or more must return the target itself, free of
    // rounding and without overshooting.
    EXPECT_TRUE(Vector3::MoveTowards(a, {3, 4, 0}, 5).ExactlyEquals({3, 4, 0}));
    EXPECT_TRUE(Vector3::MoveTowards(a, {3, 4, 0}, 50).ExactlyEquals({3, 4, 0}));
    // A negative step moves away from the target: -5 along the direction (0.6, 0.8) ends at (-3,
    // -4).
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, {3, 4, 0}, -5), {-3, -4, 0}));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4}));
    EXPECT_TRUE(Near(Vector4::MoveTowards({}, {0, 0, 0, 10}, 4), {0, 0, 0, 4}));
}

TEST(VectorTest, ComponentWiseHelpers) {
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {4, 5, -6}).ExactlyEquals({4, 10, -18}));
    EXPECT_TRUE(Vector3::Min({1, 5, 3}, {4, 2, 3}).ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE(Vector3::Max({1, 5, 3}, {4, 2, 3}).ExactlyEquals({4, 5, 3}));
    EXPECT_TRUE(Vector2::Scale({1, 2}, {3, 4}).ExactlyEquals({3, 8}));
    // Between two vectors, * and / work component by component; * is not a dot product.
    EXPECT_TRUE((Vector2{1, 2} * Vector2{3, 4}).ExactlyEquals({3, 8}));
    EXPECT_TRUE((Vector2{3, 8} / Vector2{3, 4}).ExactlyEquals({1, 2}));
    EXPECT_TRUE(Vector4::Max({1, 5, 3, -1}, {4, 2, 3, -2}).ExactlyEquals({4, 5, 3, -1}));
}

TEST(VectorTest, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 5 and the limit 2, so the vector is scaled by 0.4 to (1.2, 1.6, 0). At a
    // length equal to the limit it must come back unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    EXPECT_TRUE(Vector3::ClampMagnitude({3, 4, 0}, 5).ExactlyEquals({3, 4, 0}));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, -10}, 1), {0, -1}));
}

TEST(VectorTest, ReflectAndProject) {
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector2::Reflect({2, -3}, {0, 1}), {2, 3}));
    // The vector projected onto need not have unit length: the dot product 4 over the squared
    // length 4 gives a factor of 1, hence (0, 2, 0).
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::Project({1, 1, 0}, {2, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(Vector3::Project({1, 2, 3}, Vector3::Zero).ExactlyEquals(Vector3::Zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    // A zero normal defines no plane, so nothing is taken away from the vector; projecting onto
    // zero correspondingly gives zero.
    EXPECT_TRUE(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero).ExactlyEquals({1, 2, 3}));
}

TEST(VectorTest, ConversionsWidenWithZerosAndNarrowByDropping) {
    EXPECT_TRUE(Vector3(Vector2{1, 2}).ExactlyEquals({1, 2, 0}));
    EXPECT_TRUE(Vector2(Vector3{1, 2, 3}).ExactlyEquals({1, 2}));
    EXPECT_TRUE(Vector4(Vector3{1, 2, 3}).ExactlyEquals({1, 2, 3, 0}));
    // The fourth component is 0 unless it is passed explicitly, as the 1 is here.
    EXPECT_TRUE(Vector4(Vector3{1, 2, 3}, 1).ExactlyEquals({1, 2, 3, 1}));
    EXPECT_TRUE(Vector4(Vector2{1, 2}).ExactlyEquals({1, 2, 0, 0}));
    EXPECT_TRUE(Vector3(Vector4{1, 2, 3, 4}).ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE(Vector2(Vector4{1, 2, 3, 4}).ExactlyEquals({1, 2}));
}

TEST(VectorTest, ArithmeticOperators) {
    Vector3 v{1, 2, 3};
    v += {1, 1, 1};
    v *= 2;
    v -= {0, 2, 0};
    v /= 2;
    // Step by step: (2, 3, 4), then (4, 6, 8), then (4, 4, 8), then (2, 2, 4). The next expression
    // adds up to half of that.
    EXPECT_TRUE(v.ExactlyEquals({2, 2, 4}));
    EXPECT_TRUE((-v + 2 * v - v * 0.5f).ExactlyEquals({1, 1, 2}));
    EXPECT_TRUE((Vector4{2, 4, 6, 8} / 2 - Vector4::One).ExactlyEquals({0, 1, 2, 3}));
}

TEST(VectorTest, ConstantsPointAlongTheAxes) {
    EXPECT_TRUE(Vector3::Forward.ExactlyEquals({0, 0, 1}));
    EXPECT_TRUE(Vector3::Back.ExactlyEquals({0, 0, -1}));
    EXPECT_TRUE(Vector3::Left.ExactlyEquals({-1, 0, 0}));
    EXPECT_TRUE(Vector3::Down.ExactlyEquals({0, -1, 0}));
    EXPECT_TRUE(Vector2::Right.ExactlyEquals({1, 0}));
    EXPECT_TRUE(Vector2::Down.ExactlyEquals({0, -1}));
}

} // namespace
} // namespace Engine
