/*
 * Builds routines that feed interpolated values or timer ticks to callbacks, one step per resume.
 * The public functions only check or complete their arguments and hand them to the coroutines
 * above them, which do the work once a host runs them. Value tweens advance by the clock's frame
 * delta, the step timers wait in real seconds, and the date timer compares time points. The
 * repeating ones have no end of their own and run until their routine is stopped.
 */
#include "app/Core/Utils/Tween.h"

#include "engine/async/RoutineWaits.h"
#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace Quelmar::Utils {

namespace {

// A duration of zero or less counts as finished, which avoids the division and yields the end
// value.
float Fraction(float t, float time) {
    return time > 0.0f ? std::clamp(t / time, 0.0f, 1.0f) : 1.0f;
}

// The upper bound is raised to at least 0 because `std::clamp` needs ordered bounds, and a
// negative `time` would break that.
float Advance(float t, float direction, float time) {
    return std::clamp(t + Engine::Clock::Current().DeltaTime() * direction, 0.0f,
                      std::max(time, 0.0f));
}

Engine::Vector3 Lerp(const Engine::Vector3& from, const Engine::Vector3& to, float k) {
    return Engine::Vector3::Lerp(from, to, k);
}

float Lerp(float from, float to, float k) {
    return Engine::Mathf::Lerp(from, to, k);
}

// Time advances before the first update, so the first value is already one frame past `from`. With
// `time` 1 and frames of 0.4, t goes 0.4, 0.8, 1.0; the clamp makes the last update exactly `to`,
// and that value stands for one frame before the pass ends or restarts.
template <class V, class F>
Engine::Routine OnePass(V from, V to, float time, F update, bool repeat) {
    float t = 0.0f;
    while (true) {
        t = Advance(t, 1.0f, time);
        if (update) {
            update(Lerp(from, to, Fraction(t, time)));
        }
        co_await Engine::NextFrame();
        if (t >= time) {
            if (!repeat) {
                co_return;
            }
            t = 0.0f;
        }
    }
}

template <class V, class F>
Engine::Routine PingPong(V from, V to, float time, F update, int direction) {
    float t = 0.0f;
    float current = direction < 0 ? -1.0f : 1.0f;
    const float end = std::max(time, 0.0f);
    while (true) {
        t = Advance(t, current, time);
        if (update) {
            update(Lerp(from, to, Fraction(t, time)));
        }
        // Exact comparison works because the clamp returns the bounds themselves. A negative start
        // direction meets the lower bound at once, so it spends one frame at `from` and then
        // rises.
        if (t == 0.0f || t == end) {
            current = t == 0.0f ? 1.0f : -1.0f;
        }
        co_await Engine::NextFrame();
    }
}

// With `time` 1 and 4 steps the callback runs at 0.25, 0.5, 0.75 and 1.0. A sum that passes `time`
// ends the loop without a callback. Zero or negative arguments end the routine with no call.
Engine::Routine RunStepTimer(float time, int steps, std::function<void()> stepFeedback) {
    if (time <= 0.0f || steps <= 0) {
        co_return;
    }
    const float step = time / static_cast<float>(steps);
    float elapsed = 0.0f;
    while (elapsed < time) {
        co_await Engine::WaitForSecondsRealtime(step);
        elapsed += step;
        if (elapsed > time) {
            elapsed = time;
        } else {
            stepFeedback();
        }
    }
}

Engine::Routine RunTimer(float time, std::function<void()> stepFeedback) {
    while (true) {
        co_await Engine::WaitForSecondsRealtime(time);
        stepFeedback();
    }
}

Engine::Routine RunDateTimeTimer(Tween::WallClock::time_point expiredTime,
                                 std::function<void(Tween::WallClock::duration)> update,
                                 std::function<Tween::WallClock::time_point()> now) {
    auto left = expiredTime - now();
    while (true) {
        if (update) {
            update(left);
        }
        // Measured before the wait and tested after it, so a remainder of zero or less ends the
        // routine without being passed on. Only a deadline that has passed at the start reaches
        // `update`, once.
        left = expiredTime - now();
        co_await Engine::NextFrame();
        if (left <= Tween::WallClock::duration::zero()) {
            co_return;
        }
    }
}

} // namespace

Engine::Routine Tween::Vector(Engine::Vector3 from, Engine::Vector3 to, float time,
                              std::function<void(const Engine::Vector3&)> update) {
    return OnePass(from, to, time, std::move(update), false);
}

Engine::Routine Tween::Float(float from, float to, float time, std::function<void(float)> update) {
    return OnePass(from, to, time, std::move(update), false);
}

Engine::Routine Tween::FloatRepeat(float from, float to, float time,
                                   std::function<void(float)> update) {
    return OnePass(from, to, time, std::move(update), true);
}

Engine::Routine Tween::VectorPingPong(Engine::Vector3 from, Engine::Vector3 to, float time,
                                      std::function<void(const Engine::Vector3&)> update,
                                      int direction) {
    return PingPong(from, to, time, std::move(update), direction);
}

Engine::Routine Tween::FloatPingPong(float from, float to, float time,
                                     std::function<void(float)> update, int direction) {
    return PingPong(from, to, time, std::move(update), direction);
}

// Not a coroutine itself, so a missing callback throws at the call and not later inside the
// running routine.
Engine::Routine Tween::StepTimer(float time, int steps, std::function<void()> stepFeedback) {
    if (!stepFeedback) {
        throw std::invalid_argument("[Utils.Tween]: StepTimer needs a step callback");
    }
    return RunStepTimer(time, steps, std::move(stepFeedback));
}

Engine::Routine Tween::Timer(float time, std::function<void()> stepFeedback) {
    if (!stepFeedback) {
        throw std::invalid_argument("[Utils.Tween]: Timer needs a step callback");
    }
    return RunTimer(time, std::move(stepFeedback));
}

Engine::Routine Tween::DateTimeTimer(WallClock::time_point expiredTime,
                                     std::function<void(WallClock::duration)> update,
                                     std::function<WallClock::time_point()> now) {
    // Without a time source from the caller, the remaining time is measured against `WallClock`.
    if (!now) {
        now = [] { return WallClock::now(); };
    }
    return RunDateTimeTimer(expiredTime, std::move(update), std::move(now));
}

} // namespace Quelmar::Utils
