#pragma once

#include <cstdint>

namespace Engine {

/// The engine's clocks, advanced by the player once per frame and once per fixed step. Scaled
/// time follows the time scale; unscaled and real time do not. In a simulated run "real" time is
/// the simulated unscaled time, so tests see exact values; in a real-time run it is the wall
/// clock since start-up.
class Clock {
public:
    /// The clock of the current engine context; throws `NoCurrentFacility` outside one.
    static Clock& Current();
    /// Puts `clock` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(Clock* clock);

    /// Scaled seconds since start: during fixed steps, the fixed-step time.
    double Time() const { return _inFixedStep ? _fixedTime : _time; }
    /// Scaled seconds of the current frame (the fixed interval during fixed steps).
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double FixedTime() const { return _fixedTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    double RealtimeSinceStartup() const { return _realtime; }
    float TimeScale() const { return _timeScale; }
    std::int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    /// A negative scale is refused (kept at the old value); 0 freezes scaled time.
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);

    /// Starts a frame that lasted `unscaledSeconds` of real time.
    void BeginFrame(float unscaledSeconds, double realtimeNow);
    /// Runs one fixed step: advances the fixed clock by the fixed interval.
    void BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }
    /// Whether another fixed step is due before the frame's scaled time.
    bool FixedStepDue() const { return _fixedTime + _fixedDeltaTime <= _time + 1e-9; }

private:
    double _time = 0.0;
    float _deltaTime = 0.0f;
    double _unscaledTime = 0.0;
    float _unscaledDeltaTime = 0.0f;
    double _fixedTime = 0.0;
    float _fixedDeltaTime = 0.02f;
    double _realtime = 0.0;
    float _timeScale = 1.0f;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace Engine
