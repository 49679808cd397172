#include "components/Base Components/Abstraction/TimerAbstract.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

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
    Engine::RoutineHandle handle =
        Engine::RoutineScheduler::Current().Start(routineHost(), TimerEnumerator());
    // The first step may have ended the routine (or a handler broke the timer): then the
    // handle names a finished run. A refused start (no host) leaves nothing running either.
    if (_running && handle.IsValid()) {
        _timerRoutine = handle;
    } else {
        _running = false;
        _timerRoutine = {};
    }
}

void TimerAbstract::BreakHandler() {
    BreakTimer();
}

void TimerAbstract::BreakTimer() {
    breakTimer = true;
    if (_running) {
        Engine::RoutineScheduler::Current().Stop(_timerRoutine);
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
