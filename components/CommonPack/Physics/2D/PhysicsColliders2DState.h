#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicSetAbstract.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Switches every 2D collider on the scene object on or off, then fires `Complete`
/// ("Quelmar.Components.PhysicsColliders2DState"); `SetInternal` uses `InternalValue`.
class PhysicsColliders2DState : public PhysicSetAbstract<Engine::Collider2D, bool> {
public:
    bool InternalValue = false;

    static constexpr Engine::StoredName<PhysicsColliders2DState> STORED_NAME{
        "Quelmar.Components.PhysicsColliders2DState"};
    static void Describe(Engine::TypeBuilder<PhysicsColliders2DState>& t);

protected:
    void SetValueToParam(PointArg<bool> value) override;
    bool GetInternalValue() override { return InternalValue; }
};

} // namespace Quelmar::Components
