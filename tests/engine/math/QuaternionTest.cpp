#include "engine/math/Quaternion.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;
using Testing::SameRotation;

constexpr float H = 0.70710678f; // sin 45 = cos 45

struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, EulerRotatesVectorsLikeTheLeftHandedYUpAxes) {
    const EulerCase cases[] = {
        {{0, 90, 0}, Vector3::Forward, Vector3::Right},
        {{0, 90, 0}, Vector3::Right, Vector3::Back},
        {{0, 180, 0}, Vector3::Forward, Vector3::Back},
        {{90, 0, 0}, Vector3::Forward, Vector3::Down},
        {{-90, 0, 0}, Vector3::Forward, Vector3::Up},
        {{0, 0, 90}, Vector3::Right, Vector3::Up},
        {{0, 0, 90}, Vector3::Up, Vector3::Left},
        {{30, 0, 0}, Vector3::Forward, {0, -0.5f, 0.8660254f}},
        // z acts before x: z turns right to up, then x turns up to forward (x first would leave
        // right alone and then give up).
        {{90, 0, 90}, Vector3::Right, Vector3::Forward},
        // x acts before y: x turns up to forward, then y turns forward to right (y first would
        // leave up alone and then give forward).
        {{90, 90, 0}, Vector3::Up, Vector3::Right},
        // All three: right -z-> up -x-> forward -y 45-> halfway between forward and right.
        {{90, 45, 90}, Vector3::Right, {H, 0, H}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionTest, EulerGivesTheHandMultipliedQuaternions) {
    // Euler(x, y, z) = qY * qX * qZ with the half-angle sines and cosines of 45 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), {0, H, 0, H}));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(90, 90, 0), {0.5f, 0.5f, -0.5f, 0.5f}));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(90, 0, 90), {0.5f, -0.5f, 0.5f, 0.5f}));
    const Quaternion composed = Quaternion::AngleAxis(-70, Vector3::Up) *
                                Quaternion::AngleAxis(25, Vector3::Right) *
                                Quaternion::AngleAxis(130, Vector3::Forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -70, 130), composed));
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 45, 0}, {350, 45, 0}},
        {{80, 200, 300}, {80, 200, 300}},
        {{-30, -60, -90}, {330, 300, 270}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{45, 90, 180}, {45, 90, 180}},
        // x beyond 90 reads back as the equivalent (180 - x, y + 180, z + 180).
        {{120, 0, 0}, {60, 180, 180}},
        // Gimbal lock: about x = 90, y - z is all that counts; about x = -90, y + z.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 angles = q.EulerAngles();
        EXPECT_TRUE(Near(angles, c.expected, 2e-3f));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
    }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion roll = Quaternion::Euler(0, 0, 90);
    // roll leaves forward alone, then yaw turns it right.
    EXPECT_TRUE(Near((yaw * roll) * Vector3::Forward, Vector3::Right));
    // yaw turns forward right, then roll turns right up.
    EXPECT_TRUE(Near((roll * yaw) * Vector3::Forward, Vector3::Up));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -70, 130);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity));
}

TEST(QuaternionTest, AngleAxisTurnsAboutTheNormalisedAxis) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::Up), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::Zero).ExactlyEquals(Quaternion::Identity));
}

TEST(QuaternionTest, ToAngleAxisRecoversAngleAndUnitAxis) {
    float angle = 0;
    Vector3 axis;
    const Vector3 diagonal = Vector3{1, 1, 1}.Normalized();
    Quaternion::AngleAxis(120, Vector3{2, 2, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120, 1e-4f);
    EXPECT_TRUE(Near(axis, diagonal));

    Quaternion::AngleAxis(300, Vector3::Up).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 300, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::Up));

    Quaternion::Identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0);
    EXPECT_TRUE(axis.ExactlyEquals(Vector3::Right));
}

TEST(QuaternionTest, AngleMeasuresTheTurnBetweenRotationsWhicheverSign) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, q), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20,
                1e-3f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0);
    EXPECT_EQ(Quaternion::Angle(q, negated), 0);
}

TEST(QuaternionTest, EqualityToleratesAboutASixthOfADegreeAndNotTheNegatedQuaternion) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    struct Case {
        Quaternion other;
        bool equal;
    };
    const Case cases[] = {
        {Quaternion::AngleAxis(30, Vector3::Up) * Quaternion::AngleAxis(20, Vector3::Right) *
             Quaternion::AngleAxis(40, Vector3::Forward),
         true},
        {Quaternion::Euler(0, 0.1f, 0) * q, true},
        {Quaternion::Euler(0, 1, 0) * q, false},
        {{-q.x, -q.y, -q.z, -q.w}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(q == c.other, c.equal)
            << c.other.x << ", " << c.other.y << ", " << c.other.z << ", " << c.other.w;
    }
}

TEST(QuaternionTest, LerpNormalisesTheLinearBlend) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // 0.75 * (0, 0, 0, 1) + 0.25 * (0, H, 0, H), scaled to unit length: 21.598 degrees, short of
    // the 22.5 that constant angular speed would give.
    const Quaternion blend = Quaternion::Lerp(Quaternion::Identity, quarter, 0.25f);
    EXPECT_TRUE(SameRotation(blend, {0, 0.18736555f, 0, 0.98229026f}));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, blend), 21.598161f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity, quarter, 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity, quarter, 1.5f), quarter));
}

TEST(QuaternionTest, LerpAndSlerpTakeTheShorterArcToANegatedTarget) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    // Blending towards -q as written would pass through a 270-degree turn; the result must be the
    // 45-degree one (and, from the identity, with positive w).
    EXPECT_TRUE(Quaternion::Lerp(Quaternion::Identity, negated, 0.5f) ==
                Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::Identity, negated, 0.5f) ==
                Quaternion::Euler(0, 45, 0));
}

TEST(QuaternionTest, SlerpMovesAtConstantAngularSpeed) {
    struct Case {
        Quaternion a;
        Quaternion b;
        float t;
        Quaternion expected;
    };
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        {Quaternion::Identity, yaw, 0.5f, Quaternion::Euler(0, 45, 0)},
        {Quaternion::Identity, yaw, 0.25f, Quaternion::Euler(0, 22.5f, 0)},
        {Quaternion::Euler(0, 30, 0), yaw, 0.25f, Quaternion::Euler(0, 45, 0)},
        // Halfway between (H, 0, 0, H) and (0, H, 0, H) is their normalised sum.
        {pitch, yaw, 0.5f, {0.40824829f, 0.40824829f, 0, 0.81649658f}},
        // Close rotations take the linear path; still the midpoint.
        {Quaternion::Identity, Quaternion::Euler(0, 1, 0), 0.5f, Quaternion::Euler(0, 0.5f, 0)},
        {Quaternion::Identity, yaw, 2.0f, yaw},
        {Quaternion::Identity, yaw, -1.0f, Quaternion::Identity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, c.t), c.expected));
    }
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity, yaw, 2.0f),
                             Quaternion::Euler(0, 180, 0)));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenDegrees) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity, yaw, 30),
                             Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::Identity, yaw, 120).ExactlyEquals(yaw));
    EXPECT_TRUE(Quaternion::RotateTowards(yaw, yaw, 10).ExactlyEquals(yaw));
}

TEST(QuaternionTest, LookRotationTurnsForwardOntoTheViewDirection) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedEuler;
    };
    const Case cases[] = {
        {Vector3::Forward, Vector3::Up, {0, 0, 0}},
        {{0, 0, 5}, Vector3::Up, {0, 0, 0}},
        {Vector3::Right, Vector3::Up, {0, 90, 0}},
        {Vector3::Back, Vector3::Up, {0, 180, 0}},
        {Vector3::Left, Vector3::Up, {0, -90, 0}},
        {Vector3::Down, Vector3::Forward, {90, 0, 0}},
        {Vector3::Down, Vector3::Back, {90, 180, 0}},
        // Up tilted towards forward still means up.
        {Vector3::Forward, {0, 1, 1}, {0, 0, 0}},
        // Up along right rolls the view a quarter turn clockwise.
        {Vector3::Forward, Vector3::Right, {0, 0, -90}},
        // Up parallel to the view: the shortest turn from forward.
        {Vector3::Up, Vector3::Up, {-90, 0, 0}},
        {Vector3::Zero, Vector3::Up, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", "
                                        << c.forward.z << ")");
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up),
                                 Quaternion::Euler(c.expectedEuler)));
    }
}

TEST(QuaternionTest, LookRotationKeepsUpInTheVerticalPlaneOfTheView) {
    // Looking up and right at 45 degrees: right turns to (0, 0, -1) = Cross(Up, view), and up
    // leans back towards -x.
    const Quaternion q = Quaternion::LookRotation({1, 1, 0});
    EXPECT_TRUE(Near(q * Vector3::Forward, {H, H, 0}));
    EXPECT_TRUE(Near(q * Vector3::Up, {-H, H, 0}));
    EXPECT_TRUE(Near(q * Vector3::Right, Vector3::Back));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Quaternion expected;
    };
    const Case cases[] = {
        {Vector3::Forward, Vector3::Right, Quaternion::Euler(0, 90, 0)},
        {Vector3::Forward, Vector3::Up, Quaternion::Euler(-90, 0, 0)},
        {Vector3::Right * 3, Vector3::Up * 2, Quaternion::Euler(0, 0, 90)},
        // Opposite directions: half a turn about up, or about right for vertical ones.
        {Vector3::Forward, Vector3::Back, Quaternion::Euler(0, 180, 0)},
        {Vector3::Up, Vector3::Down, Quaternion::Euler(180, 0, 0)},
        {Vector3::Forward, Vector3::Forward, Quaternion::Identity},
        {Vector3::Zero, Vector3::Up, Quaternion::Identity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to ("
                     << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(c.from, c.to), c.expected));
    }
    const Vector3 from{1, 2, 3};
    const Vector3 to{-2, 0.5f, 1};
    EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized()));
}

TEST(QuaternionTest, NormalizeScalesToUnitLengthOrFallsBackToIdentity) {
    EXPECT_TRUE(Near(Vector4{1, 1, 1, 1}, [] {
        const Quaternion q = Quaternion::Normalize({2, 2, 2, 2});
        return Vector4{q.x, q.y, q.z, q.w} * 2.0f;
    }()));
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}).ExactlyEquals(Quaternion::Identity));
}

} // namespace
} // namespace Engine
