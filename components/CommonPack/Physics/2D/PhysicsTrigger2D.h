#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsEventsAbstract.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Fires `Enter`, `Exit` and `Stay` with the other collider of the scene object's 2D trigger
/// contacts ("Quelmar.Components.PhysicsTrigger2D").
class PhysicsTrigger2D : public PhysicsEventsAbstract<Engine::Collider2D*> {
public:
    static constexpr Engine::StoredName<PhysicsTrigger2D> STORED_NAME{
        "Quelmar.Components.PhysicsTrigger2D"};
    static void Describe(Engine::TypeBuilder<PhysicsTrigger2D>& t);

protected:
    void Subscribe() override { Walk(Target(), true); }
    void Unsubscribe() override { Walk(Target(), false); }
};

} // namespace Quelmar::Components
