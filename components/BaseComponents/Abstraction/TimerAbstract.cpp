#include "components/BaseComponents/Abstraction/TimerAbstract.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Behaviour.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

void TimerAbstract::Constructor() {
    Start.Handler = {this, &TimerAbstract::StartHandler};
    Break.Handler = {this, &TimerAbstract::BreakHandler};
}

void TimerAbstract::Dispose() {
    BreakTimer();
}

void TimerAbstract::StartHandler() {
    if (_running) {
        return;
    }
    breakTimer = false;
    _running = true;
    // The first step may have ended the run (or a handler broke the timer). A refused start (no
    // host) leaves nothing running either.
    if (!StartRun() || !_running) {
        _running = false;
        _timerRoutine = {};
    }
}

bool TimerAbstract::StartRun() {
    Engine::RoutineHandle handle =
        Engine::RoutineScheduler::Current().Start(routineHost(), TimerEnumerator());
    // A handler of the first step may have broken the timer: then the handle names a run
    // already stopped, which is not kept.
    if (_running && handle.IsValid()) {
        _timerRoutine = handle;
        return true;
    }
    return false;
}

void TimerAbstract::StopRun() {
    Engine::RoutineScheduler::Current().Stop(_timerRoutine);
}

void TimerAbstract::BreakHandler() {
    BreakTimer();
}

void TimerAbstract::BreakTimer() {
    breakTimer = true;
    if (_running) {
        StopRun();
    }
    _running = false;
    _timerRoutine = {};
}

void TimerAbstract::ResetEnumerators() {
    _running = false;
    _timerRoutine = {};
}

void TimerAbstract::OnDestroy() {
    BreakTimer();
}

void TimerAbstract::Describe(Engine::TypeBuilder<TimerAbstract>& t) {
    t.Base<LogicComponent>();
    t.Field("Start", &TimerAbstract::Start);
    t.Field("Break", &TimerAbstract::Break);
    t.Field("Complete", &TimerAbstract::Complete);
}

} // namespace Quelmar::Components
