#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

// Conventions of engine/math, which stored data and gameplay formulas rely on (README.md says
// the same at length):
// - Left-handed axes: +x right, +y up, +z forward. Cross(Right, Up) = Forward.
// - Angles at the API are degrees.
// - Euler angles (x, y, z) rotate about z first, then x, then y, all about the fixed parent
//   axes: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
//   A positive angle turns Forward towards Right about Up, Forward towards Down about Right and
//   Right towards Up about Forward.
// - Quaternions are stored x, y, z, w; q * v rotates v; a * b is the rotation b then a.
// - Matrices are column-major, act on column vectors (M * v) and compose the same way.

namespace Engine {

/// A rotation as a unit quaternion, stored x, y, z, w (the stored field names). Rotations built
/// here are unit length; arithmetic on non-unit quaternions is the caller's business.
/// Default-constructed it is the identity: an all-zero quaternion would be no rotation at all.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w)
        : x(x)
        , y(y)
        , z(z)
        , w(w) {}

    static const Quaternion Identity;

    /// The rotation about z, then x, then y by the given degrees (see the conventions above).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    /// The Euler angles of this rotation in degrees, each in [0, 360); x is in [0, 90] or
    /// [270, 360). At x = +-90 (gimbal lock) z is 0 and y carries the whole turn.
    Vector3 EulerAngles() const;

    /// Rotation by `degrees` about `axis` (any length); the identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// The angle in degrees [0, 360] and unit axis of this rotation; axis (1, 0, 0) when there is
    /// no turn.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    /// The opposite rotation (the conjugate; exact for unit quaternions).
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees [0, 180] of the turn from a to b; 0 when they are `==`.
    static float Angle(const Quaternion& a, const Quaternion& b);

    /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1]. Cheaper than
    /// `Slerp`; equal at t = 0, 1/2 and 1, not at constant angular speed in between.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical interpolation at constant angular speed along the shorter arc, t clamped to
    /// [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta degrees; arrives exactly.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    /// The rotation that turns Forward to `forward` and Up as near to `upwards` as it can go
    /// (neither needs unit length). A zero `forward` gives the identity; `upwards` parallel to
    /// `forward` gives `FromToRotation(Forward, forward)`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up);
    /// The shortest rotation that turns direction `from` to direction `to` (any lengths); the
    /// identity when either is zero. Opposite directions turn 180 degrees about an axis at right
    /// angles to `from` (about Up when `from` lies in the horizontal plane).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// q scaled to unit length, or the identity when its length is below `Mathf::Epsilon`.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }

    /// Component-wise equality without tolerance.
    constexpr bool ExactlyEquals(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
};

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

/// The rotation rhs, then lhs (Hamilton product).
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

/// v rotated by q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + w t + u x t with t = 2 (u x v): the sandwich product q v q* without building it.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

/// The engine's test: the same rotation within about 0.16 degrees, Dot(a, b) > 1 - 1e-6. Note
/// that q and -q, the same rotation, compare unequal, as they did in the engine.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

} // namespace Engine
