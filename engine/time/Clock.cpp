#include "engine/time/Clock.h"

namespace Engine {

namespace {
Clock g_defaultClock;
Clock* g_current = nullptr;
} // namespace

Clock& Clock::Current() {
    return g_current != nullptr ? *g_current : g_defaultClock;
}

void Clock::SetCurrent(Clock* clock) {
    g_current = clock;
}

void Clock::SetTimeScale(float scale) {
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
