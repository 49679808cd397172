#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableLink.h"

namespace Quelmar::Components {

/// Base of the interpolations between two end values.
///
/// The ends start as `DefaultFrom` and `DefaultTo` (copied once by the construction hook);
/// `SetFrom` and `SetTo` store new ends without firing anything. Each time on `Tt` fires `Result`
/// with `Interpolate` of the ends at that time, first passed through the curve of `Curve` when a
/// variable is bound to it. Register `MathInterpolationAbstract<T>` (after `LogicComponent`)
/// before the concrete class. Main thread only.
template <class T>
class MathInterpolationAbstract : public LogicComponent {
public:
    INPUT_POINT<T> SetFrom;
    INPUT_POINT<T> SetTo;
    INPUT_POINT<float> Tt;
    OUTPUT_POINT<T> Result;
    T DefaultFrom{};
    T DefaultTo{};
    /// Shapes the time; unbound means the time as it comes.
    VARIABLE_LINK<Engine::AnimationCurve> Curve;

    /// Assigns the three input handlers and copies the defaults; an override calls this first.
    void Constructor() override {
        SetFrom.Handler = {this, &MathInterpolationAbstract::SetFromHandler};
        SetTo.Handler = {this, &MathInterpolationAbstract::SetToHandler};
        Tt.Handler = {this, &MathInterpolationAbstract::TtHandler};
        _from = DefaultFrom;
        _to = DefaultTo;
    }

    static void Describe(Engine::TypeBuilder<MathInterpolationAbstract>& t);

protected:
    MathInterpolationAbstract() = default;

    /// The value between `from` and `to` at `time`.
    virtual T Interpolate(PointArg<T> from, PointArg<T> to, float time) = 0;

private:
    void SetFromHandler(PointArg<T> value) { _from = value; }
    void SetToHandler(PointArg<T> value) { _to = value; }
    void TtHandler(float time) {
        if (Curve.VariableWasSet()) {
            time = Curve.Value().Evaluate(time);
        }
        Result.Execute(Interpolate(_from, _to, time));
    }

    T _from{};
    T _to{};
};

} // namespace Quelmar::Components
