#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsParameterAbstract.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Components {

/// Takes a 2D cast hit apart ("Quelmar.Components.PhysicsRaycastHit2DParameter"): `SceneObj`
/// (the hit collider's object), `RigidBody` (the body itself) only when the collider has one,
/// `Point`, `Distance`.
class PhysicsRaycastHit2DParameter : public PhysicsParameterAbstract<Engine::RaycastHit2D> {
public:
    OUTPUT_POINT<QuelObject> SceneObj;
    OUTPUT_POINT<QuelObject> RigidBody;
    OUTPUT_POINT<Engine::Vector2> Point;
    OUTPUT_POINT<float> Distance;

    static constexpr Engine::StoredName<PhysicsRaycastHit2DParameter> STORED_NAME{
        "Quelmar.Components.PhysicsRaycastHit2DParameter"};
    static void Describe(Engine::TypeBuilder<PhysicsRaycastHit2DParameter>& t);

protected:
    void DataHandler(PointArg<Engine::RaycastHit2D> data) override;
};

} // namespace Quelmar::Components
