#pragma once

#include "components/CommonPack/Tweens/TweenUpDownAbstract.h"
#include "components/CommonPack/Tweens/TweenVectorFromToAbstract.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// A 2D vector from a start to an end value, straight or swinging across its direction
/// ("Quelmar.Components.TweenVector2FromTo"). The motion is read at each start; a motion value
/// outside the known three gives the zero vector.
class TweenVector2FromTo : public TweenVectorFromToAbstract<Engine::Vector2> {
public:
    Engine::Vector2 Tween(Engine::Vector2 from, Engine::Vector2 to, float t) override;
    /// The value at `t` of `path` (its ends, motion and swing).
    static Engine::Vector2 Evaluate(const TweenFromToPath<Engine::Vector2>& path, float t);

    static constexpr Engine::StoredName<TweenVector2FromTo> STORED_NAME{
        "Quelmar.Components.TweenVector2FromTo"};
    static void Describe(Engine::TypeBuilder<TweenVector2FromTo>& t);

protected:
    TweenFromToRunner<Engine::Vector2>::Evaluate PathEvaluator() const override {
        using Runner = TweenFromToRunner<Engine::Vector2>;
        return _path.motion == TweenMotionType::Linear ? &Runner::Linear : &Evaluate;
    }
};

/// A 2D vector from a start value to a peak and on to an end value, straight
/// ("Quelmar.Components.TweenVector2UpDown").
class TweenVector2UpDown : public TweenUpDownAbstract<Engine::Vector2> {
public:
    Engine::Vector2 Tween(Engine::Vector2 from, Engine::Vector2 to, float t) override;

    static constexpr Engine::StoredName<TweenVector2UpDown> STORED_NAME{
        "Quelmar.Components.TweenVector2UpDown"};
    static void Describe(Engine::TypeBuilder<TweenVector2UpDown>& t);
};

/// A 3D vector from a start to an end value, straight or swinging along the current axis
/// ("Quelmar.Components.TweenVector3FromTo"); see `TweenVector2FromTo`.
class TweenVector3FromTo : public TweenVectorFromToAbstract<Engine::Vector3> {
public:
    Engine::Vector3 Tween(Engine::Vector3 from, Engine::Vector3 to, float t) override;
    /// The value at `t` of `path` (its ends, motion and swing).
    static Engine::Vector3 Evaluate(const TweenFromToPath<Engine::Vector3>& path, float t);

    static constexpr Engine::StoredName<TweenVector3FromTo> STORED_NAME{
        "Quelmar.Components.TweenVector3FromTo"};
    static void Describe(Engine::TypeBuilder<TweenVector3FromTo>& t);

protected:
    TweenFromToRunner<Engine::Vector3>::Evaluate PathEvaluator() const override {
        using Runner = TweenFromToRunner<Engine::Vector3>;
        return _path.motion == TweenMotionType::Linear ? &Runner::Linear : &Evaluate;
    }
};

/// A 3D vector from a start value to a peak and on to an end value, straight
/// ("Quelmar.Components.TweenVector3UpDown").
class TweenVector3UpDown : public TweenUpDownAbstract<Engine::Vector3> {
public:
    Engine::Vector3 Tween(Engine::Vector3 from, Engine::Vector3 to, float t) override;

    static constexpr Engine::StoredName<TweenVector3UpDown> STORED_NAME{
        "Quelmar.Components.TweenVector3UpDown"};
    static void Describe(Engine::TypeBuilder<TweenVector3UpDown>& t);
};

} // namespace Quelmar::Components
