/*
 * Checks how TaskManager orders, pre-empts and stops tasks, and how single tasks behave without a
 * manager. Tasks append to a shared trace, frames add "/", and comparing the whole trace fixes
 * both the order of events and the frame in which each one falls. The schedule tests go through a
 * Scene, whose gates decide when a routine may finish. The later tests start, stop and release
 * Task and GenericTask objects directly. A logic controller has to be in the scene before a task
 * starts, otherwise the task only warns.
 */
#include "app/Core/Utils/TaskManager.h"

#include "engine/async/RoutineWaits.h"
#include "engine/async/WaitUntil.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "runtime/Logic/Controller/LogicController.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Priority = TaskManager::Priority;
using Trace = std::vector<std::string>;

// A scene with a logic controller, one manager and a trace of what the tasks did. Gate tasks
// write "run X" when their routine starts and "done X" when it gets past its gate (opened with
// `Open`); end callbacks write "end X"; "/" marks each frame.
struct Scene {
    // Member order matters here: the log capture and the player come first, then the controller's
    // object, then the manager, so a controller is present before a task can be added.
    Engine::LogCapture log;
    Engine::Player player;
    LogicController& controller =
        Engine::SceneObject::Create("Logic").AddComponent<LogicController>();
    // Optional so that a test can destroy the manager halfway with reset() and go on stepping the
    // scene.
    std::optional<TaskManager> manager{std::in_place};
    Trace trace;
    std::set<std::string> opened;

    // The name is taken by value because the coroutine keeps it across suspension and the gate's
    // lambda refers to it; a reference parameter could dangle by then. The body does not run when
    // Gate is called, so "run X" marks the moment the task starts its routine.
    Engine::Routine Gate(std::string name) {
        trace.push_back("run " + name);
        // A named wait: g++ 12 mishandles temporaries with non-trivial members in co_await.
        Engine::WaitUntil gate([this, &name] { return opened.count(name) > 0; });
        co_await gate;
        trace.push_back("done " + name);
    }
    // Writes "end X" before calling `then`, so whatever that callback adds shows up after it in
    // the trace. The delegate holds a pointer to this Scene, which has to outlive it.
    Engine::Delegate<void()> End(const std::string& name, std::function<void()> then = {}) {
        return [this, name, then] {
            trace.push_back("end " + name);
            if (then) {
                then();
            }
        };
    }
    void Add(const std::string& name, Priority priority, std::function<void()> then = {}) {
        manager->AddTask(Gate(name), End(name, std::move(then)), priority);
    }
    // Opening a gate resumes nothing by itself; the waiting routine notices at its next check. A
    // gate that is already open when its routine starts still costs a frame, hence "run B", "/",
    // "done B".
    void Open(std::initializer_list<const char*> names) {
        opened.insert(names.begin(), names.end());
    }
    // The slash is written before the step, so entries after it happened during that frame, and
    // entries before the first slash happened inside the script's own calls.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            trace.push_back("/");
            player.Step();
        }
    }
};

// Each script gets a Scene of its own, so no task or trace entry carries over from one case to the
// next.
struct ScheduleCase {
    const char* name;
    std::function<void(Scene&)> script;
    Trace expected;
};

TEST(TaskManagerScheduleTest, EachPriorityRunsWaitsAndResumesTasksInTheExpectedOrder) {
    const ScheduleCase cases[] = {
        {"Default tasks run one at a time in the order added, each starting in the frame the "
         "one before ends",
         [](Scene& s) {
             // A starts inside Add because nothing is active, while B and C wait. Ending A starts
             // B within the same frame, so three tasks need three frames.
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             s.Add("C", Priority::Default);
             s.Open({"A", "B", "C"});
             s.Frames(3);
         },
         {"run A", "/", "done A", "end A", "run B", "/", "done B", "end B", "run C", "/", "done C",
          "end C"}},
        {"High tasks run in reverse order of adding, before the queued Default ones",
         [](Scene& s) {
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             // H1 goes in front of B and H2 in front of H1, giving H2, H1, B. A is already running
             // and is not disturbed.
             s.Add("H1", Priority::High);
             s.Add("H2", Priority::High);
             s.Open({"A", "B", "H1", "H2"});
             s.Frames(4);
         },
         {"run A", "/", "done A", "end A", "run H2", "/", "done H2", "end H2", "run H1", "/",
          "done H1", "end H1", "run B", "/", "done B", "end B"}},
        {"Immediate stops the current routine task, which ends at once when resumed",
         [](Scene& s) {
             // A's gate is never opened, yet "end A" appears: resuming a stopped routine task
             // skips the rest of its routine and goes straight to its end callback. That in turn
             // starts B, which stays at its closed gate.
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             s.Add("I", Priority::Immediate);
             s.Open({"I"});
             s.Frames(2);
         },
         {"run A", "run I", "/", "done I", "end I", "end A", "run B", "/"}},
        {"Immediate over a callback task: the callback runs at once when it resumes",
         [](Scene& s) {
             // A callback task waits one frame before its call, and the Immediate task arrives
             // during that wait. On resuming, the callback does not wait again, so "call A" falls
             // in the same frame as "end I".
             s.manager->AddTask([&s] { s.trace.push_back("call A"); }, s.End("A"));
             s.Add("I", Priority::Immediate);
             s.Open({"I"});
             s.Frames(2);
         },
         {"run I", "/", "done I", "end I", "call A", "end A", "/"}},
        {"Immediate that pre-empted nothing lets the queue go on when it ends",
         [](Scene& s) {
             // With no pre-empted task to return to, the end of the Immediate task has to advance
             // the queue itself, or B would never start.
             s.Add("I", Priority::Immediate);
             s.Add("B", Priority::Default);
             s.Open({"I", "B"});
             s.Frames(2);
         },
         {"run I", "/", "done I", "end I", "run B", "/", "done B", "end B"}},
        {"Immediate is refused while an Interrupt task runs",
         [](Scene& s) {
             // I's gate is open as well, so the missing "run I" comes from the refusal and not
             // from a closed gate.
             s.Add("X", Priority::Interrupt);
             s.Add("I", Priority::Immediate);
             s.Open({"X", "I"});
             s.Frames(2);
         },
         {"run X", "/", "done X", "end X", "/"}},
        {"Interrupt drops the current task and continues the queue when it ends",
         [](Scene& s) {
             // A's gate is open, yet neither "done A" nor "end A" follows. Unlike Immediate,
             // Interrupt does not bring the task it displaced back.
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             s.Add("X", Priority::Interrupt);
             s.Open({"A", "X"});
             s.Frames(2);
         },
         {"run A", "run X", "/", "done X", "end X", "run B", "/"}},
        {"RunOutQueue runs beside the queue and its end does not advance it",
         [](Scene& s) {
             // R ends in the first frame while A still waits, and B does not start. Only the end
             // of A in the second frame moves the queue on.
             s.Add("A", Priority::Default);
             s.Add("R", Priority::RunOutQueue);
             s.Add("B", Priority::Default);
             s.Open({"R"});
             s.Frames(1);
             s.Open({"A"});
             s.Frames(1);
         },
         {"run A", "run R", "/", "done R", "end R", "/", "done A", "end A", "run B"}},
        {"Break drops the current task without advancing; Restore starts the next",
         [](Scene& s) {
             // The first frame passes with nothing running although both gates are open. Restore
             // then starts B inside the call, which puts "run B" before the second slash.
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             s.manager->Break();
             s.Open({"A", "B"});
             s.Frames(1);
             s.manager->Restore();
             s.Frames(1);
         },
         {"run A", "/", "run B", "/", "done B", "end B"}},
        {"Clear stops the current, queued and out-of-queue tasks without their end callbacks",
         [](Scene& s) {
             // The gates open only after Clear, so a routine that had survived it would show up as
             // "done" in one of the two frames.
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             s.Add("R", Priority::RunOutQueue);
             s.manager->Clear();
             s.Open({"A", "B", "R"});
             s.Frames(2);
         },
         {"run A", "run R", "/", "/"}},
        {"A Default task added from an end callback queues behind the waiting ones",
         [](Scene& s) {
             // C is added while A is ending and B still waits. It must go behind B instead of
             // starting at once as if the manager were idle.
             s.Add("A", Priority::Default, [&s] { s.Add("C", Priority::Default); });
             s.Add("B", Priority::Default);
             s.Open({"A", "B", "C"});
             s.Frames(3);
         },
         {"run A", "/", "done A", "end A", "run B", "/", "done B", "end B", "run C", "/", "done C",
          "end C"}},
        {"An Interrupt added from an end callback runs before the queue goes on, once",
         [](Scene& s) {
             // X starts inside A's end callback. The manager must then not advance the queue on
             // A's behalf, or B would start beside X; the queue moves once, when X ends.
             s.Add("A", Priority::Default, [&s] { s.Add("X", Priority::Interrupt); });
             s.Add("B", Priority::Default);
             s.Open({"A", "B", "X"});
             s.Frames(3);
         },
         {"run A", "/", "done A", "end A", "run X", "/", "done X", "end X", "run B", "/", "done B",
          "end B"}},
        {"An Immediate added from an end callback pre-empts nothing; the queue goes on after it",
         [](Scene& s) {
             s.Add("A", Priority::Default, [&s] { s.Add("I", Priority::Immediate); });
             s.Add("B", Priority::Default);
             s.Open({"A", "B", "I"});
             s.Frames(3);
         },
         {"run A", "/", "done A", "end A", "run I", "/", "done I", "end I", "run B", "/", "done B",
          "end B"}},
        {"An Immediate task's end callback runs before the pre-empted task resumes",
         [](Scene& s) {
             s.Add("A", Priority::Default);
             s.Add("B", Priority::Default);
             // H is queued in front of B before A resumes. A then ends at once, and its end picks
             // H as the next task.
             s.Add("I", Priority::Immediate, [&s] { s.Add("H", Priority::High); });
             s.Open({"I", "H", "B"});
             s.Frames(3);
         },
         {"run A", "run I", "/", "done I", "end I", "end A", "run H", "/", "done H", "end H",
          "run B", "/", "done B", "end B"}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.script(scene);
        EXPECT_EQ(scene.trace, c.expected);
    }
}

TEST(TaskManagerScheduleTest, RefusedImmediateTaskIsLoggedAndDropped) {
    Scene s;
    s.Add("X", Priority::Interrupt);
    s.Add("I", Priority::Immediate);
    EXPECT_EQ(s.log.Texts(Engine::LogType::Log).back(),
              "[TaskManager]: you can not run the task because the current task can not be "
              "stopped");
    // The refused task is not kept for later: the queue stays empty and the Interrupt task is
    // still the active one.
    EXPECT_EQ(s.manager->QueuedCount(), 0u);
    EXPECT_EQ(s.manager->ActiveTask()->Priority(), Priority::Interrupt);
}

TEST(TaskManagerScheduleTest, ClearEmptiesBothListsAndDestroyingTheManagerStopsItsTasks) {
    Scene s;
    s.Add("A", Priority::Default);
    s.Add("B", Priority::Default);
    s.Add("R", Priority::RunOutQueue);
    // The active task is not counted as queued, so only B is; R is counted in the separate
    // out-of-queue list.
    EXPECT_EQ(s.manager->QueuedCount(), 1u);
    EXPECT_EQ(s.manager->OutQueueCount(), 1u);
    s.manager->Clear();
    EXPECT_EQ(s.manager->ActiveTask(), nullptr);
    EXPECT_EQ(s.manager->QueuedCount(), 0u);
    EXPECT_EQ(s.manager->OutQueueCount(), 0u);

    // C starts at once, which shows that the manager is usable again after Clear. Its gate opens
    // only after the manager is gone, so a surviving routine would add "done C".
    s.Add("C", Priority::Default);
    s.manager.reset();
    s.Open({"C"});
    s.Frames(2);
    EXPECT_EQ(s.trace, (Trace{"run A", "run R", "run C", "/", "/"}));
}

TEST(TaskManagerScheduleTest, TasksStopWithoutEndCallbacksWhenTheirControllerGoes) {
    Scene s;
    s.Add("A", Priority::Default);
    // This wait is shorter than one frame, so it would write "end W" in the first frame if it
    // outlived the controller.
    s.manager->AddTask(Engine::WaitForSeconds(0.01f), s.End("W"), Priority::RunOutQueue);
    // From here on the scene's controller reference points to a destroyed object and must not be
    // used.
    Engine::Object::DestroyImmediate(&s.controller.GetSceneObject());
    s.Open({"A"});
    s.Frames(3);
    EXPECT_EQ(s.trace, (Trace{"run A", "/", "/", "/"}));
}

// ---- Bare tasks ----

TEST(TaskTest, WithoutAControllerTheTaskWarnsAndNeverRuns) {
    // A plain player replaces Scene here because Scene would create a controller. One counter
    // serves both the action and the end callback, so zero shows that neither ran.
    Engine::LogCapture log;
    Engine::Player player;
    int calls = 0;
    auto task = TaskManager::Task::Create(Engine::Delegate<void()>([&calls] { ++calls; }),
                                          Priority::Default);
    task->Subscribe([&calls] { ++calls; }).Start();
    player.Step();
    player.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              (Trace{"[TaskManager]: Logic Controller not found in scene",
                     "[TaskManager]: Logic Controller not found in scene"}));
}

TEST(TaskTest, StartingTwiceOrAfterTheEndWarnsAndStoppingAnIdleTaskWarns) {
    Scene s;
    int ends = 0;
    auto task = TaskManager::Task::Create(Engine::WaitForSeconds(0.0f), Priority::Default);
    // The three warnings come in call order: Stop before any start, Start while already running,
    // and Start after the end. A single end shows that the refused starts did not run the task
    // again.
    task->Stop();
    task->Subscribe([&ends] { ++ends; }).Start();
    task->Start();
    s.Frames(2);
    task->Start();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.log.Texts(Engine::LogType::Warning),
              (Trace{"[TaskManager]: stop task warning, task is not running",
                     "[TaskManager]: run task warning, task is not created",
                     "[TaskManager]: run task warning, task is not created"}));
}

TEST(TaskTest, ACallbackTaskStoppedDuringItsFrameWaitCallsItsCallbackAtOnceWhenStartedAgain) {
    Scene s;
    auto task = TaskManager::Task::Create(
        Engine::Delegate<void()>([&s] { s.trace.push_back("call"); }), Priority::Default);
    task->Subscribe(s.End("T")).Start();
    // Start has only begun the one-frame wait, so nothing has been called yet, and the frame below
    // confirms that stopping cancels the call. Starting again skips the wait: "call" and "end T"
    // follow with no further slash.
    task->Stop();
    s.Frames(1);
    EXPECT_TRUE(s.trace == Trace{"/"});
    task->Start();
    EXPECT_EQ(s.trace, (Trace{"/", "call", "end T"}));
}

TEST(TaskTest, ARoutineTaskStoppedWhileItsRoutineRunsEndsAtOnceWhenStartedAgain) {
    Scene s;
    auto task = TaskManager::Task::Create(s.Gate("G"), Priority::Default);
    task->Subscribe(s.End("T")).Start();
    // Stopping gives the routine up for good. The second Start does not run it anew, so "run G"
    // appears once and "end T" comes before the frame; opening the gate later changes nothing.
    task->Stop();
    task->Start();
    s.Open({"G"});
    s.Frames(1);
    EXPECT_EQ(s.trace, (Trace{"run G", "end T", "/"}));
}

TEST(TaskTest, WaitsEndAsTheirInstructionOrConditionSays) {
    Scene s; // 60 frames per second
    // At 60 frames per second 0.04 seconds is 2.4 frames, so this wait ends in the third.
    auto seconds = TaskManager::Task::Create(Engine::WaitForSeconds(0.04f), Priority::Default);
    seconds->Subscribe(s.End("seconds")).Start();
    int asked = 0;
    // A WaitCondition waits while its function returns true, the opposite of the WaitUntil in
    // Gate. The count is 1 at the start, 2 in the first frame and 3 in the second, where 3 < 3 is
    // false and the task ends.
    auto condition = TaskManager::Task::Create(
        TaskManager::WaitCondition{[&asked] { return ++asked < 3; }}, Priority::Default);
    condition->Subscribe(s.End("condition")).Start();
    EXPECT_EQ(asked, 1); // asked at once
    // A condition that is false from the start ends the task inside Start, before any frame.
    auto notWaiting = TaskManager::Task::Create(TaskManager::WaitCondition{[] { return false; }},
                                                Priority::Default);
    notWaiting->Subscribe(s.End("no wait")).Start();
    s.Frames(4);
    EXPECT_EQ(s.trace, (Trace{"end no wait", "/", "/", "end condition", "/", "end seconds", "/"}));
}

TEST(TaskTest, AStartedTaskLetGoOfRunsToItsEnd) {
    Scene s;
    // The only handle is a temporary that dies with this statement, yet the trace runs through to
    // "end T": a started task does not depend on its caller holding it.
    TaskManager::Task::Create(s.Gate("G"), Priority::Default)->Subscribe(s.End("T")).Start();
    s.Open({"G"});
    s.Frames(1);
    EXPECT_EQ(s.trace, (Trace{"run G", "/", "done G", "end T"}));
}

TEST(TaskTest, DestroyingAWaitingTaskStopsIt) {
    Scene s;
    auto task = TaskManager::Task::Create(s.Gate("G"), Priority::Default);
    task->Subscribe(s.End("T")).Start();
    // Stop has to come before the release, since a started task that is merely let go of runs on
    // to its end.
    task->Stop();
    task.reset();
    {
        // Held by value, this task is destroyed at the end of the block while it still waits at
        // its gate, and that alone must stop it.
        TaskManager::Task held(s.Gate("H"), Priority::Default);
        held.Subscribe(s.End("H")).Start();
    }
    s.Open({"G", "H"});
    s.Frames(1);
    EXPECT_EQ(s.trace, (Trace{"run G", "run H", "/"}));
}

TEST(GenericTaskTest, StartCallsTheActionAFrameLaterAndHandsTheResultOn) {
    Scene s;
    TaskManager::GenericTask<int, std::string> task(
        Engine::Delegate<std::string(int)>([](int n) { return std::to_string(n * 2); }));
    std::string result;
    task.Subscribe(Engine::Delegate<void(std::string)>([&result](std::string r) { result = r; }));
    // The argument is kept for the call one frame later, so the result is still empty right after
    // Start and becomes "42" from 21 * 2 after the frame.
    task.Start(21);
    EXPECT_EQ(result, "");
    s.Frames(1);
    EXPECT_EQ(result, "42");

    int got = 0;
    bool ended = false;
    TaskManager::GenericTask<int> plain(Engine::Delegate<void(int)>([&got](int n) { got = n; }));
    plain.Subscribe([&ended] { ended = true; });
    plain.Start(7);
    // Stopping during the frame wait discards the call with 7. The next Start takes its own
    // argument, so 8 arrives and not the earlier value.
    plain.Stop();
    s.Frames(1);
    EXPECT_EQ(got, 0);
    plain.Start(8);
    s.Frames(1);
    EXPECT_EQ(got, 8);
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace Quelmar
