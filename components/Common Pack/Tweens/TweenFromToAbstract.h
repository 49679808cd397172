#pragma once

#include "components/Base Components/Abstraction/TimerAbstract.h"
#include "components/Common Pack/Tweens/TweenEase.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "runtime/Logic Component/EditorAttributes.h"
#include "runtime/Logic Component/IOutputPointParse.h"
#include "runtime/Logic Component/InputPoint.h"
#include "runtime/Logic Component/OutputPoint.h"
#include "runtime/Logic Component/PointArg.h"
#include "runtime/Logic Component/VariableLink.h"
#include "runtime/Utility/TweenHelper.h"
#include "runtime/Utility/TweenLoopType.h"
#include "runtime/Utility/TweenMotionType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

namespace Quelmar::Components {

/// What a step of a from-to tween computes its value from besides its time: the two ends and,
/// for the vector tweens, the swing. The tween keeps it, and the runner of a running tween a copy
/// that the tween's handlers update, so that a step reads no more of the component than its
/// points.
template <class T>
struct TweenFromToPath {
    T from{};
    T to{};
    TweenMotionType motion = TweenMotionType::Linear;
    Engine::Vector3 axis;
    float amplitude = 0.0f;
    float peaks = 0.0f;
};

template <class T>
class TweenFromToAbstract;

/// Steps every running from-to tween of value type `T` of one scheduler in one loop over packed
/// records (`Engine::RoutineBatch`), in their start order, after the frame pass's routines.
/// Each step is the routine's (`TweenHelper::StepFromTo`); a tween's run dies with its host and
/// stops with `StopAll` of it, as a routine would. An exception out of a step is logged and ends
/// that run only. Main thread only.
template <class T>
class TweenFromToRunner final : public Engine::RoutineBatch {
public:
    using Evaluate = T (*)(const TweenFromToPath<T>& path, float t);

    /// The straight path, which a step computes inline: `T::Lerp` of the ends.
    static T Linear(const TweenFromToPath<T>& path, float t) {
        return T::Lerp(path.from, path.to, t);
    }

    /// Starts a run of `tween` on `host` and takes its first step; answers the run's id (never
    /// 0) while it goes on after that step, else 0. `evaluate` computes a value from the path
    /// (null: the tween's `Tween`).
    std::uint64_t Start(TweenFromToAbstract<T>& tween, Engine::Object* host,
                        const TweenFromToPath<T>& path, Evaluate evaluate, float time,
                        TweenLoopType loopType);
    /// Stops run `id`: it takes no further step. Ignored when it has ended.
    void Stop(std::uint64_t id) {
        if (Run* run = Find(id)) {
            End(*run);
        }
    }
    /// The path of run `id`, to change it from the next step on; null when it has ended.
    TweenFromToPath<T>* Path(std::uint64_t id) {
        Run* run = Find(id);
        return run != nullptr && !Ended(*run) ? &run->path : nullptr;
    }

    void ResumeFrame(std::int64_t frame) override;
    void StopAll(const Engine::Object* host) override {
        for (Run& run : _runs) {
            if (_hosts[run.host].address == host) {
                End(run);
            }
        }
    }

private:
    // A run's record. What the common step reads comes first: for the vector tweens it fills
    // one cache line.
    struct alignas(64) Run {
        // The frame of its last step; past every pass once it ended (see `End`).
        std::int64_t frame;
        TweenFromToAbstract<T>* tween;
        // In `_hosts`.
        std::uint32_t host;
        // A straight path (`Linear`), not eased: its steps away from the ends are written out.
        bool straight;
        TweenHelper::FromToTime time;
        TweenFromToPath<T> path;
        std::uint64_t id;
        Evaluate evaluate;
        // Whether a curve eases the run: decided at its start, as links are bound by the build.
        bool curved;
    };
    // The hosts of the runs, few (one per logic controller), so that a record holds an index.
    struct Host {
        Engine::Ref<Engine::Object> ref;
        const Engine::Object* address;
    };
    static constexpr std::uint32_t NoHost = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t HostIndex(Engine::Object* host) {
        const Engine::Ref<Engine::Object> ref(host);
        for (std::size_t i = 0; i < _hosts.size(); ++i) {
            if (_hosts[i].ref == ref) {
                return static_cast<std::uint32_t>(i);
            }
        }
        _hosts.push_back(Host{ref, host});
        return static_cast<std::uint32_t>(_hosts.size() - 1);
    }

    // Sends a value of the fast step of run `index`; whether the run goes on (a handler may have
    // stopped it; one that throws is logged and ends it, as in a routine).
    [[gnu::always_inline]] inline bool Send(std::size_t index, const OUTPUT_POINT<T>& point,
                                            const T& value);
    // One frame's steps of run `index`; whether it goes on. The run is read by index after each
    // value sent, as a handler may start tweens and so move the records. Kept out of the pass
    // loop, so that the common step there keeps its values in registers.
    [[gnu::noinline]] bool Step(std::size_t index, const Engine::Clock& clock);
    // Marks `run` ended: it takes no further step (its frame lies past every pass) and leaves at
    // the next compaction.
    void End(Run& run) {
        run.frame = std::numeric_limits<std::int64_t>::max();
        _ended = true;
    }
    static bool Ended(const Run& run) {
        return run.frame == std::numeric_limits<std::int64_t>::max();
    }
    // Drops the runs that have ended. Touches no tween: an ended run's may be gone.
    void Compact();
    // Runs are kept in start order, so ids ascend.
    Run* Find(std::uint64_t id) {
        auto at =
            std::lower_bound(_runs.begin(), _runs.end(), id,
                             [](const Run& run, std::uint64_t wanted) { return run.id < wanted; });
        return at != _runs.end() && at->id == id ? &*at : nullptr;
    }

    std::vector<Run> _runs;
    std::vector<Host> _hosts;
    // Where a tween's `Value` lies from the tween (one class template, so one offset), to ask
    // for it ahead without touching the tween.
    std::ptrdiff_t _valueOffset = 0;
    std::uint64_t _lastId = 0;
    bool _stepping = false;
    bool _ended = false;
};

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
    TweenLoopType LoopType = TweenLoopType::Once;
    /// Seconds of scaled time of one pass.
    float Time = 0.0f;
    bool ResetToStartIfBreak = false;
    T DefaultFromValue{};
    T DefaultToValue{};
    // What a step reads of the component: `Value`, and `Curve` when a curve eases the run.
    /// Carries every stepped value.
    OUTPUT_POINT<T> Value;
    /// Optional easing; its output reaches `Tween` unclamped.
    VARIABLE_LINK<Engine::AnimationCurve> Curve;

    void Constructor() override {
        TimerAbstract::Constructor();
        From.Handler = {this, &TweenFromToAbstract::FromHandler};
        To.Handler = {this, &TweenFromToAbstract::ToHandler};
        _path.from = DefaultFromValue;
        _path.to = DefaultToValue;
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

    /// A routine of one run, for callers that want one; the timer's own runs step in the
    /// runner (`StartRun`), alike.
    Engine::Routine TimerEnumerator() override {
        return TweenHelper::FromTo(
            Time, LoopType,
            [this](float t) { return Tween(_path.from, _path.to, TweenEase(Curve, t)); },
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

    bool StartRun() override {
        // The runner numbers the run (`_run`) before its first step.
        return Engine::RoutineScheduler::Current().template Batch<TweenFromToRunner<T>>().Start(
                   *this, routineHost(), _path, PathEvaluator(), Time, LoopType) != 0;
    }
    void StopRun() override {
        if (_run != 0) {
            Engine::RoutineScheduler::Current().template Batch<TweenFromToRunner<T>>().Stop(_run);
            _run = 0;
        }
    }

    void BreakHandler() override {
        BreakTimer();
        if (ResetToStartIfBreak) {
            Value.Execute(_path.from);
        }
    }

    /// A function computing a value from a path as `Tween` does, for the runner to call
    /// directly; null (the default) has it call `Tween`.
    virtual typename TweenFromToRunner<T>::Evaluate PathEvaluator() const { return nullptr; }

    /// The path with other ends: what `Tween` computes from.
    TweenFromToPath<T> PathBetween(PointArg<T> from, PointArg<T> to) const {
        TweenFromToPath<T> path = _path;
        path.from = from;
        path.to = to;
        return path;
    }

    /// Changes the path, of the run in progress too (from its next step).
    template <class Change>
    void ChangePath(Change&& change) {
        change(_path);
        if (_run != 0) {
            if (TweenFromToPath<T>* running =
                    Engine::RoutineScheduler::Current().template Batch<TweenFromToRunner<T>>().Path(
                        _run)) {
                change(*running);
            }
        }
    }

    void FromHandler(PointArg<T> value) {
        ChangePath([&value](TweenFromToPath<T>& path) { path.from = value; });
    }
    void ToHandler(PointArg<T> value) {
        ChangePath([&value](TweenFromToPath<T>& path) { path.to = value; });
    }

    TweenFromToPath<T> _path;

private:
    friend class TweenFromToRunner<T>;

    // The id of the run in the runner; 0 when none.
    std::uint64_t _run = 0;
};

template <class T>
std::uint64_t TweenFromToRunner<T>::Start(TweenFromToAbstract<T>& tween, Engine::Object* host,
                                          const TweenFromToPath<T>& path, Evaluate evaluate,
                                          float time, TweenLoopType loopType) {
    if (!Engine::IsAlive(host)) {
        Engine::Debug::LogError("[Routine]: cannot start a routine on a null or destroyed host");
        return 0;
    }
    const Engine::Clock& clock = Engine::Clock::Current();
    const std::uint64_t id = ++_lastId;
    const bool curved = tween.Curve.VariableWasSet();
    _valueOffset =
        reinterpret_cast<const char*>(&tween.Value) - reinterpret_cast<const char*>(&tween);
    _runs.push_back(Run{clock.FrameCount(), &tween, HostIndex(host), evaluate == &Linear && !curved,
                        TweenHelper::FromToTime(time, loopType), path, id, evaluate, curved});
    // Known to the tween during its first step, so that a handler's break stops this run.
    tween._run = id;
    const std::size_t index = _runs.size() - 1;
    if (!Step(index, clock)) {
        // Nested starts only append: the run is still at `index`.
        End(_runs[index]);
        if (tween._run == id) {
            tween._run = 0;
        }
        return 0;
    }
    return id;
}

template <class T>
void TweenFromToRunner<T>::ResumeFrame(std::int64_t frame) {
    const Engine::Clock& clock = Engine::Clock::Current();
    _stepping = true;
    // Runs started during this pass lie past `count` and wait for the next one.
    const std::size_t count = _runs.size();
    constexpr std::size_t Ahead = 16;
    // The host last found alive: most runs share one, and only handler code can end it, so it
    // is checked again after a handler ran.
    std::uint32_t alive = NoHost;
    // The frame step, read again after handlers ran (they may change the fixed interval).
    float delta = clock.DeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            // What a step reads of the component: its `Value` point.
            __builtin_prefetch(reinterpret_cast<const char*>(_runs[i + Ahead].tween) +
                               _valueOffset);
        }
        Run& run = _runs[i];
        // Also skips the runs that ended (see `End`).
        if (run.frame >= frame) {
            continue;
        }
        if (run.host != alive) {
            if (!_hosts[run.host].ref.IsAlive()) {
                End(run);
                continue;
            }
            alive = run.host;
        }
        run.frame = frame;
        if (run.straight) {
            // The common step written out: a straight path, not eased, away from its ends (the
            // general step's own course for such a step).
            const float next = run.time.current + run.time.direction * delta;
            if (next > 0.0f && next < run.time.duration) {
                run.time.current = next;
                const OUTPUT_POINT<T>& point = run.tween->Value;
                // Inside the pass, so the progress needs no clamp.
                const T value =
                    T::LerpUnclamped(run.path.from, run.path.to, next / run.time.duration);
                if (point.IsLinked()) {
                    if (!Send(i, point, value)) {
                        End(_runs[i]);
                    }
                    // Handlers ran: they may have ended the host or changed the frame step.
                    alive = NoHost;
                    delta = clock.DeltaTime();
                }
                continue;
            }
        }
        if (!Step(i, clock)) {
            End(_runs[i]);
        }
        alive = NoHost;
        delta = clock.DeltaTime();
    }
    _stepping = false;
    if (_ended) {
        Compact();
    }
}

template <class T>
inline bool TweenFromToRunner<T>::Send(std::size_t index, const OUTPUT_POINT<T>& point,
                                       const T& value) {
    try {
        point.Execute(value);
    } catch (...) {
        Engine::LogEscapedFromRoutine(std::current_exception());
        return false;
    }
    return !Ended(_runs[index]);
}

template <class T>
bool TweenFromToRunner<T>::Step(std::size_t index, const Engine::Clock& clock) {
    TweenFromToAbstract<T>* tween = _runs[index].tween;
    // Worked on a copy: a handler may start tweens and so move the records.
    TweenHelper::FromToTime time = _runs[index].time;
    TweenHelper::FrameEnd end;
    try {
        end = TweenHelper::StepFromTo(
            time, clock,
            [this, index, tween](float t) {
                const Run& run = _runs[index];
                const float eased = run.curved ? TweenEase(tween->Curve, t) : t;
                if (run.evaluate == &Linear) {
                    return Linear(run.path, eased);
                }
                return run.evaluate != nullptr ? run.evaluate(run.path, eased)
                                               : tween->Tween(run.path.from, run.path.to, eased);
            },
            [this, index, tween](const T& value) {
                tween->Value.Execute(value);
                return Ended(_runs[index]);
            },
            [tween] {
                // A handler of the last value may have broken the tween: then no Complete.
                if (tween->breakTimer) {
                    return;
                }
                tween->ResetEnumerators();
                tween->_run = 0;
                tween->Complete.Execute();
            });
    } catch (...) {
        Engine::LogEscapedFromRoutine(std::current_exception());
        end = TweenHelper::FrameEnd::End;
    }
    _runs[index].time = time;
    // Stopped by a handler, the run ends at its next pass, as a routine stopped in its step does.
    return end == TweenHelper::FrameEnd::Wait && !Ended(_runs[index]);
}

template <class T>
void TweenFromToRunner<T>::Compact() {
    if (_stepping) {
        return;
    }
    _ended = false;
    std::size_t kept = 0;
    std::vector<Host> hosts;
    std::vector<std::uint32_t> renumbered(_hosts.size(), NoHost);
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        Run& run = _runs[i];
        if (Ended(run) || !_hosts[run.host].ref.IsAlive()) {
            continue;
        }
        std::uint32_t& host = renumbered[run.host];
        if (host == NoHost) {
            host = static_cast<std::uint32_t>(hosts.size());
            hosts.push_back(_hosts[run.host]);
        }
        run.host = host;
        if (kept != i) {
            _runs[kept] = std::move(run);
        }
        ++kept;
    }
    _runs.resize(kept);
    _hosts = std::move(hosts);
}

} // namespace Quelmar::Components
