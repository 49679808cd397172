/*
 * Drives coroutine tasks, completion sources, the main-thread dispatcher and cancellation tokens
 * through hand-played frames, and checks in which frame and on which thread suspended code goes
 * on. Small coroutines append frame-stamped texts to a shared list, so one comparison proves both
 * the order and the timing of what ran. A test that waits creates its player before it starts a
 * task, since waits resume in that player's pump. Lifetimes are checked with a shared pointer
 * passed by value into coroutines: its use count tells how many coroutine frames still exist.
 */
#include "engine/async/Task.h"

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskWaits.h"
#include "engine/log/Debug.h"
#include "tests/engine/async/FramePlayer.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::FramePlayer;
using Events = std::vector<std::string>;
using Alive = std::shared_ptr<int>;

// Appends the current clock's frame number, so "resumed 1" states what happened and when. A clock
// has to be current, which is why the tests that record through it keep a player alive meanwhile.
std::string Tagged(const std::string& what) {
    return what + " " + std::to_string(Clock::Current().FrameCount());
}

Task<int> Immediate(int value) {
    co_return value;
}

// The `alive` parameter is copied into the coroutine frame and dies with it; the body has no other
// use for it. `events` is a plain pointer and must outlive the suspension.
Task<int> AfterYield(Events* events, int value, [[maybe_unused]] Alive alive = nullptr) {
    events->push_back(Tagged("start"));
    co_await Yield();
    events->push_back(Tagged("resumed"));
    co_return value;
}

// The first await suspends until the next pump, while the second finds its task already completed
// and goes straight on. Hence "sum" carries the same frame number as "resumed".
Task<int> Sum(Events* events) {
    int a = co_await AfterYield(events, 2);
    int b = co_await Immediate(3);
    events->push_back(Tagged("sum"));
    co_return a + b;
}

TEST(Task, StartsInsideTheCallAndCompletesWhenItsWaitIsOver) {
    FramePlayer player;
    Events events;
    Task<int> task = AfterYield(&events, 7);
    // No frame has been played yet, so this entry was written inside the call itself.
    EXPECT_EQ(events, (Events{"start 0"}));
    EXPECT_FALSE(task.IsCompleted());
    // Asking an unfinished task for its result throws at once instead of blocking, which on the
    // main thread would keep the pump from ever finishing the task.
    EXPECT_THROW(task.Result(), std::logic_error);
    player.Frame(0.25f);
    EXPECT_EQ(events, (Events{"start 0", "resumed 1"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Result(), 7);
}

TEST(Task, AwaitingTasksPassesResultsAndACompletedTaskDoesNotSuspend) {
    FramePlayer player;
    Events events;
    Task<int> sum = Sum(&events);
    // Only the inner task has recorded anything: the outer one is suspended on it, and the
    // immediate task has not been started.
    EXPECT_EQ(events, (Events{"start 0"}));
    player.Frame(0.25f);
    EXPECT_EQ(events, (Events{"start 0", "resumed 1", "sum 1"}));
    EXPECT_EQ(sum.Result(), 5);
}

TEST(Task, ATaskNobodyHoldsStillRunsToItsEndAndIsFreed) {
    FramePlayer player;
    Events events;
    Alive alive = std::make_shared<int>();
    // The returned task is a temporary that dies with this statement, so nothing in the test holds
    // the coroutine while it waits.
    AfterYield(&events, 1, alive);
    // One reference is the local and the other sits in the suspended frame. The count falls to 1
    // once the body has ended and its frame is destroyed.
    EXPECT_EQ(alive.use_count(), 2);
    player.Frame(0.25f);
    EXPECT_EQ(events, (Events{"start 0", "resumed 1"}));
    EXPECT_EQ(alive.use_count(), 1);
}

Task<> YieldTwice(Events* events) {
    events->push_back(Tagged("start"));
    co_await Yield();
    events->push_back(Tagged("yielded"));
    co_await Yield();
    events->push_back(Tagged("yielded"));
}

// The code after the yield runs within the pump, so `YieldTwice` starts there. Its own yield is
// then queued during a pump and must wait for the following one.
Task<> StartsAfterYield(Events* events) {
    co_await Yield();
    YieldTwice(events);
}

struct YieldCase {
    const char* name;
    // Starts `YieldTwice` at some point of frame 1.
    std::function<void(FramePlayer&, Events*)> arrange;
};

// Each case starts the same coroutine in frame 1 at a different point of the frame and expects the
// same events. A yield made before the pump of frame 1 must not be served by that very pump, or
// the first case would read "yielded 1".
TEST(Task, YieldResumesInTheNextFramesPumpFromEveryPhase) {
    const YieldCase cases[] = {
        {"before the pump",
         [](FramePlayer& p, Events* e) {
             p.onUpdate = [&p, e] {
                 // The callback runs again in later frames, so this check keeps the coroutine from
                 // being started more than once.
                 if (p.FrameCount() == 1) {
                     YieldTwice(e);
                 }
             };
         }},
        {"inside the pump", [](FramePlayer&, Events* e) { StartsAfterYield(e); }},
        {"after the pump",
         [](FramePlayer& p, Events* e) {
             p.onGui = [&p, e] {
                 if (p.FrameCount() == 1) {
                     YieldTwice(e);
                 }
             };
         }},
    };
    for (const YieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        Events events;
        c.arrange(player, &events);
        // The last event is due in frame 3; the fourth frame would reveal a surplus resume.
        player.Frames(4, 0.25f);
        EXPECT_EQ(events, (Events{"start 1", "yielded 2", "yielded 3"}));
    }
}

// Takes a function that starts the wait, so the wait begins inside the `try`. The function is a
// by-value parameter and lives in the coroutine frame across the suspension. The exception is
// thrown on after it is recorded, so that this task ends as canceled too and not as completed.
Task<> RecordsWait(std::function<Task<>()> wait, Events* events) {
    try {
        co_await wait();
        events->push_back(Tagged("over"));
    } catch (const OperationCanceledException&) {
        events->push_back(Tagged("canceled"));
        throw;
    }
}

Task<> DelayFor(float seconds, CancellationToken token) {
    co_await Delay(seconds, token);
}

// The condition reads the flag through the pointer at each check, so the caller may change it
// between frames and must keep it alive until the wait ends.
Task<> UntilFlag(const bool* flag, CancellationToken token) {
    co_await WaitUntil([flag] { return *flag; }, token);
}

struct CancellableCase {
    const char* name;
    // At 0 the scaled time stands still, so a delay that still runs out must be counting real
    // time.
    float timeScale;
    // The frame after which the source is cancelled (-1: before the task starts at frame 2; 0:
    // never).
    int cancelAfter;
    // The frame from which the condition holds.
    int flagFrom;
    // True waits for a delay of one second, false for the flag; `flagFrom` matters only to the
    // second kind, where 0 means the flag is never raised.
    bool delay;
    Events expected;
};

// The delay starts after frame 2, at 0.5 s of real time, and is due at 1.5 s, which is frame 6 at
// 0.25 s a frame. A cancel made after frame 4 shows up as "canceled 5": the waiting code is
// resumed by the next pump and not inside `Cancel`.
TEST(Task, CancellableWaitsEndWhenDueOrThrowAtTheNextPumpAfterCancel) {
    const CancellableCase cases[] = {
        {"delay runs out in real time", 0.0f, 0, 0, true, {"over 6"}},
        {"delay cancelled midway", 1.0f, 4, 0, true, {"canceled 5"}},
        {"delay cancelled before the await", 1.0f, -1, 0, true, {"canceled 2"}},
        {"condition comes true", 1.0f, 0, 4, false, {"over 4"}},
        {"condition cancelled midway", 1.0f, 3, 7, false, {"canceled 4"}},
        {"condition cancelled before the await", 1.0f, -1, 0, false, {"canceled 2"}},
    };
    for (const CancellableCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        player.clock.SetTimeScale(c.timeScale);
        // Two frames first, so real time (0.5 s) and scaled time differ when the waits begin.
        player.Frames(2, 0.25f);
        CancellationTokenSource source;
        // With the token cancelled before the wait starts, the exception comes inside the starting
        // call. The expected "canceled 2" shows it, since frame 3 is not played until the loop
        // below.
        if (c.cancelAfter < 0) {
            source.Cancel();
        }
        bool flag = false;
        // The update callback comes before the pump, so a flag raised in frame 4 ends the wait in
        // frame 4.
        player.onUpdate = [&] { flag = c.flagFrom > 0 && player.FrameCount() >= c.flagFrom; };
        Events events;
        CancellationToken token = source.Token();
        Task<> task =
            c.delay ? RecordsWait([token] { return DelayFor(1.0f, token); }, &events)
                    : RecordsWait([&flag, token] { return UntilFlag(&flag, token); }, &events);
        // Frame 8 lies beyond the latest event a case expects, so a wait that ends twice or too
        // late is caught as well.
        for (int frame = 3; frame <= 8; ++frame) {
            player.Frame(0.25f);
            if (frame == c.cancelAfter) {
                source.Cancel();
            }
        }
        EXPECT_EQ(events, c.expected);
        ASSERT_TRUE(task.IsCompleted());
        const bool canceled = c.expected[0].starts_with("canceled");
        EXPECT_EQ(task.IsCanceled(), canceled);
        if (canceled) {
            EXPECT_THROW(task.Result(), OperationCanceledException);
        }
    }
}

// Doubles the value so that the awaiter's result, 42, cannot be mistaken for the source's own 21.
// The thread id is written after the await and therefore names the thread that resumed the
// coroutine.
Task<int> AwaitsSource(Task<int> source, std::thread::id* resumedOn) {
    int value = co_await source;
    *resumedOn = std::this_thread::get_id();
    co_return value * 2;
}

TEST(TaskCompletionSource, ACompletionOnTheMainThreadResumesTheAwaiterInsideTheCall) {
    FramePlayer player;
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    Task<int> task = AwaitsSource(source.Task(), &resumedOn);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source.SetResult(21));
    // No frame was played in between, so the awaiter must have run to its end within `SetResult`.
    EXPECT_EQ(task.Result(), 42);
    // The first completion wins. Later attempts return false and leave the stored 21 as it is.
    EXPECT_FALSE(source.SetResult(1));
    EXPECT_FALSE(source.SetCanceled());
    EXPECT_EQ(source.Task().Result(), 21);
}

TEST(TaskCompletionSource, ACompletionFromAnotherThreadResumesTheAwaiterInTheNextPump) {
    FramePlayer player;
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    Task<int> task = AwaitsSource(source.Task(), &resumedOn);
    // The worker completes a copy of the source, and copies share one state, as the checks on the
    // original show. The lambda is `mutable` because captured copies are const otherwise.
    std::thread worker([source]() mutable { source.SetResult(21); });
    // Joining first makes the next two checks definite: the source is complete, yet the awaiter
    // has not moved because no pump has run.
    worker.join();
    EXPECT_TRUE(source.Task().IsCompleted());
    EXPECT_FALSE(task.IsCompleted()) << "the awaiter must not run on the worker thread";
    player.Frame(0.25f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

// A fault and a cancellation set on the worker both have to travel through the await: each
// awaiting task takes over the state of its source, and the original exception type survives.
TEST(TaskCompletionSource, FailuresFromAnotherThreadReachTheAwaiter) {
    FramePlayer player;
    TaskCompletionSource<int> faulting;
    TaskCompletionSource<int> canceling;
    std::thread::id ignored;
    Task<int> faulted = AwaitsSource(faulting.Task(), &ignored);
    Task<int> canceled = AwaitsSource(canceling.Task(), &ignored);
    std::thread worker([faulting, canceling]() mutable {
        faulting.SetException(std::make_exception_ptr(std::runtime_error("remote failure")));
        canceling.SetCanceled();
    });
    worker.join();
    player.Frame(0.25f);
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), std::runtime_error);
    EXPECT_TRUE(canceled.IsCanceled());
}

Task<> AwaitsForever(Task<> never, Events* events, [[maybe_unused]] Alive alive) {
    co_await never;
    events->push_back("resumed");
}

Task<> AwaitsTask(Task<> inner, Events* events, [[maybe_unused]] Alive alive) {
    co_await inner;
    events->push_back("resumed");
}

// When the last source goes without having been completed, nothing can resume the tasks that wait
// for it. They must be destroyed, through the whole chain, instead of being kept suspended for
// good.
TEST(Task, TasksAwaitingASourceDroppedUnsetNeverResumeAndAreFreed) {
    FramePlayer player;
    Events events;
    Alive alive = std::make_shared<int>();
    {
        TaskCompletionSource<> source;
        // A chain: the outer task awaits one that awaits the source.
        AwaitsTask(AwaitsForever(source.Task(), &events, alive), &events, alive);
        // One reference is the local and two are the frames of the suspended chain; all that keeps
        // the frames is the source.
        EXPECT_EQ(alive.use_count(), 3);
    }
    EXPECT_EQ(alive.use_count(), 1);
    Task<> late;
    {
        TaskCompletionSource<> source;
        // The task outlives its source here, so it is already abandoned when the chain below
        // awaits it.
        late = source.Task();
    }
    AwaitsTask(AwaitsForever(late, &events, alive), &events, alive);
    EXPECT_EQ(alive.use_count(), 1) << "awaiting an abandoned task abandons the awaiter";
    // Played to show that no resume was left queued for the freed coroutines.
    player.Frames(2, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(late.IsCompleted());
}

// Both coroutines wait in the player's pump when the player is destroyed. The one without a handle
// is freed with it, while `held` keeps its frame, unfinished, until the handle is replaced by an
// empty task.
TEST(Task, TasksWaitingOnASchedulerThatGoesAwayAreFreed) {
    Events events;
    Alive alive = std::make_shared<int>();
    Task<int> held;
    {
        FramePlayer player;
        held = AfterYield(&events, 1, alive);
        AfterYield(&events, 2, alive);
        EXPECT_EQ(alive.use_count(), 3);
    }
    EXPECT_EQ(alive.use_count(), 2) << "only the frame a Task still names is left";
    EXPECT_FALSE(held.IsCompleted());
    held = Task<int>();
    EXPECT_EQ(alive.use_count(), 1);
}

// The unreachable `co_return` makes this a coroutine. Without it the exception would leave the
// call itself instead of being stored in the returned task.
Task<> Fails(const char* message) {
    throw std::runtime_error(message);
    co_return;
}

Task<> CatchesFailure() {
    try {
        co_await Fails("caught");
    } catch (const std::runtime_error&) {
    }
}

// Awaiting the inner task counts as observing its fault, so the duty to report moves to this task
// and the message is logged once, not twice.
Task<> PassesFailureOn() {
    co_await Fails("passed on");
}

// This exception type marks the task as canceled and not as faulted, and a canceled task logs
// nothing when it is freed.
Task<> CanceledBody() {
    throw OperationCanceledException();
    co_return;
}

struct FaultCase {
    const char* name;
    std::function<void()> run;
    // The exception texts expected in the log once `run` has returned, by which time the tasks it
    // made are freed.
    std::vector<std::string> logged;
};

// Reading the result or awaiting the task counts as observing the fault. Asking `IsFaulted` does
// not: the first case asks it and still expects its log line.
TEST(Task, OnlyAFaultNobodyObservedIsLoggedWhenTheTaskIsFreed) {
    const FaultCase cases[] = {
        {"dropped unobserved", [] { EXPECT_TRUE(Fails("dropped").IsFaulted()); }, {"dropped"}},
        {"result read",
         [] {
             Task<> task = Fails("read");
             EXPECT_THROW(task.Result(), std::runtime_error);
         },
         {}},
        {"awaited and caught", [] { EXPECT_TRUE(CatchesFailure().IsCompleted()); }, {}},
        {"passed on to an awaiter nobody observes",
         [] { EXPECT_TRUE(PassesFailureOn().IsFaulted()); },
         {"passed on"}},
        {"canceled", [] { EXPECT_TRUE(CanceledBody().IsCanceled()); }, {}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        LogCapture log;
        c.run();
        EXPECT_EQ(log.Texts(LogType::Exception), c.logged);
    }
}

// The worker is joined before the main thread posts, which fixes the order of the queue. A
// callback that throws is logged and does not keep the ones behind it from running.
TEST(MainThreadDispatcher, RunsPostsFromAnyThreadInOrderAndLaterPostsInTheNextPump) {
    LogCapture log;
    MainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    std::thread worker([&] {
        dispatcher.Post([&] { ran.push_back("from worker"); });
        dispatcher.Post([] { throw std::runtime_error("callback failed"); });
    });
    worker.join();
    dispatcher.Post([&] {
        ran.push_back("from main");
        // Held back until the next pump; otherwise a callback that posts itself again could keep
        // one pump going forever.
        dispatcher.Post([&] { ran.push_back("posted during pump"); });
    });
    dispatcher.Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"from worker", "from main"}));
    EXPECT_EQ(log.Texts(LogType::Exception), (std::vector<std::string>{"callback failed"}));
    dispatcher.Pump();
    EXPECT_EQ(ran.back(), "posted during pump");
}

TEST(CancellationToken, CallbacksRunOnCancelInOrderUnlessUnregistered) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::vector<std::string> ran;
    // Declared ahead of `first`, whose callback captures it by reference and unregisters it in the
    // middle of the cancellation.
    CancellationRegistration second;
    CancellationRegistration first = token.Register([&] {
        ran.push_back("first");
        second.Unregister();
    });
    second = token.Register([&] { ran.push_back("second"); });
    CancellationRegistration third = token.Register([&] { ran.push_back("third"); });
    {
        // The registration unregisters its callback when it goes out of scope, so "dropped" must
        // not turn up below.
        CancellationRegistration dropped = token.Register([&] { ran.push_back("dropped"); });
    }
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());

    source.Cancel();
    // A second cancel runs nothing again: the list still holds "first" and "third" once each.
    source.Cancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    // The token is already cancelled, so the callback runs inside `Register` itself.
    CancellationRegistration late = token.Register([&] { ran.push_back("late"); });
    EXPECT_EQ(ran.back(), "late");
}

TEST(CancellationToken, ADefaultTokenIsNeverCancelled) {
    CancellationToken token;
    bool called = false;
    // A token without a source accepts the callback and simply has nothing that would run it.
    CancellationRegistration registration = token.Register([&] { called = true; });
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Engine
