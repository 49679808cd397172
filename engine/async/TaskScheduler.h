#pragma once

#include "engine/async/TaskState.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Resumes tasks that wait for a later frame (`Yield`, `Delay`, `WaitUntil`), one per player. The
/// player calls `Pump` once per frame after the routine pass (see engine/async/README.md).
///
/// A wait registered during frame N is first checked in frame N + 1's pump (frames are
/// `Clock::Current().FrameCount()` values), so a task resumes at most once per pump and a task
/// that yields inside a pump goes on in the next frame. Within a pump, waits are checked in the
/// order they were registered. Main thread only.
class TaskScheduler {
public:
    /// The scheduler of the current engine context; throws `NoCurrentFacility` outside one.
    static TaskScheduler& Current();
    /// Puts `scheduler` in the current context's slot (null empties it); the caller keeps
    /// ownership.
    static void SetCurrent(TaskScheduler* scheduler);

    TaskScheduler() = default;
    /// The waiting tasks can never go on: they are abandoned (see `Task`).
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Checks every wait registered before this frame and resumes the tasks whose wait is over,
    /// inside this call. A pump called from inside a resumed task is logged and does nothing.
    void Pump();

    /// Registers the wait of the suspending task `task`: from the next frame on, each pump calls
    /// `check(context)` (no check: the wait is over at the first look) and resumes the task once
    /// it answers true. For the wait types; `context` must live until the task resumes.
    void Suspend(TaskStateBase& task, bool (*check)(void* context), void* context);

private:
    struct Waiter {
        TaskContinuation task;
        bool (*check)(void*);
        void* context;
        std::int64_t frame;
    };

    std::vector<Waiter> _waiters;
    bool _pumping = false;
};

} // namespace Engine
