/*
 * Declares a component that keeps no copy of the vector it is given: besides its two points it has
 * no data members, so the value goes straight to the handler.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
// The class names the builder only by reference, so this declaration is enough here.
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Sets the 2D physics' global gravity, then fires `Complete`
/// ("Quelmar.Components.PhysicsGravity2D").
class PhysicsGravity2D : public LogicComponent {
public:
    INPUT_POINT<Engine::Vector2> SetGravity;
    OUTPUT_POINT<> Complete;

    void Constructor() override;

    static constexpr Engine::StoredName<PhysicsGravity2D> STORED_NAME{
        "Quelmar.Components.PhysicsGravity2D"};
    static void Describe(Engine::TypeBuilder<PhysicsGravity2D>& t);

private:
    void SetGravityHandler(Engine::Vector2 gravity);
};

} // namespace Quelmar::Components
