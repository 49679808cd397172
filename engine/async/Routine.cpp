/*
 * Counts the handles that hold a coroutine frame and passes control between nested routines within
 * one scheduler step. Awaiting links the inner promise to the outer one and its run, then jumps
 * into the inner frame. When that body ends, `Finish` unlinks the two and jumps back, or returns
 * to the scheduler if the run was stopped. The counts are plain integers, so handles must stay on
 * one thread.
 */
#include "engine/async/Routine.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/log/Debug.h"

#include <utility>

namespace Engine {

void LogEscapedFromRoutine(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(
            std::string_view("[Routine]: a routine ended with an unknown exception"));
    }
}

Routine::Routine(Handle handle) noexcept
    : _handle(handle) {
    // `_refs` starts at 0, so the handle made by `get_return_object` brings it to 1.
    ++_handle.promise()._refs;
}

Routine::Routine(const Routine& other) noexcept
    : _handle(other._handle) {
    if (_handle) {
        ++_handle.promise()._refs;
    }
}

Routine::Routine(Routine&& other) noexcept
    : _handle(std::exchange(other._handle, nullptr)) {}

Routine& Routine::operator=(Routine other) noexcept {
    std::swap(_handle, other._handle);
    return *this;
}

Routine::~Routine() {
    if (_handle && --_handle.promise()._refs == 0) {
        // Neither a run nor a caller holds the frame, so it is not executing: safe to free.
        _handle.destroy();
    }
}

bool Routine::IsDone() const noexcept {
    return _handle && _handle.done();
}

bool Routine::IsRunning() const noexcept {
    return _handle && _handle.promise()._scheduler != nullptr;
}

Routine::Awaiter Routine::operator co_await() const& noexcept {
    return Awaiter(*this);
}

Routine::Awaiter Routine::operator co_await() && noexcept {
    return Awaiter(std::move(*this));
}

Routine Routine::promise_type::get_return_object() noexcept {
    return Routine(Handle::from_promise(*this));
}

std::coroutine_handle<> Routine::promise_type::Finish() noexcept {
    promise_type* parent = std::exchange(_parent, nullptr);
    if (parent != nullptr) {
        // A nested routine leaves the run here; a top-level one keeps `_scheduler` until `EndRun`
        // clears it.
        RoutineScheduler* scheduler = std::exchange(_scheduler, nullptr);
        parent->_child = nullptr;
        if (!scheduler->IsStopRequested(_slot)) {
            // The awaiting routine goes on in this step; its await rethrows our exception.
            return Handle::from_promise(*parent);
        }
    }
    // No parent will rethrow it: the routine is top-level or its run was stopped. Taking it out
    // also keeps a later await from throwing it again.
    if (_exception) {
        LogEscapedFromRoutine(std::exchange(_exception, nullptr));
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& outer = parent.promise();
    promise_type& inner = _child.Promise();
    if (inner._scheduler != nullptr) {
        Debug::LogError("[Routine]: cannot await a routine that is already running");
        return parent;
    }
    RoutineScheduler* scheduler = outer._scheduler;
    if (scheduler->IsStopRequested(outer._slot)) {
        // The run was stopped in this step: no further step, the nested one's first included.
        return std::noop_coroutine();
    }
    outer._child = &inner;
    inner._parent = &outer;
    inner._scheduler = scheduler;
    inner._slot = outer._slot;
    // Parks the run on the outer routine first; the inner one's own wait then overwrites this
    // entry. If the inner one ends without waiting, `Finish` resumes the outer one directly.
    scheduler->Suspend(outer._slot, parent, RoutineWait{RoutineWait::Kind::Nested});
    return _child._handle;
}

void Routine::Awaiter::await_resume() {
    if (!_child.IsValid()) {
        Debug::LogError("[Routine]: awaited an empty routine");
        return;
    }
    promise_type& inner = _child.Promise();
    // Taken out so that it is thrown once: awaiting the same ended routine again returns quietly.
    if (inner._exception) {
        std::rethrow_exception(std::exchange(inner._exception, nullptr));
    }
}

} // namespace Engine
