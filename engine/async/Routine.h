#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace Engine {

class RoutineScheduler;
struct RoutineWait;

/// The return type of a routine body: a C++20 coroutine that a `RoutineScheduler` runs on a host
/// object, one step per wait.
///
///     Routine Blink(Renderer* r) { r->Show(); co_await WaitForSeconds(0.5f); r->Hide(); }
///
/// Calling the body runs nothing: the body waits for `RoutineScheduler::Start`, whose call runs
/// the first step. A `Routine` is a shared handle to one coroutine frame (copies name the same
/// routine); the frame is freed when neither a scheduler nor any `Routine` holds it. Keeping a
/// copy lets the caller stop the routine and start it again later: it goes on after the wait it
/// was stopped at.
///
/// `co_await other` inside a routine runs `other` as a nested routine: its first step runs inside
/// the await (a stopped `other` goes on from its own wait), and the awaiting routine goes on when
/// `other` ends, in the same step. An exception that escapes `other` is thrown out of the await.
/// Awaiting a routine that is already running logs an error and does not wait.
///
/// Main thread only; a routine cannot await a `Task` (nor a task a routine).
/// Logs an exception that escaped a routine's step (with `Debug::LogException`), as the
/// scheduler does for the runs it ends that way; for work that steps like a routine elsewhere.
void LogEscapedFromRoutine(std::exception_ptr error);

class Routine {
public:
    // The coroutine protocol fixes the lower-case names of the promise and awaiter members.
    class promise_type;
    class Awaiter;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    Routine(const Routine& other) noexcept;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    /// Whether this names a routine (a default or moved-from `Routine` names none).
    bool IsValid() const noexcept { return _handle != nullptr; }
    /// Whether the body has ended, by returning or by an exception; such a routine never runs
    /// again.
    bool IsDone() const noexcept;
    /// Whether the routine is in a run: started and neither ended nor stopped, or being awaited as
    /// a nested routine of one.
    bool IsRunning() const noexcept;

    /// Runs this routine as a nested routine of the awaiting one (see above).
    Awaiter operator co_await() const& noexcept;
    Awaiter operator co_await() && noexcept;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) noexcept;

    promise_type& Promise() const noexcept { return _handle.promise(); }

    Handle _handle;
};

/// The coroutine promise of a routine: the reference count of the frame and its place in a run.
class Routine::promise_type {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() const noexcept {
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle routine) const noexcept {
                return routine.promise().Finish();
            }
            void await_resume() const noexcept {}
        };
        return FinalAwaiter{};
    }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    /// Hands the wait that this routine is suspending at to the scheduler of its run. Called by
    /// the wait types from their `await_suspend`; nothing else should call it. Defined in
    /// RoutineScheduler.h, inline: it runs at every wait.
    inline void Suspend(const RoutineWait& wait) noexcept;

private:
    friend class Routine;
    friend class Routine::Awaiter;
    friend class RoutineScheduler;

    // The body has ended: go back to the awaiting routine when the run goes on, else report an
    // exception nobody will see and return to the scheduler.
    std::coroutine_handle<> Finish() noexcept;

    int _refs = 0;
    // The run this routine belongs to, while it belongs to one; null otherwise.
    RoutineScheduler* _scheduler = nullptr;
    std::uint32_t _slot = 0;
    // The routine awaiting this one as a nested routine, and the one this one awaits.
    promise_type* _parent = nullptr;
    promise_type* _child = nullptr;
    std::exception_ptr _exception;
};

/// What `co_await routine` does (see `Routine`).
class Routine::Awaiter {
public:
    explicit Awaiter(Routine child) noexcept
        : _child(static_cast<Routine&&>(child)) {}

    bool await_ready() const noexcept { return !_child.IsValid() || _child.IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    /// Throws what escaped the nested routine. An empty routine is logged as an error and
    /// awaited as if it had ended; a nested routine that was abandoned (its run stopped while it
    /// waited) counts as ended.
    void await_resume();

private:
    Routine _child;
};

} // namespace Engine
