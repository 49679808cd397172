/*
 * Checks 4x4 matrices: storage order, transforms built from translation, rotation and scale,
 * products, inverses and the two projections. Matrices are written as four columns and multiply
 * column vectors, so the right factor of a product acts first. Results are compared with points
 * worked out by hand, through Near for vectors and NearMatrix for whole matrices.
 */
#include "engine/math/Matrix4x4.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;

// These hold at compile time, so the product, the point transform and the comparison must stay
// constexpr or the build fails.
static_assert((Matrix4x4::Identity * Matrix4x4::Identity).ExactlyEquals(Matrix4x4::Identity));
static_assert(Matrix4x4::Identity.MultiplyPoint3x4({1, 2, 3}).ExactlyEquals({1, 2, 3}));

// Every element, row by row, within the tolerance.
testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                    float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (Mathf::Abs(actual(row, col) - expected(row, col)) > tolerance) {
                // Stops at the first element that is off and names its row and column.
                return testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << actual(row, col)
                       << ", not " << expected(row, col);
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(Matrix4x4Test, ElementsAreStoredColumnByColumn) {
    const Matrix4x4 m{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    EXPECT_EQ(m(0, 0), 1);
    EXPECT_EQ(m(1, 0), 2); // row 1 of column 0
    EXPECT_EQ(m(0, 1), 5);
    EXPECT_EQ(m(3, 2), 12);
    EXPECT_EQ(m(2, 3), 15);
    // The flat index is column * 4 + row, so m[14] is row 2 of column 3, which is 15.
    EXPECT_EQ(m[1], 2);
    EXPECT_EQ(m[4], 5);
    EXPECT_EQ(m[14], 15);
    EXPECT_TRUE(m.GetColumn(2).ExactlyEquals({9, 10, 11, 12}));

    // The edits go to a copy, because m is still needed unchanged for the transpose.
    Matrix4x4 changed = m;
    changed.SetColumn(1, {-1, -2, -3, -4});
    changed(0, 3) = 99;
    EXPECT_EQ(changed(2, 1), -3);
    EXPECT_EQ(changed[12], 99);
    EXPECT_TRUE(changed.GetColumn(0).ExactlyEquals({1, 2, 3, 4}));

    const Matrix4x4 t = m.Transpose();
    // Row and column trade places: t(1, 0) is m(0, 1), the 5.
    EXPECT_EQ(t(1, 0), 5);
    EXPECT_EQ(t(0, 1), 2);
    EXPECT_EQ(t(2, 3), 12);
}

TEST(Matrix4x4Test, DefaultIsIdentity) {
    EXPECT_TRUE(Matrix4x4{}.ExactlyEquals(Matrix4x4::Identity));
    EXPECT_TRUE(Near(Matrix4x4{}.MultiplyPoint({1, 2, 3}), {1, 2, 3}));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    // Right scales to (2, 0, 0), the yaw turns it to (0, 0, -2), then the offset adds.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Right), {1, 2, 1}));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Right), {1, 2, 1}));
    // Forward scales to (0, 0, 4) and turns to (4, 0, 0).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Forward), {5, 2, 3}));
    // A direction is scaled and rotated but not moved, so the offset (1, 2, 3) is missing here.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward), {4, 0, 0}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up), {0, 3, 0}));
    EXPECT_TRUE(Near(m.GetColumn(3), {1, 2, 3, 1}));
    // The determinant is the product of the scales, 2 * 3 * 4; rotation and translation do not
    // change it.
    EXPECT_NEAR(m.Determinant(), 24.0f, 1e-4f);
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({10, 0, 0}, Quaternion::Identity, Vector3::One);
    const Matrix4x4 grow = Matrix4x4::TRS(Vector3::Zero, Quaternion::Identity, {2, 2, 2});
    // Growing first gives 1 * 2 + 10 = 12 on x; moving first gives (1 + 10) * 2 = 22.
    EXPECT_TRUE(Near((move * grow).MultiplyPoint({1, 1, 1}), {12, 2, 2}));
    EXPECT_TRUE(Near((grow * move).MultiplyPoint({1, 1, 1}), {22, 2, 2}));
    EXPECT_TRUE(Near(move * Vector4{1, 1, 1, 1}, {11, 1, 1, 1}));
    // With w = 0 the translation column is multiplied by zero, so the vector stays put.
    EXPECT_TRUE(Near(move * Vector4{1, 1, 1, 0}, {1, 1, 1, 0}));
}

TEST(Matrix4x4Test, InverseOfTrsUndoesIt) {
    const Matrix4x4 m =
        Matrix4x4::TRS({-4, 7, 2.5f}, Quaternion::Euler(25, -70, 130), {0.5f, 2, 3});
    const Matrix4x4 inverse = m.Inverse();
    EXPECT_TRUE(NearMatrix(inverse * m, Matrix4x4::Identity));
    EXPECT_TRUE(NearMatrix(m * inverse, Matrix4x4::Identity));
    const Vector3 p{1, -2, 3};
    // Two transforms in a row add up rounding errors, hence the wider tolerance.
    EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
    // The scales multiply to 0.5 * 2 * 3 = 3, and the inverse has the reciprocal determinant.
    EXPECT_NEAR(inverse.Determinant(), 1.0f / 3.0f, 1e-5f);
}

TEST(Matrix4x4Test, InverseOfAGeneralMatrixAndOfASingularOne) {
    // Column 0 is (2, 0, 0, 1), so the rows are (2 0 0 0), (0 1 0 0), (0 0 1 0), (1 0 0 1):
    // x' = 2x, w' = x + w. Undoing it gives the rows (0.5 0 0 0), ..., (-0.5 0 0 1).
    const Matrix4x4 m{{2, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const Matrix4x4 expected{{0.5f, 0, 0, -0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_TRUE(NearMatrix(m.Inverse(), expected));
    EXPECT_EQ(m.Determinant(), 2.0f);

    // No transform shape here: the bottom row is filled too, so an inverse that assumes a last row
    // of 0 0 0 1 would fail.
    const Matrix4x4 dense{{1, 2, 3, 4}, {2, 1, 0, 5}, {0, 3, 1, 1}, {4, 0, 2, 1}};
    EXPECT_TRUE(NearMatrix(dense.Inverse() * dense, Matrix4x4::Identity, 1e-5f));

    // Column 1 is twice column 0, so the determinant is 0. Inverse answers with the zero matrix,
    // which callers can tell from a real inverse.
    const Matrix4x4 singular{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(singular.Determinant(), 0.0f);
    EXPECT_TRUE(singular.Inverse().ExactlyEquals(Matrix4x4::Zero));
}

TEST(Matrix4x4Test, PerspectiveMapsTheViewFrustumOntoMinusOneToOne) {
    // 90 degrees: cot = 1; aspect 2; near 1, far 10 along -z.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 10);
    EXPECT_NEAR(p(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(p(1, 1), 1.0f, 1e-6f);
    // Depth uses -(far + near) / (far - near) = -11/9 here and -2 * far * near / (far - near) =
    // -20/9 in the next column.
    EXPECT_NEAR(p(2, 2), -11.0f / 9.0f, 1e-6f);
    EXPECT_NEAR(p(2, 3), -20.0f / 9.0f, 1e-6f);
    // This puts -z into w, so MultiplyPoint divides by the distance in front of the viewer: by 2
    // for a point at z = -2.
    EXPECT_EQ(p(3, 2), -1.0f);
    EXPECT_EQ(p(3, 3), 0.0f);
    struct Case {
        Vector3 view;
        Vector3 clip;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, -1}},
        {{0, 0, -10}, {0, 0, 1}},
        // x = 0.5 / 2, y = 1 / 2, z = (22/9 - 20/9) / 2.
        {{1, 1, -2}, {0.25f, 0.5f, 1.0f / 9.0f}},
        // The frustum's top right corner on the near plane.
        {{2, 1, -1}, {1, 1, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.clip)) << c.view.x << ", " << c.view.z;
    }
}

TEST(Matrix4x4Test, OrthoMapsTheViewBoxOntoMinusOneToOne) {
    // The arguments are left, right, bottom, top, near and far. Depth is linear, so z = -5.25,
    // halfway between 0.5 and 10, maps to 0.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, -1, -0.5f}), {1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, 1, -10}), {-1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({1, 0.5f, -5.25f}), {0.5f, 0.5f, 0}));
}

TEST(Matrix4x4Test, EqualityIsApproximateByColumns) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::One);
    Matrix4x4 nudged = m;
    // A shift of 5e-6 in one element passes == but not ExactlyEquals; the further 1e-4 below
    // breaks both.
    nudged(1, 2) += 5e-6f;
    EXPECT_TRUE(m == nudged);
    EXPECT_FALSE(m.ExactlyEquals(nudged));
    nudged(1, 2) += 1e-4f;
    EXPECT_FALSE(m == nudged);
}

} // namespace
} // namespace Engine
