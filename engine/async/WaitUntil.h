#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskScheduler.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

/// A wait on a condition, for routines and tasks alike: the predicate is checked once per frame,
/// starting in the next frame (in `RoutineScheduler::ResumeFrame` for a routine, in
/// `TaskScheduler::Pump` for a task), and the wait ends at the first check where it answers
/// `UntilTrue`. The predicate lives in the awaiting coroutine's frame and may be any callable
/// returning something testable as bool.
///
/// A cancelled `token` ends the wait at the next check (or at once when already cancelled) by
/// throwing `OperationCanceledException` out of the await. An exception from the predicate is
/// thrown out of the await too.
template <class Predicate, bool UntilTrue>
class ConditionWait {
public:
    explicit ConditionWait(Predicate predicate, CancellationToken token = {})
        : _predicate(std::move(predicate))
        , _token(std::move(token)) {}

    bool await_ready() noexcept {
        _canceled = _token.IsCancellationRequested();
        return _canceled;
    }
    void await_suspend(Routine::Handle routine) noexcept {
        routine.promise().Suspend(RoutineWait{RoutineWait::Kind::Condition, 0.0, &Check, this});
    }
    template <class P>
    requires std::derived_from<P, TaskStateBase>
    void await_suspend(std::coroutine_handle<P> task) {
        TaskScheduler::Current().Suspend(task.promise(), &Check, this);
    }
    void await_resume() {
        if (_error) {
            std::rethrow_exception(std::exchange(_error, nullptr));
        }
        if (_canceled) {
            throw OperationCanceledException();
        }
    }

private:
    static bool Check(void* context) noexcept {
        auto& self = *static_cast<ConditionWait*>(context);
        if (self._token.IsCancellationRequested()) {
            self._canceled = true;
            return true;
        }
        try {
            return static_cast<bool>(self._predicate()) == UntilTrue;
        } catch (...) {
            self._error = std::current_exception();
            return true;
        }
    }

    Predicate _predicate;
    CancellationToken _token;
    std::exception_ptr _error;
    bool _canceled = false;
};

/// `co_await WaitUntil(predicate[, token])`: waits until the predicate answers true.
template <class Predicate>
class WaitUntil : public ConditionWait<Predicate, true> {
public:
    using ConditionWait<Predicate, true>::ConditionWait;
};

/// `co_await WaitWhile(predicate[, token])`: waits while the predicate answers true.
template <class Predicate>
class WaitWhile : public ConditionWait<Predicate, false> {
public:
    using ConditionWait<Predicate, false>::ConditionWait;
};

template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;
template <class Predicate>
WaitUntil(Predicate, CancellationToken) -> WaitUntil<Predicate>;
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;
template <class Predicate>
WaitWhile(Predicate, CancellationToken) -> WaitWhile<Predicate>;

} // namespace Engine
