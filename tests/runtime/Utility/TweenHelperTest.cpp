/*
 * Checks the tween routines frame by frame and the wavy paths point by point. For the routines,
 * the fixture steps a player with fixed deltas while the callbacks write into `fed`, which holds
 * one list per frame; a test then compares the whole record, so both the values and the frame each
 * one fell in matter. Progress functions return the progress itself, which makes the record
 * readable as positions in the pass. The path tests call plain functions and compare coordinates
 * within a small tolerance.
 */
#include "runtime/Utility/TweenHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/player/Player.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Frames = std::vector<std::vector<float>>;

// Written where `complete` ran, among the progress values.
constexpr float COMPLETE = -1.0f;
// Down-phase progress p is written as DOWN + p, to tell the phases apart.
constexpr float DOWN = 10.0f;
// NaN compares unequal to everything, itself included, so a feedback given this stop value never
// asks to stop.
constexpr float NEVER = std::numeric_limits<float>::quiet_NaN();

// An empty behaviour, needed because routines are started and stopped through a component.
struct Host : Engine::Behaviour {};

// Starts a routine inside the frame that follows one frame step (so its first step sees that
// step), then runs further frames, writing every value fed back per frame.
class TweenHelperTest : public ::testing::Test {
protected:
    // Returning true asks the routine to stop. The value is recorded before the comparison, so the
    // stopping value still shows in the record. A frame entry must exist first, since `back()` on
    // an empty `fed` is undefined; Start and Run both add one before any routine code runs.
    std::function<bool(const float&)> Feedback(float stopAt = NEVER) {
        return [this, stopAt](const float& value) {
            fed.back().push_back(value);
            return value == stopAt;
        };
    }
    std::function<void()> Complete() {
        return [this] { fed.back().push_back(COMPLETE); };
    }
    static float Progress(float t) { return t; }
    // Shifts the down phase out of the up phase's range: halfway down is written as 10.5, halfway
    // up as 0.5.
    static float DownProgress(float t) { return DOWN + t; }

    // The player steps before the routine exists, so that step only sets the delta the routine
    // reads when it starts. A frozen start scales this delta to zero; the scale goes back to 1 at
    // the end, so the frames of Run advance normally.
    void Start(Engine::Routine started, float step, bool frozen = false) {
        // The handle is kept in the fixture so that a test can ask later whether the routine is
        // running or done.
        routine = started;
        player.GetClock().SetTimeScale(frozen ? 0.0f : 1.0f);
        player.Step(step);
        // Added after the step and before the routine starts, so the first values land in entry 0
        // and nothing from the step itself does.
        fed.emplace_back();
        host.StartRoutine(routine);
        player.GetClock().SetTimeScale(1.0f);
    }
    void Run(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            // Added before the step, so a frame in which the routine feeds nothing leaves an empty
            // list, as the `{}` entries in the expected records require.
            fed.emplace_back();
            player.Step(step);
        }
    }

    static Engine::PlayerOptions Options() {
        Engine::PlayerOptions options;
        options.maximumDeltaTime = 1.0f; // the steps below are taken as given
        return options;
    }

    // Declared before the object and the host because members are built in order and destroyed in
    // reverse: the scene object needs a player's context to be created in.
    Engine::Player player{Options()};
    Engine::SceneObject& object = Engine::SceneObject::Create("tween host");
    Host& host = object.AddComponent<Host>();
    Engine::Routine routine;
    Frames fed;
};

// One run of a from-to routine. `expected` holds `frames` + 1 lists, the first for the start
// itself, and `running` is the state after the last frame.
struct FromToCase {
    const char* name;
    float time;
    TweenLoopType loop;
    float stopAt;
    bool frozenStart;
    int frames;
    Frames expected;
    bool running;
};

TEST_F(TweenHelperTest, AFromToRoutineStepsByTheFrameAndLoopsTurnsOrCompletesAtTheEnds) {
    // Steps are 0.25, so a pass of 1.0 feeds 0.25, 0.5, 0.75 and 1.0. When a loop reaches 1.0 it
    // takes its next step in the same frame and also feeds 0.25; a ping-pong turns and feeds 0.75.
    // If that next step would land on an end again, it waits for the next frame, which keeps short
    // passes from spinning within one frame. A step past the end is cut to it: 0.25 in a pass of
    // 0.2 feeds 1.0, not 1.25.
    const FromToCase cases[] = {
        {"once",
         1.0f,
         TweenLoopType::Once,
         NEVER,
         false,
         4,
         {{0.25f}, {0.5f}, {0.75f}, {1.0f, COMPLETE}, {}},
         false},
        {"loop",
         1.0f,
         TweenLoopType::Loop,
         NEVER,
         false,
         4,
         {{0.25f}, {0.5f}, {0.75f}, {1.0f, 0.25f}, {0.5f}},
         true},
        {"ping-pong",
         1.0f,
         TweenLoopType::PingPong,
         NEVER,
         false,
         7,
         {{0.25f}, {0.5f}, {0.75f}, {1.0f, 0.75f}, {0.5f}, {0.25f}, {0.0f, 0.25f}, {0.5f}},
         true},
        {"a first step longer than the pass",
         0.2f,
         TweenLoopType::Once,
         NEVER,
         false,
         1,
         {{1.0f, COMPLETE}, {}},
         false},
        // A zero step leaves the pass at its start: it neither completes there nor skips ahead.
        {"a zero first step", 1.0f, TweenLoopType::Once, NEVER, true, 1, {{0.0f}, {0.25f}}, true},
        {"a zero duration",
         0.0f,
         TweenLoopType::Once,
         NEVER,
         false,
         1,
         {{1.0f, COMPLETE}, {}},
         false},
        {"a negative duration counts as zero",
         -1.0f,
         TweenLoopType::Once,
         NEVER,
         false,
         0,
         {{1.0f, COMPLETE}},
         false},
        {"a loop stopped at its end",
         1.0f,
         TweenLoopType::Loop,
         1.0f,
         false,
         4,
         {{0.25f}, {0.5f}, {0.75f}, {1.0f}, {}},
         false},
        {"a ping-pong stopped at its end",
         1.0f,
         TweenLoopType::PingPong,
         1.0f,
         false,
         4,
         {{0.25f}, {0.5f}, {0.75f}, {1.0f}, {}},
         false},
        // Passes not longer than a frame step land on an end at every step: one end per frame.
        {"a loop shorter than a step",
         0.1f,
         TweenLoopType::Loop,
         NEVER,
         false,
         3,
         {{1.0f}, {1.0f}, {1.0f}, {1.0f}},
         true},
        {"a ping-pong shorter than a step",
         0.1f,
         TweenLoopType::PingPong,
         NEVER,
         false,
         3,
         {{1.0f}, {0.0f}, {1.0f}, {0.0f}},
         true},
        {"a loop of zero duration",
         0.0f,
         TweenLoopType::Loop,
         NEVER,
         false,
         2,
         {{1.0f}, {1.0f}, {1.0f}},
         true},
        {"a ping-pong of zero duration",
         0.0f,
         TweenLoopType::PingPong,
         NEVER,
         false,
         2,
         {{1.0f}, {1.0f}, {1.0f}},
         true},
        {"a loop with a zero step at its start",
         1.0f,
         TweenLoopType::Loop,
         NEVER,
         true,
         1,
         {{0.0f}, {0.25f}},
         true},
        // A pass of exactly one step: the step after an end lands on the other end, so it waits.
        {"a ping-pong of exactly one step",
         0.25f,
         TweenLoopType::PingPong,
         NEVER,
         false,
         3,
         {{1.0f}, {0.0f}, {1.0f}, {0.0f}},
         true},
    };
    for (const FromToCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty record, since the fixture and its host are shared by the
        // whole table.
        fed.clear();
        Start(TweenHelper::FromToEnumerator<float>(c.time, c.loop, &Progress, Feedback(c.stopAt),
                                                   Complete()),
              0.25f, c.frozenStart);
        Run(c.frames, 0.25f);
        // Exact comparison works because steps of 0.25 and their sums are exact in binary floating
        // point.
        EXPECT_EQ(fed, c.expected);
        EXPECT_EQ(routine.IsRunning(), c.running);
        // Looping routines are still running here; left alone they would write into the record of
        // the next case.
        host.StopAllRoutines();
    }
}

// Stops at 0.5, in mid-pass, and looks at the routine on both sides of the resumption that ends
// it.
TEST_F(TweenHelperTest, AStopBetweenTheEndsEndsTheRoutineAtItsNextResumptionWithoutComplete) {
    Start(TweenHelper::FromToEnumerator<float>(1.0f, TweenLoopType::Once, &Progress, Feedback(0.5f),
                                               Complete()),
          0.25f);
    Run(1, 0.25f);
    EXPECT_EQ(fed, (Frames{{0.25f}, {0.5f}}));
    // The stop was asked for in this frame, but the routine has already yielded and notices it
    // when resumed.
    EXPECT_TRUE(routine.IsRunning());
    Run(2, 0.25f);
    // Two silent frames: neither a further value nor the COMPLETE mark may appear after the stop.
    EXPECT_EQ(fed, (Frames{{0.25f}, {0.5f}, {}, {}}));
    EXPECT_TRUE(routine.IsDone());
}

// One run of an up-down routine, with a duration for each phase; as above, `expected` has one list
// more than `frames`.
struct UpDownCase {
    const char* name;
    float upTime;
    float downTime;
    TweenLoopType loop;
    int frames;
    Frames expected;
};

TEST_F(TweenHelperTest, AnUpDownRoutinePlaysUpThenDownAndLoopsOrSwingsInTheDownPhase) {
    // Steps are 0.5, so an up phase of 1.0 advances by half a frame and a down phase of 2.0 by a
    // quarter. The end of the up phase shares its frame with the first down step, giving 1.0 and
    // DOWN + 0.25. A loop goes back to the up phase, while a ping-pong swings within the down
    // phase and never plays the up phase again. In loops and ping-pongs a step that would land on
    // an end waits a frame; a single run does not wait, so two short phases and COMPLETE fit in
    // one frame.
    const UpDownCase cases[] = {
        {"once",
         1.0f,
         2.0f,
         TweenLoopType::Once,
         5,
         {{0.5f},
          {1.0f, DOWN + 0.25f},
          {DOWN + 0.5f},
          {DOWN + 0.75f},
          {DOWN + 1.0f, COMPLETE},
          {}}},
        {"loop",
         1.0f,
         2.0f,
         TweenLoopType::Loop,
         5,
         {{0.5f},
          {1.0f, DOWN + 0.25f},
          {DOWN + 0.5f},
          {DOWN + 0.75f},
          {DOWN + 1.0f, 0.5f},
          {1.0f, DOWN + 0.25f}}},
        {"ping-pong",
         1.0f,
         2.0f,
         TweenLoopType::PingPong,
         8,
         {{0.5f},
          {1.0f, DOWN + 0.25f},
          {DOWN + 0.5f},
          {DOWN + 0.75f},
          {DOWN + 1.0f, DOWN + 0.75f},
          {DOWN + 0.5f},
          {DOWN + 0.25f},
          {DOWN + 0.0f, DOWN + 0.25f},
          {DOWN + 0.5f}}},
        {"phases shorter than a step, one end per frame",
         0.1f,
         0.1f,
         TweenLoopType::Loop,
         3,
         {{1.0f}, {DOWN + 1.0f}, {1.0f}, {DOWN + 1.0f}}},
        {"a ping-pong down phase shorter than a step",
         0.1f,
         0.1f,
         TweenLoopType::PingPong,
         3,
         {{1.0f}, {DOWN + 1.0f}, {DOWN + 0.0f}, {DOWN + 1.0f}}},
        {"a long up phase then a short looping down phase",
         1.0f,
         0.1f,
         TweenLoopType::Loop,
         3,
         {{0.5f}, {1.0f}, {DOWN + 1.0f, 0.5f}, {1.0f}}},
        {"once with phases shorter than a step",
         0.1f,
         0.1f,
         TweenLoopType::Once,
         1,
         {{1.0f, DOWN + 1.0f, COMPLETE}, {}}},
    };
    for (const UpDownCase& c : cases) {
        SCOPED_TRACE(c.name);
        fed.clear();
        Start(TweenHelper::UpDownEnumarator<float>(c.upTime, c.downTime, c.loop, &Progress,
                                                   &DownProgress, Feedback(), Complete()),
              0.5f);
        Run(c.frames, 0.5f);
        EXPECT_EQ(fed, c.expected);
        // Keeps a looping routine of this case from feeding the record of the next one.
        host.StopAllRoutines();
    }
}

// The exception has to come from the call itself. Nothing here starts the routine, so a check put
// off until its first step would never run and the test would fail.
TEST_F(TweenHelperTest, ARoutineWithoutItsFunctionsIsRefusedWhenMade) {
    EXPECT_THROW(TweenHelper::FromToEnumerator<float>(1.0f, TweenLoopType::Once, nullptr,
                                                      Feedback(), nullptr),
                 std::invalid_argument);
    EXPECT_THROW(TweenHelper::FromToEnumerator<float>(1.0f, TweenLoopType::Once, &Progress, nullptr,
                                                      nullptr),
                 std::invalid_argument);
    EXPECT_THROW(TweenHelper::UpDownEnumarator<float>(1.0f, 1.0f, TweenLoopType::Once, &Progress,
                                                      nullptr, Feedback(), nullptr),
                 std::invalid_argument);
}

// One point on a 2D path. The function pointer's type picks the Vector2 overload where
// `&TweenHelper::Sinusoidal` is named, and its last three arguments are amplitude, peaks and t in
// that order.
struct Path2DCase {
    const char* name;
    Engine::Vector2 (*path)(Engine::Vector2, Engine::Vector2, float, float, float);
    Engine::Vector2 from;
    Engine::Vector2 to;
    float amplitude;
    float peaks;
    float t;
    Engine::Vector2 expected;
};

TEST_F(TweenHelperTest, TheWavyPathsSwingAcrossTheLineIn2DAndAlongTheAxisIn3D) {
    using V2 = Engine::Vector2;
    // The points fit a swing of amplitude * sin(2 * pi * peaks * t) across the line. At t = 0.25
    // with one peak the sine is 1, so the point is a quarter along, 2.5, and 1 to the side. Going
    // up towards {0, 10}, anticlockwise means -x, hence {-2, 2.5}. Equal ends have no direction to
    // swing across, and the start comes back unchanged.
    const Path2DCase cases2D[] = {
        {"sine at a quarter", &TweenHelper::Sinusoidal, {0, 0}, {10, 0}, 1, 1, 0.25f, {2.5f, 1}},
        {"sine at the middle", &TweenHelper::Sinusoidal, {0, 0}, {10, 0}, 1, 1, 0.5f, {5, 0}},
        {"the swing turns anticlockwise from the direction",
         &TweenHelper::Sinusoidal,
         {0, 0},
         {0, 10},
         2,
         1,
         0.25f,
         {-2, 2.5f}},
        {"the straight part is not clamped",
         &TweenHelper::Sinusoidal,
         {0, 0},
         {10, 0},
         1,
         1,
         1.25f,
         {12.5f, 1}},
        {"cosine starts displaced",
         &TweenHelper::Cosinusoidal,
         {0, 0},
         {10, 0},
         1,
         1,
         0.0f,
         {0, 1}},
        {"cosine ends displaced", &TweenHelper::Cosinusoidal, {0, 0}, {10, 0}, 1, 2, 1.0f, {10, 1}},
        {"equal ends give the start",
         &TweenHelper::Sinusoidal,
         {3, 4},
         {3, 4},
         1,
         1,
         0.25f,
         {3, 4}},
    };
    for (const Path2DCase& c : cases2D) {
        SCOPED_TRACE(c.name);
        V2 point = c.path(c.from, c.to, c.amplitude, c.peaks, c.t);
        // Compared with a tolerance because the sine of a rounded pi is close to zero but not
        // exactly zero.
        EXPECT_NEAR(point.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-5f);
    }

    using V3 = Engine::Vector3;
    // The 3D overloads also take an axis; the ends and the single peak are the same for each case
    // and are passed in the loop below.
    struct Path3DCase {
        const char* name;
        V3 (*path)(V3, V3, V3, float, float, float);
        V3 axis;
        float amplitude;
        float t;
        V3 expected;
    };
    // Here the straight part is clamped to the ends while the swing goes on with the raw t: at
    // 1.25 x stays at 10 but the sine is 1 again, so y is 2. At -0.5 x stays at 0 and the cosine
    // is -1. The axis length multiplies the amplitude: 3 times 2 gives 6.
    const Path3DCase cases3D[] = {
        {"the straight part stops at the end",
         &TweenHelper::Sinusoidal,
         {0, 2, 0},
         1,
         1.25f,
         {10, 2, 0}},
        {"the axis is not normalised", &TweenHelper::Sinusoidal, {0, 0, 3}, 2, 0.25f, {2.5f, 0, 6}},
        {"cosine starts displaced", &TweenHelper::Cosinusoidal, {0, 2, 0}, 1, 0.0f, {0, 2, 0}},
        {"the straight part stops at the start",
         &TweenHelper::Cosinusoidal,
         {0, 1, 0},
         1,
         -0.5f,
         {0, -1, 0}},
    };
    for (const Path3DCase& c : cases3D) {
        SCOPED_TRACE(c.name);
        V3 point = c.path({0, 0, 0}, {10, 0, 0}, c.axis, c.amplitude, 1.0f, c.t);
        EXPECT_NEAR(point.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(point.z, c.expected.z, 1e-5f);
    }
}

} // namespace
} // namespace Quelmar
