/*
 * Exercises the sound components inside small logic graphs: pulses feed a component's input pins,
 * probes trace what leaves its output pins, and the tests compare that trace with the state of the
 * audio sources and the mixer. The fixture registers the helper types and puts two sources on one
 * mixer group; each test then describes its graph in JSON and links, and joins or runs it before
 * firing pulses. Time moves by player frames, four to a second in the expected stamps, so
 * completion times can be compared exactly. The helper components publish themselves or their
 * input through statics, because a test has only the graph description in hand.
 */
#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "runtime/Utility/QuelObject.h"
#include "tests/components/ComponentFixture.h"
#include "tests/components/ObjectTable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// Sends `Reference` through `Out` when a test asks (the clip setter takes references).
struct Sender : LogicComponent {
    OUTPUT_POINT<QuelObject> Out;
    // Set by Constructor, so it names the Sender constructed most recently and is usable only
    // after the graph holding one has been joined.
    static inline Sender* Last = nullptr;
    void Constructor() override { Last = this; }
    static void Describe(Engine::TypeBuilder<Sender>& t) {
        t.Base<LogicComponent>();
        // The string is the pin name that Link calls use, so renaming it breaks the links of the
        // clip test.
        t.Field("Out", &Sender::Out);
    }
};

// Keeps the last reference it received.
struct Catcher : LogicComponent {
    INPUT_POINT<QuelObject> In;
    // Shared by all Catcher instances: two catchers in different graphs write the same Last and
    // add to the same Calls.
    static inline QuelObject Last;
    static inline int Calls = 0;
    void Constructor() override {
        // Captures nothing, since it writes only statics; the count tells a received empty
        // reference apart from no call at all.
        In.Handler = [](const QuelObject& reference) {
            Last = reference;
            ++Calls;
        };
    }
    static void Describe(Engine::TypeBuilder<Catcher>& t) {
        t.Base<LogicComponent>();
        t.Field("In", &Catcher::In);
    }
};

// Sources on the mixer group "Voice": "Long" (3 s) and "Short" (1 s); the group "Voice" is the
// same channel. Pulses "play", "stop", "pause" drive the component "sound", whose `Complete`
// goes to the stamped probe "done".
class SoundComponentsTest : public ComponentTest {
protected:
    // The order matters: the helper types are registered before AssemblyHelper gets the registry,
    // and the voice group exists before Source assigns it. Long is created ahead of Short, and the
    // group tests rely on Long being the first source picked.
    SoundComponentsTest() {
        Engine::TypeRegistry::Global().Register<Sender>("Test", "Test.Sender");
        Engine::TypeRegistry::Global().Register<Catcher>("Test", "Test.Catcher");
        // Statics outlive a test, so the previous test's reference and count are cleared here.
        Catcher::Last = QuelObject();
        Catcher::Calls = 0;
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
        voice = &mixer.AddGroup("Voice", mixer.GetMaster());
        // The only parameter exposed on this mixer; the parameter tests use any other name as one
        // the mixer does not know.
        mixer.ExposeParameter("VoiceVolume", *voice);
        longSource = &Source("Long", longClip);
        shortSource = &Source("Short", shortClip);
    }

    // Uses the current value of voice, so the group has to be assigned first. The clip is held by
    // pointer and belongs to the fixture.
    Engine::AudioSource& Source(const std::string& name, Engine::AudioClip& clip) {
        auto& source = Engine::SceneObject::Create(name).AddComponent<Engine::AudioSource>();
        source.SetClip(&clip);
        source.SetOutputAudioMixerGroup(voice);
        return source;
    }

    // The sound component `type` with `json`, the three pulses and the probe on `Complete`.
    std::string Control(const std::string& type, const std::string& json) {
        // The returned id is what further links to this component need.
        std::string sound = graph.Component(type, "sound", json);
        for (const char* pin : {"Play", "Stop", "Pause"}) {
            std::string name = pin;
            // Lowers the first letter to turn a pin name into its pulse name: 'P' - 'A' + 'a' is
            // 'p', so "Play" is driven by the pulse "play". This works only for pins starting with
            // a capital ASCII letter.
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
            graph.Link(graph.Pulse(name), "Out", sound, pin);
        }
        graph.Link(sound, "Complete", graph.Probe("done", true), "In");
        return sound;
    }

    // Joins the graph, fires `pulse`, stamps from there and runs `frames` frames.
    Lines FireAndRun(const std::string& pulse, int frames) {
        // The caller has to join the graph beforehand. The origin is taken before the pulse, so a
        // completion caused directly by the pulse is stamped 0.
        Probe::Origin = player.GetClock().RealtimeSinceStartup();
        Lines seen = Fire(pulse);
        Lines later = Frames(frames);
        seen.insert(seen.end(), later.begin(), later.end());
        return seen;
    }

    Engine::AudioMixer mixer{"Mixer"};
    Engine::AudioMixerGroup* voice = nullptr;
    // Length is samples divided by rate: 3000 / 1000 gives 3 s, and the clips below last 1 s and 2
    // s. The expected completion times depend on these sizes.
    Engine::AudioClip longClip{"LongClip", 1, 1000, std::vector<float>(3000)};
    Engine::AudioClip shortClip{"ShortClip", 1, 1000, std::vector<float>(1000)};
    // Belongs to no source at the start, so finding it on one proves that the clip setter put it
    // there.
    Engine::AudioClip otherClip{"OtherClip", 1, 1000, std::vector<float>(2000)};
    Engine::AudioSource* longSource = nullptr;
    Engine::AudioSource* shortSource = nullptr;
    Graph graph;
};

// Runs the pulses of `steps` in order: after `frames` frames, fire `pulse` (none: only run).
struct Step {
    int frames;
    const char* pulse;
};

struct ControlCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* what;
    const char* type;
    const char* json;
    std::vector<Step> steps;
    Lines expected;
};

class SoundControlTest : public SoundComponentsTest,
                         public ::testing::WithParamInterface<ControlCase> {};

TEST_P(SoundControlTest, PlayCompletesAtTheSoundsEndAndStopOrPauseCompleteAtOnce) {
    const ControlCase& c = GetParam();
    Control(c.type, c.json);
    Join(graph);
    player.Step();
    // Taken after one settling frame. Every case starts with a step of 0 frames and "play", so
    // stamps count from the play pulse.
    Probe::Origin = player.GetClock().RealtimeSinceStartup();
    Lines seen;
    for (const Step& step : c.steps) {
        // Frames run before the pulse of the same step: {0, "play"}, {4, "stop"} plays at 0 s and
        // stops at 1 s. A last step without a pulse only lets time pass, to catch late output.
        Lines part = Frames(step.frames);
        seen.insert(seen.end(), part.begin(), part.end());
        if (step.pulse != nullptr) {
            part = Fire(step.pulse);
            seen.insert(seen.end(), part.begin(), part.end());
        }
    }
    // Compares the whole trace, so a second completion fails the test just as a missing one does.
    EXPECT_EQ(seen, c.expected);
}

// With four frames to a second, a delay of 2 s plus the 3 s clip completes at 5 s, inside the 32
// frames (8 s) that are run. A stop after 4 frames completes at 1 s, and the frames that follow
// run past 5 s to show that the natural end adds no second completion. The group case gives 1 + 3
// = 4 s, which also shows that Long was picked, as Short would give 2 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundControlTest,
    ::testing::Values(ControlCase{"DelayedPlayCompletesAfterDelayAndClip",
                                  "SoundPlayStopPauseSingle",
                                  R"({"Delay": 2, "Sound": {"Name": "Long", "Channel": "Voice"}})",
                                  {{0, "play"}, {32, nullptr}},
                                  {"@5 done.In"}},
                      ControlCase{"StopInBetweenCompletesAtOnceAndNeverAgain",
                                  "SoundPlayStopPauseSingle",
                                  R"({"Delay": 2, "Sound": {"Name": "Long", "Channel": "Voice"}})",
                                  {{0, "play"}, {4, "stop"}, {32, nullptr}},
                                  {"@1 done.In"}},
                      ControlCase{"PauseInBetweenCompletesAtOnceAndNeverAgain",
                                  "SoundPlayStopPauseSingle",
                                  R"({"Sound": {"Name": "Long", "Channel": "Voice"}})",
                                  {{0, "play"}, {4, "pause"}, {32, nullptr}},
                                  {"@1 done.In"}},
                      ControlCase{"UnknownSoundPlaysNothingButStopStillCompletes",
                                  "SoundPlayStopPauseSingle",
                                  R"({"Sound": {"Name": "Missing", "Channel": "Voice"}})",
                                  {{0, "play"}, {8, "stop"}, {8, nullptr}},
                                  {"@2 done.In"}},
                      ControlCase{"GroupPlayCompletesAtThePickedSoundsEndPlusDelay",
                                  "SoundPlayStopPauseGroup",
                                  R"({"PlayMode": 2, "Delay": 1, "Sound": {"Group": "Voice"}})",
                                  {{0, "play"}, {24, nullptr}},
                                  {"@4 done.In"}},
                      ControlCase{"GroupStopCompletesAtOnceAndNeverAgain",
                                  "SoundPlayStopPauseGroup",
                                  R"({"PlayMode": 2, "Sound": {"Group": "Voice"}})",
                                  {{0, "play"}, {2, "stop"}, {24, nullptr}},
                                  {"@0.5 done.In"}}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.what); });

TEST_F(SoundComponentsTest, ForbiddenAnyMultiplyPlaysNothingAndNeverCompletesWhileTheChannelPlays) {
    Control("SoundPlayStopPauseSingle",
            R"({"ChannelMode": 2, "Sound": {"Name": "Short", "Channel": "Voice"}})");
    Join(graph);
    // Started on the engine directly, so it occupies the channel without any completion reaching
    // the probe.
    SoundEngine::Instance()->PlaySoundSingle("Long", "Voice");
    // 24 frames are 6 s, twice the length of Long, so a play merely postponed until the channel is
    // free would show up as a completion.
    EXPECT_THAT(FireAndRun("play", 24), IsEmpty());
    EXPECT_FALSE(shortSource->IsPlaying());
}

TEST_F(SoundComponentsTest, PlaySetsTheStartVolumeOnTheSingleSoundAndOnTheGroupsPickedSource) {
    Control("SoundPlayStopPauseGroup",
            R"({"PlayMode": 2, "StartVolume": 0.5, "Sound": {"Group": "Voice"}})");
    graph.Component("SoundPlayStopPauseSingle", "single",
                    R"({"StartVolume": 0.25, "Sound": {"Name": "Short", "Channel": "Voice"}})");
    graph.Link(graph.Pulse("single"), "Out", graph.Storage.Components.Items.back().Id(), "Play");
    Join(graph);
    Fire("play");
    EXPECT_TRUE(longSource->IsPlaying()); // the first source of the channel, in order
    EXPECT_FLOAT_EQ(longSource->GetVolume(), 0.5f);
    // Short shares the channel but was not picked, so it must keep its full volume until its own
    // component plays it.
    EXPECT_FLOAT_EQ(shortSource->GetVolume(), 1.0f);
    // Without a ChannelMode in the JSON, Short may start although Long was just started on the
    // same channel.
    Fire("single");
    EXPECT_TRUE(shortSource->IsPlaying());
    EXPECT_FLOAT_EQ(shortSource->GetVolume(), 0.25f);
}

TEST_F(SoundComponentsTest, ADisposedControlIsNotCalledWhenItsSoundEnds) {
    Control("SoundPlayStopPauseSingle", R"({"Sound": {"Name": "Short", "Channel": "Voice"}})");
    Join(graph);
    Fire("play");
    controller->SetEnabled(false); // disposes the components, which stay alive
    // 12 frames are 3 s, well past the 1 s clip, so the end of the sound falls inside the run and
    // must leave no trace.
    EXPECT_THAT(Frames(12), IsEmpty());
    EXPECT_FALSE(shortSource->IsPlaying()); // the sound itself ended
}

struct ValueCase {
    const char* what;
    const char* type;
    // JSON object placed under "Sound". With a Name it addresses that source; with only a Channel
    // it addresses the source the group last played.
    const char* sound;
    float set;
    Lines expected;
};

// A pulse "set" sends its Float into SetExternal, "get" asks; ReturnValue and CompleteSet go to
// the probe "out".
TEST_F(SoundComponentsTest, VolumeAndPitchReachTheNamedSoundOrTheGroupsCurrentSource) {
    // In the two cases without a source, the set still completes with "out.In", and the get
    // answers -1 instead of staying silent.
    const ValueCase cases[] = {
        {"volume of a named sound",
         "SoundSetGetVolume",
         R"({"Name": "Short", "Channel": "Voice"})",
         0.5f,
         {"out.In", "out.Float 0.5"}},
        {"pitch of a named sound",
         "SoundSetGetPitch",
         R"({"Name": "Short", "Channel": "Voice"})",
         2.0f,
         {"out.In", "out.Float 2"}},
        {"volume of a group never played",
         "SoundSetGetVolume",
         R"({"Channel": "Voice"})",
         0.5f,
         {"out.In", "out.Float -1"}},
        {"pitch of an unknown sound",
         "SoundSetGetPitch",
         R"({"Name": "Missing", "Channel": "Voice"})",
         2.0f,
         {"out.In", "out.Float -1"}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        Graph values;
        std::string component =
            values.Component(c.type, c.what, std::string(R"({"Sound": )") + c.sound + "}");
        // The case text is part of the pulse name because Pulse::Find looks pulses up by name, so
        // names must differ between cases.
        std::string set = values.Pulse(std::string("set ") + c.what);
        std::string get = values.Pulse(std::string("get ") + c.what);
        std::string out = values.Probe("out");
        values.Link(set, "Float", component, "SetExternal");
        values.Link(get, "Out", component, "Get");
        values.Link(component, "CompleteSet", out, "In");
        values.Link(component, "ReturnValue", out, "Float");
        controller->RunLogicExternal(&values.Storage);
        // Drops whatever starting the graph traced, leaving only the output of the two pulses
        // below.
        Trace().clear();
        // The set goes first, so the get reads back the value just written.
        Pulse::Find(std::string("set ") + c.what).Float.Execute(c.set);
        Pulse::Find(std::string("get ") + c.what).Out.Execute();
        EXPECT_EQ(Trace(), c.expected);
    }
    EXPECT_FLOAT_EQ(shortSource->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(shortSource->GetPitch(), 2.0f);
}

TEST_F(SoundComponentsTest, GroupVolumeSetsTheSourceTheLastGroupPlayPicked) {
    graph.Component("SoundSetGetVolume", "volume", R"({"Sound": {"Channel": "Voice"}})");
    // Read before the pulses and the probe are created, because back() gives whichever component
    // was added last.
    std::string volume = graph.Storage.Components.Items.back().Id();
    graph.Link(graph.Pulse("set"), "Float", volume, "SetExternal");
    graph.Link(graph.Pulse("get"), "Out", volume, "Get");
    graph.Link(volume, "ReturnValue", graph.Probe("out"), "Float");
    Join(graph);
    // Played through the engine rather than a component, so the volume component has to learn the
    // picked source from the engine. The first sequential pick is Long.
    SoundEngine::Instance()->PlaySoundGroup("Voice", SoundGroupPlayMode::Sequentially);
    Pulse::Find("set").Float.Execute(0.25f);
    EXPECT_FLOAT_EQ(longSource->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(shortSource->GetVolume(), 1.0f);
    EXPECT_THAT(Fire("get"), ElementsAre("out.Float 0.25"));
}

TEST_F(SoundComponentsTest, AudioClipSetGivesTheSourceTheReferencedClipAndGetReturnsIt) {
    graph.Add("Sender", "sender");
    std::string sender = graph.Storage.Components.Items.back().Id();
    std::string clip = graph.Component("SoundSetGetAudioClip", "clip",
                                       R"({"Sound": {"Name": "Short", "Channel": "Voice"}})");
    graph.Link(sender, "Out", clip, "SetExternal");
    graph.Link(graph.Pulse("get"), "Out", clip, "Get");
    graph.Link(clip, "ReturnValue", graph.Add("Catcher", "catcher"), "In");
    Join(graph);

    // Executes the output directly, as no pulse carries a reference.
    Sender::Last->Out.Execute(QuelObject(&otherClip));
    EXPECT_EQ(shortSource->GetClip(), &otherClip);
    Fire("get");
    EXPECT_EQ(Catcher::Calls, 1);
    EXPECT_EQ(Catcher::Last.Obj(), &otherClip);
    EXPECT_TRUE(Catcher::Last.Id().empty()); // held directly, not by id

    // A reference that holds no clip leaves the source without one.
    Sender::Last->Out.Execute(QuelObject(voice));
    EXPECT_EQ(shortSource->GetClip(), nullptr);
    Sender::Last->Out.Execute(QuelObject());
    EXPECT_EQ(shortSource->GetClip(), nullptr);
    Fire("get");
    EXPECT_EQ(Catcher::Last.Obj(), nullptr);

    // Without a source a get yields an empty reference.
    Graph missing;
    std::string lost = missing.Component("SoundSetGetAudioClip", "lost",
                                         R"({"Sound": {"Name": "Missing", "Channel": "Voice"}})");
    missing.Link(missing.Pulse("lost get"), "Out", lost, "Get");
    missing.Link(lost, "ReturnValue", missing.Add("Catcher", "catcher2"), "In");
    controller->RunLogicExternal(&missing.Storage);
    // Seeded with a clip so that the null seen afterwards can only come from the get.
    Catcher::Last = QuelObject(&otherClip);
    Fire("lost get");
    // Counts both catchers: two gets on the first graph and one on this graph.
    EXPECT_EQ(Catcher::Calls, 3);
    EXPECT_EQ(Catcher::Last.Obj(), nullptr);
}

TEST_F(SoundComponentsTest, MixerParameterSetsAndReadsOnlyWhatTheMixerExposes) {
    // Gives the id "mixer" a target before any graph runs; "nowhere" is left out on purpose of the
    // table, so that reference finds no object.
    SetObjectTable(*controller, {{"mixer", &mixer}});
    struct Case {
        const char* parameter;
        const char* variableJson;
        Lines expected;
        bool warned;
    };
    // An exposed parameter completes both sets and reads back -6. A name that is not exposed
    // yields no output and no warning, while a missing mixer yields no output but does warn.
    const Case cases[] = {
        {"VoiceVolume",
         R"({"_value": {"_id": "mixer"}})",
         {"out.In", "out.In", "out.Float -6"},
         false},
        {"Hidden", R"({"_value": {"_id": "mixer"}})", {}, false},
        {"VoiceVolume", R"({"_value": {"_id": "nowhere"}})", {}, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + c.variableJson);
        // Keeps component and pulse names distinct across the three graphs, so Pulse::Find reaches
        // the pulses of the current case.
        const std::string suffix = std::to_string(index++);
        Graph parameter;
        std::string component = parameter.Component(
            "SoundChannelSetGetParameter", "param" + suffix,
            std::string(R"({"Value": -12, "Parameter": ")") + c.parameter + "\"}");
        std::string variable =
            parameter.Component("VariableQuelObject", "mixer" + suffix, c.variableJson);
        // The mixer reaches the component through a variable, not through its own JSON, so each
        // case can swap the reference.
        parameter.VariableLink(component, "EngineObject", variable);
        std::string set = parameter.Pulse("set" + suffix);
        std::string get = parameter.Pulse("get" + suffix);
        std::string out = parameter.Probe("out");
        parameter.Link(set, "Float", component, "SetExternal");
        parameter.Link(set, "Out", component, "SetInternal");
        parameter.Link(get, "Out", component, "Get");
        parameter.Link(component, "CompleteSet", out, "In");
        parameter.Link(component, "ReturnValue", out, "Float");
        controller->RunLogicExternal(&parameter.Storage);
        // Clears messages logged while the graph started, so only warnings caused by the pulses
        // are counted.
        log.Clear();
        Trace().clear();
        // This pulse applies the stored Value of -12; the next one sends -6 from outside and
        // overrides it, which is why the get reports -6.
        Pulse::Find("set" + suffix).Out.Execute();
        Pulse::Find("set" + suffix).Float.Execute(-6.0f);
        Pulse::Find("get" + suffix).Out.Execute();
        EXPECT_EQ(Trace(), c.expected);
        // Three pulses are sent, and with no mixer to work on three warnings are expected.
        EXPECT_EQ(log.Texts(Engine::LogType::Warning).size(), c.warned ? 3u : 0u);
    }
    // Read from the mixer itself: the last set of the first case must have survived the two
    // failing cases.
    float volume = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("VoiceVolume", volume));
    EXPECT_FLOAT_EQ(volume, -6.0f);
}

TEST_F(SoundComponentsTest, HideFlagChoosesTheMixerParameterPins) {
    std::string component = graph.Component("SoundChannelSetGetParameter", "param",
                                            R"({"HideFlag": 1, "Parameter": "VoiceVolume"})");
    std::string out = graph.Probe("out");
    // All four links are described here, and the refusals are logged when the graph is joined. The
    // expected errors follow the order of the links, so reordering them changes the check.
    graph.Link(graph.Pulse("set"), "Float", component, "SetExternal");
    graph.Link(component, "CompleteSet", out, "In");
    graph.Link(graph.Pulse("get"), "Out", component, "Get");
    graph.Link(component, "ReturnValue", out, "Float");
    Join(graph);
    // Only Get and ReturnValue are offered: the two other links are refused.
    EXPECT_THAT(log.Texts(Engine::LogType::Error),
                ElementsAre("[Quelmar]: error parsing input point [SetExternal]",
                            "[Quelmar]: error parsing output point [CompleteSet]"));
}

} // namespace
} // namespace Quelmar::Components::Testing
