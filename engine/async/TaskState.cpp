/*
 * Implements the shared state behind tasks: counted lifetime, the list of waiters, and the two
 * ways a wait ends. Completion stores a final status under the mutex, then takes the waiters out
 * and resumes them with the mutex free. Abandonment takes them out the same way but drops them, so
 * the loss travels up the chain of awaiting tasks. Completions and abandonments that start on
 * another thread are posted to the main-thread dispatcher, since coroutines are resumed and
 * dropped there.
 */
#include "engine/async/TaskState.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {

// A copyable reference for callbacks posted to the main thread.
class StateRef {
public:
    explicit StateRef(TaskStateBase* state) noexcept
        : _state(state) {
        _state->AddRef();
    }
    StateRef(const StateRef& other) noexcept
        : StateRef(other._state) {}
    StateRef& operator=(const StateRef&) = delete;
    ~StateRef() { _state->Release(); }
    TaskStateBase* operator->() const noexcept { return _state; }

private:
    TaskStateBase* _state;
};

} // namespace

TaskContinuation::TaskContinuation(TaskStateBase& task) noexcept
    : _task(&task) {
    _task->AddRef();
}

TaskContinuation& TaskContinuation::operator=(TaskContinuation&& other) noexcept {
    // Without this test a self-move would drop, and so abandon, the very task it should keep.
    if (this != &other) {
        Drop();
        _task = std::exchange(other._task, nullptr);
    }
    return *this;
}

TaskContinuation::~TaskContinuation() {
    Drop();
}

void TaskContinuation::Drop() noexcept {
    // Abandon comes before Release, which may free the state. If A awaits B and B's continuation
    // is dropped, B is abandoned, which drops A's continuation and abandons A too.
    if (TaskStateBase* task = std::exchange(_task, nullptr)) {
        task->Abandon();
        task->Release();
    }
}

void TaskContinuation::Resume() noexcept {
    // Emptied before resuming, so destroying this object later cannot abandon a task that went on.
    // The reference taken over here keeps the frame alive until the coroutine suspends again or
    // ends.
    TaskStateBase* task = std::exchange(_task, nullptr);
    task->Coroutine().resume();
    task->Release();
}

void TaskStateBase::Release() noexcept {
    if (_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Free();
    }
}

TaskStateBase::~TaskStateBase() {
    if (Status() == TaskStatus::Faulted && !_observed && _exception) {
        try {
            std::rethrow_exception(_exception);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(
                std::string_view("[Task]: a task faulted with an unknown exception"));
        }
    }
}

TaskStateBase::AddResult TaskStateBase::TryAddContinuation(TaskStateBase& waiter) {
    // Completion sets the status under this same mutex, so a waiter is either listed before the
    // waiters are taken out or told `Completed`; none is lost in between.
    std::lock_guard lock(_mutex);
    if (Status() != TaskStatus::Running) {
        return AddResult::Completed;
    }
    if (_abandoned) {
        return AddResult::Abandoned;
    }
    // `_first` fills before `_more`: waiters A, B, C land as A in `_first` and B, C in `_more`.
    // `HasContinuationsLocked` relies on this by testing `_first` alone.
    if (!_first) {
        _first = TaskContinuation(waiter);
    } else {
        _more.emplace_back(waiter);
    }
    return AddResult::Added;
}

void TaskStateBase::ThrowIfFailed() {
    TaskStatus status = Status();
    if (status == TaskStatus::Faulted || status == TaskStatus::Canceled) {
        _observed = true;
        std::rethrow_exception(_exception);
    }
}

void TaskStateBase::Abandon() noexcept {
    TaskContinuation first;
    std::vector<TaskContinuation> more;
    {
        std::lock_guard lock(_mutex);
        if (_abandoned || Status() != TaskStatus::Running) {
            return;
        }
        _abandoned = true;
        first = std::move(_first);
        more = std::move(_more);
    }
    // Leaving scope drops the waiters outside the lock; each abandons its task in turn.
}

void TaskStateBase::ResumeContinuations() noexcept {
    TaskContinuation first;
    std::vector<TaskContinuation> more;
    {
        std::lock_guard lock(_mutex);
        first = std::move(_first);
        more = std::move(_more);
    }
    if (first) {
        first.Resume();
    }
    for (TaskContinuation& next : more) {
        next.Resume();
    }
}

void TaskStateBase::CaptureEscaped() noexcept {
    _exception = std::current_exception();
    try {
        // Rethrows the exception being handled just to sort it by type.
        throw;
    } catch (const OperationCanceledException&) {
        _escapedCanceled = true;
    } catch (...) {
    }
}

void TaskStateBase::FinishBody() noexcept {
    {
        std::lock_guard lock(_mutex);
        TaskStatus status = !_exception        ? TaskStatus::RanToCompletion
                            : _escapedCanceled ? TaskStatus::Canceled
                                               : TaskStatus::Faulted;
        FinishLocked(status, _exception);
    }
    ResumeContinuations();
}

void TaskStateBase::FinishLocked(TaskStatus status, std::exception_ptr error) noexcept {
    // Written before the release store, so a thread that reads the final status also sees the
    // exception.
    _exception = std::move(error);
    _status.store(status, std::memory_order_release);
}

void TaskStateBase::DispatchContinuations() {
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Current();
    if (dispatcher.IsMainThread()) {
        ResumeContinuations();
        return;
    }
    {
        std::lock_guard lock(_mutex);
        if (!HasContinuationsLocked()) {
            return;
        }
    }
    dispatcher.Post([state = StateRef(this)] { state->ResumeContinuations(); });
}

void TaskStateBase::DispatchAbandon() {
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Current();
    if (dispatcher.IsMainThread()) {
        Abandon();
        return;
    }
    // Posted even with no waiters, because the abandoned mark must also reach tasks that await
    // later.
    dispatcher.Post([state = StateRef(this)] { state->Abandon(); });
}

} // namespace Engine
