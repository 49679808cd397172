#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsParameterAbstract.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Components {

/// Gives a 2D collider's scene object as `SceneObj`
/// ("Quelmar.Components.PhysicsCollider2DParameter"); an empty reference for no collider.
class PhysicsCollider2DParameter : public PhysicsParameterAbstract<Engine::Collider2D*> {
public:
    OUTPUT_POINT<QuelObject> SceneObj;

    static constexpr Engine::StoredName<PhysicsCollider2DParameter> STORED_NAME{
        "Quelmar.Components.PhysicsCollider2DParameter"};
    static void Describe(Engine::TypeBuilder<PhysicsCollider2DParameter>& t);

protected:
    void DataHandler(PointArg<Engine::Collider2D*> data) override;
};

} // namespace Quelmar::Components
