/*
 * Plays queued routines one after another through a single driver coroutine on the host. Enqueue
 * starts the driver only when none is running, and the driver takes routines from the shared deque
 * until it is empty.
 */
#include "app/Core/Utils/TweenQueue.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Behaviour.h"

namespace Quelmar::Utils {

TweenQueue::TweenQueue(Engine::Behaviour& host)
    : _host(&host) {}

TweenQueue::~TweenQueue() {
    Clear();
}

bool TweenQueue::IsBusy() const {
    return Engine::RoutineScheduler::Current().IsRunning(_driver) || !_queue.empty();
}

void TweenQueue::Enqueue(Engine::Routine routine) {
    _queue.push_back(std::move(routine));
    if (Engine::RoutineScheduler::Current().IsRunning(_driver)) {
        return;
    }
    Engine::Behaviour* host = _host.Get();
    // A host that is gone or inactive cannot run the driver, so everything waiting is dropped, the
    // new routine included.
    if (host == nullptr || !host->IsActiveAndEnabled()) {
        _queue.clear();
        return;
    }
    _driver = host->StartRoutine(Drive());
}

void TweenQueue::Clear() {
    _queue.clear();
    if (Engine::Behaviour* host = _host.Get()) {
        host->StopRoutine(_driver);
    }
    _driver = {};
}

Engine::Routine TweenQueue::Drive() {
    while (!_queue.empty()) {
        // Taken out of the deque before the wait, so Clear or Enqueue may change the deque while
        // this routine runs.
        Engine::Routine next = std::move(_queue.front());
        _queue.pop_front();
        co_await next;
    }
}

} // namespace Quelmar::Utils
