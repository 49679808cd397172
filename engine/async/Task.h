#pragma once

#include "engine/async/TaskState.h"

#include <concepts>
#include <coroutine>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T>
class TaskPromise;
template <class T>
class TaskCompletionSource;

/// An asynchronous operation with a result of type T (or none), resumed on the main thread.
///
///     Task<int> LoadCount() { co_await Delay(0.5f); co_return 3; }
///     Task<> Run() { int n = co_await LoadCount(); ... }
///
/// A task body starts at once: calling it runs the body inside the call, up to its first
/// suspension. Inside a task one can await another `Task<U>` (a completed task does not suspend),
/// `Yield()`, `Delay(seconds, token)`, `WaitUntil(predicate, token)` and the task of a
/// `TaskCompletionSource`. A task runs to its end even when nobody keeps its `Task`. It is hosted
/// on no object: a task awaiting something that can never complete (a completion source dropped
/// unset, say) never resumes, unless the wait was given a token that gets cancelled; its frame
/// is freed once nothing refers to it.
///
/// `Task` is a shared handle; copies name one operation. An exception escaping the body faults
/// the task (an `OperationCanceledException` cancels it instead); awaiting it or reading
/// `Result()` throws the exception again. A faulted task whose exception nobody observed logs it
/// at exception level when the task is freed. Main thread, except where a completion source says
/// otherwise.
template <class T = void>
class Task {
public:
    using promise_type = TaskPromise<T>;

    Task() noexcept = default;
    Task(const Task& other) noexcept
        : _state(other._state) {
        if (_state != nullptr) {
            _state->AddRef();
        }
    }
    Task(Task&& other) noexcept
        : _state(std::exchange(other._state, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~Task() {
        if (_state != nullptr) {
            _state->Release();
        }
    }

    /// Whether this names an operation (a default or moved-from `Task` names none).
    bool IsValid() const noexcept { return _state != nullptr; }
    /// Ran to completion, faulted or canceled.
    bool IsCompleted() const noexcept { return _state != nullptr && _state->IsCompleted(); }
    bool IsFaulted() const noexcept {
        return _state != nullptr && _state->Status() == TaskStatus::Faulted;
    }
    bool IsCanceled() const noexcept {
        return _state != nullptr && _state->Status() == TaskStatus::Canceled;
    }

    /// The result of a task that ran to completion (a reference into the shared state, valid
    /// while this `Task` lives). Rethrows the exception of a faulted task (which counts it as
    /// observed) and throws `OperationCanceledException` for a canceled one; throws
    /// `std::logic_error` for an empty or unfinished task (it cannot be waited for here).
    decltype(auto) Result() const {
        if (_state == nullptr) {
            throw std::logic_error("[Task]: Result of an empty task");
        }
        if (!_state->IsCompleted()) {
            throw std::logic_error("[Task]: Result of a task that has not completed");
        }
        _state->ThrowIfFailed();
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return static_cast<const T&>(_state->Value());
        }
    }

    class Awaiter;
    /// Awaiting gives a copy of the result (or throws, as `Result()` does).
    Awaiter operator co_await() const noexcept { return Awaiter(*this); }

private:
    template <class>
    friend class TaskPromise;
    template <class>
    friend class TaskCompletionSource;

    explicit Task(TaskState<T>* state) noexcept
        : _state(state) {
        _state->AddRef();
    }

    TaskState<T>* _state = nullptr;
};

template <class T>
class Task<T>::Awaiter {
public:
    explicit Awaiter(Task task) noexcept
        : _task(std::move(task)) {}

    bool await_ready() const noexcept { return !_task.IsValid() || _task.IsCompleted(); }

    template <class P>
    requires std::derived_from<P, TaskStateBase>
    bool await_suspend(std::coroutine_handle<P> waiter) noexcept {
        switch (_task._state->TryAddContinuation(waiter.promise())) {
        case TaskStateBase::AddResult::Added:
            return true;
        case TaskStateBase::AddResult::Completed:
            return false;
        case TaskStateBase::AddResult::Abandoned:
            waiter.promise().Abandon();
            return true;
        }
        return true;
    }

    std::conditional_t<std::is_void_v<T>, void, T> await_resume() const { return _task.Result(); }

private:
    Task _task;
};

/// The promise of a task body: its state, started eagerly.
template <class T>
class TaskPromiseCommon : public TaskState<T> {
public:
    std::suspend_never initial_suspend() const noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<TaskPromise<T>> task) const noexcept {
            // The resumer (or the creator's `Task`) still holds a reference, so the frame
            // outlives the waiters that run here.
            task.promise().FinishBody();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { this->CaptureEscaped(); }
};

template <class T>
class TaskPromise : public TaskPromiseCommon<T> {
public:
    Task<T> get_return_object() noexcept {
        this->_coroutine = std::coroutine_handle<TaskPromise>::from_promise(*this);
        return Task<T>(this);
    }
    template <class U>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { this->_value.emplace(std::forward<U>(value)); }

private:
    void Free() noexcept override {
        std::coroutine_handle<TaskPromise>::from_promise(*this).destroy();
    }
};

template <>
class TaskPromise<void> : public TaskPromiseCommon<void> {
public:
    Task<void> get_return_object() noexcept {
        this->_coroutine = std::coroutine_handle<TaskPromise>::from_promise(*this);
        return Task<void>(this);
    }
    void return_void() const noexcept {}

private:
    void Free() noexcept override {
        std::coroutine_handle<TaskPromise>::from_promise(*this).destroy();
    }
};

} // namespace Engine
