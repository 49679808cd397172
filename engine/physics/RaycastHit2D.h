#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

/// Where a 2D ray or circle cast met a collider; `collider` is null when it met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// The hit collider's body, or null when it has none.
    Rigidbody2D* rigidbody = nullptr;
    /// On the collider's surface.
    Vector2 point;
    Vector2 normal;
    /// From the cast's origin, along its direction (for a circle: how far its centre moved).
    float distance = 0.0f;
    /// `distance` as a fraction of the cast's length.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Engine
