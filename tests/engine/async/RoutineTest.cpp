/*
 * Checks in which frame and phase a routine resumes, and what becomes of it when it is stopped,
 * restarted, thrown out of or left without a host. The coroutines at the top of each group write
 * frame numbers or tagged texts into vectors owned by the test. A test starts them through a
 * FramePlayer, steps simulated frames by hand and compares the whole record, so order counts as
 * much as content. Handles and flags that a routine needs later are passed as pointers, because
 * they are often filled in only after Start has returned.
 */
#include "engine/async/RoutineScheduler.h"
#include "engine/async/RoutineWaits.h"
#include "engine/log/Debug.h"
#include "engine/object/Object.h"
#include "tests/engine/async/FramePlayer.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::FramePlayer;
using Frames = std::vector<std::int64_t>;
using Events = std::vector<std::string>;

// Gives 0 before the first `Frame` call and n from the nth one until the next. The number at the
// end of the expected texts is this count.
std::int64_t Now() {
    return Clock::Current().FrameCount();
}

std::string Tagged(const std::string& what) {
    return what + " " + std::to_string(Now());
}

// A frame keeps its copy of `alive` until it is freed, so `alive.use_count()` tells whether it is.
using Alive = std::shared_ptr<int>;

// Records the frame before and after one wait. A single entry in `frames` therefore means that the
// wait had not ended when the test stopped stepping frames.
template <class Wait>
Routine AroundWait(Frames* frames, Wait wait) {
    frames->push_back(Now());
    co_await wait;
    frames->push_back(Now());
}

Routine NextFrameThrice(Frames* frames) {
    frames->push_back(Now());
    co_await NextFrame();
    frames->push_back(Now());
    co_await NextFrame();
    frames->push_back(Now());
}

// Logs one step per frame, then "done" one frame after the last step: two steps started in frame 0
// give steps in frames 0 and 1 and "done" in frame 2. With `steps` 0 it finishes inside Start. The
// unused `alive` still matters, as a coroutine's parameters are copied into its frame and live as
// long as the frame does.
Routine Logging(Events* events, std::string name, int steps,
                [[maybe_unused]] Alive alive = nullptr) {
    for (int i = 1; i <= steps; ++i) {
        events->push_back(Tagged(name + " step " + std::to_string(i)));
        co_await NextFrame();
    }
    events->push_back(Tagged(name + " done"));
}

TEST(Routine, StartRunsTheFirstStepInsideTheCallUpToTheFirstWait) {
    FramePlayer player;
    Object host("host");
    Events events;
    player.routines.Start(&host, Logging(&events, "r", 2));
    // No frame has been played yet, so this entry can only come from the Start call itself.
    EXPECT_EQ(events, (Events{"r step 1 0"}));
}

// One row of the timed-wait table. `make` builds the routine late because the vector it writes to
// is created anew for each case.
struct TimedCase {
    const char* name;
    std::function<Routine(Frames*)> make;
    float timeScale;
    Frames expected;
};

// With frames of 0.25 s a one-second wait takes four frames, from 4 to 8. At half speed a frame
// adds only 0.125 s of scaled time, so the same wait takes eight, from 4 to 12. At scale 0 scaled
// time stands still and there is no second entry, while the realtime waits take four frames at any
// scale in the table.
TEST(Routine, TimedWaitsResumeInTheExpectedFrameWithQuarterSecondFrames) {
    // Each routine starts after four frames, when real time (1 s) and scaled time differ.
    const TimedCase cases[] = {
        {"next frame", [](Frames* f) { return AroundWait(f, NextFrame()); }, 1.0f, {4, 5}},
        {"one second", [](Frames* f) { return AroundWait(f, WaitForSeconds(1.0f)); }, 1.0f, {4, 8}},
        {"one second at half speed",
         [](Frames* f) { return AroundWait(f, WaitForSeconds(1.0f)); },
         0.5f,
         {4, 12}},
        {"one second frozen",
         [](Frames* f) { return AroundWait(f, WaitForSeconds(1.0f)); },
         0.0f,
         {4}},
        {"zero seconds still waits a frame",
         [](Frames* f) { return AroundWait(f, WaitForSeconds(0.0f)); },
         1.0f,
         {4, 5}},
        {"one real second frozen",
         [](Frames* f) { return AroundWait(f, WaitForSecondsRealtime(1.0f)); },
         0.0f,
         {4, 8}},
        {"one real second at double speed",
         [](Frames* f) { return AroundWait(f, WaitForSecondsRealtime(1.0f)); },
         2.0f,
         {4, 8}},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        player.clock.SetTimeScale(c.timeScale);
        Object host("host");
        Frames frames;
        player.Frames(4, 0.25f);
        player.routines.Start(&host, c.make(&frames));
        player.Frames(12, 0.25f);
        EXPECT_EQ(frames, c.expected);
    }
}

struct StartPhaseCase {
    const char* name;
    // Starts `routine` on `host` at some point of frame 1.
    std::function<void(FramePlayer&, Object&, Routine)> arrange;
};

// Starts another routine from inside a scheduler pass: the end-of-frame pass if `endOfFrame` is
// set, the normal routine pass otherwise. Started before frame 1, it reaches its Start call in
// frame 1.
Routine StartAfter(RoutineScheduler* scheduler, Object* host, Routine routine, bool endOfFrame) {
    if (endOfFrame) {
        co_await EndOfFrame();
    } else {
        co_await NextFrame();
    }
    scheduler->Start(host, routine);
}

// A routine started in any phase of frame 1 must record 1, 2, 3. A repeated number would mean that
// the pass in which it was started, or a later one of the same frame, had resumed it again; a gap
// would mean that the next frame's pass had missed it.
TEST(Routine, NextFrameResumesInTheFollowingFramePassExactlyOnceFromEveryPhase) {
    const StartPhaseCase cases[] = {
        {"fixed-update hook",
         [](FramePlayer& p, Object& h, Routine r) {
             p.onFixedUpdate = [&p, &h, r] {
                 // The fixed step is half a frame long here, so this hook can run twice in frame
                 // 1. The check on `r` keeps the second call from starting a routine that is
                 // already running.
                 if (p.FrameCount() == 1 && !r.IsRunning() && !r.IsDone()) {
                     p.routines.Start(&h, r);
                 }
             };
         }},
        {"update hook",
         [](FramePlayer& p, Object& h, Routine r) {
             p.onUpdate = [&p, &h, r] {
                 if (p.FrameCount() == 1) {
                     p.routines.Start(&h, r);
                 }
             };
         }},
        {"routine pass",
         [](FramePlayer& p, Object& h, Routine r) {
             p.routines.Start(&h, StartAfter(&p.routines, &h, r, false));
         }},
        {"GUI hook",
         [](FramePlayer& p, Object& h, Routine r) {
             p.onGui = [&p, &h, r] {
                 if (p.FrameCount() == 1) {
                     p.routines.Start(&h, r);
                 }
             };
         }},
        {"end-of-frame pass",
         [](FramePlayer& p, Object& h, Routine r) {
             p.routines.Start(&h, StartAfter(&p.routines, &h, r, true));
         }},
    };
    for (const StartPhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        player.clock.SetFixedDeltaTime(0.125f);
        Object host("host");
        Frames frames;
        // The routine is created here but its body does not run until the arranged Start, which is
        // why the first recorded frame is 1 and not 0.
        c.arrange(player, host, NextFrameThrice(&frames));
        player.Frames(5, 0.25f);
        EXPECT_EQ(frames, (Frames{1, 2, 3}));
    }
}

// Waits first for the flag to rise and then for it to fall. Only the first condition counts its
// calls in `checks`.
Routine WaitForFlag(Events* events, const bool* flag, int* checks) {
    events->push_back(Tagged("waiting"));
    co_await WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    events->push_back(Tagged("until"));
    co_await WaitWhile([flag] { return *flag; });
    events->push_back(Tagged("while"));
}

TEST(Routine, ConditionWaitsCheckOncePerFrameFromTheNextFrame) {
    FramePlayer player;
    Object host("host");
    Events events;
    bool flag = false;
    int checks = 0;
    player.routines.Start(&host, WaitForFlag(&events, &flag, &checks));
    // Start runs the routine up to the wait but does not evaluate the condition; the first check
    // belongs to frame 1.
    EXPECT_EQ(checks, 0);
    player.Frames(2, 0.25f);
    EXPECT_EQ(checks, 2);
    // The update hook runs before the routine pass, so the flag set in frame 3 is seen in that
    // same frame. In frame 4 the hook clears it again, which ends the second wait.
    player.onUpdate = [&] { flag = player.FrameCount() == 3; };
    player.Frames(3, 0.25f);
    // Frames 3 to 5 add only one check, since a condition that has come true is not asked again.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(events, (Events{"waiting 0", "until 3", "while 4"}));
}

Routine EndOfFrameTwice(Events* events) {
    events->push_back(Tagged("step"));
    co_await EndOfFrame();
    events->push_back(Tagged("end of frame"));
    co_await EndOfFrame();
    events->push_back(Tagged("end of frame"));
}

// Started in the update hook of frame 2, the routine logs its first step there and resumes after
// that frame's GUI hook. Its second EndOfFrame, awaited inside the end-of-frame pass, must hold
// until frame 3 and not end in the same pass.
TEST(Routine, EndOfFrameResumesAfterTheGuiPassOfTheSameFrame) {
    FramePlayer player;
    Object host("host");
    Events events;
    player.onUpdate = [&] {
        if (player.FrameCount() == 2) {
            player.routines.Start(&host, EndOfFrameTwice(&events));
        }
    };
    player.onGui = [&] { events.push_back(Tagged("gui")); };
    player.Frames(3, 0.25f);
    EXPECT_EQ(events,
              (Events{"gui 1", "step 2", "gui 2", "end of frame 2", "gui 3", "end of frame 3"}));
}

Routine FixedSteps(Events* events, int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForFixedUpdate();
        events->push_back("routine");
    }
}

// Two frames of 0.5 s with a fixed step of 0.25 s make four fixed steps. The routine waits for
// three of them, so the fourth hook stands alone at the end of the record.
TEST(Routine, WaitForFixedUpdateResumesAfterEachFixedStepsHooks) {
    FramePlayer player;
    player.clock.SetFixedDeltaTime(0.25f);
    Object host("host");
    Events events;
    player.onFixedUpdate = [&] { events.push_back("hook"); };
    player.routines.Start(&host, FixedSteps(&events, 3));
    player.Frames(2, 0.5f);
    EXPECT_EQ(events, (Events{"hook", "routine", "hook", "routine", "hook", "routine", "hook"}));
}

Routine Inner(Events* events) {
    events->push_back(Tagged("inner 1"));
    co_await NextFrame();
    events->push_back(Tagged("inner 2"));
}

// Awaits a nested routine between its own steps. Since Inner waits a frame, the entries show
// whether Outer goes on in the same step in which Inner ends.
Routine Outer(Events* events) {
    events->push_back(Tagged("outer 1"));
    co_await Inner(events);
    events->push_back(Tagged("outer 2"));
    co_await NextFrame();
    events->push_back(Tagged("outer 3"));
}

TEST(Routine, AwaitedRoutineStartsInsideTheAwaitAndTheOuterGoesOnWhenItEnds) {
    FramePlayer player;
    Object host("host");
    Events events;
    player.routines.Start(&host, Outer(&events));
    EXPECT_EQ(events, (Events{"outer 1 0", "inner 1 0"}));
    player.Frames(2, 0.25f);
    // "inner 2" and "outer 2" share frame 1: the end of the nested routine costs the outer one no
    // extra frame.
    EXPECT_EQ(events, (Events{"outer 1 0", "inner 1 0", "inner 2 1", "outer 2 1", "outer 3 2"}));
}

TEST(Routine, StopEndsTheRunAndOthersGoOn) {
    FramePlayer player;
    Object host("host");
    Events events;
    RoutineHandle a = player.routines.Start(&host, Logging(&events, "a", 3));
    player.routines.Start(&host, Logging(&events, "b", 2));
    player.Frame(0.25f);
    player.routines.Stop(a);
    EXPECT_FALSE(player.routines.IsRunning(a));
    player.Frames(3, 0.25f);
    EXPECT_EQ(events, (Events{"a step 1 0", "b step 1 0", "a step 2 1", "b step 2 1", "b done 2"}));
}

// `self` points to the test's handle variable, which is assigned only when Start returns. It may
// be read after the first wait but not before it.
Routine StopsItself(Events* events, RoutineScheduler* scheduler, const RoutineHandle* self,
                    [[maybe_unused]] Alive alive) {
    events->push_back(Tagged("first"));
    co_await NextFrame();
    scheduler->Stop(*self);
    events->push_back(Tagged("after stop"));
    co_await NextFrame();
    events->push_back(Tagged("never"));
}

TEST(Routine, StopFromInsideItsOwnStepFinishesTheStepAndRunsNoMore) {
    FramePlayer player;
    Object host("host");
    Events events;
    Alive alive = std::make_shared<int>();
    RoutineHandle self;
    Routine routine = StopsItself(&events, &player.routines, &self, alive);
    self = player.routines.Start(&host, routine);
    player.routines.Start(&host, Logging(&events, "other", 2));
    player.Frame(0.25f);
    EXPECT_FALSE(routine.IsRunning()) << "the run must end with the step that stopped it";
    // Lets go of the test's own reference to the frame. Otherwise the use count at the end would
    // stay at 2 even if the scheduler had dropped the run.
    routine = Routine();
    player.Frames(2, 0.25f);
    EXPECT_EQ(events, (Events{"first 0", "other step 1 0", "after stop 1", "other step 2 1",
                              "other done 2"}));
    EXPECT_FALSE(player.routines.IsRunning(self));
    EXPECT_EQ(alive.use_count(), 1) << "the stopped run still holds the frame";
}

Routine WaitsOnACondition(std::function<bool()> condition, Events* events,
                          [[maybe_unused]] Alive alive) {
    co_await WaitUntil(condition);
    events->push_back("resumed");
}

// The condition stops the run while it is being evaluated. The answer false shows that it is not
// asked again in later frames, and the answer true shows that the routine is not resumed although
// its wait was satisfied.
TEST(Routine, AConditionThatStopsItsOwnRunEndsItWithoutResuming) {
    FramePlayer player;
    Object host("host");
    Events events;
    Alive alive = std::make_shared<int>();
    RoutineHandle run;
    int checks = 0;
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        checks = 0;
        auto condition = [&player, &run, &checks, answer] {
            ++checks;
            player.routines.Stop(run);
            return answer;
        };
        run = player.routines.Start(&host, WaitsOnACondition(condition, &events, alive));
        player.Frames(3, 0.25f);
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(alive.use_count(), 1);
    }
    EXPECT_TRUE(events.empty());
}

// A nested routine that stops the run it belongs to and then ends without another await, so
// control would pass straight back to the outer routine.
Routine StopsTheRunAndEnds(Events* events, RoutineScheduler* scheduler, const RoutineHandle* run) {
    co_await NextFrame();
    scheduler->Stop(*run);
    events->push_back(Tagged("inner stops the run"));
}

Routine OuterOfAStopper(Events* events, RoutineScheduler* scheduler, const RoutineHandle* run) {
    events->push_back(Tagged("outer 1"));
    co_await StopsTheRunAndEnds(events, scheduler, run);
    events->push_back(Tagged("outer 2"));
}

// Stops its own run and then awaits a nested routine in the same step. The await is where the stop
// takes effect, before Inner has logged anything.
Routine StopsThenAwaits(Events* events, RoutineScheduler* scheduler, const RoutineHandle* run) {
    co_await NextFrame();
    scheduler->Stop(*run);
    co_await Inner(events);
    events->push_back(Tagged("after inner"));
}

// Covers both sides of an await: a nested routine that ends after stopping the run, and one that
// is awaited after the stop. In both cases the routine object stays usable, and a new Start goes
// on behind the await that was cut off.
TEST(Routine, AStopInsideTheStepEndsTheRunAtItsNextAwaitNestedRoutinesIncluded) {
    FramePlayer player;
    Object host("host");
    Events events;
    RoutineHandle run;
    Routine outer = OuterOfAStopper(&events, &player.routines, &run);
    run = player.routines.Start(&host, outer);
    player.Frames(2, 0.25f);
    EXPECT_EQ(events, (Events{"outer 1 0", "inner stops the run 1"}))
        << "the outer routine must not go on after a nested one that stopped the run";
    // Restarting runs the rest of the outer routine, which has no more waits, so it is done by the
    // time Start returns. The entry this adds is cleared below.
    player.routines.Start(&host, outer);
    EXPECT_TRUE(outer.IsDone());

    events.clear();
    Routine awaiting = StopsThenAwaits(&events, &player.routines, &run);
    run = player.routines.Start(&host, awaiting);
    player.Frames(2, 0.25f);
    EXPECT_TRUE(events.empty()) << "a stopped run must not start a nested routine";
    player.routines.Start(&host, awaiting);
    // The restart happens in frame 4, after two rounds of two frames. Inner is skipped and not run
    // late, so no "inner" entry appears.
    EXPECT_EQ(events, (Events{"after inner 4"}));
}

// Stops through the host, because during the first step Start has not yet returned a handle that
// could be used.
Routine StopsItselfAtOnce(Events* events, RoutineScheduler* scheduler, Object* host) {
    scheduler->StopAll(host);
    events->push_back(Tagged("first"));
    co_await NextFrame();
    events->push_back(Tagged("second"));
}

TEST(Routine, ARoutineStoppedInItsFirstStepCanBeStartedAgainRightAway) {
    FramePlayer player;
    Object host("host");
    Events events;
    Routine routine = StopsItselfAtOnce(&events, &player.routines, &host);
    player.routines.Start(&host, routine);
    EXPECT_FALSE(routine.IsRunning());
    // The second Start runs the routine to its end inside the call and still returns a valid
    // handle. A valid handle says that the start was accepted, not that the routine is still
    // running.
    EXPECT_TRUE(player.routines.Start(&host, routine).IsValid());
    EXPECT_EQ(events, (Events{"first 0", "second 0"}));
}

Routine Resumable(Events* events) {
    events->push_back(Tagged("before wait"));
    co_await WaitForSeconds(10.0f);
    events->push_back(Tagged("after wait"));
    co_await NextFrame();
    events->push_back(Tagged("last"));
}

// The ten-second wait is far from over when the run is stopped in frame 1. Starting again in frame
// 2 drops what is left of it and goes straight to "after wait", while the next wait is a normal
// one and ends in frame 3.
TEST(Routine, StartingAStoppedRoutineAgainRunsTheStepAfterTheAbandonedWait) {
    FramePlayer player;
    Object host("host");
    Events events;
    Routine routine = Resumable(&events);
    RoutineHandle first = player.routines.Start(&host, routine);
    player.Frame(0.25f);
    player.routines.Stop(first);
    player.Frame(0.25f);
    RoutineHandle second = player.routines.Start(&host, routine);
    EXPECT_EQ(events, (Events{"before wait 0", "after wait 2"}));
    EXPECT_NE(first, second);
    player.Frames(2, 0.25f);
    EXPECT_EQ(events, (Events{"before wait 0", "after wait 2", "last 3"}));
    EXPECT_TRUE(routine.IsDone());
}

// The run is stopped while Inner waits for its next frame. On restart the whole nested routine
// counts as the abandoned wait, so "inner 2" is missing and "outer 2" is logged inside Start, in
// frame 1.
TEST(Routine, RestartingARoutineStoppedInsideANestedOneGoesOnAfterTheAwait) {
    FramePlayer player;
    Object host("host");
    Events events;
    Routine routine = Outer(&events);
    RoutineHandle handle = player.routines.Start(&host, routine);
    player.routines.Stop(handle);
    player.Frame(0.25f);
    player.routines.Start(&host, routine);
    player.Frames(2, 0.25f);
    EXPECT_EQ(events, (Events{"outer 1 0", "inner 1 0", "outer 2 1", "outer 3 2"}));
}

// Awaits a routine that the caller may already have running. In that case the await logs an error
// and returns at once, and this routine goes on in the same step.
Routine AwaitsAnother(Routine other, Events* events) {
    co_await other;
    events->push_back(Tagged("did not wait"));
}

TEST(Routine, StartRefusesEmptyRunningAndDeadCasesAndIgnoresFinishedOnes) {
    FramePlayer player;
    LogCapture log;
    Object host("host");
    Events events;

    Routine running = Logging(&events, "running", 2);
    EXPECT_TRUE(player.routines.Start(&host, running).IsValid());
    EXPECT_FALSE(player.routines.Start(&host, running).IsValid());
    EXPECT_FALSE(player.routines.Start(&host, Routine()).IsValid());
    EXPECT_FALSE(player.routines.Start(nullptr, Logging(&events, "hostless", 1)).IsValid());
    player.routines.Start(&host, AwaitsAnother(running, &events));
    // One error each for starting a running routine, an empty one and one with a null host, and
    // for awaiting a running one. The refused "hostless" routine leaves no entry in `events`.
    EXPECT_EQ(log.Texts(LogType::Error).size(), 4u);

    Routine finished = Logging(&events, "finished", 0);
    player.routines.Start(&host, finished);
    ASSERT_TRUE(finished.IsDone());
    log.Clear();
    // A finished routine is refused without any log entry: the invalid handle is the only sign.
    EXPECT_FALSE(player.routines.Start(&host, finished).IsValid());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(events, (Events{"running step 1 0", "did not wait 0", "finished done 0"}));
}

struct DestroyCase {
    const char* name;
    void (*destroy)(Object*);
    Events expected;
};

// The host goes after frame 1. An immediate destroy allows no further step, while a deferred one
// leaves the step of frame 2. The routine on `other` must run to its end in frame 4 in both cases.
TEST(Routine, RoutinesDieWithTheirHostAndTheirFramesAreFreed) {
    const DestroyCase cases[] = {
        {"immediate", &Object::DestroyImmediate, {"r step 1 0", "r step 2 1"}},
        // A deferred destroy takes effect at the end of the next frame, so frame 2 still steps.
        {"deferred",
         [](Object* o) { Object::Destroy(o); },
         {"r step 1 0", "r step 2 1", "r step 3 2"}},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        Object host("host");
        Object other("other");
        Events events;
        Events otherEvents;
        Alive alive = std::make_shared<int>();
        RoutineHandle handle = player.routines.Start(&host, Logging(&events, "r", 5, alive));
        player.routines.Start(&other, Logging(&otherEvents, "o", 4));
        player.Frame(0.25f);
        c.destroy(&host);
        player.Frames(4, 0.25f);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(player.routines.IsRunning(handle));
        // Only the test's own pointer is left. The routine was passed to Start as a temporary, so
        // its frame was held by the run alone.
        EXPECT_EQ(alive.use_count(), 1);
        EXPECT_EQ(otherEvents.back(), "o done 4");
    }
}

// Destroys the host in the middle of a step. The code up to the next await still runs, and the
// condition that follows fails the test if it is evaluated at all, whatever it would answer.
Routine DestroysItsHost(Events* events, Object* host, void (*destroy)(Object*),
                        [[maybe_unused]] Alive alive) {
    co_await NextFrame();
    destroy(host);
    events->push_back(Tagged("rest of the step"));
    co_await WaitUntil([] {
        ADD_FAILURE() << "the condition of a dead host's routine was checked";
        return true;
    });
    events->push_back(Tagged("never"));
}

TEST(Routine, ARoutineThatDestroysItsHostFinishesTheStepAndRunsNoMore) {
    const std::pair<const char*, void (*)(Object*)> cases[] = {
        {"immediate", &Object::DestroyImmediate},
        {"deferred to the end of the frame", [](Object* o) { Object::Destroy(o); }},
    };
    for (const auto& [name, destroy] : cases) {
        SCOPED_TRACE(name);
        FramePlayer player;
        // No fixed steps: after a deferred destroy the frame pass is the first to meet the host.
        player.clock.SetFixedDeltaTime(100.0f);
        Object host("host");
        Events events;
        Alive alive = std::make_shared<int>();
        player.routines.Start(&host, DestroysItsHost(&events, &host, destroy, alive));
        player.Frames(3, 0.25f);
        EXPECT_EQ(events, (Events{"rest of the step 1"}));
        EXPECT_EQ(alive.use_count(), 1);
    }
}

TEST(Routine, StopAllStopsOnlyTheRoutinesOfThatHost) {
    FramePlayer player;
    Object host("host");
    Object other("other");
    Events events;
    player.routines.Start(&host, Logging(&events, "a", 3));
    player.routines.Start(&host, Logging(&events, "b", 3));
    player.routines.Start(&other, Logging(&events, "c", 1));
    // Comes after all three first steps and before any frame, so "a" and "b" keep their first
    // entry only and "c" goes on to its end.
    player.routines.StopAll(&host);
    player.Frame(0.25f);
    EXPECT_EQ(events, (Events{"a step 1 0", "b step 1 0", "c step 1 0", "c done 1"}));
}

// Throws in step `step`, one step per frame. With 1 the exception arises inside the Start call,
// and with 3 in the routine pass of frame 2.
Routine ThrowsAt(int step, [[maybe_unused]] Alive alive) {
    for (int i = 1;; ++i) {
        if (i == step) {
            throw std::runtime_error("boom at step " + std::to_string(i));
        }
        co_await NextFrame();
    }
}

Routine ThrowingPredicate([[maybe_unused]] Alive alive) {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("boom in a predicate"); });
}

Routine ThrowingInner() {
    co_await NextFrame();
    throw std::runtime_error("boom in a nested routine");
}

// Leaves the nested exception uncaught, so it must pass through this routine and end the run.
// Going on after the await would be a failure.
Routine AwaitsThrowingInner([[maybe_unused]] Alive alive) {
    co_await ThrowingInner();
    ADD_FAILURE() << "the outer routine went on after the nested one threw";
}

// The exception of the nested routine comes out of the `co_await`, where it can be caught like any
// other. The next wait stands outside the handler because C++ does not allow `co_await` inside
// one. The second throw shows that the run was still alive after the catch.
Routine CatchesThrowingInner(Events* events, [[maybe_unused]] Alive alive) {
    try {
        co_await ThrowingInner();
    } catch (const std::runtime_error& e) {
        events->push_back(e.what());
    }
    co_await NextFrame();
    throw std::runtime_error("boom after catching");
}

struct ThrowCase {
    const char* name;
    // Takes the counter of the current case, so that the use count tells whether this routine's
    // frame was freed.
    std::function<Routine(Alive)> make;
    const char* message;
};

// The message must be logged exactly once, and the exception must not leave Start or `Frame`. The
// second routine on the same host still has to reach "done" in frame 4, so a throw neither stops
// the pass nor the host's other runs.
TEST(Routine, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Events caught;
    const ThrowCase cases[] = {
        {"first step", [](Alive a) { return ThrowsAt(1, a); }, "boom at step 1"},
        {"later step", [](Alive a) { return ThrowsAt(3, a); }, "boom at step 3"},
        {"predicate", [](Alive a) { return ThrowingPredicate(a); }, "boom in a predicate"},
        {"nested routine", [](Alive a) { return AwaitsThrowingInner(a); },
         "boom in a nested routine"},
        {"after catching a nested one",
         [&caught](Alive a) { return CatchesThrowingInner(&caught, a); }, "boom after catching"},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePlayer player;
        LogCapture log;
        Object host("host");
        Events events;
        Alive alive = std::make_shared<int>();
        player.routines.Start(&host, c.make(alive));
        player.routines.Start(&host, Logging(&events, "other", 4));
        player.Frames(5, 0.25f);
        EXPECT_EQ(log.Texts(LogType::Exception), (std::vector<std::string>{c.message}));
        EXPECT_EQ(alive.use_count(), 1);
        EXPECT_EQ(events.back(), "other done 4");
    }
    EXPECT_EQ(caught, (Events{"boom in a nested routine"}));
}

// Changes the set of runs while the scheduler is in the middle of its pass: it takes one out that
// is still to come in this frame and adds a new one.
Routine StopsAndStarts(RoutineScheduler* scheduler, Object* host, const RoutineHandle* victim,
                       Events* events) {
    co_await NextFrame();
    scheduler->Stop(*victim);
    scheduler->Start(host, Logging(events, "started", 1));
}

TEST(Routine, AStepThatStopsALaterRoutineAndStartsANewOneSkipsAndDoublesNothing) {
    FramePlayer player;
    Object host("host");
    Events events;
    RoutineHandle victim;
    player.routines.Start(&host, Logging(&events, "first", 2));
    player.routines.Start(&host, StopsAndStarts(&player.routines, &host, &victim, &events));
    // The handle is filled in after the routine that uses it was started. That is early enough, as
    // it is read only in frame 1.
    victim = player.routines.Start(&host, Logging(&events, "victim", 3));
    player.routines.Start(&host, Logging(&events, "last", 2));
    player.Frames(2, 0.25f);
    // In frame 1 "victim" gets no second step, and "last", which comes after it, is not skipped.
    // The new routine logs its first step inside Start, ahead of "last", and is not resumed again
    // in that pass. In frame 2 it comes after the older runs.
    EXPECT_EQ(events, (Events{"first step 1 0", "victim step 1 0", "last step 1 0",
                              "first step 2 1", "started step 1 1", "last step 2 1", "first done 2",
                              "last done 2", "started done 2"}));
}

TEST(Routine, FramesAreFreedWhenNoRunOrCallerHoldsThem) {
    Alive alive = std::make_shared<int>();
    {
        // The null `events` does no harm because the routine is not started and its body does not
        // run. The copy below shares the same frame, so the count is 2 and not 3.
        Routine never = Logging(nullptr, "never", 1, alive);
        Routine copy = never;
        EXPECT_EQ(alive.use_count(), 2);
    }
    EXPECT_EQ(alive.use_count(), 1);
    {
        FramePlayer player;
        Object host("host");
        Events events;
        player.routines.Start(&host, Logging(&events, "held by the run", 3, alive));
        EXPECT_EQ(alive.use_count(), 2);
    }
    EXPECT_EQ(alive.use_count(), 1) << "a scheduler going away frees the frames of its runs";
}

} // namespace
} // namespace Engine
