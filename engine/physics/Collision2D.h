#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

/// Where two solid 2D colliders touch, as seen from the receiving side.
struct ContactPoint2D {
    Vector2 point;
    /// Points from the other collider towards the receiving one.
    Vector2 normal;
    /// Negative while the shapes overlap.
    float separation = 0.0f;
};

/// A contact of two solid 2D colliders as the receiving object sees it. Pointers are valid
/// during the callback that hands the record over; do not keep them.
struct Collision2D {
    /// The other collider, its object and its body (null when it has none of its own).
    Collider2D* collider = nullptr;
    SceneObject* sceneObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    /// The receiving collider.
    Collider2D* otherCollider = nullptr;
    /// The other body's velocity minus the receiving body's, when the contact began (enter) or
    /// after the step (stay, exit).
    Vector2 relativeVelocity;
    /// On enter, the points where the touch began; on stay, the points after the step; none on
    /// exit.
    std::vector<ContactPoint2D> contacts;
};

} // namespace Engine
