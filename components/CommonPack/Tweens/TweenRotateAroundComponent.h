#pragma once

#include "components/BaseComponents/Abstraction/SceneObjectComponentAbstract.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Turns the object of `EngineObject` about the world point `_centerPoint` and the world axis
/// `_axis` by speed × the scaled frame step degrees every frame, position and orientation both,
/// between `StartRotate` and `StopRotate` ("Quelmar.Components.TweenRotateAroundComponent"). Like
/// `TweenRotateComponent` it keeps the transform it resolved first.
class TweenRotateAroundComponent : public SceneObjectComponentAbstract<Engine::Transform> {
public:
    INPUT_POINT<Engine::Vector3> SetCenterPoint;
    INPUT_POINT<Engine::Vector3> SetAxis;
    INPUT_POINT<float> SetSpeed;
    INPUT_POINT<> StartRotate;
    INPUT_POINT<> StopRotate;
    Engine::Vector3 DefaultCenterPoint;
    Engine::Vector3 DefaultAxis;
    /// Degrees per second.
    float DefaultSpeed = 0.0f;

    void Constructor() override;
    /// The frame hook.
    void Update();

    bool IsWorking() const { return _inWork; }

    static constexpr Engine::StoredName<TweenRotateAroundComponent> STORED_NAME{
        "Quelmar.Components.TweenRotateAroundComponent"};
    static void Describe(Engine::TypeBuilder<TweenRotateAroundComponent>& t);

private:
    void SetCenterPointHandler(Engine::Vector3 value) { _centerPoint = value; }
    void SetAxisHandler(Engine::Vector3 value) { _axis = value; }
    void SetSpeedHandler(float value) { _speed = value; }
    void StartHandler() { _inWork = true; }
    void StopHandler() { _inWork = false; }
    void Step();

    Engine::Vector3 _centerPoint;
    Engine::Vector3 _axis;
    float _speed = 0.0f;
    bool _inWork = false;
};

} // namespace Quelmar::Components
