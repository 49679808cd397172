/*
 * Tests the sound engine against a real mixer, sources and a player that is stepped by hand:
 * channel modes, the scan for sources, delays, fades, groups, snapshots and callbacks. The fixture
 * builds the scene but leaves the engine to the first call of Engine(), so a test can add sources
 * before the engine scans. RunUntil() steps the frames, and the end callbacks and the music watch
 * write to one `events` list, whose order and times the tests compare. Times count from `start`; a
 * test with several parts may reset it together with `events`.
 */
#include "components/SoundPack/Engine/SoundEngine.h"

#include "app/Core/Utils/SoundDefinition.h"
#include "components/SoundPack/Engine/ChannelDefinition.h"
#include "components/SoundPack/Engine/SnapshotByChannel.h"
#include "components/SoundPack/Engine/SoundEngineTypes.h"
#include "components/SoundPack/Engine/SoundGroupDefinition.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/random/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::SceneObject;

// A quarter-second frame: every time below is exact in binary.
constexpr float kFrame = 0.25f;

// Gives the shortest form of a value, such as "4.25" or "-20", which the expected event strings
// have to match exactly.
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// A scene with a mixer (groups Music and Voice; snapshots for AudioUnmute with the music at
// 0 dB and MusicLow with it at -20 dB), the channel Voice connected to MusicLow, and sources:
// "A" (1 s) and "B" (1.5 s) on Voice, "Tune" (2 s) on Music, "Click" (0.5 s) without a group.
class SoundEngineTest : public ::testing::Test {
protected:
    SoundEngineTest() {
        RegisterRuntimeTypes(Engine::TypeRegistry::Global());
        RegisterSoundEngineTypes(Engine::TypeRegistry::Global());
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
        controller = &SceneObject::Create("Logic").AddComponent<LogicController>();
        mixer = std::make_unique<Engine::AudioMixer>("Mixer");
        musicGroup = &mixer->AddGroup("Music", mixer->GetMaster());
        voiceGroup = &mixer->AddGroup("Voice", mixer->GetMaster());
        unmute = &mixer->AddSnapshot("Unmute");
        low = &mixer->AddSnapshot("MusicLow");
        // Sets the music alone, so a drop to -20 in the events points to this snapshot and leaves
        // the voices as they are.
        low->SetVolume(*musicGroup, -20.0f);
        a = &Source("A", clipA, voiceGroup);
        b = &Source("B", clipB, voiceGroup);
        tune = &Source("Tune", clipTune, musicGroup);
        click = &Source("Click", clipClick, nullptr);
        start = Engine::Clock::Current().RealtimeSinceStartup();
    }
    // Runs while the members still exist: the registry is emptied first and AssemblyHelper is then
    // reset with the empty one.
    ~SoundEngineTest() override {
        Engine::TypeRegistry::Global().Clear();
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    // A null group puts the source on the channel "Default". Sources made before the first
    // Engine() call are found by its scan; later ones need LoadDataBase().
    AudioSource& Source(const std::string& name, AudioClip& clip, Engine::AudioMixerGroup* group) {
        auto& source = SceneObject::Create(name).AddComponent<AudioSource>();
        source.SetClip(&clip);
        source.SetOutputAudioMixerGroup(group);
        return source;
    }

    // The engine, made on first use with the snapshots registered.
    SoundEngine& Engine() {
        // Creation is put off so that the sources a test adds are there for the scan. Once this
        // has run, tests use `engine` directly.
        if (engine == nullptr) {
            engine = SoundEngine::Instance();
            engine->AddMixerSnapshot(SnapshotMixerType::AudioUnmute, *unmute);
            engine->AddMixerSnapshot(SnapshotMixerType::MusicLow, *low);
            engine->ConnectSnapshotWithChannel("Voice", SnapshotMixerType::MusicLow);
        }
        return *engine;
    }

    double Now() const { return Engine::Clock::Current().RealtimeSinceStartup() - start; }

    // A feedback that writes "<label> end <time>" to `events`.
    SoundEngine::Feedback Note(std::string label) {
        return [this, label] { events.push_back(label + " end " + Seconds(Now())); };
    }

    // Runs frames until `seconds` since the start, writing each change of the music volume as
    // "music <dB> <time>".
    void RunUntil(double seconds) {
        while (Now() < seconds) {
            // One step is 0.25 s of real time, whatever the time scale. Callbacks due in the frame
            // write their events before the volume below is read.
            player.Step();
            const float music = musicGroup->GetVolume();
            if (music != lastMusic) {
                events.push_back("music " + Seconds(music) + " " + Seconds(Now()));
                lastMusic = music;
            }
        }
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::Player player{Engine::PlayerOptions{.frameSeconds = kFrame}};
    Engine::LogCapture log;
    LogicController* controller = nullptr;
    std::unique_ptr<Engine::AudioMixer> mixer;
    Engine::AudioMixerGroup* musicGroup = nullptr;
    Engine::AudioMixerGroup* voiceGroup = nullptr;
    Engine::AudioMixerSnapshot* unmute = nullptr;
    Engine::AudioMixerSnapshot* low = nullptr;
    // The sample count over 1000 gives the length in seconds; the expected end times are worked
    // out from it.
    AudioClip clipA{"ClipA", 1, 1000, std::vector<float>(1000)};
    AudioClip clipB{"ClipB", 1, 1000, std::vector<float>(1500)};
    AudioClip clipTune{"ClipTune", 1, 1000, std::vector<float>(2000)};
    AudioClip clipClick{"ClipClick", 1, 1000, std::vector<float>(500)};
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;
    AudioSource* tune = nullptr;
    AudioSource* click = nullptr;
    SoundEngine* engine = nullptr;
    double start = 0.0;
    // Holds the last volume written, not that of the last test part: clearing `events` leaves it
    // alone, so a part that starts with lowered music gets no "music -20" event.
    float lastMusic = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SoundEngineTest, ChannelModesAgainstPlayReplayPauseAndStopEndAndSnapshotOnTime) {
    enum class Op { Play, Stop, Pause };
    // Stops and pauses ignore `mode` and `delay`. List the actions by rising time, because
    // RunUntil() cannot go back.
    struct Action {
        double at;
        Op op;
        const char* sound;
        SoundChannelMode mode = SoundChannelMode::Default;
        float delay = 0.0f;
    };
    using M = SoundChannelMode;
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<std::string> events; // plays are labelled by sound and action number
    };
    // The modes differ in what they do with a sound already listed. In "a pause keeps the
    // channel", A is paused at 0.5, so B is refused at 0.75 and leaves no "B3 end". The stop at 1
    // frees the channel and lifts the music at 1.25; B is accepted then and ends at 1.25 + 1.5 =
    // 2.75. The pause alone does not lift the music.
    const Case cases[] = {
        {"default: two sounds overlap; the first end lifts the music already",
         {{0, Op::Play, "A"}, {0.25, Op::Play, "B"}},
         {"music -20 0.25", "A1 end 1", "music 0 1.25", "B2 end 1.75"}},
        {"default: a replay restarts and only its own end is reported",
         {{0, Op::Play, "A"}, {0.5, Op::Play, "A"}},
         {"music -20 0.25", "A2 end 1.5", "music 0 1.75"}},
        {"default: a delay holds the start back",
         {{0, Op::Play, "A", M::Default, 0.5f}},
         {"music -20 0.25", "A1 end 1.5", "music 0 1.75"}},
        {"default: a paused sound replayed plays anew",
         {{0, Op::Play, "A"}, {0.5, Op::Pause, "A"}, {0.75, Op::Play, "A"}},
         {"music -20 0.25", "A3 end 1.75", "music 0 2"}},
        {"default: replayed then stopped leaves the channel free",
         {{0, Op::Play, "A"},
          {0.25, Op::Play, "A"},
          {0.5, Op::Stop, "A"},
          {0.75, Op::Play, "B", M::ForbiddenAnyMultiply}},
         {"music -20 0.25", "music 0 0.75", "music -20 1", "B4 end 2.25", "music 0 2.5"}},
        {"by sound: the same sound is refused, another plays",
         {{0, Op::Play, "A", M::ForbiddenMultiplyBySound},
          {0.5, Op::Play, "A", M::ForbiddenMultiplyBySound},
          {0.5, Op::Play, "B", M::ForbiddenMultiplyBySound}},
         {"music -20 0.25", "A1 end 1", "music 0 1.25", "B3 end 2"}},
        {"by sound: a paused sound still counts until stopped",
         {{0, Op::Play, "A", M::ForbiddenMultiplyBySound},
          {0.5, Op::Pause, "A"},
          {0.75, Op::Play, "A", M::ForbiddenMultiplyBySound},
          {1, Op::Stop, "A"},
          {1.25, Op::Play, "A", M::ForbiddenMultiplyBySound}},
         {"music -20 0.25", "music 0 1.25", "music -20 1.5", "A5 end 2.25", "music 0 2.5"}},
        {"any: refused while another plays, plays once it ended",
         {{0, Op::Play, "A", M::ForbiddenAnyMultiply},
          {0.25, Op::Play, "B", M::ForbiddenAnyMultiply},
          {1.25, Op::Play, "B", M::ForbiddenAnyMultiply}},
         {"music -20 0.25", "A1 end 1", "music 0 1.25", "music -20 1.5", "B3 end 2.75",
          "music 0 3"}},
        {"any: a pause keeps the channel until the stop",
         {{0, Op::Play, "A", M::ForbiddenAnyMultiply},
          {0.5, Op::Pause, "A"},
          {0.75, Op::Play, "B", M::ForbiddenAnyMultiply},
          {1, Op::Stop, "A"},
          {1.25, Op::Play, "B", M::ForbiddenAnyMultiply}},
         {"music -20 0.25", "music 0 1.25", "music -20 1.5", "B5 end 2.75", "music 0 3"}},
        {"interrupt: the older sound is stopped without its end",
         {{0, Op::Play, "A"}, {0.5, Op::Play, "B", M::InterruptAnySound}},
         {"music -20 0.25", "B2 end 2", "music 0 2.25"}},
        {"interrupt: the same sound restarts",
         {{0, Op::Play, "A"}, {0.5, Op::Play, "A", M::InterruptAnySound}},
         {"music -20 0.25", "A2 end 1.5", "music 0 1.75"}},
        {"interrupt: after a pause the paused sound goes",
         {{0, Op::Play, "A"}, {0.25, Op::Pause, "A"}, {0.5, Op::Play, "B", M::InterruptAnySound}},
         {"music -20 0.25", "B3 end 2", "music 0 2.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called for its effect: it makes sure `engine` is set before the loop uses the pointer.
        Engine();
        events.clear();
        start = Engine::Clock::Current().RealtimeSinceStartup();
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            const Action& action = c.actions[i];
            // Brings the clock to the action's time first, so events due up to then, that frame
            // included, are written before the action takes effect.
            RunUntil(action.at);
            switch (action.op) {
            case Op::Play:
                engine->PlaySoundSingle(action.sound, "Voice", action.mode, action.delay,
                                        Note(action.sound + std::to_string(i + 1)));
                break;
            case Op::Stop:
                engine->StopSound(action.sound, "Voice");
                break;
            case Op::Pause:
                engine->PauseSound(action.sound, "Voice");
                break;
            }
        }
        RunUntil(4.0);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(a->IsPlaying());
        EXPECT_FALSE(b->IsPlaying());
        // Each case leaves nothing listed: the next one starts from a free channel.
        engine->StopSound("A", "Voice");
        engine->StopSound("B", "Voice");
        // Lets a late music change settle into `lastMusic` while this case's list is still in use;
        // the next case then begins with an empty list.
        RunUntil(4.5);
    }
    EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty());
}

// The extra sources must exist before Engine() is called, because the scan it sets off is what is
// tested.
TEST_F(SoundEngineTest, TheScanFindsActiveSourcesByGroupAndNameAndSkipsDuplicatesWithAnError) {
    AudioSource& second = Source("A", clipB, voiceGroup);
    SceneObject& hidden = SceneObject::Create("Hidden");
    // With no group this source would belong to "Default"; being inactive keeps it out, as the
    // failed lookup further down shows.
    hidden.AddComponent<AudioSource>().SetClip(&clipA);
    hidden.SetActive(false);

    Engine();
    EXPECT_EQ(log.Texts(Engine::LogType::Error),
              std::vector<std::string>{"duplicate sound name [A], clip [ClipB] }"});
    // Channels come in the order in which their first source was created: A on Voice, Tune on
    // Music, then Click, which has no group.
    EXPECT_EQ(engine->GetChannels(), (std::vector<std::string>{"Voice", "Music", "Default"}));
    // The first "A" keeps the name; the second one is left out of the list and not only out of the
    // lookup.
    EXPECT_EQ(engine->GetSounds("Voice"), (std::vector<AudioSource*>{a, b}));
    EXPECT_EQ(engine->GetSound("Click", "Default"), click);
    EXPECT_TRUE(engine->GetSounds("Nowhere").empty());

    engine->PlaySoundSingle("A", "Voice");
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(second.IsPlaying());

    // Drops the duplicate error, so that the list below holds just the errors of the next four
    // calls, one for each.
    log.Clear();
    EXPECT_EQ(engine->GetSound("Hidden", "Default"), nullptr);
    EXPECT_EQ(engine->GetSound("A", "Nowhere"), nullptr);
    // A failed lookup gives -1 for a length, which no real clip can have, and false for the
    // playing state.
    EXPECT_EQ(engine->GetSoundLength("A", "Nowhere"), -1.0f);
    EXPECT_FALSE(engine->SoundIsPlaying("Nobody", "Voice"));
    EXPECT_EQ(
        log.Texts(Engine::LogType::Error),
        (std::vector<std::string>{"[SoundEngine]: sound [Hidden] not found in channel [Default]",
                                  "[SoundEngine]: channel [Nowhere] not found",
                                  "[SoundEngine]: channel [Nowhere] not found",
                                  "[SoundEngine]: sound [Nobody] not found in channel [Voice]"}));
}

// A is played before the rescan and is still running at 0.5, which lets the end of the test check
// that LoadDataBase() keeps the lists of playing sounds.
TEST_F(SoundEngineTest, ARescanFindsNewSourcesAndANewChannelCanPlay) {
    Engine();
    engine->PlaySoundSingle("A", "Voice");
    Engine::AudioMixerGroup& effects = mixer->AddGroup("Effects", mixer->GetMaster());
    AudioSource& boom = Source("Boom", clipClick, &effects);
    // The new group and source are unknown until the next scan, even though both are already in
    // the scene.
    EXPECT_EQ(engine->GetSound("Boom", "Effects"), nullptr);

    engine->LoadDataBase();
    bool ended = false;
    engine->PlaySoundSingle("Boom", "Effects", SoundChannelMode::ForbiddenAnyMultiply, 0.0f,
                            [&] { ended = true; });
    EXPECT_TRUE(boom.IsPlaying());
    // Boom uses the 0.5 s clip, so its end falls exactly on this time while A still has half a
    // second to go.
    RunUntil(0.5);
    EXPECT_TRUE(ended);
    // The lists survive the scan: A is still listed and keeps its channel busy.
    engine->PlaySoundSingle("B", "Voice", SoundChannelMode::ForbiddenAnyMultiply);
    EXPECT_FALSE(b->IsPlaying());
}

// The run of 3 s covers three lengths of the 1 s clip, so an end reported at the first wrap would
// be caught.
TEST_F(SoundEngineTest, ALoopingSoundNeverEndsAndStaysListedUntilStopped) {
    a->SetLoop(true);
    bool ended = false;
    Engine().PlaySoundSingle("A", "Voice", SoundChannelMode::Default, 0.0f, [&] { ended = true; });
    RunUntil(3.0);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(a->IsPlaying());
    // Refused because the loop is still listed; the same call is accepted after the stop.
    engine->PlaySoundSingle("B", "Voice", SoundChannelMode::ForbiddenAnyMultiply);
    EXPECT_FALSE(b->IsPlaying());

    // Takes effect within the call: no frame runs before B is accepted on the freed channel, and
    // the stop does not count as an end for the callback.
    engine->StopSound("A", "Voice");
    EXPECT_FALSE(a->IsPlaying());
    engine->PlaySoundSingle("B", "Voice", SoundChannelMode::ForbiddenAnyMultiply);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_FALSE(ended);
}

// The end follows the clip's real progress and not a time fixed at the start. At pitch 2 the 1 s
// clip of A ends after 0.5 s.
TEST_F(SoundEngineTest, TheEndFollowsThePitchAndTheListenerPause) {
    a->SetPitch(2.0f);
    Engine().PlaySoundSingle("A", "Voice", SoundChannelMode::Default, 0.0f, Note("fast"));
    RunUntil(1.0);
    b->SetPitch(2.0f);
    // B starts at 1 and uses up 0.5 s of its 1.5 s clip by 1.25. The 1 s left takes 2 s at half
    // pitch, which would end at 3.25; the listener pause from 2 to 3 moves that to 4.25.
    engine->PlaySoundSingle("B", "Voice", SoundChannelMode::Default, 0.0f, Note("slowed"));
    RunUntil(1.25);
    b->SetPitch(0.5f); // 1 s of clip left at 0.5: 2 s more
    RunUntil(2.0);
    player.Audio().SetListenerPaused(true);
    RunUntil(3.0);
    player.Audio().SetListenerPaused(false);
    RunUntil(5.0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"music -20 0.25", "fast end 0.5", "music 0 0.75",
                                        "music -20 1.25", "slowed end 4.25", "music 0 4.5"}));
}

// The start is put off by 2 s, so the 3 s clip ends at 5. The music is already lowered at 0.25: it
// follows the call and not the first audible sample.
TEST_F(SoundEngineTest, ASingleDelayDefersTheStartAndTheEnd) {
    // Source() takes a clip by reference, so the clip is removed afterwards to get a source that
    // the engine knows but cannot play.
    Source("Long", clipTune, voiceGroup).SetClip(nullptr);
    AudioClip three{"Three", 1, 1000, std::vector<float>(3000)};
    AudioSource& voice = Source("Speech", three, voiceGroup);
    Engine().PlaySoundSingle("Speech", "Voice", SoundChannelMode::Default, 2.0f, Note("speech"));
    RunUntil(1.75);
    EXPECT_EQ(voice.GetTime(), 0.0f);
    RunUntil(2.5);
    EXPECT_EQ(voice.GetTime(), 0.5f);
    RunUntil(6.0);
    EXPECT_EQ(events, (std::vector<std::string>{"music -20 0.25", "speech end 5", "music 0 5.25"}));

    // A source without a clip plays nothing and never calls back.
    events.clear();
    engine->PlaySoundSingle("Long", "Voice", SoundChannelMode::Default, 0.0f, Note("silent"));
    // Waits 3 s more, since `start` was not reset. The empty list also shows that a play without a
    // clip does not lower the music.
    RunUntil(9.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundEngineTest, GroupsPickSequentiallyOrShuffledEachRunOnce) {
    Engine::AudioMixerGroup& steps = mixer->AddGroup("Steps", mixer->GetMaster());
    std::vector<AudioSource*> sources = {&Source("S0", clipClick, &steps),
                                         &Source("S1", clipClick, &steps),
                                         &Source("S2", clipClick, &steps)};
    Engine();
    // Gives the index of the playing source, or -1 if none plays. It also stops that source, so
    // the next call can only find a sound that was started since.
    auto played = [&] {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (sources[i]->IsPlaying()) {
                sources[i]->Stop();
                return static_cast<int>(i);
            }
        }
        return -1;
    };

    std::vector<int> order;
    // Five picks from three sources are enough to show the wrap back to the first.
    for (int i = 0; i < 5; ++i) {
        engine->PlaySoundGroup("Steps", SoundGroupPlayMode::Sequentially);
        order.push_back(played());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));

    // The seed makes the order repeatable, but the check below does not depend on it: it compares
    // sets and not an exact order.
    Engine::Random::SeedShared(7);
    order.clear();
    for (int i = 0; i < 9; ++i) {
        engine->PlaySoundGroup("Steps", SoundGroupPlayMode::Shuffle);
        order.push_back(played());
    }
    for (int run = 0; run < 3; ++run) {
        // Takes the picks in blocks of three, so run 1 covers 3 to 5. Each block must hold every
        // source once, the first one too, although the sequential plays above broke off in the
        // middle of a round.
        std::set<int> seen(order.begin() + run * 3, order.begin() + run * 3 + 3);
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "run " << run;
    }

    // Repeats are allowed here, so all that can be checked is that each call starts something.
    for (int i = 0; i < 20; ++i) {
        engine->PlaySoundGroup("Steps", SoundGroupPlayMode::Random);
        EXPECT_NE(played(), -1);
    }
    // All three sources share the 0.5 s clip, so the result does not depend on which was picked
    // last.
    EXPECT_EQ(engine->GetSoundLength("Steps"), 0.5f);
    engine->PlaySoundGroup("NoSuchGroup");
    EXPECT_EQ(engine->GetSoundLength("NoSuchGroup"), -1.0f);
    EXPECT_EQ(engine->GetSoundVolume("NoSuchGroup"), -1.0f);
    EXPECT_EQ(engine->GetSoundPitch("NoSuchGroup"), -1.0f);
    EXPECT_FALSE(engine->SoundIsPlaying("NoSuchGroup"));
    engine->SetSoundVolume(0.5f, "NoSuchGroup"); // nothing to set, nothing breaks
}

// Unlike a single play, a group play does not hold the sound back: the delay is only added to the
// wait for the callback, so A reports at 2 + 1 = 3.
TEST_F(SoundEngineTest, AGroupPlayStartsAtOnceAndReportsAfterDelayAndLength) {
    Engine().PlaySoundGroup("Voice", SoundGroupPlayMode::Sequentially, 2.0f, Note("A"));
    EXPECT_TRUE(a->IsPlaying());
    engine->SetSoundVolume(0.5f, "Voice");
    EXPECT_EQ(a->GetVolume(), 0.5f);
    EXPECT_TRUE(engine->SoundIsPlaying("Voice"));
    RunUntil(4.0);
    EXPECT_EQ(events, (std::vector<std::string>{"music -20 0.25", "A end 3", "music 0 3.25"}));

    // A replay reports only its own end; a stop before the end lifts the music too.
    events.clear();
    start = Engine::Clock::Current().RealtimeSinceStartup();
    // The sequence goes on from the first part, so this picks B and the next call wraps round to
    // A.
    engine->PlaySoundGroup("Voice", SoundGroupPlayMode::Sequentially, 0.0f, Note("B"));
    RunUntil(0.5);
    engine->PlaySoundGroup("Voice", SoundGroupPlayMode::Sequentially, 0.0f, Note("A again"));
    RunUntil(0.75);
    // Ends the replay at 0.75 and lifts the music at 1. B would have ended at 1.5, well within the
    // run, so its missing event shows that the later play had dropped its callback.
    engine->StopSound("Voice");
    RunUntil(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"music -20 0.25", "music 0 1"}));
    EXPECT_FALSE(engine->SoundIsPlaying("Voice"));
}

// X and Y share the channel, and only the older X has to give way to Z. Y plays on and reports at
// 3, which lifts the music while Z is still playing until 0.5 + 3 = 3.5.
TEST_F(SoundEngineTest, InterruptWithFadeFadesTheOldestOutAndTheNewSoundIn) {
    AudioClip three{"Three", 1, 1000, std::vector<float>(3000)};
    AudioSource& x = Source("X", three, voiceGroup);
    AudioSource& y = Source("Y", three, voiceGroup);
    AudioSource& z = Source("Z", three, voiceGroup);
    Engine().PlaySoundSingle("X", "Voice", SoundChannelMode::Default, 0.0f, Note("X"));
    engine->PlaySoundSingle("Y", "Voice", SoundChannelMode::Default, 0.0f, Note("Y"));
    RunUntil(0.5);
    engine->PlaySoundSingleFade("Z", "Voice", SoundChannelMode::InterruptAnySound, 0.0f, 0.5f,
                                Note("Z"));
    // Each fade's first step runs inside the call, one frame step in.
    EXPECT_EQ(x.GetVolume(), 0.5f);
    EXPECT_EQ(z.GetVolume(), 0.5f);
    // One more step of 0.25 / 0.5 finishes both fades, so X is stopped and Z is at full volume.
    RunUntil(0.75);
    EXPECT_FALSE(x.IsPlaying());
    EXPECT_EQ(x.GetVolume(), 1.0f) << "restored once stopped";
    EXPECT_EQ(z.GetVolume(), 1.0f);
    EXPECT_TRUE(y.IsPlaying());
    EXPECT_TRUE(z.IsPlaying());
    RunUntil(4.0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"music -20 0.25", "Y end 3", "music 0 3.25", "Z end 3.5"}));
}

// At half speed a real frame of 0.25 s moves a fade by 0.125 s, while the 3 s clip still ends
// after 3 s of real time.
TEST_F(SoundEngineTest, FadesRunInGameTimeWhileTheEndWaitsInRealTime) {
    AudioClip three{"Three", 1, 1000, std::vector<float>(3000)};
    AudioSource& x = Source("X", three, voiceGroup);
    player.GetClock().SetTimeScale(0.5f);
    // Needed before the fade starts: its first step, taken inside the call, uses the game time of
    // the last frame.
    RunUntil(0.25); // a frame at half speed: game-time steps of 0.125
    start = Engine::Clock::Current().RealtimeSinceStartup();
    Engine().PlaySoundSingleFade("X", "Voice", SoundChannelMode::Default, 0.0f, 1.0f, Note("X"));
    EXPECT_EQ(x.GetVolume(), 0.125f); // a game-time frame step of 0.125 of 1 s
    RunUntil(1.0);
    // Four frames after the call make five steps in all: 5 * 0.125 = 0.625. By 2 s there would be
    // nine, and the volume is held at 1.
    EXPECT_EQ(x.GetVolume(), 0.625f);
    RunUntil(2.0);
    EXPECT_EQ(x.GetVolume(), 1.0f);
    RunUntil(4.0);
    EXPECT_EQ(events, (std::vector<std::string>{"music -20 0.25", "X end 3", "music 0 3.25"}));

    // A stop that fades: down over 1 s of game time, then stopped at the volume it had.
    events.clear();
    start = Engine::Clock::Current().RealtimeSinceStartup();
    engine->PlaySoundSingle("X", "Voice", SoundChannelMode::Default, 0.0f, Note("X"));
    RunUntil(0.5);
    // The first step down is taken in the call and four more by 1.5, which leaves 1 - 5 * 0.125 =
    // 0.375. The music does not wait for the fade: it is back at 0.75, one frame after the call.
    engine->StopSoundFade("X", "Voice", 1.0f);
    RunUntil(1.5);
    EXPECT_TRUE(x.IsPlaying());
    EXPECT_EQ(x.GetVolume(), 0.375f);
    RunUntil(2.5);
    EXPECT_FALSE(x.IsPlaying());
    EXPECT_EQ(x.GetVolume(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"music -20 0.25", "music 0 0.75"}));
}

// With no frame run yet, the first step inside the call is zero long. B therefore starts silent
// and gains 0.5 in each of the two frames up to 0.5.
TEST_F(SoundEngineTest, AFadeStartedBeforeAnyFrameHoldsAndAReplayCancelsAFadeOut) {
    Engine().PlaySoundSingleFade("B", "Voice", SoundChannelMode::Default, 0.0f, 0.5f);
    EXPECT_EQ(b->GetVolume(), 0.0f) << "no game time has passed yet";
    engine->PlaySoundSingle("A", "Voice");
    engine->StopSoundFade("A", "Voice", 1.0f);
    RunUntil(0.5);
    EXPECT_EQ(b->GetVolume(), 1.0f);
    EXPECT_LT(a->GetVolume(), 1.0f);
    // The fade-out would have stopped A at 1. The replay puts the volume back at once and drops
    // the fade, so A plays its full second and ends at 1.5.
    engine->PlaySoundSingle("A", "Voice", SoundChannelMode::Default, 0.0f, Note("A"));
    EXPECT_EQ(a->GetVolume(), 1.0f);
    RunUntil(2.0);
    EXPECT_EQ(a->GetVolume(), 1.0f);
    // Counts one event and not the whole list, because the music changes are written there too.
    EXPECT_EQ(std::count(events.begin(), events.end(), "A end 1.5"), 1);
}

// The first snapshot registered for a type stays, and so does the first one connected to a
// channel. Were the second MusicLow taken, the music would later go to -80 and not to -20.
TEST_F(SoundEngineTest, SnapshotsFollowTheCurrentTypeAndIgnoreLoweredMusicWhenItIsOff) {
    Engine::AudioMixerSnapshot& musicOff = mixer->AddSnapshot("MusicOff");
    musicOff.SetVolume(*musicGroup, -80.0f);
    Engine::AudioMixerSnapshot& mute = mixer->AddSnapshot("Mute");
    mute.SetVolume(*musicGroup, -80.0f);
    mute.SetVolume(*voiceGroup, -80.0f);
    Engine().AddMixerSnapshot(SnapshotMixerType::SoundUnmuteMusicMute, musicOff);
    engine->AddMixerSnapshot(SnapshotMixerType::AudioMute, mute);
    engine->AddMixerSnapshot(SnapshotMixerType::MusicLow, mute); // ignored: MusicLow is taken
    engine->ConnectSnapshotWithChannel("Voice", SnapshotMixerType::AudioMute); // ignored too

    engine->SetShapshot(SnapshotMixerType::SoundUnmuteMusicMute);
    EXPECT_EQ(musicGroup->GetVolume(), -80.0f);
    // Has no effect while the music is off: the current type stays, and the play that follows does
    // not raise the music to -20 either.
    engine->SetShapshot(SnapshotMixerType::MusicLow);
    EXPECT_EQ(engine->GetCurrentSnapshot(), SnapshotMixerType::SoundUnmuteMusicMute);
    engine->PlaySoundSingle("A", "Voice");
    RunUntil(2.0);
    EXPECT_EQ(musicGroup->GetVolume(), -80.0f) << "the music stays off while a voice plays";

    engine->SetShapshot(SnapshotMixerType::AudioMute, 1.0f);
    // Gives the 1 s transition time to finish before the voice volume is read.
    RunUntil(3.0);
    EXPECT_EQ(voiceGroup->GetVolume(), -80.0f);
    engine->PlaySoundSingle("A", "Voice");
    // Played and stopped with no frame between, to show that neither lowering nor lifting the
    // music disturbs the mute.
    engine->StopSound("A", "Voice");
    RunUntil(4.0);
    EXPECT_EQ(voiceGroup->GetVolume(), -80.0f) << "muted: channels move nothing";

    engine->SetShapshot(SnapshotMixerType::MusicLow, 0.0f, false);
    EXPECT_EQ(musicGroup->GetVolume(), -80.0f) << "ignored while muted";
    engine->SetShapshot(SnapshotMixerType::AudioUnmute);
    // Accepted now that the sound is on again. The volume changes within the call, but the current
    // type stays AudioUnmute, which is what the reset below goes back to.
    engine->SetShapshot(SnapshotMixerType::MusicLow, 0.0f, false);
    EXPECT_EQ(musicGroup->GetVolume(), -20.0f);
    EXPECT_EQ(engine->GetCurrentSnapshot(), SnapshotMixerType::AudioUnmute);
    engine->ResetSnapshot(0.5f);
    RunUntil(5.0);
    EXPECT_EQ(musicGroup->GetVolume(), 0.0f);
}

// A receiver that lives on a scene object, so that it can be destroyed while a sound still holds a
// callback to it.
class Listener : public Engine::Behaviour {
public:
    void OnEnd() { ++ends; }
    int ends = 0;
};

// Three sounds each carry a different kind of receiver: one that stays, one that is destroyed and
// a lambda that is withdrawn. The run of 3 s outlasts them all, Tune being the longest with 2 s.
TEST_F(SoundEngineTest, WithdrawnOrDestroyedReceiversAreNotCalled) {
    Listener& kept = SceneObject::Create("Kept").AddComponent<Listener>();
    Listener& doomed = SceneObject::Create("Doomed").AddComponent<Listener>();
    int lambdaEnds = 0;
    // Kept in a variable because Unsubscribe() has to be given the same callback that the play was
    // given.
    SoundEngine::Feedback counted = [&] { ++lambdaEnds; };
    Engine().PlaySoundSingle("A", "Voice", SoundChannelMode::Default, 0.0f,
                             SoundEngine::Feedback(&kept, &Listener::OnEnd));
    engine->PlaySoundSingle("B", "Voice", SoundChannelMode::Default, 0.0f,
                            SoundEngine::Feedback(&doomed, &Listener::OnEnd));
    engine->PlaySoundGroup("Music", SoundGroupPlayMode::Random, 0.0f, counted);
    engine->Unsubscribe(counted);
    // `doomed` must not be read from here on, so its count is not checked; the run only shows that
    // its end passes without trouble.
    Engine::Object::Destroy(&doomed.GetSceneObject());
    RunUntil(3.0);
    EXPECT_EQ(kept.ends, 1);
    EXPECT_EQ(lambdaEnds, 0);
    EXPECT_FALSE(tune->IsPlaying()) << "a withdrawn callback leaves the sound alone";
    EXPECT_EQ(tune->GetTime(), 0.0f);
}

// The fixture's constructor has registered the types, which JsonApply needs to find the stored
// fields by name. An empty result means that every field was applied.
TEST_F(SoundEngineTest, TheDefinitionRecordsReadTheirStoredFieldsAndNameThemselvesForTheEditor) {
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    SoundDefinition sound;
    EXPECT_TRUE(Engine::JsonApply(nlohmann::ordered_json::parse(R"({"Name":"","Channel":"Steps"})"),
                                  sound, registry)
                    .empty());
    EXPECT_EQ(sound.GetInfo(), (std::pair<std::string, std::string>{"Sound", "Steps"}));
    sound.Name = "Click";
    // Name is preferred as soon as it is set; before that the channel "Steps" stood in for it.
    EXPECT_EQ(sound.GetInfo(), (std::pair<std::string, std::string>{"Sound", "Click"}));
    EXPECT_EQ(ChannelDefinition{"Voice"}.GetInfo(),
              (std::pair<std::string, std::string>{"Sound", "Voice"}));
    // A group labels itself "Group", while a channel uses the same "Sound" label as a sound.
    EXPECT_EQ(SoundGroupDefinition{"Steps"}.GetInfo(),
              (std::pair<std::string, std::string>{"Group", "Steps"}));

    SnapshotByChannel pairing;
    // The channel is read as a nested record and the snapshot as the number of its enum value: 2
    // is MusicLow.
    EXPECT_TRUE(Engine::JsonApply(nlohmann::ordered_json::parse(
                                      R"({"_channel":{"Channel":"Voice"},"_snapshotIn":2})"),
                                  pairing, registry)
                    .empty());
    EXPECT_EQ(pairing.Channel().Channel, "Voice");
    EXPECT_EQ(pairing.SnapshotIn(), SnapshotMixerType::MusicLow);
}

} // namespace
} // namespace Quelmar
