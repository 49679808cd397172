#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Switches the one 2D collider that `_2DCollider` names on or off, then fires `Complete`
/// ("Quelmar.Components.PhysicsCollider2DState"); `SetInternal` uses `InternalValue`. A
/// reference that names no live 2D collider logs a warning and fires nothing.
class PhysicsCollider2DState : public LogicComponent {
public:
    INPUT_POINT<bool> SetExternal;
    INPUT_POINT<> SetInternal;
    OUTPUT_POINT<> Complete;
    bool InternalValue = false;

    void Constructor() override;

    static constexpr Engine::StoredName<PhysicsCollider2DState> STORED_NAME{
        "Quelmar.Components.PhysicsCollider2DState"};
    static void Describe(Engine::TypeBuilder<PhysicsCollider2DState>& t);

private:
    void SetState(bool enabled);

    QuelObject _2DCollider;
};

} // namespace Quelmar::Components
