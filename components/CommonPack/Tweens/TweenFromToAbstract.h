#pragma once

#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "components/CommonPack/Tweens/TweenEase.h"
#include "components/CommonPack/Tweens/TweenOutputPoints.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableLink.h"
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
        if (const std::size_t index = Find(id); index != NotFound) {
            End(_runs[index]);
        }
    }
    /// Changes the path of run `id` by `change` (called with the path) from the next step on.
    /// Ignored when it has ended.
    template <class Change>
    void ChangePath(std::uint64_t id, Change&& change) {
        const std::size_t index = Find(id);
        if (index == NotFound || Ended(_runs[index])) {
            return;
        }
        TweenFromToPath<T>& path = _details[index].path;
        change(path);
        _runs[index].from = path.from;
        _runs[index].to = path.to;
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
    // What receives the values of a run: a tween starts through its input, when the build has
    // made every link of its graph.
    enum class Receivers : std::uint8_t {
        None,
        // `Run::link`, a copy of the one linked callback, called from the record; which a
        // handler may move (by starting tweens), so only a callback that allows it.
        One,
        // The tween's `Value` point.
        Point,
    };
    // A run's record: what the common step reads, so that it touches no tween. The rest lies in
    // `_details` at the same index, so that a pass streams through no more.
    struct alignas(64) Run {
        // Its start frame, which has had its step; past every pass once it ended (see `End`).
        std::int64_t frame;
        TweenFromToAbstract<T>* tween;
        // In `_hosts`.
        std::uint32_t host;
        // A straight path (`Linear`), not eased: its steps away from the ends are written out.
        bool straight;
        Receivers receivers;
        TweenHelper::FromToTime time;
        // The ends of `RunDetail::path`, kept alike by `ChangePath`.
        T from;
        T to;
        typename OUTPUT_POINT<T>::Callback link;
    };
    struct RunDetail {
        std::uint64_t id;
        TweenFromToPath<T> path;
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

    // Sends a value of the fast step of `run`; false when a handler threw, which is logged and
    // ends the run, as in a routine. A handler that stops the run has ended it already. `run`
    // may move meanwhile (a handler may start tweens): a delegate is not read once it is called.
    [[gnu::always_inline]] static inline bool Send(const Run& run, const T& value);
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
    static constexpr std::size_t NotFound = std::numeric_limits<std::size_t>::max();
    // The index of run `id`, or `NotFound`. Runs are kept in start order, so ids ascend.
    std::size_t Find(std::uint64_t id) const {
        auto at = std::lower_bound(
            _details.begin(), _details.end(), id,
            [](const RunDetail& detail, std::uint64_t wanted) { return detail.id < wanted; });
        return at != _details.end() && at->id == id
                   ? static_cast<std::size_t>(at - _details.begin())
                   : NotFound;
    }

    std::vector<Run> _runs;
    std::vector<RunDetail> _details;
    std::vector<Host> _hosts;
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
        return TweenOutputPoints(Value, Complete, LoopType);
    }

    /// The interpolation between two values at normalised time `t` (which the curve may have
    /// moved outside [0, 1]).
    virtual T Tween(PointArg<T> from, PointArg<T> to, float t) = 0;

    static void Describe(Engine::TypeBuilder<TweenFromToAbstract>& t);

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
            Engine::RoutineScheduler::Current().template Batch<TweenFromToRunner<T>>().ChangePath(
                _run, change);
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
    const typename OUTPUT_POINT<T>::Callback* single = tween.Value.SingleLink();
    const Receivers receivers = !tween.Value.IsLinked() ? Receivers::None
                                : single != nullptr && single->CanMoveWhileCalled()
                                    ? Receivers::One
                                    : Receivers::Point;
    _runs.push_back(
        Run{clock.FrameCount(), &tween, HostIndex(host), evaluate == &Linear && !curved, receivers,
            TweenHelper::FromToTime(time, loopType), path.from, path.to,
            receivers == Receivers::One ? *single : typename OUTPUT_POINT<T>::Callback()});
    _details.push_back(RunDetail{id, path, evaluate, curved});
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
    // The host last found alive: most runs share one, and it stays alive while no object was
    // destroyed since (which only handler code can do).
    std::uint32_t alive = NoHost;
    std::uint64_t retired = 0;
    // The frame step: nothing changes it within the frame pass.
    const float delta = clock.DeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        Run& run = _runs[i];
        // Also skips the runs that ended (see `End`).
        if (run.frame >= frame) {
            continue;
        }
        if (run.host != alive || Engine::Liveness::RetiredCount() != retired) {
            if (!_hosts[run.host].ref.IsAlive()) {
                End(run);
                continue;
            }
            alive = run.host;
            retired = Engine::Liveness::RetiredCount();
        }
        if (run.straight) {
            // The common step inline: a straight path, not eased, whose step stays inside its
            // pass takes the step rule's common case; every other step goes to `Step`.
            float next;
            if (TweenHelper::StepsInside(run.time, delta, next)) {
                run.time.current = next;
                // A value nobody receives is not made. Inside the pass the progress lies in
                // (0, 1), where `Linear`'s clamp changes nothing.
                if (run.receivers != Receivers::None &&
                    !Send(run, T::LerpUnclamped(run.from, run.to,
                                                TweenHelper::Progress(next, run.time.duration)))) {
                    End(_runs[i]);
                }
                continue;
            }
        }
        if (!Step(i, clock)) {
            End(_runs[i]);
        }
    }
    _stepping = false;
    if (_ended) {
        Compact();
    }
}

template <class T>
inline bool TweenFromToRunner<T>::Send(const Run& run, const T& value) {
    try {
        if (run.receivers == Receivers::One) {
            run.link(value);
        } else {
            run.tween->Value.Execute(value);
        }
    } catch (...) {
        Engine::LogEscapedFromRoutine(std::current_exception());
        return false;
    }
    return true;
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
                const RunDetail& run = _details[index];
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
            _details[kept] = std::move(_details[i]);
        }
        ++kept;
    }
    _runs.resize(kept);
    _details.resize(kept);
    _hosts = std::move(hosts);
}

} // namespace Quelmar::Components
