/*
 * Supplies the 2D body calls in which the base's apply inputs end. The base makes sure the body is
 * present, runs one of these overrides and then fires `Complete`, so they neither test `body()`
 * nor fire anything.
 */
#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsForceAbstract.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Pushes a 2D body with the stored force in `Mode` ("Quelmar.Components.PhysicsRigidbody2DForce").
class PhysicsRigidbody2DForce : public PhysicsForceAbstract<Engine::Rigidbody2D, Engine::Vector2> {
public:
    Engine::ForceMode2D Mode = Engine::ForceMode2D::Force;

    static constexpr Engine::StoredName<PhysicsRigidbody2DForce> STORED_NAME{
        "Quelmar.Components.PhysicsRigidbody2DForce"};
    static void Describe(Engine::TypeBuilder<PhysicsRigidbody2DForce>& t);

protected:
    void DoAddForce() override { body()->AddForce(force, Mode); }
    void DoAddForceAtPos() override { body()->AddForceAtPosition(force, position, Mode); }
    // The force turns with the body: at a quarter turn counter-clockwise, (1, 0) pushes along
    // world (0, 1).
    void DoAddRelativeForce() override { body()->AddRelativeForce(force, Mode); }
};

} // namespace Quelmar::Components
