#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsEventsAbstract.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Fires `Enter`, `Exit` and `Stay` with the collision records of the scene object's solid 2D
/// contacts ("Quelmar.Components.PhysicsCollision2D").
class PhysicsCollision2D : public PhysicsEventsAbstract<Engine::Collision2D> {
public:
    static constexpr Engine::StoredName<PhysicsCollision2D> STORED_NAME{
        "Quelmar.Components.PhysicsCollision2D"};
    static void Describe(Engine::TypeBuilder<PhysicsCollision2D>& t);

protected:
    void Subscribe() override { Walk(Target(), true); }
    void Unsubscribe() override { Walk(Target(), false); }
};

} // namespace Quelmar::Components
