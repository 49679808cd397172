/*
 * Plays short clips through an Animator and checks which events fire, how often and in which
 * frame, and how parameters move a controller between states. Time passes either through Frames,
 * which steps the whole player, or through a direct Advance by a chosen number of seconds.
 * Listener components on the animated object write what they receive into a list owned by the
 * fixture, together with the fixture's frame count. A second fixture adds a ready-made state
 * machine on top of the first for the tests about parameters, transitions and exit times.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Sixteen frames a second: every time below is exact in binary.
constexpr float kFrame = 0.0625f;

struct Received {
    std::string receiver;
    std::string parameter;
    int frame;
};

// Answers one function name and writes down what reached it, with the frame it came in.
class Listener final : public Behaviour, public AnimationEventReceiver {
public:
    // The log and the frame count are taken by reference, so a listener sees the count as it
    // stands when an event arrives, not as it was when the component was added.
    Listener(std::vector<Received>& log, const int& frame, std::string answers)
        : _log(log)
        , _frame(frame) {
        AnswerAnimationEvent(std::move(answers), {this, &Listener::OnEvent});
    }
    // The record is written before the hook runs, so an event still counts when the hook throws or
    // destroys this object. Nothing of the listener is touched after the hook returns, and that
    // order must stay.
    void OnEvent(const AnimationEvent& event) {
        _log.push_back({GetSceneObject().GetName(), event.stringParameter, _frame});
        if (onEvent) {
            onEvent();
        }
    }
    // Empty unless a test sets it, in which case it runs at the end of each received event.
    std::function<void()> onEvent;

private:
    std::vector<Received>& _log;
    const int& _frame;
};

class AnimatorTest : public ::testing::Test {
protected:
    // The count goes up before the step, so an event that fires in the very first step is recorded
    // as frame 1.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            player.Step();
        }
    }

    // The controller is passed on by address and stays with the caller, who must keep it for as
    // long as the animator plays it.
    Animator& MakeAnimated(const char* name, AnimatorController& with) {
        auto& animator = SceneObject::Create(name).AddComponent<Animator>();
        animator.SetController(&with);
        return animator;
    }

    Player player{PlayerOptions{.frameSeconds = kFrame}};
    LogCapture logs;
    std::vector<Received> received;
    int frame = 0;
};

TEST_F(AnimatorTest, AFrameEventReachesTheAnsweringBehaviourOfTheAnimatedObjectOncePerPass) {
    AnimationClip clip("Swing", 1.0f, 24.0f, true);
    AnimatorController controller("Hero");
    // AddClip returns the index that the state stores, so the clip has to be added before the
    // state that plays it.
    controller.AddState({.name = "Swing", .clipIndex = controller.AddClip(&clip)});
    // Frame 12 of a 24 frames-per-second clip: half a second in.
    ASSERT_TRUE(clip.AddEvent({"AnimationEventHandler", "guid;Hit", 12 / clip.GetFrameRate()}));

    Animator& animator = MakeAnimated("Hero", controller);
    animator.GetSceneObject().AddComponent<Listener>(received, frame, "AnimationEventHandler");
    animator.GetSceneObject().AddComponent<Listener>(received, frame, "SomethingElse");
    // It answers the same function name on another object, so a record from it would show that
    // events leak beyond the animated object.
    SceneObject::Create("Bystander")
        .AddComponent<Listener>(received, frame, "AnimationEventHandler");

    // Seven frames are 0.4375 s, one frame short of the event at 0.5 s.
    Frames(7);
    EXPECT_TRUE(received.empty());
    Frames(33); // 2.5 s in all
    ASSERT_EQ(received.size(), 3u);
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].receiver, "Hero");
        EXPECT_EQ(received[i].parameter, "guid;Hit");
        // The event falls at 0.5, 1.5 and 2.5 s. At sixteen frames a second these are frames 8, 24
        // and 40.
        EXPECT_EQ(received[i].frame, 8 + 16 * static_cast<int>(i)) << i;
    }
    EXPECT_TRUE(logs.Texts(LogType::Warning).empty());
}

// Each case plays a clip of one second by the listed advances and counts the events. The window of
// an advance includes its end but not its start, except that the first advance also includes time
// 0.
TEST_F(AnimatorTest, EventsFireOncePerPassOfTheWindowTheyFallIn) {
    struct Case {
        const char* name;
        bool loop;
        float eventTime;
        std::vector<float> advances;
        int expected;
    };
    // Three advances of 0.5 s reach 1.5 s, so a looping event at 0 fires at 0 and at 1, which
    // makes two. One advance of 3.5 s passes 0.25, 1.25, 2.25 and 3.25, which makes four. In the
    // fifth case the second advance ends exactly on 0.5 and fires, and the third starts there and
    // does not fire again.
    const Case cases[] = {
        {"an event at 0 fires in the first advance", false, 0.0f, {0.0f}, 1},
        {"an event at 0 of a loop fires at each pass", true, 0.0f, {0.5f, 0.5f, 0.5f}, 2},
        {"an event at the end of a one-shot fires once", false, 1.0f, {1.0f, 1.0f, 5.0f}, 1},
        {"a long advance fires each pass it spans", true, 0.25f, {3.5f}, 4},
        {"reaching the time exactly fires", true, 0.5f, {0.25f, 0.25f, 0.25f}, 1},
        {"a one-shot past its end fires nothing more", false, 0.5f, {2.0f, 2.0f}, 1},
        {"not reaching the time fires nothing", true, 0.75f, {0.5f, 0.125f}, 0},
    };
    for (const Case& c : cases) {
        AnimationClip clip("Clip", 1.0f, 30.0f, c.loop);
        clip.AddEvent({"Tick", c.name, c.eventTime});
        AnimatorController controller;
        controller.AddState({.name = "Only", .clipIndex = controller.AddClip(&clip)});
        Animator& animator = MakeAnimated("Ticker", controller);
        animator.GetSceneObject().AddComponent<Listener>(received, frame, "Tick");
        for (float advance : c.advances) {
            animator.Advance(advance);
        }
        EXPECT_EQ(static_cast<int>(received.size()), c.expected) << c.name;
        received.clear();
        // The clip and the controller end with this pass of the loop, so the object whose animator
        // points at them has to go first. It also keeps an earlier listener from adding to the
        // next case.
        Object::DestroyImmediate(&animator.GetSceneObject());
    }
}

TEST_F(AnimatorTest, EventsAddedWhilePlayingFireFromTheNextPassAndBadOnesAreRefused) {
    AnimationClip clip("Walk", 1.0f, 24.0f, true);
    AnimatorController controller;
    controller.AddState({.name = "Walk", .clipIndex = controller.AddClip(&clip)});
    Animator& animator = MakeAnimated("Walker", controller);
    animator.GetSceneObject().AddComponent<Listener>(received, frame, "Step");

    animator.Advance(0.5f);
    // The animator stands at 0.5 s here, so 0.25 is already behind it and comes round again at
    // 1.25, while 0.75 is still ahead.
    clip.AddEvent({"Step", "late", 0.25f});
    clip.AddEvent({"Step", "ahead", 0.75f});
    animator.Advance(1.0f); // to 1.5: "ahead" in this pass, "late" in the next
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].parameter, "ahead");
    EXPECT_EQ(received[1].parameter, "late");

    EXPECT_FALSE(clip.AddEvent({"", "no name", 0.1f}));
    EXPECT_FALSE(clip.AddEvent({"Step", "negative", -0.1f}));
    // A NaN makes every ordered comparison false, so a bare check for a time below zero would let
    // it in.
    EXPECT_FALSE(clip.AddEvent({"Step", "nan", std::nanf("")}));
    EXPECT_EQ(clip.Events().size(), 2u);
    EXPECT_EQ(logs.Texts(LogType::Error).size(), 3u);
}

TEST_F(AnimatorTest, AnEventWithoutReceiverWarnsAndAFailingReceiverDoesNotStopTheOthers) {
    AnimationClip clip("Clip", 1.0f, 24.0f, false);
    clip.AddEvent({"Nobody", "", 0.1f});
    clip.AddEvent({"Boom", "", 0.2f});
    AnimatorController controller;
    controller.AddState({.name = "Only", .clipIndex = controller.AddClip(&clip)});
    Animator& animator = MakeAnimated("Actor", controller);
    // This listener is added first and throws, so the second one for the same event shows whether
    // delivery goes on after a failure.
    auto& failing = animator.GetSceneObject().AddComponent<Listener>(received, frame, "Boom");
    failing.onEvent = [] { throw std::runtime_error("receiver failed"); };
    animator.GetSceneObject().AddComponent<Listener>(received, frame, "Boom");

    animator.Advance(0.5f);
    // One record comes from the failing listener, which writes before it throws, and one from the
    // listener after it. The event called "Nobody" adds none.
    EXPECT_EQ(received.size(), 2u);
    EXPECT_TRUE(logs.Contains("[Animator]: animation event [Nobody] of clip [Clip] has no "
                              "receiver on [Actor]"));
    EXPECT_TRUE(logs.Contains("receiver failed"));
}

TEST_F(AnimatorTest, ADestroyedReceiverIsNotCalledAndAReceiverMayDestroyTheAnimator) {
    AnimationClip clip("Clip", 1.0f, 24.0f, true);
    clip.AddEvent({"Hit", "first", 0.25f});
    clip.AddEvent({"Hit", "second", 0.5f});
    AnimatorController controller;
    controller.AddState({.name = "Only", .clipIndex = controller.AddClip(&clip)});
    Animator& animator = MakeAnimated("Actor", controller);
    SceneObject& actor = animator.GetSceneObject();
    auto& gone = actor.AddComponent<Listener>(received, frame, "Hit");
    // The component goes while its object lives on, so its registration for "Hit" must no longer
    // lead to a call.
    Object::DestroyImmediate(&gone);
    auto& destroyer = actor.AddComponent<Listener>(received, frame, "Hit");
    destroyer.onEvent = [&] { Object::DestroyImmediate(&actor); };

    // Sixteen frames are one full second and would pass both events. The first, at 0.25 s, fires
    // in frame 4 and takes the object with it, and the remaining steps have to cope with the
    // missing animator.
    Frames(16);
    ASSERT_EQ(received.size(), 1u); // the object went with the first event
    EXPECT_EQ(received[0].parameter, "first");
}

// Builds a controller with four states, two of them driving states told apart by the sign of
// "Gear", and a jump that ends by itself. The order of the calls matters: transitions are refused
// when they name unknown states or unsuitable parameters, and states when their clip index does
// not exist.
class AnimatorStateMachineTest : public AnimatorTest {
protected:
    AnimatorStateMachineTest() {
        using T = AnimatorControllerParameterType;
        using M = AnimatorConditionMode;
        controller.AddParameter({"Speed", T::Float});
        // The last three values are the float, int and bool defaults, so "Grounded" starts true
        // here and "Gear" starts at 1 below.
        controller.AddParameter({"Grounded", T::Bool, 0.0f, 0, true});
        controller.AddParameter({"Jump", T::Trigger});
        controller.AddParameter({"Gear", T::Int, 0.0f, 1});
        const int idle = controller.AddClip(&idleClip);
        const int jump = controller.AddClip(&jumpClip);
        controller.AddState({.name = "Idle", .tag = "Rest", .clipIndex = idle});
        controller.AddState({.name = "Drive", .tag = "Move", .clipIndex = idle});
        controller.AddState({.name = "Reverse", .tag = "Move", .clipIndex = idle});
        controller.AddState({.name = "Jump", .tag = "Air", .clipIndex = jump});
        EXPECT_TRUE(controller.AddTransition(
            "Idle", "Drive", {{M::Greater, "Speed", 0.5f}, {M::Equals, "Gear", 1}}));
        EXPECT_TRUE(controller.AddTransition(
            "Idle", "Reverse", {{M::Greater, "Speed", 0.5f}, {M::Equals, "Gear", -1}}));
        // Leaving needs a speed below 0.1 while entering needs one above 0.5, so a speed wavering
        // around either limit does not flip the state back and forth.
        EXPECT_TRUE(controller.AddTransition("Drive", "Idle", {{M::Less, "Speed", 0.1f}}));
        // With an empty source name the transition is not bound to one state; the test below takes
        // it from "Reverse". Both conditions have to hold together.
        EXPECT_TRUE(controller.AddTransition("", "Jump", {{M::If, "Jump"}, {M::If, "Grounded"}}));
        // It has no conditions and waits for exit time 1.0, which is one full pass of the 0.5 s
        // clip.
        EXPECT_TRUE(controller.AddTransition("Jump", "Idle", {}, true, 1.0f));
    }

    AnimationClip idleClip{"Idle", 1.0f, 30.0f, true};
    AnimationClip jumpClip{"Jump", 0.5f, 30.0f, false};
    AnimatorController controller{"Car"};
};

TEST_F(AnimatorStateMachineTest, ParametersDriveTransitionsAndStatesReportTheirTags) {
    Animator& animator = MakeAnimated("Car", controller);
    auto state = [&] { return animator.GetCurrentAnimatorStateInfo(); };
    EXPECT_TRUE(state().IsName("Idle"));
    EXPECT_TRUE(state().IsTag("Rest"));
    EXPECT_EQ(animator.GetInteger("Gear"), 1);
    EXPECT_TRUE(animator.GetBool("Grounded"));

    // A speed of 0.4 stays under the limit of 0.5, so the animator must remain in "Idle" even
    // though "Gear" already fits.
    animator.SetFloat("Speed", 0.4f);
    Frames(2);
    EXPECT_TRUE(state().IsTag("Rest"));
    animator.SetInteger("Gear", -1);
    animator.SetFloat("Speed", 2.0f);
    Frames(1);
    EXPECT_TRUE(state().IsName("Reverse"));
    EXPECT_TRUE(state().IsTag("Move"));
    // The frame that takes the transition leaves the new state at its very start, and its time
    // only grows from the next frame on.
    EXPECT_FLOAT_EQ(state().normalizedTime, 0.0f);
    Frames(4);
    // Four frames of 0.0625 s are a quarter of the one-second clip.
    EXPECT_FLOAT_EQ(state().normalizedTime, 0.25f);

    // A trigger waits while the bool blocks it, then is used up by the transition.
    animator.SetBool("Grounded", false);
    animator.SetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(state().IsTag("Move"));
    EXPECT_TRUE(animator.IsTriggerSet("Jump"));
    animator.SetBool("Grounded", true);
    Frames(1);
    EXPECT_TRUE(state().IsTag("Air"));
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));

    // The one-shot leaves at its exit time: 0.5 s is eight frames.
    Frames(7);
    EXPECT_TRUE(state().IsName("Jump"));
    // Seven frames are 0.4375 s, and divided by the clip length of 0.5 s that gives 0.875.
    EXPECT_FLOAT_EQ(state().normalizedTime, 0.875f);
    Frames(1);
    EXPECT_TRUE(state().IsName("Idle"));
    EXPECT_TRUE(logs.Texts(LogType::Warning).empty());
}

TEST_F(AnimatorStateMachineTest, WrongParametersAndStatesWarnAndChangeNothing) {
    Animator& animator = MakeAnimated("Car", controller);
    animator.SetFloat("Gear", 3.0f); // an int
    animator.SetBool("Missing", true);
    animator.Play("Nowhere");
    EXPECT_EQ(animator.GetInteger("Gear"), 1);
    EXPECT_FALSE(animator.GetBool("Missing"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    // One warning for each wrong call: the two setters, Play, and GetBool with the unknown name,
    // which also answers false.
    EXPECT_EQ(logs.Texts(LogType::Warning).size(), 4u);

    // The second argument is a share of the clip, not seconds, and the change shows at once
    // without a frame in between.
    animator.Play("Drive", 0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Drive"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);

    // Refused controller data leaves the machine as it was.
    EXPECT_FALSE(controller.AddTransition("Idle", "Nowhere"));
    EXPECT_FALSE(controller.AddTransition("Idle", "Drive",
                                          {{AnimatorConditionMode::Greater, "Grounded", 0.0f}}));
    // A state name may be used once, and below, clip index 7 lies beyond the two clips added. Both
    // refusals return -1 instead of an index.
    EXPECT_EQ(controller.AddState({.name = "Idle"}), -1);
    EXPECT_EQ(controller.AddState({.name = "Extra", .clipIndex = 7}), -1);
    EXPECT_FALSE(controller.AddParameter({"Speed"}));
    // Five transitions and four states are what the fixture built, so none of the refused calls
    // left anything behind.
    EXPECT_EQ(controller.Transitions().size(), 5u);
    EXPECT_EQ(controller.States().size(), 4u);
}

TEST_F(AnimatorStateMachineTest, ALoopingExitTimeBelowOneIsTakenOncePerPassWhenTheConditionsHold) {
    AnimatorController loop;
    loop.AddParameter({"Go", AnimatorControllerParameterType::Bool});
    const int clip = loop.AddClip(&idleClip);
    loop.AddState({.name = "A", .clipIndex = clip});
    loop.AddState({.name = "B", .clipIndex = clip});
    loop.AddTransition("A", "B", {{AnimatorConditionMode::If, "Go"}}, true, 0.5f);
    Animator& animator = MakeAnimated("Looper", loop);

    animator.Advance(0.75f); // passed 0.5 while Go was false
    animator.SetBool("Go", true);
    // This advance runs from 0.75 to 1.25 and so crosses the end of the loop but no exit time. A
    // true condition alone must not be enough to leave.
    animator.Advance(0.5f); // 1.25: the next chance is at 1.5
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("A"));
    // Now the time reaches 1.5, the exit time of the second pass, with "Go" still true.
    animator.Advance(0.25f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("B"));
}

} // namespace
} // namespace Engine
