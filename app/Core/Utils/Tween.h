#pragma once

#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"

#include <chrono>
#include <functional>

namespace Quelmar::Utils {

/// Timed routines over numbers and vectors, and timers. Each returns a routine for a task manager
/// or a routine host to run; the first step runs when it is started. The tweens advance by the
/// scaled frame step (`Clock::DeltaTime()`), so the time scale stretches them; `StepTimer` and
/// `Timer` wait in real time, which it does not. `update` callbacks may be empty. Main thread only.
struct Tween {
    /// One pass from `from` to `to` in `time` seconds: each frame reports
    /// from + (to - from) × clamp01(t / time); the last report is exactly `to` and the routine
    /// ends one frame after it. A `time` of zero or less reports `to` at once.
    static Engine::Routine Vector(Engine::Vector3 from, Engine::Vector3 to, float time,
                                  std::function<void(const Engine::Vector3&)> update);
    static Engine::Routine Float(float from, float to, float time,
                                 std::function<void(float)> update);

    /// Endless passes from `from` to `to`, each starting over at `from`.
    static Engine::Routine FloatRepeat(float from, float to, float time,
                                       std::function<void(float)> update);

    /// Endless back and forth: the direction turns when an end is reached (each end is reported
    /// once per turn). With `direction` -1 the first step holds `from` and then rises.
    static Engine::Routine VectorPingPong(Engine::Vector3 from, Engine::Vector3 to, float time,
                                          std::function<void(const Engine::Vector3&)> update,
                                          int direction = 1);
    static Engine::Routine FloatPingPong(float from, float to, float time,
                                         std::function<void(float)> update, int direction = 1);

    /// Calls `stepFeedback` every `time` / `steps` seconds of real time until `time` is used up;
    /// a step whose accumulated time would pass `time` makes no call. Ends at once for a `time`
    /// or `steps` of zero or less. Throws `std::invalid_argument` for an empty `stepFeedback`.
    static Engine::Routine StepTimer(float time, int steps, std::function<void()> stepFeedback);

    /// Endless: waits `time` seconds of real time, then calls `stepFeedback`. Throws
    /// `std::invalid_argument` for an empty `stepFeedback`.
    static Engine::Routine Timer(float time, std::function<void()> stepFeedback);

    using WallClock = std::chrono::system_clock;
    /// Each frame reports the time left until `expiredTime`, until it has passed (no final zero
    /// report; an expiry already past gives one report of a non-positive span). `now` reads the
    /// clock (the system clock when empty).
    static Engine::Routine DateTimeTimer(WallClock::time_point expiredTime,
                                         std::function<void(WallClock::duration)> update,
                                         std::function<WallClock::time_point()> now = {});
};

} // namespace Quelmar::Utils
