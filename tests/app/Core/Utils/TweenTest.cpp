/*
 * Checks the tween and timer routines by stepping a player with fixed frame lengths and comparing
 * the reported values. Start steps the player once and then starts the routine, which reports its
 * first value at once; Run supplies the further frames. Tweens follow scaled time, the timers real
 * time, and the expiry timer a clock passed in by the test. Steps such as 0.25 and 0.5 are exact
 * in binary, which allows exact comparison.
 */
#include "app/Core/Utils/Tween.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar::Utils {
namespace {

// An empty component, needed only because routines are started on a behaviour.
struct Host : Engine::Behaviour {};

// A fixed-step player: the routine starts inside a frame of `step` seconds (its first step sees
// that step), and each further frame lasts `step` too.
class TweenTest : public ::testing::Test {
protected:
    // The longest step used is 1.5 seconds, so the limit must stay above that or the long-frame
    // check would see a shortened step.
    static Engine::PlayerOptions Options() {
        Engine::PlayerOptions options;
        options.maximumDeltaTime = 2.0f; // frame steps are taken as given
        return options;
    }

    // The step has to come first: the routine runs up to its first wait inside StartRoutine and
    // reads the length of the frame just stepped.
    void Start(Engine::Routine routine, float step) {
        player.Step(step);
        handle = host.StartRoutine(std::move(routine));
    }
    void Run(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            player.Step(step);
        }
    }
    bool Running() { return player.Routines().IsRunning(handle); }
    std::function<void(float)> Record() {
        return [this](float v) { values.push_back(v); };
    }

    // Declared before the host so that the player exists when the host's scene object is created.
    Engine::Player player{Options()};
    Host& host = Engine::SceneObject::Create("host").AddComponent<Host>();
    Engine::RoutineHandle handle;
    std::vector<float> values;
};

TEST_F(TweenTest, FloatReportsEachFrameAndEndsOneFrameAfterReachingTheEnd) {
    // Start reports 2.5 and the three frames 5, 7.5 and 10. The routine is still running at that
    // point and needs one more frame to finish.
    Start(Tween::Float(0.0f, 10.0f, 1.0f, Record()), 0.25f);
    Run(3, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_TRUE(Running());
    Run(1, 0.25f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(values.size(), 4u);

    values.clear();
    // The step exceeds the duration of 1 second, so the value is held at 10 instead of
    // overshooting to 15.
    Start(Tween::Float(0.0f, 10.0f, 1.0f, Record()), 1.5f); // a frame longer than the tween
    EXPECT_EQ(values, (std::vector<float>{10.0f}));
    Run(1, 1.5f);
    EXPECT_FALSE(Running());
}

TEST_F(TweenTest, VectorMovesEveryComponentAndAcceptsNoCallback) {
    std::vector<Engine::Vector3> seen;
    Start(Tween::Vector({0, 0, 0}, {4, -8, 2}, 1.0f,
                        [&seen](const Engine::Vector3& v) { seen.push_back(v); }),
          0.5f);
    Run(2, 0.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].ExactlyEquals({2, -4, 1}));
    EXPECT_TRUE(seen[1].ExactlyEquals({4, -8, 2}));
    EXPECT_FALSE(Running());

    // A null callback is allowed for tweens, unlike for the timers below, and the routine still
    // runs its full length.
    Start(Tween::Vector({0, 0, 0}, {1, 1, 1}, 0.5f, nullptr), 0.25f);
    Run(2, 0.25f);
    EXPECT_FALSE(Running());
}

TEST_F(TweenTest, EndlessTweensRepeatOrTurnAtTheEnds) {
    struct Case {
        const char* name;
        Engine::Routine routine;
        float step;
        std::vector<float> expected;
    };
    std::vector<Case> cases;
    // Repeat starts over after 1.0 without reporting 0.0 again, so each round of 0.5 seconds gives
    // two values.
    cases.push_back({"repeat",
                     Tween::FloatRepeat(0.0f, 1.0f, 0.5f, Record()),
                     0.25f,
                     {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f}});
    // Each end is reported once before the direction turns.
    cases.push_back({"ping-pong",
                     Tween::FloatPingPong(0.0f, 1.0f, 1.0f, Record()),
                     0.25f,
                     {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f}});
    // Direction -1 starts at the lower end moving down, so the first step is held at 0.0 and only
    // the next one climbs.
    cases.push_back({"ping-pong backwards first",
                     Tween::FloatPingPong(0.0f, 1.0f, 1.0f, Record(), -1),
                     0.25f,
                     {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f}});
    for (Case& c : cases) {
        values.clear();
        Start(std::move(c.routine), c.step);
        // One frame fewer than the expected values, because Start has already reported the first.
        Run(static_cast<int>(c.expected.size()) - 1, c.step);
        EXPECT_EQ(values, c.expected) << c.name;
        EXPECT_TRUE(Running()) << c.name;
        // These tweens do not end by themselves, and one left running would keep writing into the
        // shared values during the next case.
        host.StopRoutine(handle);
    }
}

TEST_F(TweenTest, TheTimeScaleStretchesTweensButNotTimers) {
    player.GetClock().SetTimeScale(0.5f);
    Start(Tween::Float(0.0f, 1.0f, 1.0f, Record()), 0.25f);
    // At half scale a 0.25 second frame advances the tween by 0.125, so it takes eight reports:
    // one from Start and seven from Run.
    Run(7, 0.25f);
    ASSERT_EQ(values.size(), 8u); // twice the four frames of the unscaled tween
    EXPECT_FLOAT_EQ(values.back(), 1.0f);

    int ticks = 0;
    Engine::RoutineHandle timer = host.StartRoutine(Tween::Timer(0.5f, [&ticks] { ++ticks; }));
    int steps = 0;
    // One second split into four steps gives a call every 0.25 seconds, one per frame at real
    // time, after which the routine ends. The plain timer fires every 0.5 seconds and goes on.
    Engine::RoutineHandle stepTimer =
        host.StartRoutine(Tween::StepTimer(1.0f, 4, [&steps] { ++steps; }));
    Run(1, 0.25f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(steps, 1);
    Run(3, 0.25f); // one second of real time
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(player.Routines().IsRunning(stepTimer));
    EXPECT_TRUE(player.Routines().IsRunning(timer));
}

TEST_F(TweenTest, StepTimerEndsAtOnceWithoutTimeOrStepsAndNeedsACallback) {
    int calls = 0;
    Start(Tween::StepTimer(0.0f, 4, [&calls] { ++calls; }), 0.25f);
    EXPECT_FALSE(Running());
    Start(Tween::StepTimer(1.0f, 0, [&calls] { ++calls; }), 0.25f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(calls, 0);
    // The exception comes from the call itself, with no routine started, so a missing callback is
    // noticed where the timer is created.
    EXPECT_THROW(Tween::StepTimer(1.0f, 2, nullptr), std::invalid_argument);
    EXPECT_THROW(Tween::Timer(1.0f, nullptr), std::invalid_argument);
}

TEST_F(TweenTest, DateTimeTimerReportsTheTimeLeftUntilTheExpiry) {
    using Clock = Tween::WallClock;
    Clock::time_point now{};
    std::vector<double> left;
    const auto report = [&left](Clock::duration d) {
        left.push_back(std::chrono::duration<double>(d).count());
    };
    // The clock lambda reads `now` by reference, so the loop below moves time by hand. Each frame
    // reports the time left at the previous reading: 10 at the start, then 10, 6 and 2 while the
    // clock stands at 4, 8 and 12. The overrun of -2 is not reported.
    Start(Tween::DateTimeTimer(now + std::chrono::seconds(10), report, [&now] { return now; }),
          0.25f);
    for (int i = 0; i < 4; ++i) {
        now += std::chrono::seconds(4);
        player.Step(0.25f);
    }
    EXPECT_EQ(left, (std::vector<double>{10.0, 10.0, 6.0, 2.0}));
    EXPECT_FALSE(Running());

    left.clear();
    // An expiry already in the past is still reported once, as -1, before the routine ends.
    Start(Tween::DateTimeTimer(now - std::chrono::seconds(1), report, [&now] { return now; }),
          0.25f);
    player.Step(0.25f);
    EXPECT_EQ(left, (std::vector<double>{-1.0}));
    EXPECT_FALSE(Running());
}

} // namespace
} // namespace Quelmar::Utils
