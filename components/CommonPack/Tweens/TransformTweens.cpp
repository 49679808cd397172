/*
 * Moves, turns and shakes scene objects frame by frame through a cached transform. In each
 * component Constructor binds the input points to handlers, and the _inWork flag decides whether
 * Update does anything. Update hands the frame's step, together with an action that stops the
 * work, to DoActionAfterValidation; the steps themselves dereference cacheComponent unchecked, so
 * they must be reached through that call. Rates are multiplied by the clock's frame time, which
 * makes speeds and decay per second. Describe registers the fields, the catalogue entry and the
 * Update hook under string names, so those strings have to be kept when members are renamed.
 */
#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/CommonPack/Tweens/BoardDefinition.h"
#include "components/CommonPack/Tweens/TweenCatalogue.h"
#include "components/CommonPack/Tweens/TweenFollower.h"
#include "components/CommonPack/Tweens/TweenRotateAroundComponent.h"
#include "components/CommonPack/Tweens/TweenRotateComponent.h"
#include "components/CommonPack/Tweens/TweenShake.h"
#include "components/CommonPack/Tweens/TweenTranslateComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/HookKind.h"

#include <algorithm>

namespace Quelmar::Components {

namespace {

// Below this squared length an intensity counts as decayed.
constexpr float DECAYED_SQR_LIMIT = 1e-10f;

// The current frame's time step, read anew in each step so that motion per second does not depend
// on the frame rate.
float DeltaTime() {
    return Engine::Clock::Current().DeltaTime();
}

// Registers Update and tags it as the frame hook through an attribute. The component descriptions
// below end with this call, so a new component that must run per frame needs it too, along with an
// Update that can be named from here.
template <class C>
void FrameHook(Engine::TypeBuilder<C>& t) {
    t.Method("Update", &C::Update)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::FrameHook));
}

// A uniform offset in [-c, c] per axis, c the intensity of that axis.
Engine::Vector3 RandomOffset(const Engine::Vector3& intensity) {
    // The draws come from the shared generator in x, y, z order. Reordering them, or the position
    // and rotation calls in ShakeStep, gives other offsets for the same generator state.
    Engine::Random& random = Engine::Random::Shared();
    const float x = random.Range(-intensity.x, intensity.x);
    const float y = random.Range(-intensity.y, intensity.y);
    const float z = random.Range(-intensity.z, intensity.z);
    return {x, y, z};
}

// `p` clamped to [low, high]: below `low` gives `low`, else above `high` gives `high` (so a
// board with low > high answers low).
float ClampToBoard(float p, float low, float high) {
    if (p < low) {
        return low;
    }
    return p > high ? high : p;
}

} // namespace

// TweenShake

void TweenShake::Constructor() {
    SceneObjectComponentAbstract::Constructor();
    Shake.Handler = {this, &TweenShake::ShakeHandler};
}

// The transform is checked after Validation has run. If it is not alive, no shake begins and the
// state of the component stays as it was.
void TweenShake::ShakeHandler() {
    Validation();
    if (cacheComponent.IsAlive()) {
        BeginShake();
    }
}

void TweenShake::BeginShake() {
    Engine::Transform& transform = *cacheComponent.Get();
    // A shake during a shake keeps the pose from before the first: taking the displaced pose
    // would leave the object off its place for good.
    if (!_inWork) {
        _originalPosition = transform.Position();
        _originalQuaternion = transform.Rotation();
        // Offsets are added angle by angle, hence the Euler form. The quaternion is kept beside it
        // so that the final restore does not go through a conversion.
        _originalRotation = _originalQuaternion.EulerAngles();
    }
    _inWork = true;
    // A repeated shake starts again from the full configured intensity; what was left of the
    // previous one is replaced, not added to.
    _currentIntensityPosition = IntensityPosition;
    _currentIntensityRotation = IntensityRotation;
    if (AttenuationTime > 0.0f) {
        // The rate is proportional to the intensity of each axis, so positive axes all run out
        // together after AttenuationTime seconds. An intensity of 0.3 over 2 seconds loses 0.15
        // per second.
        _attenuationPosition = IntensityPosition / AttenuationTime;
        _attenuationRotation = IntensityRotation / AttenuationTime;
    }
}

// Gives the intensity left after one frame, axis by axis. With 0.3 left, a rate of 0.15 and a
// frame of 0.1 seconds, 0.285 remains.
Engine::Vector3 TweenShake::Decay(const Engine::Vector3& intensity,
                                  const Engine::Vector3& attenuation, float deltaTime) const {
    // No attenuation time has no rate to divide by: the intensities are spent at once.
    if (!(AttenuationTime > 0.0f)) {
        return Engine::Vector3{};
    }
    // Stopping at 0 keeps a long last frame from turning the intensity negative, which would make
    // it grow in size again and swap the bounds in RandomOffset.
    return {std::max(intensity.x - attenuation.x * deltaTime, 0.0f),
            std::max(intensity.y - attenuation.y * deltaTime, 0.0f),
            std::max(intensity.z - attenuation.z * deltaTime, 0.0f)};
}

void TweenShake::Update() {
    if (_inWork) {
        DoActionAfterValidation({this, &TweenShake::ShakeStep}, {this, &TweenShake::StopWork});
    }
}

// One frame of the shake: offsets are drawn from the present intensities, the intensities decay,
// and the pose is then set from the stored original. Because offsets are never added to the
// displaced pose, they do not build up from frame to frame.
void TweenShake::ShakeStep() {
    const float deltaTime = DeltaTime();
    const Engine::Vector3 position = RandomOffset(_currentIntensityPosition);
    _currentIntensityPosition = Decay(_currentIntensityPosition, _attenuationPosition, deltaTime);
    const Engine::Vector3 rotation = RandomOffset(_currentIntensityRotation);
    _currentIntensityRotation = Decay(_currentIntensityRotation, _attenuationRotation, deltaTime);
    Engine::Transform& transform = *cacheComponent.Get();
    // Both intensities must be spent, each shorter than 1e-5, before the shake ends. The test
    // follows the decay, so the offsets just drawn are dropped on the last frame and the object
    // returns to its stored pose. With AttenuationTime at 0 this already happens in the first
    // step.
    if (_currentIntensityPosition.SqrMagnitude() < DECAYED_SQR_LIMIT &&
        _currentIntensityRotation.SqrMagnitude() < DECAYED_SQR_LIMIT) {
        _inWork = false;
        transform.SetPositionAndRotation(_originalPosition, _originalQuaternion);
        return;
    }
    transform.SetPositionAndRotation(_originalPosition + position,
                                     Engine::Quaternion::Euler(_originalRotation + rotation));
}

void TweenShake::Describe(Engine::TypeBuilder<TweenShake>& t) {
    t.Base<SceneObjectComponentAbstract<Engine::Transform>>();
    Catalogue(t, TWEENS_COMPLEX_FOLDER, "TweenShake",
              "An component that implements the shake effect of the object");
    t.Field("Shake", &TweenShake::Shake);
    t.Field("IntensityPosition", &TweenShake::IntensityPosition);
    t.Field("IntensityRotation", &TweenShake::IntensityRotation);
    t.Field("AttenuationTime", &TweenShake::AttenuationTime);
    FrameHook(t);
}

// TweenTranslateComponent

void TweenTranslateComponent::Constructor() {
    SceneObjectComponentAbstract::Constructor();
    SetDirection.Handler = {this, &TweenTranslateComponent::SetDirectionHandler};
    SetSpeed.Handler = {this, &TweenTranslateComponent::SetSpeedHandler};
    StartTranslate.Handler = {this, &TweenTranslateComponent::StartHandler};
    StopTranslate.Handler = {this, &TweenTranslateComponent::StopHandler};
    // Step reads these working copies, so changing a default after construction does not alter the
    // movement.
    _currentSpeed = DefaultSpeed;
    _currentDirection = DefaultDirection;
}

void TweenTranslateComponent::Update() {
    if (_inWork) {
        DoActionAfterValidation({this, &TweenTranslateComponent::Step},
                                {this, &TweenTranslateComponent::StopHandler});
    }
}

// The direction is used at its own length, not normalised, so that length scales the speed.
// Direction (0, 0, 2) at speed 3 moves 0.12 along z in a frame of 0.02 seconds.
void TweenTranslateComponent::Step() {
    cacheComponent->Translate(_currentDirection * (_currentSpeed * DeltaTime()),
                              SpaceType == Space::World);
}

void TweenTranslateComponent::Describe(Engine::TypeBuilder<TweenTranslateComponent>& t) {
    t.Base<SceneObjectComponentAbstract<Engine::Transform>>();
    // The catalogue shows a shorter name than the class has; the two are separate strings of text
    // and identifier.
    Catalogue(t, TWEENS_POSITION_FOLDER, "TweenTranslate",
              "An component that moves an object in a given direction");
    t.Field("SetDirection", &TweenTranslateComponent::SetDirection);
    t.Field("SetSpeed", &TweenTranslateComponent::SetSpeed);
    t.Field("StartTranslate", &TweenTranslateComponent::StartTranslate);
    t.Field("StopTranslate", &TweenTranslateComponent::StopTranslate);
    t.Field("SpaceType", &TweenTranslateComponent::SpaceType)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("DefaultSpeed", &TweenTranslateComponent::DefaultSpeed);
    t.Field("DefaultDirection", &TweenTranslateComponent::DefaultDirection);
    FrameHook(t);
}

// TweenRotateComponent

void TweenRotateComponent::Constructor() {
    // The base's construction is left out on purpose: the rotation keeps the transform it
    // resolved first (stored graphs rely on it; see the class comment).
    SetAxis.Handler = {this, &TweenRotateComponent::SetAxisHandler};
    SetSpeed.Handler = {this, &TweenRotateComponent::SetSpeedHandler};
    StartRotate.Handler = {this, &TweenRotateComponent::StartHandler};
    StopRotate.Handler = {this, &TweenRotateComponent::StopHandler};
    // The axis and speed that Step turns by are set here from the defaults, since no base
    // construction precedes them.
    _axis = DefaultAxis;
    _speed = DefaultSpeed;
}

void TweenRotateComponent::Update() {
    if (_inWork) {
        DoActionAfterValidation({this, &TweenRotateComponent::Step},
                                {this, &TweenRotateComponent::StopHandler});
    }
}

void TweenRotateComponent::Step() {
    Engine::Transform& transform = *cacheComponent.Get();
    // Only this frame's share of the turn: speed 90 and a frame of 0.02 seconds give an angle of
    // 1.8.
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(_speed * DeltaTime(), _axis);
    // About the world's axis the turn comes after the rotation, about the own axis before it.
    transform.SetRotation(SpaceType == Space::World ? turn * transform.Rotation()
                                                    : transform.Rotation() * turn);
}

void TweenRotateComponent::Describe(Engine::TypeBuilder<TweenRotateComponent>& t) {
    t.Base<SceneObjectComponentAbstract<Engine::Transform>>();
    Catalogue(t, TWEENS_ROTATION_FOLDER, "TweenRotate", "An component for object rotation");
    t.Field("SetAxis", &TweenRotateComponent::SetAxis);
    t.Field("SetSpeed", &TweenRotateComponent::SetSpeed);
    t.Field("StartRotate", &TweenRotateComponent::StartRotate);
    t.Field("StopRotate", &TweenRotateComponent::StopRotate);
    t.Field("SpaceType", &TweenRotateComponent::SpaceType)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("DefaultAxis", &TweenRotateComponent::DefaultAxis);
    t.Field("DefaultSpeed", &TweenRotateComponent::DefaultSpeed);
    FrameHook(t);
}

// TweenRotateAroundComponent

void TweenRotateAroundComponent::Constructor() {
    // Without the base's construction, as `TweenRotateComponent`.
    SetCenterPoint.Handler = {this, &TweenRotateAroundComponent::SetCenterPointHandler};
    SetAxis.Handler = {this, &TweenRotateAroundComponent::SetAxisHandler};
    SetSpeed.Handler = {this, &TweenRotateAroundComponent::SetSpeedHandler};
    StartRotate.Handler = {this, &TweenRotateAroundComponent::StartHandler};
    StopRotate.Handler = {this, &TweenRotateAroundComponent::StopHandler};
    _centerPoint = DefaultCenterPoint;
    _axis = DefaultAxis;
    _speed = DefaultSpeed;
}

void TweenRotateAroundComponent::Update() {
    if (_inWork) {
        DoActionAfterValidation({this, &TweenRotateAroundComponent::Step},
                                {this, &TweenRotateAroundComponent::StopHandler});
    }
}

// Turns the arm from the centre to the object and puts it back on the centre. With centre (1, 0,
// 0), position (3, 0, 0) and half a turn about y, the arm (2, 0, 0) becomes (-2, 0, 0) and the
// object lands at (-1, 0, 0). The same turn is applied to the rotation, so the object keeps the
// same side towards the centre.
void TweenRotateAroundComponent::Step() {
    Engine::Transform& transform = *cacheComponent.Get();
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(_speed * DeltaTime(), _axis);
    transform.SetPositionAndRotation(_centerPoint + turn * (transform.Position() - _centerPoint),
                                     turn * transform.Rotation());
}

void TweenRotateAroundComponent::Describe(Engine::TypeBuilder<TweenRotateAroundComponent>& t) {
    t.Base<SceneObjectComponentAbstract<Engine::Transform>>();
    Catalogue(t, TWEENS_ROTATION_FOLDER, "TweenRotateAround",
              "An component for rotating an object around a point");
    t.Field("SetCenterPoint", &TweenRotateAroundComponent::SetCenterPoint);
    t.Field("SetAxis", &TweenRotateAroundComponent::SetAxis);
    t.Field("SetSpeed", &TweenRotateAroundComponent::SetSpeed);
    t.Field("StartRotate", &TweenRotateAroundComponent::StartRotate);
    t.Field("StopRotate", &TweenRotateAroundComponent::StopRotate);
    t.Field("DefaultCenterPoint", &TweenRotateAroundComponent::DefaultCenterPoint);
    t.Field("DefaultAxis", &TweenRotateAroundComponent::DefaultAxis);
    t.Field("DefaultSpeed", &TweenRotateAroundComponent::DefaultSpeed);
    FrameHook(t);
}

// TweenFollower

void BoardDefinition::Describe(Engine::TypeBuilder<BoardDefinition>& t) {
    // A plain value without base, catalogue entry or hook; TweenFollower has a field of this type.
    t.Field("Left", &BoardDefinition::Left);
    t.Field("Right", &BoardDefinition::Right);
    t.Field("Down", &BoardDefinition::Down);
    t.Field("Up", &BoardDefinition::Up);
    t.Field("Back", &BoardDefinition::Back);
    t.Field("Forward", &BoardDefinition::Forward);
}

void TweenFollower::Constructor() {
    SceneObjectComponentAbstract::Constructor();
    StartFollow.Handler = {this, &TweenFollower::StartFollowHandler};
    StopFollow.Handler = {this, &TweenFollower::StopFollowHandler};
    // The target is not looked up here. It is found on a change of the link or by the first
    // validated action.
    Target.AddChangedEventHandler({this, &TweenFollower::OnTargetChanged});
    // An axis is bounded once either of its limits is not 0, so Left 0 with Right 5 clamps x to
    // [0, 5], while 0 and 0 means no bounds. The flags are worked out only here, whereas
    // FollowStep reads the limits themselves each frame.
    _clampedX = Board.Left != 0.0f || Board.Right != 0.0f;
    _clampedY = Board.Up != 0.0f || Board.Down != 0.0f;
    _clampedZ = Board.Forward != 0.0f || Board.Back != 0.0f;
}

// Only the reference changes; _followDelta stays, so a running follow keeps its old offset to the
// new target until StartFollow is used again.
void TweenFollower::OnTargetChanged() {
    _target = FindEngineObject<Engine::Transform>(Target);
}

// Guards both starting and stepping, as each of them dereferences _target. A dead reference is
// looked up once more before giving up. When that fails _inWork is left alone, so a follow in
// progress goes on with its offset as soon as a target is found.
void TweenFollower::DoActionAfterValidation(const ValidatedAction& action,
                                            const ValidatedAction& failedValidationHandler) {
    if (!_target.IsAlive()) {
        _target = FindEngineObject<Engine::Transform>(Target);
        if (!_target.IsAlive()) {
            Engine::Debug::LogWarning(Engine::Format(TARGET_MISSING_STR, GetName()));
            return;
        }
    }
    SceneObjectComponentAbstract::DoActionAfterValidation(action, failedValidationHandler);
}

void TweenFollower::StartFollowHandler() {
    DoActionAfterValidation({this, &TweenFollower::BeginFollow});
}

// Fixes the offset for the whole follow: own x at 5 and target x at 2 give 3, so when the target
// reaches 4 the follower aims for 7.
void TweenFollower::BeginFollow() {
    _inWork = true;
    _followDelta = cacheComponent->Position() - _target->Position();
}

void TweenFollower::Update() {
    if (_inWork) {
        DoActionAfterValidation({this, &TweenFollower::FollowStep},
                                {this, &TweenFollower::StopWork});
    }
}

void TweenFollower::FollowStep() {
    Engine::Transform& transform = *cacheComponent.Get();
    const float deltaTime = DeltaTime();
    const Engine::Vector3 target = _target->Position();
    Engine::Vector3 p = transform.Position();
    auto follow = [&](float& own, float aim, float delta, float follow, float smooth, bool clamped,
                      float low, float high) {
        // An axis that is not followed leaves before the clamp, so the board does not affect it
        // either.
        if (!(follow > 0.0f)) {
            return;
        }
        const float desired = aim + delta;
        // Covers a share of the remaining distance: from 0 towards 10 with rate 5 and a frame of
        // 0.02 seconds, the share is 0.1 and the axis moves to 1. Limiting the share to 1 makes a
        // long frame land on the goal instead of passing it.
        own = smooth > 0.0f ? own + (desired - own) * Engine::Mathf::Clamp01(deltaTime * smooth)
                            : desired;
        // Clamping comes after smoothing, so the bounds hold for the position actually set and the
        // next frame smooths on from there.
        if (clamped) {
            own = ClampToBoard(own, low, high);
        }
    };
    follow(p.x, target.x, _followDelta.x, FollowAxis.x, SmoothAxis.x, _clampedX, Board.Left,
           Board.Right);
    follow(p.y, target.y, _followDelta.y, FollowAxis.y, SmoothAxis.y, _clampedY, Board.Down,
           Board.Up);
    follow(p.z, target.z, _followDelta.z, FollowAxis.z, SmoothAxis.z, _clampedZ, Board.Back,
           Board.Forward);
    transform.SetPosition(p);
    if (IncludeLookAt) {
        // The direction starts from the new position p, so the turn matches where the follower
        // stands after this frame's move.
        const Engine::Quaternion wanted = Engine::Quaternion::LookRotation(target - p);
        transform.SetRotation(
            SmoothLookAt > 0.0f
                ? Engine::Quaternion::Slerp(transform.Rotation(), wanted, SmoothLookAt * deltaTime)
                : wanted);
    }
}

void TweenFollower::Describe(Engine::TypeBuilder<TweenFollower>& t) {
    t.Base<SceneObjectComponentAbstract<Engine::Transform>>();
    Catalogue(
        t, TWEENS_COMPLEX_FOLDER, "TweenFollower",
        "An component that implements the mechanism of following an object after another object");
    t.Field("StartFollow", &TweenFollower::StartFollow);
    t.Field("StopFollow", &TweenFollower::StopFollow);
    t.Field("FollowAxis", &TweenFollower::FollowAxis)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("SmoothAxis", &TweenFollower::SmoothAxis);
    t.Field("IncludeLookAt", &TweenFollower::IncludeLookAt);
    t.Field("SmoothLookAt", &TweenFollower::SmoothLookAt);
    t.Field("Board", &TweenFollower::Board);
    t.Field("Target", &TweenFollower::Target);
    FrameHook(t);
}

} // namespace Quelmar::Components
