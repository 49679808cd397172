#pragma once

#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "components/CommonPack/Tweens/TweenEase.h"
#include "components/CommonPack/Tweens/TweenOutputPoints.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/TweenHelper.h"
#include "runtime/Utility/TweenLoopType.h"

namespace Quelmar::Components {

/// Base of the tweens of two phases: a value of `T` runs from the start value to a peak value in
/// `UpTime` seconds, then from the peak to the end value in `DownTime` seconds, each step sent
/// through `Value`.
///
/// The peak value goes out in the frame the up phase reaches it, followed at once by the first
/// value of the down phase. After the down phase `Once` completes, `Loop` starts again with the
/// up phase and `PingPong` swings between the peak and the end value from then on; only `Once`
/// offers "Complete". Values set through `From`, `Up` and `Down` serve the run in progress or the
/// next one: the three return to their defaults when a `Once` run ends and at every `Break`. A
/// phase of 0 seconds or less is at its end at once. `Break` with `ResetToFromIfBreak` sends the
/// start value once before the reset. Register `TweenUpDownAbstract<T>` (after `TimerAbstract`)
/// before the concrete class. Main thread only.
template <class T>
class TweenUpDownAbstract : public TimerAbstract, public IOutputPointParse {
public:
    INPUT_POINT<T> From;
    INPUT_POINT<T> Up;
    INPUT_POINT<T> Down;
    /// Carries every stepped value.
    OUTPUT_POINT<T> Value;
    TweenLoopType LoopType = TweenLoopType::Once;
    /// Seconds of scaled time from the start to the peak.
    float UpTime = 0.0f;
    /// Seconds of scaled time from the peak to the end.
    float DownTime = 0.0f;
    bool ResetToFromIfBreak = false;
    T DefaultFromValue{};
    T DefaultUpValue{};
    T DefaultDownValue{};
    /// Optional easing of the up phase.
    VARIABLE_LINK<Engine::AnimationCurve> CurveUp;
    /// Optional easing of the down phase.
    VARIABLE_LINK<Engine::AnimationCurve> CurveDown;

    void Constructor() override {
        TimerAbstract::Constructor();
        From.Handler = {this, &TweenUpDownAbstract::FromHandler};
        Up.Handler = {this, &TweenUpDownAbstract::UpHandler};
        Down.Handler = {this, &TweenUpDownAbstract::DownHandler};
        ResetToDefault();
    }

    OutputPointMap GetOutputPoints() override {
        return TweenOutputPoints(Value, Complete, LoopType);
    }

    /// The interpolation between two values at normalised time `t` (which a curve may have
    /// moved outside [0, 1]).
    virtual T Tween(PointArg<T> from, PointArg<T> to, float t) = 0;

    static void Describe(Engine::TypeBuilder<TweenUpDownAbstract>& t);

protected:
    TweenUpDownAbstract() = default;

    Engine::Routine TimerEnumerator() override {
        return TweenHelper::UpDown(
            UpTime, DownTime, LoopType,
            [this](float t) { return Tween(_valueFrom, _valueUp, TweenEase(CurveUp, t)); },
            [this](float t) { return Tween(_valueUp, _valueDown, TweenEase(CurveDown, t)); },
            [this](const T& value) {
                Value.Execute(value);
                return breakTimer;
            },
            [this] {
                // A handler of the last value may have broken the tween (and reset it).
                if (breakTimer) {
                    return;
                }
                ResetEnumerators();
                ResetToDefault();
                Complete.Execute();
            });
    }

    void BreakHandler() override {
        BreakTimer();
        if (ResetToFromIfBreak) {
            Value.Execute(_valueFrom);
        }
        ResetToDefault();
    }

    void FromHandler(PointArg<T> value) { _valueFrom = value; }
    void UpHandler(PointArg<T> value) { _valueUp = value; }
    void DownHandler(PointArg<T> value) { _valueDown = value; }

    void ResetToDefault() {
        _valueFrom = DefaultFromValue;
        _valueUp = DefaultUpValue;
        _valueDown = DefaultDownValue;
    }

    T _valueFrom{};
    T _valueUp{};
    T _valueDown{};
};

} // namespace Quelmar::Components
