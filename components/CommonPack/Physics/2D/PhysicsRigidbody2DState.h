#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Puts a 2D body to sleep or wakes it ("Quelmar.Components.PhysicsRigidbody2DState"); fires
/// nothing.
class PhysicsRigidbody2DState : public QuelObjectAbstract<Engine::Rigidbody2D> {
public:
    INPUT_POINT<> Sleep;
    INPUT_POINT<> WakeUp;

    void Constructor() override;

    static constexpr Engine::StoredName<PhysicsRigidbody2DState> STORED_NAME{
        "Quelmar.Components.PhysicsRigidbody2DState"};
    static void Describe(Engine::TypeBuilder<PhysicsRigidbody2DState>& t);
};

} // namespace Quelmar::Components
