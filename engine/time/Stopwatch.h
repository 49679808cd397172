#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

/// A monotonic elapsed-time measurement in whole milliseconds, over the steady clock unless a
/// time source is injected. Measured intervals add up across `Stop` and `Start`. Not
/// thread-safe; a copy measures on independently from the same state.
class Stopwatch {
public:
    /// Reads the current time of a monotonic clock; only differences matter.
    using TimeSource = std::function<std::chrono::nanoseconds()>;

    /// Stopped, at zero, on the steady clock.
    Stopwatch() = default;
    /// Stopped, at zero, on `now` (tests step it by hand). An empty source means the steady clock.
    explicit Stopwatch(TimeSource now);

    /// Starts or resumes measuring; does nothing while running.
    void Start();
    /// Stops measuring and keeps the elapsed time; does nothing while stopped.
    void Stop();
    /// Stops and sets the elapsed time to zero.
    void Reset();
    /// Sets the elapsed time to zero and starts measuring.
    void Restart();

    bool IsRunning() const { return _running; }
    /// Elapsed time in whole milliseconds (truncated), including the running interval.
    std::int64_t ElapsedMilliseconds() const;

private:
    std::chrono::nanoseconds Now() const;

    TimeSource _now;
    std::chrono::nanoseconds _elapsed{0};
    std::chrono::nanoseconds _startedAt{0};
    bool _running = false;
};

} // namespace Engine
