/*
 * Checks when coroutine routines hosted by a behaviour run, pause and die, by stepping a player by
 * hand. Each test starts a routine that appends its loop index to a vector, advances frames with
 * Step or RunFor, and reads the vector to see how far it got. Frames are fixed at 0.05 s, so time
 * moves only when a test asks for it.
 */
#include "engine/async/RoutineWaits.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"

#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Ticker : Behaviour {
    std::vector<int> steps;
    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back(i);
            // At 0.05 s a frame, one wait spans two frames, so index 1 arrives on the second Step.
            co_await WaitForSeconds(0.1f);
        }
    }
};

class BehaviourRoutineTest : public ::testing::Test {
protected:
    static PlayerOptions Options() {
        PlayerOptions o;
        o.frameSeconds = 0.05f;
        return o;
    }
    Player player{Options()};
    SceneObject& object = SceneObject::Create("ticker");
    Ticker& ticker = object.AddComponent<Ticker>();
};

TEST_F(BehaviourRoutineTest, ARoutineRunsItsFirstStepInsideStartAndThenFollowsScaledTime) {
    ticker.StartRoutine(ticker.Count(3));
    EXPECT_EQ(ticker.steps, (std::vector<int>{0}));
    player.Step(); // 0.05
    EXPECT_EQ(ticker.steps.size(), 1u);
    player.Step(); // 0.10
    EXPECT_EQ(ticker.steps, (std::vector<int>{0, 1}));
}

TEST_F(BehaviourRoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    ticker.StartRoutine(ticker.Count(10));
    object.SetActive(false);
    object.SetActive(true);
    // One second would be enough for all ten steps, so the lone 0 shows that reactivating does not
    // resume the routine.
    player.RunFor(1.0);
    EXPECT_EQ(ticker.steps, (std::vector<int>{0}));
}

TEST_F(BehaviourRoutineTest, DisablingOnlyTheBehaviourKeepsItsRoutinesRunning) {
    ticker.StartRoutine(ticker.Count(3));
    ticker.SetEnabled(false);
    player.RunFor(0.5);
    EXPECT_EQ(ticker.steps, (std::vector<int>{0, 1, 2}));
}

// It has no end of its own and holds a reference, so the vector must outlive the host that stops
// it.
Routine CountInto(std::vector<int>& steps) {
    for (int i = 0;; ++i) {
        steps.push_back(i);
        co_await NextFrame();
    }
}

TEST_F(BehaviourRoutineTest, ARoutineDiesWithItsHost) {
    std::vector<int> steps;
    ticker.StartRoutine(CountInto(steps));
    player.Step();
    Object::Destroy(&object); // takes effect at the end of the next frame
    player.Step();
    player.RunFor(0.5);
    // 0 comes from StartRoutine and 1 from the first Step; 2 still runs because the destroy waits
    // for that frame's end.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
}

TEST_F(BehaviourRoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    object.SetActive(false);
    LogCapture log;
    EXPECT_FALSE(ticker.StartRoutine(ticker.Count(1)).IsValid());
    EXPECT_TRUE(ticker.steps.empty());
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

} // namespace
} // namespace Engine
