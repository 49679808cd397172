#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/object/Ref.h"

#include <deque>

namespace Engine {
class Behaviour;
}

namespace Quelmar::Utils {

/// Runs routines one after another on a host behaviour: the sequencing a button animation needs
/// of a task manager. A routine starts when the one before it has ended; `Clear` stops the
/// running one and drops the rest. The queue stops with its host (deactivated or destroyed).
/// Main thread only.
class TweenQueue {
public:
    explicit TweenQueue(Engine::Behaviour& host);
    ~TweenQueue();
    TweenQueue(const TweenQueue&) = delete;
    TweenQueue& operator=(const TweenQueue&) = delete;

    /// Queues `routine`; starts it at once when nothing runs (its first step runs inside).
    void Enqueue(Engine::Routine routine);
    /// Stops what runs and forgets what waits.
    void Clear();
    /// Whether a routine runs or waits.
    bool IsBusy() const;

private:
    Engine::Routine Drive();

    Engine::Ref<Engine::Behaviour> _host;
    std::deque<Engine::Routine> _queue;
    Engine::RoutineHandle _driver;
};

} // namespace Quelmar::Utils
