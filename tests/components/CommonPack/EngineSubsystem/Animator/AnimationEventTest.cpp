/*
 * Checks how frame events configured in graph components reach an animation clip and come back
 * while it plays. Joining the graph adds the events to the clip and registers the components with
 * one AnimationEventHelper on the animated object. The text of an event is an id, a semicolon and
 * then an output name or a sound index; the id leads to the component, the rest to what it does.
 * Components and links must therefore be set up before Join, and Frames then advances playback and
 * returns what fired.
 */
#include "components/CommonPack/EngineSubsystem/Animator/AnimationEventHelper.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/random/Guid.h"
#include "tests/components/CommonPack/SceneObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A dancer whose animator loops a clip of one second at 24 frames per second; frames of the
// player are a quarter second, so frame 6 passes in the first frame, 12 in the second, 18 in the
// third, and the clip starts again every four frames.
class AnimationEventTest : public SceneObjectTest {
protected:
    AnimationEventTest() {
        // The controller is given the address of the member clip, so events that components add
        // can be read back through clip.Events().
        animatorController.AddState(
            {.name = "Swing", .clipIndex = animatorController.AddClip(&clip)});
        animator.SetController(&animatorController);
        dancerRef = Reference("dancer", animator);
    }

    /// An animation-event component named `name` on the dancer whose outputs go to watches
    /// "<name>.<event>"; `events` is the JSON list of frame events, `more` further parameters.
    std::string Events(const std::string& name, const std::string& events,
                       const std::string& more = "", int clipIndex = 0) {
        // The text in more goes in after the closing brace of Event, so it must begin with a
        // comma, as in , "SubscribeAtStart": false.
        std::string component = On("AnimationEventComponent", name, dancerRef,
                                   R"({"Event": {"ClipIndex": )" + std::to_string(clipIndex) +
                                       R"(, "FrameEvents": )" + events + "}" + more + "}");
        // Parses the same list again so that exactly the configured names are linked; the name of
        // an event is also the name of its output pin.
        for (const auto& entry : nlohmann::json::parse(events)) {
            std::string event = entry["Name"];
            graph.Link(component, event, AddWatch(name + "." + event), "In");
        }
        return component;
    }
    // Null until a component has added the helper, so it is meant for use after Join.
    AnimationEventHelper* Helper() const { return dancer.GetComponent<AnimationEventHelper>(); }

    Engine::AnimationClip clip{"Swing", 1.0f, 24.0f, true};
    Engine::AnimatorController animatorController;
    // Must stay declared before animator, which is added to it: members are initialised in the
    // order of their declaration.
    Engine::SceneObject& dancer = Engine::SceneObject::Create("Dancer");
    Engine::Animator& animator = dancer.AddComponent<Engine::Animator>();
    std::string dancerRef;
};

TEST_F(AnimationEventTest, FrameEventsFireTheirOutputsOncePerPassUntilStopped) {
    std::string events =
        Events("events", R"([{"Name": "Hit", "Frame": 12}, {"Name": "Step", "Frame": 18}])");
    graph.Link(AddSource("stop"), "Out", events, "Stop");
    graph.Link(AddSource("resume"), "Out", events, "Resume");
    Join(graph);

    ASSERT_EQ(clip.Events().size(), 2u);
    const Engine::AnimationEvent& hit = clip.Events()[0];
    EXPECT_EQ(hit.functionName, "AnimationEventHandler");
    // Frame 12 at 24 frames per second is 12 / 24 = 0.5 seconds.
    EXPECT_EQ(hit.time, 0.5f);
    // A 36-character id followed by the four characters of ";Hit".
    ASSERT_EQ(hit.stringParameter.size(), 36u + 4u);
    EXPECT_TRUE(Engine::Guid::IsValid(hit.stringParameter.substr(0, 36)));
    EXPECT_EQ(hit.stringParameter.substr(36), ";Hit");

    // The first quarter second ends at frame 6, short of both events.
    EXPECT_THAT(Frames(1), IsEmpty());
    EXPECT_THAT(Frames(1), ElementsAre("events.Hit.In"));
    // These two frames reach 0.75 and 1 second, passing frame 18 and finishing the first loop.
    EXPECT_THAT(Frames(2), ElementsAre("events.Step.In"));
    EXPECT_THAT(Frames(4), ElementsAre("events.Hit.In", "events.Step.In"));

    Testing::Source::Find("stop").Out.Execute();
    // Four frames are a whole loop, so both events would have been due.
    EXPECT_THAT(Frames(4), IsEmpty());
    Testing::Source::Find("resume").Out.Execute();
    Testing::Source::Find("resume").Out.Execute(); // registered once at most
    EXPECT_THAT(Frames(4), ElementsAre("events.Hit.In", "events.Step.In"));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(AnimationEventTest, ComponentsOnOneAnimatorShareTheHelperAndHearOnlyTheirOwnEvents) {
    // Both components use the name Hit on the same clip, so only the id in the event text can tell
    // them apart.
    Events("early", R"([{"Name": "Hit", "Frame": 6}])");
    Events("late", R"([{"Name": "Hit", "Frame": 12}])");
    Join(graph);
    EXPECT_EQ(dancer.GetComponents<AnimationEventHelper>().size(), 1u);
    EXPECT_EQ(Helper()->Handlers().size(), 2u);
    EXPECT_THAT(Frames(1), ElementsAre("early.Hit.In"));
    EXPECT_THAT(Frames(1), ElementsAre("late.Hit.In"));
    // Events that name no output, or carry no name, reach nothing.
    Helper()->AnimationEventHandler("no separator");
    // A genuine id with a name that has no output, so the component is found but fires nothing.
    Helper()->AnimationEventHandler(clip.Events()[1].stringParameter.substr(0, 36) + ";Missing");
    // The second half of the loop holds no events, so anything seen here would come from the two
    // direct calls.
    EXPECT_THAT(Frames(2), IsEmpty());
}

TEST_F(AnimationEventTest, WithoutSubscribeAtStartEventsWaitForResume) {
    std::string events =
        Events("events", R"([{"Name": "Hit", "Frame": 12}])", R"(, "SubscribeAtStart": false)");
    graph.Link(AddSource("resume"), "Out", events, "Resume");
    Join(graph);
    // The event is added to the clip even though the component is not yet listening; Resume later
    // needs only to register it.
    EXPECT_EQ(clip.Events().size(), 1u);
    EXPECT_THAT(Frames(4), IsEmpty());
    Testing::Source::Find("resume").Out.Execute();
    EXPECT_THAT(Frames(4), ElementsAre("events.Hit.In"));
}

TEST_F(AnimationEventTest, ADisposedComponentIsNotCalledAgain) {
    Events("events", R"([{"Name": "Hit", "Frame": 12}])");
    // No "_sound" is given, so passing frame 6 logs an error. That makes it visible whether this
    // component is still being called.
    On("SoundAnimationsComponent", "sounds", dancerRef,
       R"({"_soundAnimations": [{"_clipIndex": 0, "_frame": 6}]})");
    Join(graph);
    EXPECT_EQ(Helper()->Handlers().size(), 2u);
    EXPECT_THAT(Frames(4), ElementsAre("events.Hit.In"));
    EXPECT_EQ(Errors().size(), 1u); // the sound without a name

    controller->SetEnabled(false); // disposes the graph's components
    EXPECT_THAT(Helper()->Handlers(), IsEmpty());
    // Another whole loop passes frames 6 and 12 again, yet no output fires and the error count
    // stays at one.
    EXPECT_THAT(Frames(4), IsEmpty());
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(AnimationEventTest, AMissingAnimatorOrClipAddsNoEvents) {
    Engine::SceneObject& statue = Engine::SceneObject::Create("Statue");
    // The reference leads to an object without an Animator, which is the one case here that logs a
    // warning.
    On("AnimationEventComponent", "statue", Reference("statue", statue),
       R"({"Event": {"ClipIndex": 0, "FrameEvents": [{"Name": "Hit", "Frame": 1}]}})");
    // The controller has a single clip, at index 0, so index 1 here and 3 below lie outside it and
    // are passed over without a warning.
    Events("outside", R"([{"Name": "Hit", "Frame": 12}])", "", 1);
    On("SoundAnimationsComponent", "sounds", dancerRef,
       R"({"_soundAnimations": [{"_clipIndex": 3, "_frame": 6}]})");
    Join(graph);

    EXPECT_THAT(Warnings(), ElementsAre("[Quelmar]: engineObject [Animator] is null or was "
                                        "destroyed. [LogicComponent: statue]"));
    EXPECT_EQ(statue.GetComponent<AnimationEventHelper>(), nullptr);
    EXPECT_THAT(clip.Events(), IsEmpty());
    // The others registered all the same.
    EXPECT_EQ(Helper()->Handlers().size(), 2u);
    EXPECT_THAT(Frames(4), IsEmpty());
}

TEST_F(AnimationEventTest, SoundAnimationsPlayTheirSoundOrReportAWrongOne) {
    On("SoundAnimationsComponent", "sounds", dancerRef,
       R"({"_soundAnimations": [
             {"_clipIndex": 0, "_frame": 6, "_sound": {"Name": "", "Channel": "Voice"}},
             {"_clipIndex": 0, "_frame": 12, "_sound": {"Name": "Boom", "Channel": "Effects"}}]})");
    Join(graph);
    ASSERT_EQ(clip.Events().size(), 2u);
    // For a sound the text carries its position in the list instead of a name: 1 is the second
    // entry.
    EXPECT_EQ(clip.Events()[1].stringParameter.substr(36), ";1");

    // Called for its effect: it passes frame 6, whose sound has an empty name.
    Frames(1);
    EXPECT_THAT(Errors(),
                ElementsAre("[Quelmar]: [SoundAnimationsComponent] wrong sound on clip 0"));
    // The second reaches the sound engine, which knows no such channel.
    Frames(1);
    // Errors gathers everything since the start, so the first message is listed again.
    EXPECT_THAT(Errors(), ElementsAre("[Quelmar]: [SoundAnimationsComponent] wrong sound on clip 0",
                                      "[SoundEngine]: channel [Effects] not found"));
    // A text of this component whose index is no number.
    Helper()->AnimationEventHandler(clip.Events()[0].stringParameter.substr(0, 36) + ";x");
    // Only the newest message matters here, as the two earlier ones are still in the list.
    EXPECT_EQ(Errors().back(), "[Quelmar]: [SoundAnimationsComponent] wrong parse clip index");
}

} // namespace
} // namespace Quelmar::Components::Testing
