#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsParameterAbstract.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Components {

/// Takes a 2D collision apart ("Quelmar.Components.PhysicsCollision2DParameter"): `SceneObj`
/// (the other object), `RelativeVelocity`, then `ContactPoint` (the first) when there is one.
class PhysicsCollision2DParameter : public PhysicsParameterAbstract<Engine::Collision2D> {
public:
    OUTPUT_POINT<QuelObject> SceneObj;
    OUTPUT_POINT<Engine::Vector2> RelativeVelocity;
    OUTPUT_POINT<Engine::Vector2> ContactPoint;

    static constexpr Engine::StoredName<PhysicsCollision2DParameter> STORED_NAME{
        "Quelmar.Components.PhysicsCollision2DParameter"};
    static void Describe(Engine::TypeBuilder<PhysicsCollision2DParameter>& t);

protected:
    void DataHandler(PointArg<Engine::Collision2D> data) override;
};

} // namespace Quelmar::Components
