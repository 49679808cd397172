#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Base of the components that run one timed routine on their host between `Start` and its
/// normal end or `Break` ("Quelmar.Components.TimerAbstract").
///
/// A concrete timer supplies `TimerEnumerator`, a new routine per start. The routine's first step
/// runs inside `Start`. Its contract:
/// - after every output it executes, it tests `breakTimer` and ends at once when it is set (a
///   handler of that output may have broken the timer);
/// - at its normal end it calls `ResetEnumerators` first and then executes `Complete`, so a
///   handler of `Complete` may start the timer again.
///
/// `Start` while running is ignored; `Break` stops the routine without `Complete`; disposal and
/// the destroy hook break too, so no step runs after the component is gone. Main thread only.
class TimerAbstract : public LogicComponent, public IDisposable {
public:
    INPUT_POINT<> Start;
    INPUT_POINT<> Break;
    /// Executed by the concrete routine when it ends normally.
    OUTPUT_POINT<> Complete;

    /// Assigns `StartHandler` and `BreakHandler` (through their virtual slots, so an override
    /// is what runs).
    void Constructor() override;
    /// Breaks the timer (graph teardown).
    void Dispose() override;

    /// Whether a routine of this timer runs (started, not ended, not broken).
    bool IsRunning() const { return _running; }

    static constexpr Engine::StoredName<TimerAbstract> STORED_NAME{
        "Quelmar.Components.TimerAbstract"};
    static void Describe(Engine::TypeBuilder<TimerAbstract>& t);

protected:
    TimerAbstract() = default;

    /// A new timed routine for one run of the timer.
    virtual Engine::Routine TimerEnumerator() = 0;
    /// Starts one run (its first step inside this call) and answers whether it goes on past
    /// that step. The default runs `TimerEnumerator` on the routine host; a timer whose runs
    /// step elsewhere overrides this and `StopRun` together.
    virtual bool StartRun();
    /// Stops the run in progress.
    virtual void StopRun();
    /// Starts a routine unless one runs: `breakTimer` becomes false first.
    virtual void StartHandler();
    /// Calls `BreakTimer`.
    virtual void BreakHandler();

    /// Sets `breakTimer`, stops the running routine and clears the running state. Executes
    /// nothing.
    void BreakTimer();
    /// Clears the running state; the routine calls it at its normal end, before `Complete`.
    void ResetEnumerators();

    void OnDestroy() override;

    /// Set by a break; the routine tests it after each output it executes.
    bool breakTimer = false;

private:
    Engine::RoutineHandle _timerRoutine;
    // The running state: set before the routine's first step, so a routine that ends within it
    // leaves the timer not running.
    bool _running = false;
};

} // namespace Quelmar::Components
