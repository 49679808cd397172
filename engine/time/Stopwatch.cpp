/*
 * Adds up finished intervals in nanoseconds and includes the open one, if running, when read.
 */
#include "engine/time/Stopwatch.h"

#include <utility>

namespace Engine {

Stopwatch::Stopwatch(TimeSource now)
    : _now(std::move(now)) {}

std::chrono::nanoseconds Stopwatch::Now() const {
    if (_now) {
        return _now();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void Stopwatch::Start() {
    if (!_running) {
        _startedAt = Now();
        _running = true;
    }
}

void Stopwatch::Stop() {
    if (_running) {
        _elapsed += Now() - _startedAt;
        _running = false;
    }
}

void Stopwatch::Reset() {
    _elapsed = std::chrono::nanoseconds{0};
    // An open interval is dropped, not added.
    _running = false;
}

void Stopwatch::Restart() {
    _elapsed = std::chrono::nanoseconds{0};
    // Replaces the start time even while running, which Start would not do.
    _startedAt = Now();
    _running = true;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    std::chrono::nanoseconds elapsed = _elapsed;
    if (_running) {
        elapsed += Now() - _startedAt;
    }
    // Truncates only here, so parts of a millisecond add up: two intervals of 0.6 ms give 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

} // namespace Engine
