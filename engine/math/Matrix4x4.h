#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// A 4x4 float matrix, column-major, acting on column vectors: M * v, and (A * B) * v applies B
/// first. `m(row, col)` reads an element; `m[i]` is element i in column-major order (i = col * 4
/// + row). Default-constructed it is the identity, so an unset matrix transforms nothing
/// away. Camera matrices: view space looks down -z, so a world-to-camera
/// matrix is TRS(0, identity, (1, 1, -1)) times the inverse of the camera's TRS, and `Perspective`
/// and `Ortho` map the visible depth range to clip z in [-1, 1].
class Matrix4x4 {
public:
    /// The identity.
    constexpr Matrix4x4()
        : _m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    /// The matrix with these four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : _m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y,
             column1.z, column1.w, column2.x, column2.y, column2.z, column2.w,
             column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 Identity;
    static const Matrix4x4 Zero;

    /// Element at row, col (each 0..3).
    constexpr float operator()(int row, int col) const { return _m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return _m[col * 4 + row]; }
    /// Element by column-major index 0..15.
    constexpr float operator[](int index) const { return _m[index]; }
    constexpr float& operator[](int index) { return _m[index]; }

    constexpr Vector4 GetColumn(int col) const {
        return {_m[col * 4], _m[col * 4 + 1], _m[col * 4 + 2], _m[col * 4 + 3]};
    }
    constexpr void SetColumn(int col, const Vector4& v) {
        _m[col * 4] = v.x;
        _m[col * 4 + 1] = v.y;
        _m[col * 4 + 2] = v.z;
        _m[col * 4 + 3] = v.w;
    }

    /// Translation by position, then rotation, then scale: TRS(p, q, s) * v = p + q * (s * v).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// OpenGL-style projection: vertical field of view in degrees, width / height, distances to
    /// the near and far planes along -z.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    /// OpenGL-style orthographic projection of the box [left, right] x [bottom, top] between the
    /// near and far distances along -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    /// The inverse; the zero matrix when this one is singular (determinant 0).
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const;
    float Determinant() const;

    /// The point transformed by the full matrix and divided by the resulting w (projections).
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// The point transformed as an affine map (bottom row ignored): cheaper than
    /// `MultiplyPoint` for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& point) const {
        return {_m[0] * point.x + _m[4] * point.y + _m[8] * point.z + _m[12],
                _m[1] * point.x + _m[5] * point.y + _m[9] * point.z + _m[13],
                _m[2] * point.x + _m[6] * point.y + _m[10] * point.z + _m[14]};
    }
    /// The direction transformed by the upper 3x3 part (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& vector) const {
        return {_m[0] * vector.x + _m[4] * vector.y + _m[8] * vector.z,
                _m[1] * vector.x + _m[5] * vector.y + _m[9] * vector.z,
                _m[2] * vector.x + _m[6] * vector.y + _m[10] * vector.z};
    }

    /// Element-wise equality without tolerance.
    constexpr bool ExactlyEquals(const Matrix4x4& other) const;

private:
    float _m[16];
};

inline constexpr Matrix4x4 Matrix4x4::Identity{};
inline constexpr Matrix4x4 Matrix4x4::Zero{Vector4::Zero, Vector4::Zero, Vector4::Zero,
                                           Vector4::Zero};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result = Matrix4x4::Zero;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            result(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) +
                               a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return result;
}

constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

/// Approximate, column by column with the vectors' `==`, as the engine compared matrices.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
           a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}

constexpr Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result(col, row) = (*this)(row, col);
        }
    }
    return result;
}

constexpr bool Matrix4x4::ExactlyEquals(const Matrix4x4& other) const {
    for (int i = 0; i < 16; ++i) {
        if (_m[i] != other._m[i]) {
            return false;
        }
    }
    return true;
}

inline Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector3 p = MultiplyPoint3x4(point);
    const float w = _m[3] * point.x + _m[7] * point.y + _m[11] * point.z + _m[15];
    return p / w;
}

} // namespace Engine
