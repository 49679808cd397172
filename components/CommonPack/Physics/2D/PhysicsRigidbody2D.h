#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Quelmar::Components {

/// Sets one parameter of a 2D body per input and then fires `Complete`
/// ("Quelmar.Components.PhysicsRigidbody2D"); a missing body logs the base's warning and fires
/// nothing.
class PhysicsRigidbody2D : public QuelObjectAbstract<Engine::Rigidbody2D> {
public:
    INPUT_POINT<float> SetGravityScale;
    INPUT_POINT<float> SetMass;
    INPUT_POINT<float> SetDrag;
    INPUT_POINT<float> SetAngularDrag;
    OUTPUT_POINT<> Complete;

    void Constructor() override;

    static constexpr Engine::StoredName<PhysicsRigidbody2D> STORED_NAME{
        "Quelmar.Components.PhysicsRigidbody2D"};
    static void Describe(Engine::TypeBuilder<PhysicsRigidbody2D>& t);

private:
    void Apply(void (Engine::Rigidbody2D::*setter)(float), float value);
};

} // namespace Quelmar::Components
