#pragma once

#include "components/Base Components/Abstraction/TimerAbstract.h"
#include "components/Common Pack/Tweens/TweenEase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/TypeBuilder.h"
#include "runtime/Logic Component/EditorAttributes.h"
#include "runtime/Logic Component/IOutputPointParse.h"
#include "runtime/Logic Component/InputPoint.h"
#include "runtime/Logic Component/OutputPoint.h"
#include "runtime/Logic Component/PointArg.h"
#include "runtime/Logic Component/VariableLink.h"
#include "runtime/Utility/TweenHelper.h"
#include "runtime/Utility/TweenLoopType.h"

namespace Quelmar::Components {

/// Base of the tweens that run one value of `T` from a start value to an end value in `Time`
/// seconds and send each step through `Value`.
///
/// The first value goes out inside `Start`, one frame step from the start; the last of a `Once`
/// pass is exactly the end value, followed by `Complete` in the same step. `Loop` restarts and
/// `PingPong` turns back at each end without completing; for them "Complete" is not offered as
/// a pin. `From` and `To` change the start and end values for the run in progress (from its
/// next step) and for every later run. A `Time` of 0 or less sends the end value and completes
/// inside `Start`. `Break` stops the run and, with `ResetToStartIfBreak`, sends the start value
/// once. The concrete class supplies `Tween`. Register `TweenFromToAbstract<T>` (after
/// `TimerAbstract`) before the concrete class. Main thread only.
template <class T>
class TweenFromToAbstract : public TimerAbstract, public IOutputPointParse {
public:
    INPUT_POINT<T> From;
    INPUT_POINT<T> To;
    /// Carries every stepped value.
    OUTPUT_POINT<T> Value;
    TweenLoopType LoopType = TweenLoopType::Once;
    /// Seconds of scaled time of one pass.
    float Time = 0.0f;
    bool ResetToStartIfBreak = false;
    T DefaultFromValue{};
    T DefaultToValue{};
    /// Optional easing; its output reaches `Tween` unclamped.
    VARIABLE_LINK<Engine::AnimationCurve> Curve;

    void Constructor() override {
        TimerAbstract::Constructor();
        From.Handler = {this, &TweenFromToAbstract::FromHandler};
        To.Handler = {this, &TweenFromToAbstract::ToHandler};
        _valueFrom = DefaultFromValue;
        _valueTo = DefaultToValue;
    }

    OutputPointMap GetOutputPoints() override {
        OutputPointMap map;
        map.emplace("Value", Value);
        if (LoopType == TweenLoopType::Once) {
            map.emplace("Complete", Complete);
        }
        return map;
    }

    /// The interpolation between two values at normalised time `t` (which the curve may have
    /// moved outside [0, 1]).
    virtual T Tween(PointArg<T> from, PointArg<T> to, float t) = 0;

    static void Describe(Engine::TypeBuilder<TweenFromToAbstract>& t) {
        t.template Base<TimerAbstract>().template GenericArguments<T>();
        t.Field("From", &TweenFromToAbstract::From);
        t.Field("To", &TweenFromToAbstract::To);
        t.Field("Value", &TweenFromToAbstract::Value);
        t.Field("LoopType", &TweenFromToAbstract::LoopType)
            .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
        t.Field("Time", &TweenFromToAbstract::Time).Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
        t.Field("ResetToStartIfBreak", &TweenFromToAbstract::ResetToStartIfBreak);
        t.Field("DefaultFromValue", &TweenFromToAbstract::DefaultFromValue);
        t.Field("DefaultToValue", &TweenFromToAbstract::DefaultToValue);
        t.Field("Curve", &TweenFromToAbstract::Curve)
            .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
    }

protected:
    TweenFromToAbstract() = default;

    Engine::Routine TimerEnumerator() override {
        return TweenHelper::FromTo(
            Time, LoopType,
            [this](float t) { return Tween(_valueFrom, _valueTo, TweenEase(Curve, t)); },
            [this](const T& value) {
                Value.Execute(value);
                return breakTimer;
            },
            [this] {
                // A handler of the last value may have broken the tween: then no Complete.
                if (breakTimer) {
                    return;
                }
                ResetEnumerators();
                Complete.Execute();
            });
    }

    void BreakHandler() override {
        BreakTimer();
        if (ResetToStartIfBreak) {
            Value.Execute(_valueFrom);
        }
    }

    void FromHandler(PointArg<T> value) { _valueFrom = value; }
    void ToHandler(PointArg<T> value) { _valueTo = value; }

    T _valueFrom{};
    T _valueTo{};
};

} // namespace Quelmar::Components
