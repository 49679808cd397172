#pragma once

#include "engine/physics/Collider.h"

#include <optional>

namespace Engine {

/// The geometry the 3D physics is built on: overlap tests and ray tests of placed shapes.
namespace ShapeQueries {

/// Whether the shapes overlap; touching counts.
bool Overlap(const WorldShape& a, const WorldShape& b);

/// An approximate point where the overlapping shapes touch: the middle of their nearest points.
Vector3 ContactPoint(const WorldShape& a, const WorldShape& b);

/// The point of `shape` nearest to `point` (the point itself when inside).
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& point);

struct RayResult {
    float distance;
    Vector3 normal;
};

/// Where the ray (unit `direction`) enters `shape` within `maxDistance`; nothing when it misses
/// or starts inside the shape.
std::optional<RayResult> Raycast(const WorldShape& shape, const Vector3& origin,
                                 const Vector3& direction, float maxDistance);

} // namespace ShapeQueries

} // namespace Engine
