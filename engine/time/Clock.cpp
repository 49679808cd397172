/*
 * Advances the scaled, unscaled and fixed clocks; BeginFrame has to run before a frame's fixed
 * steps, since FixedStepDue compares against the scaled time it sets.
 */
#include "engine/time/Clock.h"

#include "engine/context/ContextSlots.h"

namespace Engine {

Clock& Clock::Current() {
    return RequireCurrent(ContextSlots::installed.clock, "Clock");
}

void Clock::SetCurrent(Clock* clock) {
    ContextSlots::installed.clock = clock;
}

void Clock::SetTimeScale(float scale) {
    // NaN fails this test too, so the old scale stays.
    if (scale >= 0.0f) {
        _timeScale = scale;
    }
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) {
        _fixedDeltaTime = seconds;
    }
}

void Clock::BeginFrame(float unscaledSeconds, double realtimeNow) {
    _unscaledDeltaTime = unscaledSeconds;
    _unscaledTime += unscaledSeconds;
    _deltaTime = unscaledSeconds * _timeScale;
    _time += _deltaTime;
    _realtime = realtimeNow;
    ++_frameCount;
}

void Clock::BeginFixedStep() {
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
}

} // namespace Engine
