#include "engine/async/TaskScheduler.h"

#include "engine/context/ContextSlots.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"

#include <utility>

namespace Engine {

TaskScheduler& TaskScheduler::Current() {
    return RequireCurrent(ContextSlots::installed.tasks, "TaskScheduler");
}

void TaskScheduler::SetCurrent(TaskScheduler* scheduler) {
    ContextSlots::installed.tasks = scheduler;
}

TaskScheduler::~TaskScheduler() {
    // Abandoning frees frames; take the list first so nothing sees it half destroyed.
    std::vector<Waiter> waiters = std::move(_waiters);
    waiters.clear();
}

void TaskScheduler::Suspend(TaskStateBase& task, bool (*check)(void*), void* context) {
    _waiters.push_back(
        Waiter{TaskContinuation(task), check, context, Clock::Current().FrameCount()});
}

void TaskScheduler::Pump() {
    if (_pumping) {
        Debug::LogError("[TaskScheduler]: Pump was called from inside a task");
        return;
    }
    _pumping = true;
    const std::int64_t frame = Clock::Current().FrameCount();
    // Waits registered during the pump are appended behind `count` and belong to later frames.
    const std::size_t count = _waiters.size();
    for (std::size_t i = 0; i < count; ++i) {
        // No reference is held across user code: checks and resumed tasks may register waits.
        if (!_waiters[i].task || _waiters[i].frame >= frame) {
            continue;
        }
        bool (*check)(void*) = _waiters[i].check;
        if (check != nullptr && !check(_waiters[i].context)) {
            continue;
        }
        TaskContinuation task = std::move(_waiters[i].task);
        task.Resume();
    }
    std::erase_if(_waiters, [](const Waiter& waiter) { return !waiter.task; });
    _pumping = false;
}

} // namespace Engine
