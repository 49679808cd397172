#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// An axis-aligned box by its centre and half size (renderer and collider bounds). Extents must
/// not be negative.
struct Bounds {
    Vector3 Center;
    /// Half the size along each axis.
    Vector3 Extents;

    constexpr Bounds() = default;
    /// The box of this centre and full size.
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : Center(center)
        , Extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return Extents * 2.0f; }
    constexpr Vector3 Min() const { return Center - Extents; }
    constexpr Vector3 Max() const { return Center + Extents; }
    /// Makes this the box spanning [min, max] on each axis.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        Extents = (max - min) * 0.5f;
        Center = min + Extents;
    }

    /// Whether the point lies inside or on the surface.
    constexpr bool Contains(const Vector3& point) const {
        const Vector3 min = Min(), max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
    /// Whether the boxes overlap on all three axes; boxes that only touch intersect.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 min = Min(), max = Max();
        const Vector3 otherMin = other.Min(), otherMax = other.Max();
        return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y &&
               max.y >= otherMin.y && min.z <= otherMax.z && max.z >= otherMin.z;
    }
    /// Grows the box just enough to hold the point.
    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    /// Grows the box just enough to hold the other box.
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    /// The point of the box nearest to `point`: the point itself when inside.
    constexpr Vector3 ClosestPoint(const Vector3& point) const {
        const Vector3 min = Min(), max = Max();
        return {Mathf::Clamp(point.x, min.x, max.x), Mathf::Clamp(point.y, min.y, max.y),
                Mathf::Clamp(point.z, min.z, max.z)};
    }

    /// Approximate, by the vectors' `==`.
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace Engine
