/*
 * Compares vectors and rotations within an absolute tolerance, for use inside EXPECT_TRUE. The
 * functions return a GoogleTest AssertionResult, so a failure prints the actual and expected
 * components instead of just "false". SameRotation first aligns the signs of the two quaternions
 * and then relies on the Vector4 version of Near.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

// Component-wise closeness checks that name the failing component, for the math tests.
namespace Engine::Testing {

// The functions are inline because several test sources include this header, and plain definitions
// would clash at link time.
inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected,
                                       float tolerance = 1e-5f) {
    // A difference equal to the tolerance still passes. A NaN component fails, since comparisons
    // with NaN are false.
    if (Mathf::Abs(actual.x - expected.x) <= tolerance &&
        Mathf::Abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-5f) {
    if (Mathf::Abs(actual.x - expected.x) <= tolerance &&
        Mathf::Abs(actual.y - expected.y) <= tolerance &&
        Mathf::Abs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// The tolerance applies to w exactly as to the other components, without any division by w.
inline ::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected,
                                       float tolerance = 1e-5f) {
    if (Mathf::Abs(actual.x - expected.x) <= tolerance &&
        Mathf::Abs(actual.y - expected.y) <= tolerance &&
        Mathf::Abs(actual.z - expected.z) <= tolerance &&
        Mathf::Abs(actual.w - expected.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") is not (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
           << expected.w << ")";
}

/// Same rotation, component by component: q and -q count as equal, unlike `Quaternion`'s `==`.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // A negative dot product means the quaternions lie on opposite sides, so actual is flipped
    // before comparing. For q and -q of unit length the dot is -1, and flipping one makes them
    // match.
    const float sign = Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    if (Near(Vector4{actual.x, actual.y, actual.z, actual.w} * sign,
             Vector4{expected.x, expected.y, expected.z, expected.w}, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    // The message shows actual with its own sign, not the flipped values that were compared.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") is not the rotation (" << expected.x << ", " << expected.y << ", " << expected.z
           << ", " << expected.w << ")";
}

} // namespace Engine::Testing
