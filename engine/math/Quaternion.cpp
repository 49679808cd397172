#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Below this cosine of the x angle the z and y turns act about the same axis; z is then set to 0
// so gimbal-locked rotations read back with stable angles. Rounding in a float quaternion leaves
// about 1e-7 here, so the choice costs at most 1e-5 radians of accuracy.
constexpr double GIMBAL_COSINE = 1e-5;

// Radians to degrees wrapped into [0, 360), with -0 turned into 0.
float WrappedDegrees(double radians) {
    float degrees = static_cast<float>(radians * (180.0 / 3.14159265358979323846));
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    if (degrees >= 360.0f) {
        degrees -= 360.0f;
    }
    return degrees + 0.0f;
}

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// The rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates for the best precision.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float halfX = x * Mathf::Deg2Rad * 0.5f;
    const float halfY = y * Mathf::Deg2Rad * 0.5f;
    const float halfZ = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(halfX), cx = std::cos(halfX);
    const float sy = std::sin(halfY), cy = std::cos(halfY);
    const float sz = std::sin(halfZ), cz = std::cos(halfZ);
    // qY * qX * qZ multiplied out.
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::EulerAngles() const {
    // Work in double on the unit quaternion: the angles come from differences of matrix elements.
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length == 0.0) {
        return Vector3::Zero;
    }
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;

    // Elements of the rotation matrix R = Ry * Rx * Rz; with c and s of each angle:
    // m12 = -sx, (m10, m11) = cx (sz, cz).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qz * qw);
    const double m10 = 2.0 * (qx * qy + qz * qw);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qx * qw);
    const double m20 = 2.0 * (qx * qz - qy * qw);
    const double m21 = 2.0 * (qy * qz + qx * qw);

    const double cosX = std::hypot(m10, m11);
    const double angleX = std::atan2(-m12, cosX);
    const double angleZ = cosX > GIMBAL_COSINE ? std::atan2(m10, m11) : 0.0;
    // With z known, Rz's inverse applied to rows 0 and 2 leaves (cy, -sy), well conditioned for
    // every x, so y also absorbs any rounding in z.
    const double sz = std::sin(angleZ), cz = std::cos(angleZ);
    const double angleY = std::atan2(sz * m21 - cz * m20, cz * m00 - sz * m01);

    return {WrappedDegrees(angleX), WrappedDegrees(angleY), WrappedDegrees(angleZ)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.ExactlyEquals(Vector3::Zero)) {
        return Identity;
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    degrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    if (sinHalf < 1e-7f) {
        axis = Vector3::Right;
        return;
    }
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; blending towards the nearer one takes the shorter arc.
    const Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize({a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                      a.z + (target.z - a.z) * t, a.w + (target.w - a.w) * t});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion target = b;
    if (dot < 0.0f) {
        dot = -dot;
        target = Scaled(b, -1.0f);
    }
    // Nearly the same rotation: sin(angle) is too small to divide by, and the chord is the arc.
    if (dot > 0.9995f) {
        return LerpUnclamped(a, target, t);
    }
    const float angle = std::acos(dot);
    const float inverseSin = 1.0f / std::sin(angle);
    const float weightA = std::sin((1.0f - t) * angle) * inverseSin;
    const float weightB = std::sin(t * angle) * inverseSin;
    return Normalize(Sum(Scaled(a, weightA), Scaled(target, weightB)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.Normalized();
    if (f.ExactlyEquals(Vector3::Zero)) {
        return Identity;
    }
    const Vector3 r = Vector3::Cross(upwards, f).Normalized();
    if (r.ExactlyEquals(Vector3::Zero)) {
        return FromToRotation(Vector3::Forward, f);
    }
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.ExactlyEquals(Vector3::Zero) || b.ExactlyEquals(Vector3::Zero)) {
        return Identity;
    }
    const float dot = Vector3::Dot(a, b);
    if (dot >= 1.0f - 1e-6f) {
        return Identity;
    }
    if (dot <= -1.0f + 1e-6f) {
        // Half a turn about the share of Up at right angles to a (of Right when a is vertical).
        Vector3 axis = (Vector3::Up - a * Vector3::Dot(a, Vector3::Up)).Normalized();
        if (axis.ExactlyEquals(Vector3::Zero)) {
            axis = (Vector3::Right - a * Vector3::Dot(a, Vector3::Right)).Normalized();
        }
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) {
        return Identity;
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

} // namespace Engine
