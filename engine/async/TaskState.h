#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

class TaskStateBase;

/// The right to resume one suspended task coroutine. Whatever a task waits on (a scheduler wait,
/// another task, a completion source) holds exactly one of these, and it keeps the task's frame
/// alive: a task nobody else refers to still runs to its end. Dropping it without `Resume` means
/// the task can never go on: the task is abandoned (see `TaskStateBase::Abandon`) and its frame
/// freed once no `Task` refers to it. Move-only; main thread.
class TaskContinuation {
public:
    TaskContinuation() noexcept = default;
    explicit TaskContinuation(TaskStateBase& task) noexcept;
    TaskContinuation(TaskContinuation&& other) noexcept
        : _task(std::exchange(other._task, nullptr)) {}
    TaskContinuation& operator=(TaskContinuation&& other) noexcept;
    ~TaskContinuation();

    explicit operator bool() const noexcept { return _task != nullptr; }

    /// Resumes the task (it runs until its next suspension or its end) and gives up the right.
    void Resume() noexcept;

private:
    void Drop() noexcept;

    TaskStateBase* _task = nullptr;
};

/// Where a task stands; the last three are final.
enum class TaskStatus : std::uint8_t { Running, RanToCompletion, Faulted, Canceled };

/// The shared state behind `Task<T>`: status, failure, the continuations of the tasks that await
/// it, and a reference count over every `Task`, `TaskCompletionSource` and continuation that holds
/// it. Made either by a task coroutine (the state is its promise) or by a completion source.
/// Status and reference count may be touched from any thread; resuming happens on the main
/// thread only.
class TaskStateBase {
public:
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const noexcept { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Running; }

    void AddRef() noexcept { _refs.fetch_add(1, std::memory_order_relaxed); }
    /// The last release frees the state (and the coroutine frame it lives in).
    void Release() noexcept;

    enum class AddResult { Added, Completed, Abandoned };
    /// Registers the suspended task `waiter` to be resumed when this completes. `Completed`: it
    /// already has, resume the waiter now. `Abandoned`: this never will, so neither will the
    /// waiter.
    AddResult TryAddContinuation(TaskStateBase& waiter);

    /// Throws the failure of a faulted or canceled task and counts it as observed.
    void ThrowIfFailed();

    /// Marks a task that can never complete: its waiters are dropped, which abandons them in
    /// turn, and later waiters are abandoned at once. Does nothing for a completed task. Main
    /// thread.
    void Abandon() noexcept;

    /// Resumes every registered waiter, in order of registration. Main thread; completed tasks.
    void ResumeContinuations() noexcept;

    /// Records what escaped a task body (the promise's `unhandled_exception`).
    void CaptureEscaped() noexcept;
    /// Completes a task body that reached its end: ran to completion, faulted or canceled by what
    /// `CaptureEscaped` recorded; then resumes the waiters. Main thread.
    void FinishBody() noexcept;

    std::coroutine_handle<> Coroutine() const noexcept { return _coroutine; }

protected:
    TaskStateBase() = default;
    /// Logs a fault that nobody observed, at exception level.
    virtual ~TaskStateBase();
    virtual void Free() noexcept = 0;

    std::mutex& Mutex() noexcept { return _mutex; }
    /// Sets the final status. The caller holds `Mutex()` and the status is still `Running`.
    void FinishLocked(TaskStatus status, std::exception_ptr error) noexcept;
    /// Whether a waiter is registered. The caller holds `Mutex()`.
    bool HasContinuationsLocked() const noexcept { return static_cast<bool>(_first); }
    /// Resumes the waiters here when on the main thread, else posts that to the main-thread
    /// dispatcher. For completions that may come from any thread.
    void DispatchContinuations();
    /// `Abandon` here on the main thread, else posted to it.
    void DispatchAbandon();

    std::coroutine_handle<> _coroutine;

private:
    std::atomic<int> _refs{0};
    std::atomic<TaskStatus> _status{TaskStatus::Running};
    std::mutex _mutex;
    std::exception_ptr _exception;
    bool _escapedCanceled = false;
    bool _observed = false;
    bool _abandoned = false;
    // One waiter inline, so the usual single await allocates nothing.
    TaskContinuation _first;
    std::vector<TaskContinuation> _more;
};

/// The state of a task with a result of type T.
template <class T>
class TaskState : public TaskStateBase {
public:
    /// The result; only after the task ran to completion.
    const T& Value() const noexcept { return *_value; }

protected:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {};

} // namespace Engine
