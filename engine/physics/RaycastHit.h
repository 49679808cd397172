#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

/// Where a ray met a collider. The collider pointer is valid while the collider lives.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    /// The surface normal at the point, facing the ray's origin side.
    Vector3 normal;
    /// From the ray's origin to the point, in world units.
    float distance = 0.0f;
};

/// Whether raycasts see trigger colliders: as the world's setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

} // namespace Engine
