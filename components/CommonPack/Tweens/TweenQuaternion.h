#pragma once

#include "components/CommonPack/Tweens/TweenFromToAbstract.h"
#include "components/CommonPack/Tweens/TweenUpDownAbstract.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Euler angles in degrees through rotations: both triples become rotations, which blend by the
/// normalised linear interpolation along the shorter arc (t clamped to [0, 1]; not a spherical
/// one, so the speed is not constant between the ends), and the blend is read back as Euler
/// angles in [0, 360).
Engine::Vector3 TweenEulerLerp(const Engine::Vector3& from, const Engine::Vector3& to, float t);

/// A rotation given as Euler angles from a start to an end value
/// ("Quelmar.Components.TweenQuaternionFromTo").
class TweenQuaternionFromTo : public TweenFromToAbstract<Engine::Vector3> {
public:
    Engine::Vector3 Tween(Engine::Vector3 from, Engine::Vector3 to, float t) override {
        return TweenEulerLerp(from, to, t);
    }

    static constexpr Engine::StoredName<TweenQuaternionFromTo> STORED_NAME{
        "Quelmar.Components.TweenQuaternionFromTo"};
    static void Describe(Engine::TypeBuilder<TweenQuaternionFromTo>& t);
};

/// A rotation given as Euler angles from a start value to a peak and on to an end value
/// ("Quelmar.Components.TweenQuaternionUpDown").
class TweenQuaternionUpDown : public TweenUpDownAbstract<Engine::Vector3> {
public:
    Engine::Vector3 Tween(Engine::Vector3 from, Engine::Vector3 to, float t) override {
        return TweenEulerLerp(from, to, t);
    }

    static constexpr Engine::StoredName<TweenQuaternionUpDown> STORED_NAME{
        "Quelmar.Components.TweenQuaternionUpDown"};
    static void Describe(Engine::TypeBuilder<TweenQuaternionUpDown>& t);
};

} // namespace Quelmar::Components
