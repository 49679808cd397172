#pragma once

#include "components/CommonPack/Physics/Abstract/PhysicsCastAbstract.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Casts a 2D ray from the stored source along the stored direction
/// ("Quelmar.Components.PhysicsRaycast2D"). The setters fire nothing; `Raycast` casts.
class PhysicsRaycast2D : public PhysicsCastAbstract<Engine::RaycastHit2D> {
public:
    INPUT_POINT<Engine::Vector2> SetSource;
    INPUT_POINT<Engine::Vector2> SetDirection;
    INPUT_POINT<> Raycast;

    void Constructor() override;

    static constexpr Engine::StoredName<PhysicsRaycast2D> STORED_NAME{
        "Quelmar.Components.PhysicsRaycast2D"};
    static void Describe(Engine::TypeBuilder<PhysicsRaycast2D>& t);

private:
    void RaycastHandler();

    // Third components stay 0.
    Engine::Vector3 _source;
    Engine::Vector3 _direction;
};

} // namespace Quelmar::Components
