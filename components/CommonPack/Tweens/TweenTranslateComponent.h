#pragma once

#include "components/BaseComponents/Abstraction/SceneObjectComponentAbstract.h"
#include "components/CommonPack/Tweens/TweenSpace.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Moves the object of `EngineObject` every frame by direction × speed × the scaled frame step,
/// in world or own axes ("Quelmar.Components.TweenTranslateComponent"). The direction is used as
/// given (its length scales the speed). Runs between `StartTranslate` and `StopTranslate`, or
/// until the transform is lost.
class TweenTranslateComponent : public SceneObjectComponentAbstract<Engine::Transform> {
public:
    INPUT_POINT<Engine::Vector3> SetDirection;
    INPUT_POINT<float> SetSpeed;
    INPUT_POINT<> StartTranslate;
    INPUT_POINT<> StopTranslate;
    Space SpaceType = Space::World;
    float DefaultSpeed = 0.0f;
    Engine::Vector3 DefaultDirection;

    void Constructor() override;
    /// The frame hook.
    void Update();

    bool IsWorking() const { return _inWork; }

    static constexpr Engine::StoredName<TweenTranslateComponent> STORED_NAME{
        "Quelmar.Components.TweenTranslateComponent"};
    static void Describe(Engine::TypeBuilder<TweenTranslateComponent>& t);

private:
    void SetDirectionHandler(Engine::Vector3 value) { _currentDirection = value; }
    void SetSpeedHandler(float value) { _currentSpeed = value; }
    void StartHandler() { _inWork = true; }
    void StopHandler() { _inWork = false; }
    void Step();

    float _currentSpeed = 0.0f;
    Engine::Vector3 _currentDirection;
    bool _inWork = false;
};

} // namespace Quelmar::Components
