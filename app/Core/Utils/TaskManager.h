#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/async/RoutineWaits.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/MulticastDelegate.h"
#include "runtime/Logic/Controller/LogicController.h"

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace Quelmar {

/// Runs cooperative tasks one after another from a queue, lets urgent ones pre-empt or interrupt
/// the running one, and runs others beside the queue. Every task is a routine hosted by the
/// logic controller that was current when the task was made; when that controller's object goes
/// (a scene change) its routines stop without calling their end callbacks.
///
/// The manager owns the tasks handed to it; destroying it stops them all, as `Clear` does.
/// End callbacks run inside the routine step that ends a task, caller's first, then the
/// manager's continuation, so a callback may add tasks to the same manager (re-entry). Main
/// thread only; nothing is shared between managers.
class TaskManager {
public:
    enum class Priority {
        /// Appended to the queue.
        Default = 0,
        /// Put at the head of the queue (the last added runs first).
        High = 1,
        /// Pre-empts the current task, which resumes when this one ends.
        Immediate = 2,
        /// Stops the current task for good and continues the queue when it ends.
        Interrupt = 3,
        /// Runs beside the queue.
        RunOutQueue = 4,
    };

    /// A wait of the engine that a task can stand for: one frame, the end of the frame, a fixed
    /// step, scaled seconds or real seconds.
    using WaitInstruction =
        std::variant<Engine::NextFrame, Engine::EndOfFrame, Engine::WaitForFixedUpdate,
                     Engine::WaitForSeconds, Engine::WaitForSecondsRealtime>;

    /// A custom wait: asked once when the task reaches it and then once per frame whether to
    /// keep waiting; the wait ends at the first false.
    struct WaitCondition {
        std::function<bool()> KeepWaiting;
    };

    class ITask;
    class Task;
    template <class P, class R = void>
    class GenericTask;
    template <class R>
    struct GenericFeedback {
        using Type = Engine::Delegate<void(R)>;
    };

    using TaskPtr = std::shared_ptr<ITask>;

    TaskManager() = default;
    /// Stops every task of the manager (`Clear`) so no continuation outlives it.
    ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    /// Makes a task of the work, subscribes `feedback` as its end callback (an empty one adds
    /// nothing) and schedules it by `priority`:
    /// - `Default`: appended to the queue, which starts when no task is current;
    /// - `High`: inserted at the head of the queue, which starts when no task is current;
    /// - `Immediate`: refused (an information line; the task is dropped) while the current task
    ///   is `Immediate` or `Interrupt`; otherwise the current task is stopped, this one becomes
    ///   current and runs, and when it ends the stopped task goes on (and is current again), or
    ///   the queue goes on when nothing was pre-empted;
    /// - `Interrupt`: the current task is stopped and dropped; this one becomes current and the
    ///   queue goes on when it ends;
    /// - `RunOutQueue`: started beside the queue; the queue and the current task stay as they are.
    void AddTask(Engine::Delegate<void()> work, Engine::Delegate<void()> feedback,
                 Priority priority = Priority::Default);
    void AddTask(Engine::Routine work, Engine::Delegate<void()> feedback,
                 Priority priority = Priority::Default);
    void AddTask(WaitInstruction work, Engine::Delegate<void()> feedback,
                 Priority priority = Priority::Default);
    void AddTask(WaitCondition work, Engine::Delegate<void()> feedback,
                 Priority priority = Priority::Default);
    void AddTask(Engine::Delegate<void()> work, Priority priority = Priority::Default);
    void AddTask(Engine::Routine work, Priority priority = Priority::Default);
    void AddTask(WaitInstruction work, Priority priority = Priority::Default);
    void AddTask(WaitCondition work, Priority priority = Priority::Default);

    /// The task the queue waits for, or null.
    TaskPtr ActiveTask() const;
    /// How many tasks wait in the queue.
    std::size_t QueuedCount() const { return _queueTasks.size(); }
    /// How many `RunOutQueue` tasks still run.
    std::size_t OutQueueCount() const { return _outQueueTasks.size(); }

    /// Stops the current task, when there is one, and forgets it; the queue is not advanced.
    void Break();
    /// Takes the next task from the queue and starts it (no task is current when it is empty).
    void Restore();
    /// `Break`, empties the queue, stops every `RunOutQueue` task and forgets them. Tasks
    /// stopped this way never call their end callbacks.
    void Clear();

private:
    void Schedule(std::shared_ptr<Task> task, Engine::Delegate<void()> feedback);
    void NextTask();
    // Continuations: each acts only when the task that ends is still the current one, so a
    // task that a re-entrant end callback replaced cannot advance the queue a second time.
    void ContinueQueue(const ITask* ended);
    void ResumeDeferred(const ITask* ended);
    void RemoveOutQueue(const ITask* ended);

    // The manager makes its tasks itself, so it keeps them as `Task` and can tell one that has
    // ended (inside its own end callbacks) from one that still runs.
    std::shared_ptr<Task> _currentTask;
    std::shared_ptr<Task> _defferedTask;
    std::vector<std::shared_ptr<Task>> _queueTasks;
    std::vector<std::shared_ptr<Task>> _outQueueTasks;
};

/// One piece of work with a priority and end callbacks.
class TaskManager::ITask {
public:
    virtual ~ITask() = default;
    /// The priority given at creation.
    virtual TaskManager::Priority Priority() const = 0;
    /// Starts the task (see `Task::Start`); returns it.
    virtual ITask& Start() = 0;
    /// Adds a callback that runs when the task ends; returns the task.
    virtual ITask& Subscribe(Engine::Delegate<void()> feedback) = 0;
    /// Stops the task without calling its end callbacks.
    virtual void Stop() = 0;
};

/// A task around a callback (called one frame after the start), a routine (run as a nested
/// routine), a wait instruction or a custom wait condition; its end callbacks run when the work
/// is done.
///
/// A started task keeps itself alive while its routine runs, so a task made with `Create` may be
/// started and let go; holding it lets the caller stop it. Destroying a task stops its routine.
/// A task is started once: after `Start` it stays marked as started until `Stop`, also when its
/// work has ended. A stopped task started again goes on where it was stopped: a callback task
/// stopped during its frame wait calls its callback at once; a routine task stopped while its
/// routine ran ends at once (its routine is abandoned) and calls its end callbacks.
class TaskManager::Task final : public TaskManager::ITask,
                                public std::enable_shared_from_this<Task> {
public:
    /// Each constructor takes the logic controller current now as host; with none it logs the
    /// warning "[TaskManager]: Logic Controller not found in scene" and the task never runs.
    Task(Engine::Delegate<void()> callback, TaskManager::Priority priority);
    Task(Engine::Routine routine, TaskManager::Priority priority);
    Task(WaitInstruction wait, TaskManager::Priority priority);
    Task(WaitCondition condition, TaskManager::Priority priority);
    /// Stops the routine when it still runs; no end callback is called.
    ~Task() override;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    template <class W>
    static std::shared_ptr<Task> Create(W work, TaskManager::Priority priority) {
        return std::make_shared<Task>(std::move(work), priority);
    }

    TaskManager::Priority Priority() const override { return _priority; }
    /// Starts the work on the host; its first step runs inside this call. A task started and not
    /// stopped since logs the warning "[TaskManager]: run task warning, task is not created" and
    /// does nothing; a task without host logs "[TaskManager]: Logic Controller not found in
    /// scene" and does nothing.
    Task& Start() override;
    Task& Subscribe(Engine::Delegate<void()> feedback) override;
    /// Stops the routine without calling the end callbacks; a task that is not marked as started
    /// logs the warning "[TaskManager]: stop task warning, task is not running".
    void Stop() override;

    /// Whether the task is marked as started (started and not stopped since).
    bool IsStarted() const { return _routine.IsValid(); }
    /// Whether the task's routine still runs.
    bool IsRunning() const;
    /// Whether the work is done: its end callbacks have been called or are being called.
    bool HasEnded() const { return _ended; }

private:
    bool TakeHost();
    void End();
    Engine::Routine RunCallback(Engine::Delegate<void()> callback);
    Engine::Routine RunNested();
    Engine::Routine RunWait(WaitInstruction wait);
    static Engine::Routine RunCondition(std::function<bool()> keepWaiting);
    // The run that the scheduler holds: keeps a shared task alive while it runs.
    static Engine::Routine Hold(std::shared_ptr<Task> keep, Engine::Routine work);

    TaskManager::Priority _priority;
    Engine::MulticastDelegate<void()> _feedback;
    Engine::Ref<LogicController> _routineHost;
    Engine::RoutineHandle _routine;
    Engine::Routine _currentTaskRunner;
    Engine::Routine _cleanTaskAction;
    bool _ended = false;
};

template <>
struct TaskManager::GenericFeedback<void> {
    using Type = Engine::Delegate<void()>;
};

/// A one-shot deferred call: `Start(parameter)` waits one frame, calls the callback with the
/// parameter, then the end callback. With `R`, the callback is a function whose result the end
/// callback receives. Stopping ends the pending call. Each `Start` begins a call of its own;
/// `Stop` ends the latest. The owner keeps the task while a call is pending: destroying it stops
/// the latest call.
template <class P, class R>
class TaskManager::GenericTask {
public:
    using Action = Engine::Delegate<R(P)>;
    using Feedback = typename GenericFeedback<R>::Type;

    explicit GenericTask(Action action)
        : _taskAction(std::move(action)) {
        if (LogicController* controller = LogicController::Instance()) {
            _routineHost = controller;
        } else {
            Engine::Debug::LogWarning("[TaskManager]: Logic Controller not found in scene");
        }
    }
    ~GenericTask() {
        if (LogicController* host = _routineHost.Get()) {
            host->StopRoutine(_routine);
        }
    }
    GenericTask(const GenericTask&) = delete;
    GenericTask& operator=(const GenericTask&) = delete;

    static std::shared_ptr<GenericTask> Create(Action action) {
        return std::make_shared<GenericTask>(std::move(action));
    }

    /// Replaces the end callback.
    GenericTask& Subscribe(Feedback feedback) {
        _feedback = std::move(feedback);
        return *this;
    }

    GenericTask& Start(P parameter) {
        LogicController* host = _routineHost.Get();
        if (host == nullptr) {
            Engine::Debug::LogWarning("[TaskManager]: Logic Controller not found in scene");
            return *this;
        }
        _routine = host->StartRoutine(Run(std::move(parameter)));
        return *this;
    }

    void Stop() {
        LogicController* host = _routineHost.Get();
        if (!_routine.IsValid() || host == nullptr) {
            Engine::Debug::LogWarning("[TaskManager]: stop task warning, task is not running");
            return;
        }
        host->StopRoutine(std::exchange(_routine, {}));
    }

private:
    Engine::Routine Run(P parameter) {
        co_await Engine::NextFrame();
        if constexpr (std::is_void_v<R>) {
            if (!_taskAction.IsEmpty()) {
                _taskAction(std::move(parameter));
            }
            if (!_feedback.IsEmpty()) {
                _feedback();
            }
        } else {
            R result{};
            if (!_taskAction.IsEmpty()) {
                result = _taskAction(std::move(parameter));
            }
            if (!_feedback.IsEmpty()) {
                _feedback(std::move(result));
            }
        }
    }

    Engine::RoutineHandle _routine;
    Feedback _feedback;
    Action _taskAction;
    Engine::Ref<LogicController> _routineHost;
};

} // namespace Quelmar
