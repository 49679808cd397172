#pragma once

#include "components/BaseComponents/Abstraction/SceneObjectComponentAbstract.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Shakes the object of `EngineObject` ("Quelmar.Components.TweenShake"): every frame its world
/// position and Euler angles are set to the pose it had when `Shake` arrived plus random offsets,
/// each drawn from [-c, c] with c the axis's intensity left; the intensities fall linearly from
/// `IntensityPosition` and `IntensityRotation` to 0 in `AttenuationTime` seconds, and then the
/// pose is restored exactly. `Shake` during a shake starts the intensities over around the same
/// original pose (not the displaced one). An `AttenuationTime` of 0 or less decays at once: the
/// first frame restores the pose. A lost transform stops the shake where it is.
class TweenShake : public SceneObjectComponentAbstract<Engine::Transform> {
public:
    INPUT_POINT<> Shake;
    /// Largest offset of the position per axis.
    Engine::Vector3 IntensityPosition;
    /// Largest offset of the Euler angles per axis, degrees.
    Engine::Vector3 IntensityRotation;
    /// Seconds in which the intensities decay to 0.
    float AttenuationTime = 0.0f;

    void Constructor() override;
    /// The frame hook.
    void Update();

    /// Whether a shake runs.
    bool IsShaking() const { return _inWork; }

    static constexpr Engine::StoredName<TweenShake> STORED_NAME{"Quelmar.Components.TweenShake"};
    static void Describe(Engine::TypeBuilder<TweenShake>& t);

private:
    void ShakeHandler();
    void BeginShake();
    void ShakeStep();
    void StopWork() { _inWork = false; }
    Engine::Vector3 Decay(const Engine::Vector3& intensity, const Engine::Vector3& attenuation,
                          float deltaTime) const;

    bool _inWork = false;
    Engine::Vector3 _currentIntensityPosition;
    Engine::Vector3 _currentIntensityRotation;
    Engine::Vector3 _attenuationPosition;
    Engine::Vector3 _attenuationRotation;
    Engine::Vector3 _originalPosition;
    Engine::Vector3 _originalRotation;
    // The original rotation itself: read back from Euler angles it could differ by rounding.
    Engine::Quaternion _originalQuaternion;
};

} // namespace Quelmar::Components
