#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

/// A collider's shape placed in the world for one query or step.
struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center;
    Quaternion rotation;
    /// Box: half sizes along its own axes. Sphere: x is the radius.
    Vector3 extents;
    Bounds bounds; // axis-aligned, around the shape
};

/// Base of the 3D colliders: a shape on a scene object, solid or a trigger. While it is enabled
/// on an active object it takes part in the physics world that was current when it was enabled:
/// it is found by raycasts, and its contacts with other colliders are reported to the
/// `ContactReceiver` behaviours of its object (see `PhysicsWorld`). The shape follows the
/// object's transform (position, rotation and scale) at each query and step.
class Collider : public Behaviour {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    /// The shape's centre in the object's own space.
    const Vector3& GetCenter() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; }

    /// The first enabled `Rigidbody` on this object or its parents, or null.
    Rigidbody* AttachedRigidbody() const;
    /// The shape in the world as the transform places it now.
    virtual WorldShape Shape() const = 0;
    /// The world box around the shape.
    Bounds GetBounds() const { return Shape().bounds; }

    /// Stored fields: "isTrigger", "center"; each shape adds its own ("size", "radius").
    static void Describe(TypeBuilder<Collider>& t);

protected:
    Collider() = default;
    /// Brings fields a scene file wrote directly in line with what the setters allow; called
    /// when the collider is enabled, before it joins the world.
    virtual void CheckStoredFields() {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    Vector3 _center;
    bool _isTrigger = false;
};

} // namespace Engine
