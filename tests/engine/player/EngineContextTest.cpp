/*
 * Checks that an EngineContext makes its own facilities current while it lives and puts back what
 * was current before when it ends. Tests ask through the static Current() calls and compare with
 * the context's own members. Facilities come in two sorts: those that throw when there is no
 * context, and those that answer null. Contexts nest like a stack, so the newest has to go first.
 */
#include "engine/player/EngineContext.h"

#include "engine/async/RoutineWaits.h"
#include "engine/core/World.h"
#include "engine/object/DestroyQueue.h"
#include "engine/object/Object.h"
#include "engine/player/Player.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Holds the question as a function, so that it is asked inside the try block and not while the
// table is built.
struct FacilityCase {
    const char* name;
    std::function<void()> ask;
};

// The facilities that have no answer outside a context.
std::vector<FacilityCase> RequiredFacilities() {
    // Each name has to appear in the text of the error its facility throws, since
    // ExpectNoneCurrent searches for it.
    return {
        {"Clock", [] { Clock::Current(); }},
        {"RoutineScheduler", [] { RoutineScheduler::Current(); }},
        {"TaskScheduler", [] { TaskScheduler::Current(); }},
        {"MainThreadDispatcher", [] { MainThreadDispatcher::Current(); }},
        {"AudioSystem", [] { AudioSystem::Current(); }},
        {"AnimationSystem", [] { AnimationSystem::Current(); }},
        {"PhysicsWorld", [] { PhysicsWorld::Current(); }},
        {"PhysicsWorld2D", [] { PhysicsWorld2D::Current(); }},
        {"HttpClient", [] { HttpClient::Current(); }},
        {"BundleCache", [] { BundleCache::Current(); }},
        {"NativePlatform", [] { NativePlatform::Current(); }},
        {"RatingPrompt", [] { RatingPrompt::Current(); }},
    };
}

void ExpectNoneCurrent() {
    for (const FacilityCase& facility : RequiredFacilities()) {
        try {
            facility.ask();
            // Reached only if the call returned. The failure does not end the loop, so the
            // remaining facilities are still checked.
            ADD_FAILURE() << facility.name << " answered outside a context";
        } catch (const NoCurrentFacility& error) {
            EXPECT_NE(std::string(error.what()).find(facility.name), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(Input::Current(), nullptr);
    EXPECT_EQ(GuiContext::Current(), nullptr);
    EXPECT_EQ(Player::Current(), nullptr);
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_EQ(DestroyQueue::Current(), nullptr);
}

TEST(EngineContext, AskingForAFacilityOutsideAContextThrowsAnErrorNamingIt) {
    ExpectNoneCurrent();
}

TEST(EngineContext, WhileItLivesEveryFacilityIsItsOwnAndAfterwardsNoneIs) {
    {
        // The inner scope ends the context before the last check, which expects the same state as
        // if there had never been one.
        EngineContext context;
        EXPECT_EQ(&Clock::Current(), &context.GetClock());
        EXPECT_EQ(&RoutineScheduler::Current(), &context.Routines());
        EXPECT_EQ(&TaskScheduler::Current(), &context.Tasks());
        EXPECT_EQ(&MainThreadDispatcher::Current(), &context.Dispatcher());
        EXPECT_EQ(&AudioSystem::Current(), &context.Audio());
        EXPECT_EQ(&AnimationSystem::Current(), &context.Animation());
        EXPECT_EQ(&PhysicsWorld::Current(), &context.GetPhysics());
        EXPECT_EQ(&PhysicsWorld2D::Current(), &context.GetPhysics2D());
        EXPECT_EQ(&HttpClient::Current(), &context.Http());
        EXPECT_EQ(&BundleCache::Current(), &context.Bundles());
        EXPECT_EQ(&NativePlatform::Current(), &context.Native());
        EXPECT_EQ(&RatingPrompt::Current(), &context.GetRatingPrompt());
        EXPECT_EQ(Input::Current(), &context.GetInput());
        EXPECT_EQ(GuiContext::Current(), &context.GetGui());
        // A context alone has no world: destroys are immediate, as without a player.
        EXPECT_EQ(World::Current(), nullptr);
        EXPECT_EQ(DestroyQueue::Current(), nullptr);
    }
    ExpectNoneCurrent();
}

TEST(EngineContext, ItsBundleCacheIsReadySoRequestsDoNotWaitForOne) {
    EngineContext context;
    EXPECT_TRUE(BundleCache::Current().IsReady());
}

// Never finishes by itself: it adds one each time the scheduler resumes it. The counter is reached
// by pointer and must outlive the routine.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

TEST(EngineContext, ContextsMadeOneAfterAnotherShareNoState) {
    // The host outlives both contexts, so the routine cannot have stopped because its owner died.
    Object host("host");
    int frames = 0;
    bool postRan = false;
    // Both contexts are reached the way engine code reaches them, through `Current()`.
    {
        EngineContext first;
        RoutineScheduler::Current().Start(&host, CountFrames(&frames));
        // Never pumped in the first context, so the post is still waiting when that context ends.
        MainThreadDispatcher::Current().Post([&postRan] { postRan = true; });
        // Differs from the default of 1, so a scale carried over to the second context would be
        // noticed.
        Clock::Current().SetTimeScale(0.5f);
        Clock::Current().BeginFrame(0.25f, 0.25);
        RoutineScheduler::Current().ResumeFrame();
        ASSERT_EQ(frames, 1);
    }
    EngineContext second;
    Clock& clock = Clock::Current();
    EXPECT_EQ(clock.FrameCount(), 0);
    EXPECT_EQ(clock.Time(), 0.0);
    EXPECT_EQ(clock.RealtimeSinceStartup(), 0.0);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
    // Drives the second context by hand through a frame, which gives a leftover routine or post
    // its chance to run.
    clock.BeginFrame(0.25f, 0.25);
    RoutineScheduler::Current().ResumeFrame();
    MainThreadDispatcher::Current().Pump();
    EXPECT_EQ(frames, 1) << "a routine of the first context ran in the second";
    EXPECT_FALSE(postRan) << "a post to the first context ran in the second";
}

TEST(EngineContext, ANestedContextHidesTheOuterOneUntilItGoes) {
    Player player;
    World* world = World::Current();
    ASSERT_NE(world, nullptr);
    AudioSystem ownAudio;
    // Replaces the player's own audio, so that the check after the inner context can tell
    // restoring the previous value from falling back to the player's.
    AudioSystem::SetCurrent(&ownAudio);
    {
        EngineContext inner;
        EXPECT_EQ(&Clock::Current(), &inner.GetClock());
        // The inner context has no player or world, and it hides the outer ones instead of letting
        // them show through.
        EXPECT_EQ(Player::Current(), nullptr);
        EXPECT_EQ(World::Current(), nullptr);
        EXPECT_EQ(&AudioSystem::Current(), &inner.Audio());
    }
    EXPECT_EQ(&Clock::Current(), &player.GetClock());
    EXPECT_EQ(Player::Current(), &player);
    EXPECT_EQ(World::Current(), world);
    EXPECT_EQ(DestroyQueue::Current(), &world->Destroys());
    EXPECT_EQ(&AudioSystem::Current(), &ownAudio) << "what was current before the inner context";
    // The local ownAudio is destroyed before the player, so it must not stay current while the
    // player shuts down.
    AudioSystem::SetCurrent(&player.Audio());
}

// The outer context is on the heap so that it can be deleted while the inner one still lives.
// EXPECT_DEATH runs the block in a child process and looks for the message in its error output, so
// the abort does not end the test run.
TEST(EngineContextDeathTest, DestroyingAContextBeforeANewerOneAborts) {
    EXPECT_DEATH(
        {
            auto* outer = new EngineContext();
            EngineContext inner;
            delete outer;
        },
        "destroyed before a newer one");
}

} // namespace
} // namespace Engine
