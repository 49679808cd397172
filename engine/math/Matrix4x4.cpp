/*
 * Builds transform and projection matrices, and computes determinants and inverses from 2x2
 * minors. Elements are addressed as (row, column), with translation in the last column, so the
 * matrices apply to column vectors. Determinant and Inverse share MinorsOf, which lets the inverse
 * reuse the products already needed for its singularity test.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // The formulas assume a unit quaternion, as nothing is normalised here. A quarter turn about z
    // has z = w = 0.7071, which makes right (0, 1, 0).
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // Columns of the rotation matrix, each scaled by its axis' scale.
    const Vector3 right{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w),
                        2.0f * (x * z - y * w)};
    const Vector3 up{2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w)};
    const Vector3 forward{2.0f * (x * z + y * w), 2.0f * (y * z - x * w),
                          1.0f - 2.0f * (x * x + y * y)};
    return {Vector4{right * scale.x, 0.0f}, Vector4{up * scale.y, 0.0f},
            Vector4{forward * scale.z, 0.0f}, Vector4{position, 1.0f}};
}

// The field of view is the full vertical angle in degrees, hence the halving. The camera looks
// down negative z, and depth maps to [-1, 1] after the divide by w. aspect must be non-zero and
// zNear must differ from zFar.
Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m = Zero;
    m(0, 0) = cotangent / aspect;
    m(1, 1) = cotangent;
    m(2, 2) = (zFar + zNear) / depth;
    // With zNear 1 and zFar 3 the depth row is (-2, -3): z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1.
    m(2, 3) = 2.0f * zNear * zFar / depth;
    // Copies -z into w, so the later divide shrinks distant points.
    m(3, 2) = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m;
    // Each axis is scaled to a length of 2 and then shifted to centre on zero: left 0 and right 10
    // give scale 0.2 and offset -1, taking 0 to -1 and 10 to 1. Opposite planes must differ, or
    // these divisions are by zero.
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

namespace {

// The 2x2 minors shared by the determinant and the inverse: pairs of the top two rows (s) and of
// the bottom two rows (c), by column pair.
struct Minors {
    // Indices 0 to 5 stand for column pairs 01, 02, 03, 12, 13 and 23, in both sets.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
    // Laplace expansion along the top two rows: each s is multiplied by the c of the two remaining
    // columns, so s0 (columns 0, 1) meets c5 (columns 2, 3).
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors MinorsOf(const Matrix4x4& m) {
    auto e = [&m](int row, int col) { return m(row, col); };
    // The initialisers fill the fields by position, so their order must match the declaration of
    // s0 to s5, then c0 to c5.
    return {e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1), e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2),
            e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3), e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2),
            e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3), e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3),
            e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1), e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2),
            e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3), e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2),
            e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3), e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3)};
}

} // namespace

float Matrix4x4::Determinant() const {
    return MinorsOf(*this).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors k = MinorsOf(*this);
    const float determinant = k.Determinant();
    // Only an exact zero counts as singular; a nearly singular matrix goes on and can yield very
    // large elements.
    if (determinant == 0.0f) {
        return Zero;
    }
    const float d = 1.0f / determinant;
    auto e = [this](int row, int col) { return (*this)(row, col); };
    Matrix4x4 r;
    // The transposed cofactors divided by the determinant. Row i of the result skips column i of
    // the source; result columns 0 and 1 use the bottom-row minors, columns 2 and 3 the top-row
    // ones. For a diagonal of 2, 4, 5, 1 the determinant is 40 and this element is 4 * 5 / 40 =
    // 0.5.
    r(0, 0) = (e(1, 1) * k.c5 - e(1, 2) * k.c4 + e(1, 3) * k.c3) * d;
    r(0, 1) = (-e(0, 1) * k.c5 + e(0, 2) * k.c4 - e(0, 3) * k.c3) * d;
    r(0, 2) = (e(3, 1) * k.s5 - e(3, 2) * k.s4 + e(3, 3) * k.s3) * d;
    r(0, 3) = (-e(2, 1) * k.s5 + e(2, 2) * k.s4 - e(2, 3) * k.s3) * d;
    r(1, 0) = (-e(1, 0) * k.c5 + e(1, 2) * k.c2 - e(1, 3) * k.c1) * d;
    r(1, 1) = (e(0, 0) * k.c5 - e(0, 2) * k.c2 + e(0, 3) * k.c1) * d;
    r(1, 2) = (-e(3, 0) * k.s5 + e(3, 2) * k.s2 - e(3, 3) * k.s1) * d;
    r(1, 3) = (e(2, 0) * k.s5 - e(2, 2) * k.s2 + e(2, 3) * k.s1) * d;
    r(2, 0) = (e(1, 0) * k.c4 - e(1, 1) * k.c2 + e(1, 3) * k.c0) * d;
    r(2, 1) = (-e(0, 0) * k.c4 + e(0, 1) * k.c2 - e(0, 3) * k.c0) * d;
    r(2, 2) = (e(3, 0) * k.s4 - e(3, 1) * k.s2 + e(3, 3) * k.s0) * d;
    r(2, 3) = (-e(2, 0) * k.s4 + e(2, 1) * k.s2 - e(2, 3) * k.s0) * d;
    r(3, 0) = (-e(1, 0) * k.c3 + e(1, 1) * k.c1 - e(1, 2) * k.c0) * d;
    r(3, 1) = (e(0, 0) * k.c3 - e(0, 1) * k.c1 + e(0, 2) * k.c0) * d;
    r(3, 2) = (-e(3, 0) * k.s3 + e(3, 1) * k.s1 - e(3, 2) * k.s0) * d;
    r(3, 3) = (e(2, 0) * k.s3 - e(2, 1) * k.s1 + e(2, 2) * k.s0) * d;
    return r;
}

} // namespace Engine
