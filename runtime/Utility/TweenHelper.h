#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/time/Clock.h"
#include "runtime/Utility/TweenLoopType.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace Quelmar {

/// The timed routines behind every value tween, and the wavy path formulas.
///
/// The routines are resumed once per frame by the routine host they are started on (the first
/// step runs inside the start). Each step advances the routine's time by the engine's scaled
/// frame step (`Clock::DeltaTime()`), clamps it to the pass, hands the value at that progress to
/// `feedback` and, at an end, loops, turns or completes. At an end the next step follows at once
/// in the same frame, with the same frame step; but a `Loop` or `PingPong` routine reaches at most
/// one end per frame: when that next step would land on an end again it waits for the next frame
/// instead, so a pass not longer than one frame step shows one end per frame. A frame step of
/// zero leaves a pass where it is: the routine waits without looping, turning or completing. A pass
/// of zero (or negative) duration has progress 1. The functions are called on the main thread,
/// inside the routine's step; `feedback` answering true ends the routine (see each routine).
class TweenHelper {
public:
    /// A routine that runs `tweenValue` over progress 0 to 1 in `time` seconds and passes each
    /// value to `feedback`. At the end: `Once` calls `complete` (may be empty) and ends; `Loop`
    /// starts again from 0; `PingPong` turns back. A stop asked by `feedback` between the ends ends
    /// the routine at its next resumption, without `complete`; at an end of a `Loop` or `PingPong`
    /// pass it ends the routine at once, also without `complete` (a `Once` end always completes).
    /// Throws `std::invalid_argument` when `tweenValue` or `feedback` is empty.
    template <class V>
    static Engine::Routine
    FromToEnumerator(float time, TweenLoopType loopType, std::function<V(float)> tweenValue,
                     std::function<bool(const V&)> feedback, std::function<void()> complete) {
        if (!tweenValue || !feedback) {
            throw std::invalid_argument("[Quelmar]: a tween needs a value and a feedback function");
        }
        return FromTo(time, loopType, std::move(tweenValue), std::move(feedback),
                      CompleteIfSet(std::move(complete)));
    }

    /// A routine of two phases: `tweenUp` over `upTime` seconds, then `tweenDown` over
    /// `downTime`, each over progress 0 to 1, every value passed to `feedback`. After the down
    /// phase: `Once` calls `complete` and ends; `Loop` starts again with the up phase; `PingPong`
    /// runs the down phase backwards and forwards from then on (the up phase is not used again).
    /// Stops as in `FromToEnumerator`. Throws `std::invalid_argument` when `tweenUp`, `tweenDown`
    /// or `feedback` is empty.
    template <class V>
    static Engine::Routine
    UpDownEnumarator(float upTime, float downTime, TweenLoopType loopType,
                     std::function<V(float)> tweenUp, std::function<V(float)> tweenDown,
                     std::function<bool(const V&)> feedback, std::function<void()> complete) {
        if (!tweenUp || !tweenDown || !feedback) {
            throw std::invalid_argument(
                "[Quelmar]: a tween needs its value and feedback functions");
        }
        return UpDown(upTime, downTime, loopType, std::move(tweenUp), std::move(tweenDown),
                      std::move(feedback), CompleteIfSet(std::move(complete)));
    }

    /// Where a from-to run is: its progress through the pass and the way it goes.
    struct FromToTime {
        float duration = 0.0f;
        TweenLoopType loopType = TweenLoopType::Once;
        float current = 0.0f;
        float direction = 1.0f;

        FromToTime() = default;
        FromToTime(float time, TweenLoopType loop)
            : duration(std::max(time, 0.0f))
            , loopType(loop) {}
    };

    /// What a run does after the steps of one frame.
    enum class FrameEnd : std::uint8_t {
        Wait,        // goes on in the next frame
        End,         // has ended
        WaitThenEnd, // was stopped by `feedback`: ends at its next resumption, doing nothing
    };

    /// The steps of one frame of a from-to run (see `FromToEnumerator`): advances `time` by the
    /// clock's frame step (read at every step, as a handler may change the fixed interval) and,
    /// at an end, loops, turns or completes. The routines and the tween runners share it, so a
    /// tween steps alike wherever it runs. The functions may be called re-entrantly with other
    /// runs; `time` must stay valid across them.
    template <class TweenValue, class Feedback, class Complete>
    static FrameEnd StepFromTo(FromToTime& time, const Engine::Clock& clock,
                               TweenValue&& tweenValue, Feedback&& feedback, Complete&& complete) {
        while (true) {
            const float delta = clock.DeltaTime();
            float next;
            if (!StepsInside(time, delta, next)) {
                next = Advance(time.current, time.direction * delta, time.duration);
            }
            time.current = next;
            bool stop = feedback(tweenValue(Progress(time.current, time.duration)));
            if (!AtFarEnd(time.current, time.direction, time.duration)) {
                return stop ? FrameEnd::WaitThenEnd : FrameEnd::Wait;
            }
            switch (time.loopType) {
            case TweenLoopType::Once:
                stop = true;
                complete();
                break;
            case TweenLoopType::Loop:
                time.current = 0.0f;
                break;
            case TweenLoopType::PingPong:
                time.direction = -time.direction;
                break;
            }
            if (stop) {
                return FrameEnd::End;
            }
            if (NextStepEnds(time.current, time.direction, time.direction * clock.DeltaTime(),
                             time.duration)) {
                return FrameEnd::Wait;
            }
        }
    }

    /// The common step of a from-to run, which `StepFromTo` takes first: whether advancing `time`
    /// by the frame step `delta` in its direction lands strictly inside the pass, at `next`. Such
    /// a step needs no clamp and reaches neither end: the run moves to `next`, sends the value at
    /// `Progress(next, duration)` and waits for the next frame. Callers that step many runs take
    /// it inline (hence always inlined).
    [[gnu::always_inline]] static inline bool StepsInside(const FromToTime& time, float delta,
                                                          float& next) {
        next = time.current + time.direction * delta;
        return next > 0.0f && next < time.duration;
    }

    /// The progress at `current` through a pass of `duration`: 1 for a pass of no duration.
    static float Progress(float current, float duration) {
        return duration > 0.0f ? current / duration : 1.0f;
    }

    /// `FromToEnumerator` with the functions as they are (lambdas, function objects), called
    /// directly rather than through `std::function`: the form for callers whose functions are
    /// known where the routine is made. All three must be callable; the routine keeps them.
    template <class TweenValue, class Feedback, class Complete>
    static Engine::Routine FromTo(float time, TweenLoopType loopType, TweenValue tweenValue,
                                  Feedback feedback, Complete complete) {
        FromToTime run(time, loopType);
        while (true) {
            // The clock of this resumption.
            switch (StepFromTo(run, Engine::Clock::Current(), tweenValue, feedback, complete)) {
            case FrameEnd::End:
                co_return;
            case FrameEnd::Wait:
                co_await Engine::NextFrame();
                break;
            case FrameEnd::WaitThenEnd:
                co_await Engine::NextFrame();
                co_return;
            }
        }
    }

    /// `UpDownEnumarator` with the functions as they are; see `FromTo`.
    template <class TweenUp, class TweenDown, class Feedback, class Complete>
    static Engine::Routine UpDown(float upTime, float downTime, TweenLoopType loopType,
                                  TweenUp tweenUp, TweenDown tweenDown, Feedback feedback,
                                  Complete complete) {
        const float upDuration = std::max(upTime, 0.0f);
        const float downDuration = std::max(downTime, 0.0f);
        float current = 0.0f;
        bool up = true;
        float direction = 1.0f;
        float target = upDuration;
        bool stop = false;
        while (true) {
            const Engine::Clock& clock = Engine::Clock::Current();
            while (true) {
                current = Advance(current, direction * clock.DeltaTime(), target);
                const float progress = Progress(current, target);
                stop = feedback(up ? tweenUp(progress) : tweenDown(progress));
                if (!AtFarEnd(current, direction, target)) {
                    break;
                }
                if (up) {
                    up = false;
                    current = 0.0f;
                    target = downDuration;
                } else {
                    switch (loopType) {
                    case TweenLoopType::Once:
                        stop = true;
                        complete();
                        break;
                    case TweenLoopType::Loop:
                        up = true;
                        current = 0.0f;
                        target = upDuration;
                        break;
                    case TweenLoopType::PingPong:
                        direction = -direction;
                        break;
                    }
                }
                if (stop) {
                    co_return;
                }
                // A `Once` routine cannot spin (its down end completes it), so only looping ones
                // wait.
                if (loopType != TweenLoopType::Once &&
                    NextStepEnds(current, direction, direction * clock.DeltaTime(), target)) {
                    break;
                }
            }
            co_await Engine::NextFrame();
            if (stop) {
                co_return;
            }
        }
    }

    /// The point at progress `t` of a path from `from` to `to` that swings `amplitude` across its
    /// direction (a quarter turn anticlockwise) `peaks` times: from + u × (d × t) + n × (amplitude
    /// × sin(peaks × 2π × t)). Neither part is clamped. Equal ends have no direction: the point is
    /// `from`.
    static Engine::Vector2 Sinusoidal(Engine::Vector2 from, Engine::Vector2 to, float amplitude,
                                      float peaks, float t);
    /// As the 2D `Sinusoidal`, with the cosine: the path starts and ends displaced when `peaks` is
    /// whole.
    static Engine::Vector2 Cosinusoidal(Engine::Vector2 from, Engine::Vector2 to, float amplitude,
                                        float peaks, float t);
    /// from + (to − from) × clamp(t, 0, 1) + axis × (amplitude × sin(peaks × 2π × t)): the straight
    /// part stops at the ends, the swing goes on; `axis` is used as given (not normalised).
    static Engine::Vector3 Sinusoidal(Engine::Vector3 from, Engine::Vector3 to,
                                      Engine::Vector3 axis, float amplitude, float peaks, float t);
    /// As the 3D `Sinusoidal`, with the cosine.
    static Engine::Vector3 Cosinusoidal(Engine::Vector3 from, Engine::Vector3 to,
                                        Engine::Vector3 axis, float amplitude, float peaks,
                                        float t);

private:
    static float Advance(float current, float step, float duration) {
        return std::clamp(current + step, 0.0f, duration);
    }

    // Whether the pass has reached the end it runs towards. The end it starts from does not
    // count: a frame step of zero (before the first frame, or with the game paused) leaves a pass
    // at its start, and it must not loop, turn or complete there.
    static bool AtFarEnd(float current, float direction, float duration) {
        return direction > 0.0f ? current >= duration : current <= 0.0f;
    }

    // Whether the step from `current` would land on the far end of the pass: a looping routine
    // then waits for the next frame rather than reach a second end in this one.
    static bool NextStepEnds(float current, float direction, float step, float duration) {
        return AtFarEnd(Advance(current, step, duration), direction, duration);
    }

    static std::function<void()> CompleteIfSet(std::function<void()> complete) {
        return [complete = std::move(complete)] {
            if (complete) {
                complete();
            }
        };
    }
};

} // namespace Quelmar
