#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsCastAbstract.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Casts a 2D circle from the stored source along the stored direction
/// ("Quelmar.Components.PhysicsCircleCast"); the radius starts at `DefaultRadius`. The setters
/// fire nothing; `CircleCast` casts.
class PhysicsCircleCast : public PhysicsCastAbstract<Engine::RaycastHit2D> {
public:
    INPUT_POINT<float> SetRadius;
    INPUT_POINT<Engine::Vector2> SetSource;
    INPUT_POINT<Engine::Vector2> SetDirection;
    INPUT_POINT<> CircleCast;
    float DefaultRadius = 0.0f;

    void Constructor() override;

    static constexpr Engine::StoredName<PhysicsCircleCast> STORED_NAME{
        "Quelmar.Components.PhysicsCircleCast"};
    static void Describe(Engine::TypeBuilder<PhysicsCircleCast>& t);

private:
    void CircleCastHandler();

    // Third components stay 0.
    Engine::Vector3 _source;
    Engine::Vector3 _direction;
    float _radius = 0.0f;
};

} // namespace Quelmar::Components
