#pragma once

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskScheduler.h"
#include "engine/object/DestroyQueue.h"
#include "engine/time/Clock.h"

#include <functional>

namespace Engine::Testing {

/// A hand-driven frame loop for the async tests: owns a clock, the schedulers, the dispatcher and
/// a destroy queue, makes them current while it lives, and runs one frame per `Frame` call in the
/// order the player uses. Simulated time: real time is the sum of the frame lengths.
class FramePlayer {
public:
    FramePlayer() {
        Clock::SetCurrent(&clock);
        RoutineScheduler::SetCurrent(&routines);
        TaskScheduler::SetCurrent(&tasks);
        MainThreadDispatcher::SetCurrent(&dispatcher);
        DestroyQueue::SetCurrent(&destroyQueue);
    }
    ~FramePlayer() {
        DestroyQueue::SetCurrent(nullptr);
        MainThreadDispatcher::SetCurrent(nullptr);
        TaskScheduler::SetCurrent(nullptr);
        RoutineScheduler::SetCurrent(nullptr);
        Clock::SetCurrent(nullptr);
    }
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

    Clock clock;
    MainThreadDispatcher dispatcher;
    DestroyQueue destroyQueue;
    // Declared after what their frames may use, so they are destroyed first.
    TaskScheduler tasks;
    RoutineScheduler routines;

    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;
    std::function<void()> onGui;

private:
    double _realtime = 0.0;
};

} // namespace Engine::Testing
