#pragma once

#include "engine/object/DestroyQueue.h"
#include "engine/player/EngineContext.h"

#include <functional>

namespace Engine::Testing {

/// A hand-driven frame loop for the async tests: owns an engine context (the clock, the
/// schedulers and the dispatcher it uses) and a destroy queue, makes the queue current while it
/// lives, and runs one frame per `Frame` call in the order the player uses. Simulated time: real
/// time is the sum of the frame lengths.
class FramePlayer {
public:
    FramePlayer() { DestroyQueue::SetCurrent(&destroyQueue); }
    ~FramePlayer() { DestroyQueue::SetCurrent(nullptr); }
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;

    /// One frame of `seconds` unscaled time: fixed steps (hook, then routines), update hook,
    /// routines, dispatcher and tasks, GUI hook, end-of-frame routines, deferred destroys.
    void Frame(float seconds) {
        _realtime += seconds;
        clock.BeginFrame(seconds, _realtime);
        while (clock.FixedStepDue()) {
            clock.BeginFixedStep();
            if (onFixedUpdate) {
                onFixedUpdate();
            }
            routines.ResumeFixed();
            clock.EndFixedStep();
        }
        if (onUpdate) {
            onUpdate();
        }
        routines.ResumeFrame();
        dispatcher.Pump();
        tasks.Pump();
        if (onGui) {
            onGui();
        }
        routines.ResumeEndOfFrame();
        destroyQueue.Flush(clock.Time());
    }

    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    std::int64_t FrameCount() const { return clock.FrameCount(); }

    EngineContext context;
    Clock& clock = context.GetClock();
    MainThreadDispatcher& dispatcher = context.Dispatcher();
    TaskScheduler& tasks = context.Tasks();
    RoutineScheduler& routines = context.Routines();
    DestroyQueue destroyQueue;

    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;
    std::function<void()> onGui;

private:
    double _realtime = 0.0;
};

} // namespace Engine::Testing
