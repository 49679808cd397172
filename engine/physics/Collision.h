#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

/// Where two solid colliders touch, as seen from the receiving side.
struct ContactPoint {
    Vector3 point;
    /// Points from the other collider towards the receiving one.
    Vector3 normal;
};

/// A contact of two solid colliders, as the receiving object sees it. The pointers are valid
/// during the callback that hands the record over; do not keep them.
struct Collision {
    /// The other collider, its object and its rigidbody (null when it has none).
    Collider* collider = nullptr;
    SceneObject* sceneObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The other body's velocity minus the receiving body's (a body without rigidbody counts as
    /// still).
    Vector3 relativeVelocity;
    /// One approximate point on enter and stay (the middle of the overlap); none on exit.
    std::vector<ContactPoint> contacts;
};

} // namespace Engine
