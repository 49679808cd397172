#pragma once

#include "components/BaseComponents/Abstraction/SceneObjectComponentAbstract.h"
#include "components/CommonPack/Tweens/BoardDefinition.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Components {

/// The warning of a missing follow target: {0} the component.
inline constexpr const char* TARGET_MISSING_STR =
    "[Quelmar]: Target object is null or was destroyed. [LogicComponent: {0}]";

/// Makes the object of `EngineObject` follow the object of `Target`
/// ("Quelmar.Components.TweenFollower"). `StartFollow` keeps the offset between the two; every
/// frame each axis whose `FollowAxis` component is above 0 moves to the target's position plus
/// that offset, at once or smoothed by `SmoothAxis` (a rate per second), and is then clamped to
/// the `Board` bounds of that axis; other axes keep their value. With `IncludeLookAt` the
/// follower also turns towards the target, smoothed by `SmoothLookAt`. Without a target every
/// action logs `TARGET_MISSING_STR` and does nothing; a lost own transform stops following.
class TweenFollower : public SceneObjectComponentAbstract<Engine::Transform> {
public:
    INPUT_POINT<> StartFollow;
    INPUT_POINT<> StopFollow;
    /// An axis is followed when its component is greater than 0.
    Engine::Vector3 FollowAxis;
    /// Smoothing rate per axis; 0 or less follows at once.
    Engine::Vector3 SmoothAxis;
    bool IncludeLookAt = false;
    /// Smoothing rate of the turn; 0 or less turns at once.
    float SmoothLookAt = 0.0f;
    BoardDefinition Board;
    /// The variable holding the object to follow.
    VARIABLE_LINK<QuelObject> Target;

    void Constructor() override;
    /// The frame hook.
    void Update();

    bool IsFollowing() const { return _inWork; }

    static constexpr Engine::StoredName<TweenFollower> STORED_NAME{
        "Quelmar.Components.TweenFollower"};
    static void Describe(Engine::TypeBuilder<TweenFollower>& t);

protected:
    /// Resolves the target first: without one, warns and runs neither action.
    void DoActionAfterValidation(const ValidatedAction& action,
                                 const ValidatedAction& failedValidationHandler = {}) override;

private:
    void StartFollowHandler();
    void StopFollowHandler() { _inWork = false; }
    void OnTargetChanged();
    void BeginFollow();
    void FollowStep();
    void StopWork() { _inWork = false; }

    bool _inWork = false;
    Engine::Ref<Engine::Transform> _target;
    Engine::Vector3 _followDelta;
    bool _clampedX = false;
    bool _clampedY = false;
    bool _clampedZ = false;
};

} // namespace Quelmar::Components
