#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

class PhysicsWorld;

/// Marks an object (and the colliders on it and its children) as a moving body. The 3D physics
/// has no dynamics: a body moves only where the game puts its transform. It matters for contacts
/// (two colliders report contacts only when at least one of them has an enabled rigidbody) and
/// measures its velocity from its movement between fixed steps.
class Rigidbody final : public Behaviour {
public:
    /// World velocity over the last fixed step; zero before the second step it took part in.
    const Vector3& GetVelocity() const { return _velocity; }

    /// No stored fields: the body is a marker, its velocity measured.
    static void Describe(TypeBuilder<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    Vector3 _lastPosition;
    Vector3 _velocity;
    bool _measured = false;
};

} // namespace Engine
