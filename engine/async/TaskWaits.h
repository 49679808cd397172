#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/TaskState.h"
#include "engine/async/WaitUntil.h"
#include "engine/time/Clock.h"

#include <concepts>
#include <coroutine>

namespace Engine {

// The waits of a task body besides other tasks: `co_await Yield();`. `WaitUntil` comes from
// WaitUntil.h. They resume in `TaskScheduler::Pump`, never in the frame they were awaited in.

/// Resumes in the next frame's pump.
struct Yield {
    bool await_ready() const noexcept { return false; }
    template <class P>
    requires std::derived_from<P, TaskStateBase>
    void await_suspend(std::coroutine_handle<P> task) const {
        TaskScheduler::Current().Suspend(task.promise(), nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first pump where `seconds` of real time (`Clock::RealtimeSinceStartup()`, which
/// the time scale does not affect) have passed since the await. Zero or fewer seconds do not
/// suspend. A cancelled `token` ends the wait at the next pump (at once when already cancelled)
/// by throwing `OperationCanceledException` out of the await.
class Delay {
public:
    explicit Delay(float seconds, CancellationToken token = {})
        : _seconds(seconds)
        , _token(std::move(token)) {}

    bool await_ready() noexcept {
        _canceled = _token.IsCancellationRequested();
        return _canceled || _seconds <= 0.0f;
    }
    template <class P>
    requires std::derived_from<P, TaskStateBase>
    void await_suspend(std::coroutine_handle<P> task) {
        _due = Clock::Current().RealtimeSinceStartup() + _seconds;
        TaskScheduler::Current().Suspend(task.promise(), &Check, this);
    }
    void await_resume() const {
        if (_canceled) {
            throw OperationCanceledException();
        }
    }

private:
    static bool Check(void* context) noexcept {
        auto& self = *static_cast<Delay*>(context);
        if (self._token.IsCancellationRequested()) {
            self._canceled = true;
            return true;
        }
        return Clock::Current().RealtimeSinceStartup() >= self._due;
    }

    float _seconds;
    CancellationToken _token;
    double _due = 0.0;
    bool _canceled = false;
};

} // namespace Engine
