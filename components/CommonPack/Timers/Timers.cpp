/*
 * Runs the timers as coroutines that wait for a frame or for real seconds and fire outputs as they
 * go, and answers clock queries directly. Three timers supply only the routine body and rely on
 * `TimerAbstract` for `breakTimer`, `ResetEnumerators` and `Complete`, while the delay starts and
 * stops its own routine. Outputs run handlers synchronously, and those may break or restart the
 * timer, so the routines check for a break after firing and clear their running state before
 * `Complete`.
 */
#include "components/CommonPack/Timers/ChangeValueTimer.h"
#include "components/CommonPack/Timers/DelayComponent.h"
#include "components/CommonPack/Timers/LinearTimerComponent.h"
#include "components/CommonPack/Timers/TickTimerComponent.h"
#include "components/CommonPack/Timers/TimeComponent.h"
#include "components/CommonPack/Timers/TimersTypes.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/RoutineWaits.h"
#include "engine/core/Behaviour.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

#include <algorithm>

namespace Quelmar::Components {

namespace {
// Shared by the five `Describe` methods, so a change here moves all the timers in the catalogue
// together.
constexpr CatalogueFolder TIMERS_FOLDER{"Quelmar Components/Common Pack/Timers", "#FF00FFFF"};

} // namespace

// ChangeValueTimer

Engine::Routine ChangeValueTimer::TimerEnumerator() {
    float elapsed = 0.0f;
    while (!breakTimer) {
        // Added before the first wait, so the first value is already one delta along. With `From`
        // 0, `To` 10, `Time` 1 and deltas of 0.25, the values are 2.5, 5, 7.5 and 10.
        elapsed += Engine::Clock::Current().DeltaTime();
        // Capping makes the last fraction exactly 1 and lets the `elapsed < Time` test below end
        // the run. It also covers a negative `Time`: `elapsed` drops to it and the timer completes
        // in the first pass.
        if (elapsed > Time) {
            elapsed = Time;
        }
        // A time of 0 or below has no span to divide: the value is at its end at once.
        float t = Time > 0.0f ? std::clamp(elapsed / Time, 0.0f, 1.0f) : 1.0f;
        // `From`, `To` and `Time` are read anew on each pass, so a change made during the run
        // shows in the next value.
        Value.Execute(From + t * (To - From));
        if (breakTimer) {
            co_return;
        }
        if (elapsed < Time) {
            co_await Engine::NextFrame();
            continue;
        }
        // Reset comes before `Complete` so that a handler starting the timer again finds it ready;
        // resetting afterwards would disturb that new run.
        ResetEnumerators();
        Complete.Execute();
        co_return;
    }
}

void ChangeValueTimer::Describe(Engine::TypeBuilder<ChangeValueTimer>& t) {
    t.Base<TimerAbstract>();
    Catalogue(t, TIMERS_FOLDER, "ChangeValueTimer");
    t.Field("Value", &ChangeValueTimer::Value);
    t.Field("From", &ChangeValueTimer::From);
    t.Field("To", &ChangeValueTimer::To);
    t.Field("Time", &ChangeValueTimer::Time);
}

// DelayComponent

void DelayComponent::Constructor() {
    Start.Handler = {this, &DelayComponent::StartHandler};
    Break.Handler = {this, &DelayComponent::BreakHandler};
    StartExternalTime.Handler = {this, &DelayComponent::StartExternalTimeHandler};
}

void DelayComponent::Dispose() {
    // Disposal and destruction may both happen; the second `BreakDelay` finds nothing waiting and
    // does no harm.
    BreakDelay();
}

void DelayComponent::OnDestroy() {
    BreakDelay();
}

void DelayComponent::StartHandler() {
    // Goes through the other start handler so that both inputs share the waiting guard and the
    // zero check.
    StartExternalTimeHandler(Delay);
}

void DelayComponent::StartExternalTimeHandler(float seconds) {
    if (_waiting) {
        return;
    }
    // Written as a negation because every comparison with NaN is false. `_waiting` is still false
    // here, so a `Complete` handler can start a new delay.
    if (!(seconds > 0.0f)) {
        Complete.Execute();
        return;
    }
    _waiting = true;
    Engine::RoutineHandle handle =
        Engine::RoutineScheduler::Current().Start(routineHost(), DelayEnumerator(seconds));
    // An invalid handle means no routine will ever clear `_waiting`; leaving it set would make
    // every later start be ignored until a break.
    if (handle.IsValid()) {
        _delayEnumerator = handle;
    } else {
        _waiting = false; // refused: no host
    }
}

void DelayComponent::BreakHandler() {
    BreakDelay();
}

void DelayComponent::BreakDelay() {
    // Without the stop, the suspended routine would resume later and still fire `Complete`.
    if (_waiting) {
        Engine::RoutineScheduler::Current().Stop(_delayEnumerator);
    }
    _waiting = false;
    _delayEnumerator = {};
}

Engine::Routine DelayComponent::DelayEnumerator(float seconds) {
    // `seconds` is held by value in the coroutine, so changing `Delay` during the wait affects
    // only the next start.
    co_await Engine::WaitForSecondsRealtime(seconds);
    // Both fields are cleared before `Complete`, so a handler can start the next delay. Cleared
    // afterwards, that start would be ignored, and a break from the handler would try to stop the
    // routine that is running it.
    _waiting = false;
    _delayEnumerator = {};
    Complete.Execute();
}

void DelayComponent::Describe(Engine::TypeBuilder<DelayComponent>& t) {
    // Derives from `LogicComponent` directly, so its start, break and completion points are listed
    // here, unlike in the timers based on `TimerAbstract`.
    t.Base<LogicComponent>();
    Catalogue(t, TIMERS_FOLDER, "Delay");
    t.Field("Start", &DelayComponent::Start);
    t.Field("StartExternalTime", &DelayComponent::StartExternalTime);
    t.Field("Break", &DelayComponent::Break);
    t.Field("Complete", &DelayComponent::Complete);
    t.Field("Delay", &DelayComponent::Delay);
}

// LinearTimerComponent

Engine::Routine LinearTimerComponent::TimerEnumerator() {
    // Counts nominal steps, not measured time. With `Time` 5 and `TimeStep` 2, `Step` fires at 2
    // and 4 seconds and `Complete` at 6; with `Time` 4, `Complete` directly follows the second
    // step.
    float elapsed = 0.0f;
    while (true) {
        // A step of 0 or below would never reach the end: the timer ends at once.
        if (elapsed == Time || (TimeStep <= 0 && !breakTimer)) {
            if (!breakTimer) {
                ResetEnumerators();
                Complete.Execute();
            }
            co_return;
        }
        if (breakTimer) {
            co_return;
        }
        // False only for a negative `Time`, which then skips the wait, is capped below and
        // completes on the next pass without a step.
        if (elapsed < Time) {
            co_await Engine::WaitForSecondsRealtime(static_cast<float>(TimeStep));
        }
        elapsed += static_cast<float>(TimeStep);
        if (elapsed > Time) {
            // Sets the exact value that the equality test at the top of the loop looks for; this
            // overshooting step is not fired.
            elapsed = Time;
        } else {
            Step.Execute();
            if (breakTimer) {
                co_return;
            }
        }
    }
}

void LinearTimerComponent::Describe(Engine::TypeBuilder<LinearTimerComponent>& t) {
    t.Base<TimerAbstract>();
    Catalogue(t, TIMERS_FOLDER, "LinearTimer");
    t.Field("Step", &LinearTimerComponent::Step);
    t.Field("Time", &LinearTimerComponent::Time);
    t.Field("TimeStep", &LinearTimerComponent::TimeStep);
}

// TickTimerComponent

Engine::Routine TickTimerComponent::TimerEnumerator() {
    if (TickCount <= 0) {
        // Nothing to tick: end at once and accept the next start.
        ResetEnumerators();
        co_return;
    }
    // The loop has no condition of its own and ends from inside. With `TickCount` 3 and `TickTime`
    // 0.5, ticks come at about 0.5, 1 and 1.5 seconds.
    for (std::int32_t count = 1;; ++count) {
        co_await Engine::WaitForSecondsRealtime(TickTime);
        Tick.Execute();
        // Tested before the count, so a break from the last `Tick` also suppresses `Complete`.
        if (breakTimer) {
            co_return;
        }
        if (count == TickCount) {
            ResetEnumerators();
            Complete.Execute();
            co_return;
        }
    }
}

void TickTimerComponent::Describe(Engine::TypeBuilder<TickTimerComponent>& t) {
    t.Base<TimerAbstract>();
    Catalogue(t, TIMERS_FOLDER, "TickTimer");
    t.Field("Tick", &TickTimerComponent::Tick);
    t.Field("TickTime", &TickTimerComponent::TickTime);
    t.Field("TickCount", &TickTimerComponent::TickCount);
}

// TimeComponent

void TimeComponent::Constructor() {
    GetTime.Handler = {this, &TimeComponent::GetTimeHandler};
    GetRealTime.Handler = {this, &TimeComponent::GetRealTimeHandler};
    GetDeltaTime.Handler = {this, &TimeComponent::GetDeltaTimeHandler};
    GetFixedDeltaTime.Handler = {this, &TimeComponent::GetFixedDeltaTimeHandler};
    SetTimeScale.Handler = {this, &TimeComponent::SetTimeScaleHandler};
}

void TimeComponent::GetTimeHandler() {
    // A float keeps about seven digits: from 131072 seconds on, neighbouring values are 1/64
    // second apart, so short differences between readings get coarse.
    Time.Execute(static_cast<float>(Engine::Clock::Current().Time()));
}

void TimeComponent::GetRealTimeHandler() {
    RealTime.Execute(static_cast<float>(Engine::Clock::Current().RealtimeSinceStartup()));
}

void TimeComponent::GetDeltaTimeHandler() {
    DeltaTime.Execute(Engine::Clock::Current().DeltaTime());
}

void TimeComponent::GetFixedDeltaTimeHandler() {
    FixedDeltaTime.Execute(Engine::Clock::Current().FixedDeltaTime());
}

void TimeComponent::SetTimeScaleHandler(float scale) {
    // Fires no output. Among the timers here it affects `ChangeValueTimer`, which adds up the
    // scaled delta; at scale 0 that timer repeats the same value each frame.
    Engine::Clock::Current().SetTimeScale(scale);
}

void TimeComponent::Describe(Engine::TypeBuilder<TimeComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, TIMERS_FOLDER, "Time");
    t.Field("GetTime", &TimeComponent::GetTime);
    t.Field("GetRealTime", &TimeComponent::GetRealTime);
    t.Field("GetDeltaTime", &TimeComponent::GetDeltaTime);
    t.Field("GetFixedDeltaTime", &TimeComponent::GetFixedDeltaTime);
    t.Field("SetTimeScale", &TimeComponent::SetTimeScale);
    t.Field("Time", &TimeComponent::Time);
    t.Field("RealTime", &TimeComponent::RealTime);
    t.Field("DeltaTime", &TimeComponent::DeltaTime);
    t.Field("FixedDeltaTime", &TimeComponent::FixedDeltaTime);
}

// A new timer needs a line here as well as its own `Describe`. Three of these types name
// `TimerAbstract` as their base, which is why it has to be known beforehand.
void RegisterTimersTypes(Engine::TypeRegistry& registry) {
    registry.Register<ChangeValueTimer>(COMPONENTS_LIBRARY_STR);
    registry.Register<DelayComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<LinearTimerComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<TickTimerComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<TimeComponent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
