/*
 * Runs tasks as routines on the logic controller and decides which one goes next. `AddTask` wraps
 * the work in a `Task`, and `Schedule` then queues it, starts it in place of the current one, or
 * starts it beside the queue. The manager subscribes a continuation before it starts a task, so
 * the end of one task moves the queue on: `End` raises the callbacks, and the continuation picks
 * the next task or drops the finished one from its list. Callbacks can re-enter `Schedule`, so the
 * manager's own state is updated before a task is started.
 */
#include "app/Core/Utils/TaskManager.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/async/WaitUntil.h"
#include "engine/log/Debug.h"

#include <algorithm>

namespace Quelmar {

namespace {
constexpr std::string_view NO_CONTROLLER_STR = "[TaskManager]: Logic Controller not found in scene";
constexpr std::string_view STARTED_TWICE_STR =
    "[TaskManager]: run task warning, task is not created";
constexpr std::string_view NOT_RUNNING_STR =
    "[TaskManager]: stop task warning, task is not running";
constexpr std::string_view IMMEDIATE_REFUSED_STR =
    "[TaskManager]: you can not run the task because the current task can not be stopped";
} // namespace

// ---- Task ----

TaskManager::Task::Task(Engine::Delegate<void()> callback, TaskManager::Priority priority)
    : _priority(priority) {
    // Without a host the runner stays empty, and `Start` checks for that before it runs anything.
    if (TakeHost()) {
        _currentTaskRunner = RunCallback(std::move(callback));
    }
}

TaskManager::Task::Task(Engine::Routine routine, TaskManager::Priority priority)
    : _priority(priority)
    , _cleanTaskAction(std::move(routine)) {
    if (TakeHost()) {
        _currentTaskRunner = RunNested();
    }
}

TaskManager::Task::Task(WaitInstruction wait, TaskManager::Priority priority)
    : _priority(priority) {
    if (TakeHost()) {
        _currentTaskRunner = RunWait(wait);
    }
}

TaskManager::Task::Task(WaitCondition condition, TaskManager::Priority priority)
    : _priority(priority)
    , _cleanTaskAction(RunCondition(std::move(condition.KeepWaiting))) {
    if (TakeHost()) {
        _currentTaskRunner = RunNested();
    }
}

TaskManager::Task::~Task() {
    // A shared task is destroyed only once its run is over (the run holds it), so this stops
    // only the run of a task its owner let go of while it was waiting.
    if (_routine.IsValid()) {
        if (LogicController* host = _routineHost.Get()) {
            host->StopRoutine(_routine);
        }
    }
}

// The host is fixed here, at construction: a task that waits in the queue still starts on this
// controller, even if another one has become current since.
bool TaskManager::Task::TakeHost() {
    LogicController* controller = LogicController::Instance();
    if (controller == nullptr) {
        Engine::Debug::LogWarning(NO_CONTROLLER_STR);
        return false;
    }
    _routineHost = controller;
    return true;
}

TaskManager::Task& TaskManager::Task::Start() {
    if (_routine.IsValid()) {
        Engine::Debug::LogWarning(STARTED_TWICE_STR);
        return *this;
    }
    LogicController* host = _routineHost.Get();
    if (host == nullptr || !_currentTaskRunner.IsValid()) {
        Engine::Debug::LogWarning(NO_CONTROLLER_STR);
        return *this;
    }
    // The first step runs inside the start and may end the task, whose end callbacks may drop
    // every other reference to it: hold one until this call is done.
    std::shared_ptr<Task> self = weak_from_this().lock();
    // With no end callback there is nothing to raise, so a routine or condition task runs its work
    // directly and `End` is not reached. Tasks started by the manager have a continuation by now,
    // so they take the wrapper that calls `End`.
    Engine::Routine work =
        _feedback.IsEmpty() && _cleanTaskAction.IsValid() ? _cleanTaskAction : _currentTaskRunner;
    _routine = host->StartRoutine(Hold(self, std::move(work)));
    return *this;
}

TaskManager::Task& TaskManager::Task::Subscribe(Engine::Delegate<void()> feedback) {
    _feedback.Add(feedback);
    return *this;
}

void TaskManager::Task::Stop() {
    if (!_routine.IsValid()) {
        Engine::Debug::LogWarning(NOT_RUNNING_STR);
        return;
    }
    // The handle is cleared before the stop, so the task counts as not started and `Start` accepts
    // it again; `ResumeDeferred` depends on this. It also keeps the destructor from stopping the
    // same routine twice.
    const Engine::RoutineHandle handle = std::exchange(_routine, {});
    // Stopping frees the run, which may hold the last reference to this task: nothing after.
    if (LogicController* host = _routineHost.Get()) {
        host->StopRoutine(handle);
    }
}

// The handle stays valid after the work has ended, so the scheduler has to be asked as well.
bool TaskManager::Task::IsRunning() const {
    return _routine.IsValid() && Engine::RoutineScheduler::Current().IsRunning(_routine);
}

void TaskManager::Task::End() {
    // Set before the callbacks run, so that a `Schedule` call made from one of them can tell that
    // the current task is already finished.
    _ended = true;
    _feedback.Raise();
}

// The frame wait keeps the callback from running inside `Start`, and so inside the `AddTask` call
// that led to it. An empty callback still takes its frame and ends the task normally.
Engine::Routine TaskManager::Task::RunCallback(Engine::Delegate<void()> callback) {
    co_await Engine::NextFrame();
    if (!callback.IsEmpty()) {
        callback();
    }
    End();
}

// Serves both routine and condition tasks, since the constructors of both put their work in
// `_cleanTaskAction`.
Engine::Routine TaskManager::Task::RunNested() {
    co_await _cleanTaskAction;
    End();
}

// `wait` is taken by value, so it lives in the coroutine frame and the pointers from `get_if` stay
// valid while the routine is suspended.
Engine::Routine TaskManager::Task::RunWait(WaitInstruction wait) {
    if (auto* frame = std::get_if<Engine::NextFrame>(&wait)) {
        co_await *frame;
    } else if (auto* endOfFrame = std::get_if<Engine::EndOfFrame>(&wait)) {
        co_await *endOfFrame;
    } else if (auto* fixed = std::get_if<Engine::WaitForFixedUpdate>(&wait)) {
        co_await *fixed;
    } else if (auto* seconds = std::get_if<Engine::WaitForSeconds>(&wait)) {
        co_await *seconds;
    } else if (auto* realtime = std::get_if<Engine::WaitForSecondsRealtime>(&wait)) {
        co_await *realtime;
    }
    End();
}

// The predicate is owned by the coroutine frame, which is why the lambda may capture it by
// reference. An empty predicate, or one that is false at the first question, ends the wait without
// spending a frame.
Engine::Routine TaskManager::Task::RunCondition(std::function<bool()> keepWaiting) {
    // Asked at once, as a nested wait is, then once per frame.
    if (keepWaiting && keepWaiting()) {
        Engine::WaitWhile wait([&keepWaiting] { return keepWaiting(); });
        co_await wait;
    }
}

// `keep` is not read: as a parameter it sits in the coroutine frame, so the reference is released
// when the run finishes or is stopped. It is null for a task that no `shared_ptr` owns, and then
// the destructor stops the run.
Engine::Routine TaskManager::Task::Hold([[maybe_unused]] std::shared_ptr<Task> keep,
                                        Engine::Routine work) {
    co_await work;
}

// ---- TaskManager ----

TaskManager::~TaskManager() {
    Clear();
}

TaskManager::TaskPtr TaskManager::ActiveTask() const {
    return _currentTask;
}

void TaskManager::AddTask(Engine::Delegate<void()> work, Engine::Delegate<void()> feedback,
                          Priority priority) {
    Schedule(Task::Create(std::move(work), priority), std::move(feedback));
}

void TaskManager::AddTask(Engine::Routine work, Engine::Delegate<void()> feedback,
                          Priority priority) {
    Schedule(Task::Create(std::move(work), priority), std::move(feedback));
}

void TaskManager::AddTask(WaitInstruction work, Engine::Delegate<void()> feedback,
                          Priority priority) {
    Schedule(Task::Create(std::move(work), priority), std::move(feedback));
}

void TaskManager::AddTask(WaitCondition work, Engine::Delegate<void()> feedback,
                          Priority priority) {
    Schedule(Task::Create(std::move(work), priority), std::move(feedback));
}

// The overloads without a callback pass an empty delegate, which `Schedule` does not subscribe.
void TaskManager::AddTask(Engine::Delegate<void()> work, Priority priority) {
    AddTask(std::move(work), nullptr, priority);
}

void TaskManager::AddTask(Engine::Routine work, Priority priority) {
    AddTask(std::move(work), nullptr, priority);
}

void TaskManager::AddTask(WaitInstruction work, Priority priority) {
    AddTask(std::move(work), nullptr, priority);
}

void TaskManager::AddTask(WaitCondition work, Priority priority) {
    AddTask(std::move(work), nullptr, priority);
}

void TaskManager::Schedule(std::shared_ptr<Task> task, Engine::Delegate<void()> feedback) {
    // The caller's callback is added before the continuation, so it runs while the ended task is
    // still current. A `Default` task added from it is therefore only queued, and the continuation
    // starts it right after.
    if (!feedback.IsEmpty()) {
        task->Subscribe(std::move(feedback));
    }
    // Taken before `task` is moved from. The continuations only compare this address and do not
    // dereference it; capturing the `shared_ptr` instead would make the task own itself through
    // its callbacks.
    const ITask* key = task.get();
    switch (task->Priority()) {
    case Priority::Default:
        _queueTasks.push_back(std::move(task));
        if (_currentTask == nullptr) {
            NextTask();
        }
        break;
    case Priority::High:
        // With A and B queued, adding C and then D gives D, C, A, B.
        _queueTasks.insert(_queueTasks.begin(), std::move(task));
        if (_currentTask == nullptr) {
            NextTask();
        }
        break;
    case Priority::Immediate:
        // There is one slot for a pre-empted task, so pre-emption does not nest: a second
        // `Immediate` task would push the first out of reach of its own continuation.
        if (_currentTask != nullptr && (_currentTask->Priority() == Priority::Immediate ||
                                        _currentTask->Priority() == Priority::Interrupt)) {
            Engine::Debug::Log(IMMEDIATE_REFUSED_STR);
            return;
        }
        // A current task that has ended (this is one of its end callbacks) is not pre-empted:
        // starting it again would run nothing and leave the queue without its continuation.
        _defferedTask = nullptr;
        if (_currentTask != nullptr && !_currentTask->HasEnded()) {
            _defferedTask = _currentTask;
            std::shared_ptr<Task> deferred = _defferedTask;
            deferred->Stop();
        }
        // If the previous task was ending, its continuation now finds another current task and
        // does nothing; the queue goes on when this one ends.
        _currentTask = task;
        task->Subscribe([this, key] { ResumeDeferred(key); });
        task->Start();
        break;
    case Priority::Interrupt:
        if (_currentTask != nullptr) {
            std::shared_ptr<Task> dropped = std::move(_currentTask);
            dropped->Stop();
        }
        // A task that an Immediate one pre-empted went with it.
        _defferedTask = nullptr;
        _currentTask = task;
        task->Subscribe([this, key] { ContinueQueue(key); });
        task->Start();
        break;
    case Priority::RunOutQueue:
        // Listed before the start, because the task may end inside `Start` and `RemoveOutQueue`
        // must find it then.
        _outQueueTasks.push_back(task);
        task->Subscribe([this, key] { RemoveOutQueue(key); });
        task->Start();
        break;
    }
}

void TaskManager::NextTask() {
    if (_queueTasks.empty()) {
        _currentTask = nullptr;
        return;
    }
    std::shared_ptr<Task> task = std::move(_queueTasks.front());
    _queueTasks.erase(_queueTasks.begin());
    // Made current before the start: a condition that is already false can end the task inside
    // `Start`, and `ContinueQueue` would ignore it if it were not current yet. The following task
    // is then started from within that same call.
    _currentTask = task;
    const ITask* key = task.get();
    task->Subscribe([this, key] { ContinueQueue(key); });
    task->Start();
}

void TaskManager::ContinueQueue(const ITask* ended) {
    if (_currentTask.get() == ended) {
        NextTask();
    }
}

void TaskManager::ResumeDeferred(const ITask* ended) {
    if (_currentTask.get() != ended) {
        return;
    }
    if (_defferedTask == nullptr) {
        // Nothing was pre-empted: the queue goes on as after any other task.
        NextTask();
        return;
    }
    // The pre-empted task is the one the queue waits for again; its own continuation advances
    // the queue when it ends.
    std::shared_ptr<Task> resumed = std::exchange(_defferedTask, nullptr);
    _currentTask = resumed;
    resumed->Start();
}

void TaskManager::RemoveOutQueue(const ITask* ended) {
    auto found =
        std::find_if(_outQueueTasks.begin(), _outQueueTasks.end(),
                     [ended](const std::shared_ptr<Task>& task) { return task.get() == ended; });
    if (found != _outQueueTasks.end()) {
        // Drops only the manager's reference. The run still holds the task, so the callback list
        // being raised at this moment stays alive.
        _outQueueTasks.erase(found);
    }
}

void TaskManager::Break() {
    if (_currentTask != nullptr) {
        std::shared_ptr<Task> broken = std::move(_currentTask);
        _currentTask = nullptr;
        broken->Stop();
    }
}

// Meant to follow `Break`, because `NextTask` replaces the current task without stopping it.
// Adding a `Default` or `High` task while none is current restarts the queue too, from its head.
void TaskManager::Restore() {
    NextTask();
}

void TaskManager::Clear() {
    Break();
    // The pre-empted task is already stopped and the queued ones were not started, so dropping the
    // references is enough; `Stop` would only log a warning for them.
    _defferedTask = nullptr;
    _queueTasks.clear();
    // The list is moved to a local so that the loop does not depend on the member and each task
    // stays alive while it is stopped.
    std::vector<std::shared_ptr<Task>> outQueue = std::move(_outQueueTasks);
    _outQueueTasks.clear();
    for (const std::shared_ptr<Task>& task : outQueue) {
        task->Stop();
    }
}

} // namespace Quelmar
