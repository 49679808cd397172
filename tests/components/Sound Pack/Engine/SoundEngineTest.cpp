/*
 * Plays, stops and pauses sounds on one channel by script and compares the timed text events that
 * result with an expected list. The fixture builds the mixer, the sources and the player; the
 * engine itself comes later, on the first call of Engine(). Two writers share the `events` list:
 * the end callbacks made by Note() and the watch on the music volume in RunUntil(). Both take
 * their times from Now(), which counts from `start`, so a case must clear `events` and reset
 * `start` before its first action.
 */
#include "components/Sound Pack/Engine/SoundEngine.h"

#include "components/Sound Pack/Engine/SoundDefinition.h"
#include "components/Sound Pack/Engine/SoundEngineTypes.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <memory>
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

// Default stream formatting drops trailing zeros: 1.0 becomes "1" and 0.25 stays "0.25". The
// expected strings rely on this for times and decibels alike.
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
    // The members are initialised before this body runs, so `player` already exists when the
    // objects are created and the clock is read.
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
        low->SetVolume(*musicGroup, -20.0f);
        a = &Source("A", clipA, voiceGroup);
        b = &Source("B", clipB, voiceGroup);
        tune = &Source("Tune", clipTune, musicGroup);
        click = &Source("Click", clipClick, nullptr);
        start = Engine::Clock::Current().RealtimeSinceStartup();
    }
    ~SoundEngineTest() override {
        // Cleared before the reset, so that AssemblyHelper is handed an empty registry and not
        // this test's types.
        Engine::TypeRegistry::Global().Clear();
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    // The object's name is the sound name used in the plays, and the name of the group is that of
    // the channel. The clips passed in by the constructor are fixture members, so their addresses
    // hold for the whole test body.
    AudioSource& Source(const std::string& name, AudioClip& clip, Engine::AudioMixerGroup* group) {
        auto& source = SceneObject::Create(name).AddComponent<AudioSource>();
        source.SetClip(&clip);
        source.SetOutputAudioMixerGroup(group);
        return source;
    }

    // The engine, made on first use with the snapshots registered.
    SoundEngine& Engine() {
        // Until the first call `engine` is null, so a test must call Engine() once before it uses
        // the pointer directly.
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
        // The label is copied into the callback, but the time is read when the callback runs,
        // against the `start` of that moment.
        return [this, label] { events.push_back(label + " end " + Seconds(Now())); };
    }

    // Runs frames until `seconds` since the start, writing each change of the music volume as
    // "music <dB> <time>".
    void RunUntil(double seconds) {
        // Time moves in whole frames: a target already reached runs none, and 0.3 would stop at
        // 0.5. The volume is read after the step, so a sound that ends at 1 writes its end first
        // and the lifted music follows one frame later, at 1.25.
        while (Now() < seconds) {
            player.Step();
            const float music = musicGroup->GetVolume();
            if (music != lastMusic) {
                events.push_back("music " + Seconds(music) + " " + Seconds(Now()));
                lastMusic = music;
            }
        }
    }

    Engine::Player player{Engine::PlayerOptions{.frameSeconds = kFrame}};
    Engine::LogCapture log;
    LogicController* controller = nullptr;
    std::unique_ptr<Engine::AudioMixer> mixer;
    Engine::AudioMixerGroup* musicGroup = nullptr;
    Engine::AudioMixerGroup* voiceGroup = nullptr;
    Engine::AudioMixerSnapshot* unmute = nullptr;
    Engine::AudioMixerSnapshot* low = nullptr;
    // The length is the sample count over the rate: 1000 / 1000 gives 1 s here, 1500 / 1000 gives
    // 1.5 s for clipB.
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
    // Kept from case to case, so each case has to end with the music back at 0; otherwise the next
    // would miss its "music -20" event.
    float lastMusic = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SoundEngineTest, ChannelModesAgainstPlayReplayPauseAndStopEndAndSnapshotOnTime) {
    enum class Op { Play, Stop, Pause };
    // `mode` and `delay` count for plays only. The times in a list must not decrease; two actions
    // with the same time run with no frame between them.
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
    // A refused play shows only by its missing end. In "replayed then stopped", A is played twice
    // and stopped once at 0.5, which lifts the music at 0.75. B is then accepted although it
    // forbids any other sound, so the replay did not list A twice; it ends at 0.75 + 1.5 = 2.25.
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
        Engine();
        events.clear();
        // The clock runs on across the cases, so each one takes a new zero for its times.
        start = Engine::Clock::Current().RealtimeSinceStartup();
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            const Action& action = c.actions[i];
            RunUntil(action.at);
            switch (action.op) {
            case Op::Play:
                // The label joins the sound and the action's number from 1, so an A played by the
                // third action reports as "A3" and a replay can be told from the first play.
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
        // Runs past the last expected event, at 3, so that an end which should have been dropped
        // would still be caught.
        RunUntil(4.0);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(a->IsPlaying());
        EXPECT_FALSE(b->IsPlaying());
        // Each case leaves nothing listed: the next one starts from a free channel.
        engine->StopSound("A", "Voice");
        engine->StopSound("B", "Voice");
        // The two extra frames let a music change caused by these stops reach `lastMusic` now,
        // before the next case clears `events`.
        RunUntil(4.5);
    }
    // Checked once for all the cases: neither a refused play nor a stop of a sound that has
    // already ended may log an error.
    EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty());
}

} // namespace
} // namespace Quelmar
