#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/WaitUntil.h"
#include "engine/time/Clock.h"

namespace Engine {

// The waits of a routine body: `co_await NextFrame();`. Each is a small value that may also be
// kept and awaited later (`WaitForSeconds wait(0.5f); ... co_await wait;`); the time of a timed
// wait counts from the await. Frame waits always last at least until the next frame (see
// `RoutineScheduler`). `WaitUntil` and `WaitWhile` come from WaitUntil.h.

/// Resumes in the next frame's `ResumeFrame`.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().Suspend(RoutineWait{RoutineWait::Kind::NextFrame});
    }
    void await_resume() const noexcept {}
};

/// Resumes in the next `ResumeEndOfFrame`: the end of the current frame, after the GUI pass (the
/// next frame's when awaited during the end-of-frame pass itself).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().Suspend(RoutineWait{RoutineWait::Kind::EndOfFrame});
    }
    void await_resume() const noexcept {}
};

/// Resumes in the next `ResumeFixed`: after the next fixed step's fixed-update hooks.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().Suspend(RoutineWait{RoutineWait::Kind::FixedUpdate});
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first frame pass where the scaled time (`Clock::Time()`) has reached the time
/// of the await plus `seconds`; a time scale of 0 holds it.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds)
        : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().Suspend(
            RoutineWait{RoutineWait::Kind::ScaledTime, Clock::Current().Time() + _seconds});
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

/// As `WaitForSeconds`, in real time (`Clock::RealtimeSinceStartup()`), which the time scale does
/// not affect.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds)
        : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().Suspend(RoutineWait{RoutineWait::Kind::Realtime,
                                              Clock::Current().RealtimeSinceStartup() + _seconds});
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

} // namespace Engine
