#pragma once

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"

#include <atomic>
#include <concepts>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

/// Bridges a callback-style operation into a `Task<T>`: hand out `Task()`, and complete it once
/// with `SetResult`, `SetException` or `SetCanceled`. The first completion wins; later ones
/// return false and change nothing.
///
/// Completion may come from any thread. On the main thread the awaiting tasks resume inside the
/// completing call; from another thread their resumption is posted to
/// `MainThreadDispatcher::Current()` and runs in its next `Pump`. Copies share one task and may
/// be handed to other threads. When the last copy goes without completing the task, the task can
/// never complete: the tasks awaiting it never resume and are freed (see `Task`).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : _state(new State()) {
        _state->AddRef();
    }
    TaskCompletionSource(const TaskCompletionSource& other) noexcept
        : _state(other._state) {
        if (_state != nullptr) {
            _state->producers.fetch_add(1, std::memory_order_relaxed);
            _state->AddRef();
        }
    }
    TaskCompletionSource(TaskCompletionSource&& other) noexcept
        : _state(std::exchange(other._state, nullptr)) {}
    TaskCompletionSource& operator=(TaskCompletionSource other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~TaskCompletionSource() {
        if (_state == nullptr) {
            return;
        }
        if (_state->producers.fetch_sub(1, std::memory_order_acq_rel) == 1 &&
            !_state->IsCompleted()) {
            _state->NoMoreProducers();
        }
        _state->Release();
    }

    /// The task this source completes; every call names the same one.
    ::Engine::Task<T> Task() const { return ::Engine::Task<T>(_state); }

    /// Completes the task with a result.
    template <class U>
    requires(!std::is_void_v<T> && std::convertible_to<U&&, T>) bool SetResult(U&& value) {
        return _state->Complete(TaskStatus::RanToCompletion, nullptr, std::forward<U>(value));
    }
    bool SetResult() requires std::is_void_v<T> {
        return _state->Complete(TaskStatus::RanToCompletion, nullptr);
    }

    /// Faults the task with `error` (not null: that throws `std::invalid_argument`).
    bool SetException(std::exception_ptr error) {
        if (error == nullptr) {
            throw std::invalid_argument("[TaskCompletionSource]: SetException with no exception");
        }
        return _state->Complete(TaskStatus::Faulted, std::move(error));
    }

    /// Cancels the task: awaiting it throws `OperationCanceledException`.
    bool SetCanceled() {
        return _state->Complete(TaskStatus::Canceled,
                                std::make_exception_ptr(OperationCanceledException()));
    }

private:
    class State final : public TaskState<T> {
    public:
        std::atomic<int> producers{1};

        template <class... Value>
        bool Complete(TaskStatus status, std::exception_ptr error, Value&&... value) {
            {
                std::lock_guard lock(this->Mutex());
                if (this->Status() != TaskStatus::Running) {
                    return false;
                }
                if constexpr (sizeof...(Value) > 0) {
                    this->_value.emplace(std::forward<Value>(value)...);
                }
                this->FinishLocked(status, std::move(error));
            }
            this->DispatchContinuations();
            return true;
        }

        void NoMoreProducers() { this->DispatchAbandon(); }

    private:
        void Free() noexcept override { delete this; }
    };

    State* _state;
};

} // namespace Engine
