#pragma once

#include "components/BaseComponents/Abstraction/SceneObjectComponentAbstract.h"
#include "components/CommonPack/Tweens/TweenSpace.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Turns the object of `EngineObject` about `_axis` (world or own axes) by speed × the scaled
/// frame step degrees every frame, between `StartRotate` and `StopRotate`
/// ("Quelmar.Components.TweenRotateComponent"). It keeps the transform it resolved first even
/// when the `EngineObject` variable later names another object, until that transform is gone.
class TweenRotateComponent : public SceneObjectComponentAbstract<Engine::Transform> {
public:
    INPUT_POINT<Engine::Vector3> SetAxis;
    INPUT_POINT<float> SetSpeed;
    INPUT_POINT<> StartRotate;
    INPUT_POINT<> StopRotate;
    Space SpaceType = Space::World;
    Engine::Vector3 DefaultAxis;
    /// Degrees per second.
    float DefaultSpeed = 0.0f;

    void Constructor() override;
    /// The frame hook.
    void Update();

    bool IsWorking() const { return _inWork; }

    static constexpr Engine::StoredName<TweenRotateComponent> STORED_NAME{
        "Quelmar.Components.TweenRotateComponent"};
    static void Describe(Engine::TypeBuilder<TweenRotateComponent>& t);

private:
    void SetAxisHandler(Engine::Vector3 value) { _axis = value; }
    void SetSpeedHandler(float value) { _speed = value; }
    void StartHandler() { _inWork = true; }
    void StopHandler() { _inWork = false; }
    void Step();

    Engine::Vector3 _axis;
    float _speed = 0.0f;
    bool _inWork = false;
};

} // namespace Quelmar::Components
