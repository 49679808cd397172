/*
 * Plays audio sources against an audio system that is advanced by hand and checks position, state
 * and volume after a known amount of time. No sound is needed: clips are blocks of zero samples
 * whose length is all that counts. Playback moves only when the system advances, so a test
 * arranges a source, plays frames and reads the result. Later tests cover the edges of a source's
 * life, such as a destroyed clip, a disabled component or an audio system that goes away first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A quarter second: every position below is exact in binary.
constexpr float kFrame = 0.25f;

// Owns a system, a player and two clips. The sources belong to scene objects, so the tests get
// references and do not free the components themselves.
class AudioSourceTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the fixture's system is the current one whatever
    // building the player did. The sources and the listener calls in the tests then reach `audio`.
    AudioSourceTest() { AudioSystem::SetCurrent(&audio); }
    ~AudioSourceTest() override { AudioSystem::SetCurrent(nullptr); }

    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            audio.Advance(seconds);
        }
    }

    // `Play` for a negative delay, else `PlayDelayed`.
    static void PlayOrDelay(AudioSource& source, float delay) {
        if (delay < 0.0f) {
            source.Play();
        } else {
            source.PlayDelayed(delay);
        }
    }

    // The clip is set after the component was added. A source plays on awake by default, but at
    // that moment it has no clip, so it is handed out stopped.
    AudioSource& MakeSource(AudioClip* withClip) {
        auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.SetClip(withClip);
        return source;
    }

    AudioSystem audio; // before the player: its teardown disables the sources
    Player player;
    AudioClip clip{"Tone", 1, 1000, std::vector<float>(3000)}; // three seconds
    AudioClip blip{"Blip", 1, 1000, std::vector<float>(500)};  // half a second
};

// The position is the played time times the pitch, and the checks compare it exactly. A clip that
// ends goes back to 0 and stops, whereas a loop keeps what exceeds the length.
TEST_F(AudioSourceTest, TheClipAdvancesByFrameTimeTimesPitchAndEndsOrWrapsExactly) {
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        float delay; // negative: Play, else PlayDelayed
        int frames;
        float time;
        bool playing;
        float frameSeconds = kFrame;
    };
    // The clip lasts 3 s. Looped for 13 frames it has played 3.25 s and stands at 0.25; a single
    // frame of 7 s passes the end twice and leaves 1. A delay of 0.125 s uses up half of one
    // frame, and the other half is played. With a delay of 1 s the end comes after 4 s, which is
    // frame 16, so after 15 frames the position is still 3.75 - 1 = 2.75.
    const Case cases[] = {
        {"plays at frame time", 1.0f, false, -1.0f, 5, 1.25f, true},
        {"pitch 2 plays twice as fast", 2.0f, false, -1.0f, 4, 2.0f, true},
        {"pitch 0.5 plays half as fast", 0.5f, false, -1.0f, 4, 0.5f, true},
        {"pitch 0 holds", 0.0f, false, -1.0f, 4, 0.0f, true},
        {"the last frame before the end", 1.0f, false, -1.0f, 11, 2.75f, true},
        {"stops at the end", 1.0f, false, -1.0f, 12, 0.0f, false},
        {"pitch 2 ends at half the length", 2.0f, false, -1.0f, 6, 0.0f, false},
        {"a loop wraps", 1.0f, true, -1.0f, 13, 0.25f, true},
        {"a loop at pitch 2 wraps", 2.0f, true, -1.0f, 7, 0.5f, true},
        {"a loop wraps many times in one long frame", 1.0f, true, -1.0f, 1, 1.0f, true, 7.0f},
        {"a delayed start waits at time 0", 1.0f, false, 1.0f, 4, 0.0f, true},
        {"a delayed start then plays", 1.0f, false, 1.0f, 6, 0.5f, true},
        {"a delay ending inside a frame plays the rest", 1.0f, false, 0.125f, 1, 0.125f, true},
        {"a delayed clip ends after delay and length", 1.0f, false, 1.0f, 16, 0.0f, false},
        {"a delayed clip plays before that", 1.0f, false, 1.0f, 15, 2.75f, true},
        {"a negative delay starts at once", 1.0f, false, -0.5f, 1, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(&clip);
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        PlayOrDelay(source, c.delay);
        Frames(c.frames, c.frameSeconds);
        EXPECT_EQ(source.GetTime(), c.time);
        // The clips have 1000 samples a second, so 0.25 s is sample 250.
        EXPECT_EQ(source.GetTimeSamples(), static_cast<int>(c.time * 1000));
        EXPECT_EQ(source.IsPlaying(), c.playing);
        // Removes the case's source, so it does not go on playing during the following ones.
        Object::DestroyImmediate(&source.GetSceneObject());
    }
}

// The result is in seconds of real playback: the rest of the delay plus the rest of the clip
// divided by the pitch.
TEST_F(AudioSourceTest, TheTimeToEndCountsTheDelayAndTheRestOfTheClipAtThePitch) {
    const double forever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        float delay; // negative: Play, else PlayDelayed
        int frames;
        double toEnd;
    };
    // At pitch 2, two frames play 1 s of the clip, and the remaining 2 s take 1 s more. The pitch
    // does not touch the delay: 1 s of waiting plus 3 / 2 s of clip make 2.5.
    const Case cases[] = {
        {"a fresh play lasts the clip", 1.0f, false, -1.0f, 0, 3.0},
        {"part-way through", 1.0f, false, -1.0f, 4, 2.0},
        {"pitch 2 ends at half the length", 2.0f, false, -1.0f, 0, 1.5},
        {"pitch 2 part-way through", 2.0f, false, -1.0f, 2, 1.0},
        {"pitch 0.5 lasts twice as long", 0.5f, false, -1.0f, 0, 6.0},
        {"a delay adds its rest", 1.0f, false, 1.0f, 2, 3.5},
        {"a delay at pitch 2 is not shortened", 2.0f, false, 1.0f, 0, 2.5},
        {"an ended play", 1.0f, false, -1.0f, 12, 0.0},
        {"a loop never ends", 1.0f, true, -1.0f, 1, forever},
        {"pitch 0 never ends", 0.0f, false, -1.0f, 1, forever},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(&clip);
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        PlayOrDelay(source, c.delay);
        Frames(c.frames);
        EXPECT_EQ(source.GetTimeToEnd(), c.toEnd);
        Object::DestroyImmediate(&source.GetSceneObject());
    }

    AudioSource& source = MakeSource(&clip);
    EXPECT_EQ(source.GetTimeToEnd(), 0.0) << "never played";
    source.Play();
    Frames(2);
    source.Pause();
    Frames(4);
    // Two frames were played before the pause, which leaves 3 - 0.5 = 2.5; the four paused frames
    // take nothing away. At pitch 2 the same rest lasts 1.25.
    EXPECT_EQ(source.GetTimeToEnd(), 2.5) << "a pause holds what is left";
    source.SetPitch(2.0f);
    EXPECT_EQ(source.GetTimeToEnd(), 1.25) << "a new pitch counts at once";
    source.Stop();
    EXPECT_EQ(source.GetTimeToEnd(), 0.0) << "stopped";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndTheDelayUntilUnPause) {
    AudioSource& playing = MakeSource(&clip);
    AudioSource& waiting = MakeSource(&clip);
    playing.Play();
    waiting.PlayDelayed(0.5f);
    Frames(1);
    playing.Pause();
    waiting.Pause();
    Frames(4);
    EXPECT_FALSE(playing.IsPlaying());
    EXPECT_FALSE(waiting.IsPlaying());
    EXPECT_EQ(playing.GetTime(), 0.25f);
    // Sources that are paused themselves leave the count, unlike sources held by the listener's
    // pause.
    EXPECT_EQ(audio.PlayingCount(), 0);

    playing.UnPause();
    waiting.UnPause();
    Frames(2);
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_EQ(playing.GetTime(), 0.75f);
    // One frame of the 0.5 s delay had passed before the pause. Of the two frames after it, one
    // finishes the delay and one plays.
    EXPECT_EQ(waiting.GetTime(), 0.25f); // a quarter of the delay was left
    EXPECT_EQ(audio.PlayingCount(), 2);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndStopRewinds) {
    AudioSource& source = MakeSource(&clip);
    source.Play();
    Frames(4);
    // Playing again while playing starts over at 0; it neither goes on nor adds a second voice at
    // the old position.
    source.Play();
    EXPECT_EQ(source.GetTime(), 0.0f);
    Frames(1);
    EXPECT_EQ(source.GetTime(), 0.25f);

    source.Pause();
    source.Play(); // a paused source restarts too
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);

    Frames(2);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    Frames(2);
    EXPECT_EQ(source.GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipDoesNotPlay) {
    AudioSource& source = MakeSource(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
}

// The listener's pause is a state of the system and not of the sources: their time stands still,
// but they still count as playing and go on without a call of their own.
TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySourceWithoutStoppingIt) {
    AudioSource& a = MakeSource(&clip);
    AudioSource& b = MakeSource(&clip);
    a.Play();
    b.Play();
    Frames(1);
    AudioListener::SetPause(true);
    EXPECT_TRUE(audio.IsListenerPaused());
    Frames(3);
    EXPECT_EQ(a.GetTime(), 0.25f);
    EXPECT_EQ(b.GetTime(), 0.25f);
    EXPECT_EQ(audio.PlayingCount(), 2);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_EQ(a.GetTime(), 0.5f);
}

// The source has no clip here, so it counts as playing only because of the one-shot. That lasts
// 0.5 s, two frames, and `GetTime` stays 0 because it reports the position in the source's own
// clip.
TEST_F(AudioSourceTest, AOneShotSoundsOverTheClipUntilItsOwnEndAndLeavesTheTimeAlone) {
    AudioSource& source = MakeSource(nullptr);
    source.PlayOneShot(&blip, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()); // ended at 0.5 s
    EXPECT_EQ(audio.PlayingCount(), 0);

    source.SetClip(&clip);
    source.Play();
    source.PlayOneShot(&blip);
    source.Stop(); // stops the one-shot with the clip
    EXPECT_FALSE(source.IsPlaying());

    LogCapture log;
    // Null is refused with one error line that names the object, and the source stays stopped.
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{
                  "[AudioSource]: PlayOneShot on 'Speaker' was called with a null audio clip"});
}

TEST_F(AudioSourceTest, SettingAnotherClipStopsThePlaybackAndTheSameClipDoesNot) {
    AudioSource& source = MakeSource(&clip);
    source.Play();
    Frames(1);
    // Setting the clip that is already there must change nothing, so code may assign it repeatedly
    // without cutting the playback.
    source.SetClip(&clip);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.25f);
    source.SetClip(&blip);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
}

TEST_F(AudioSourceTest, AClipDestroyedWhilePlayingStopsTheSource) {
    auto doomed = std::make_unique<AudioClip>("Doomed", 1, 1000, std::vector<float>(3000));
    AudioSource& source = MakeSource(doomed.get());
    source.Play();
    Frames(1);
    // The source does not own its clip. Destroying it must leave no dangling pointer behind: after
    // the next advance the source has stopped and reports no clip.
    doomed.reset();
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetClip(), nullptr);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStopsAndLeavesTheSystem) {
    SceneObject& object = SceneObject::Create("Music");
    // Inactive first, so that the clip can be set before the component is enabled for the first
    // time, which is when playing on awake is decided.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(&clip);
    EXPECT_TRUE(source.GetPlayOnAwake());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);
    EXPECT_EQ(source.GetTime(), 0.5f);

    // Disabling is a stop and not a pause: the position is lost and the system no longer counts
    // the source.
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    EXPECT_EQ(audio.PlayingCount(), 0);

    // With the option off, enabling again stays silent, although the clip is still set.
    source.SetPlayOnAwake(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayingADisabledSourceIsRefusedWithAWarning) {
    AudioSource& source = MakeSource(&clip);
    source.SetEnabled(false);
    LogCapture log;
    source.Play();
    source.PlayDelayed(1.0f);
    source.PlayOneShot(&blip);
    EXPECT_FALSE(source.IsPlaying());
    // One warning for each of the three ways to start, so none of them fails silently.
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 3u);
    EXPECT_TRUE(
        log.Contains("[AudioSource]: Play on 'Speaker', whose source is disabled or inactive"));
}

// Volume and listener give 0.5 * 0.5 = 0.25. The master at about half amplitude makes it 0.125,
// and the music group at +6.0206 dB doubles that back to 0.25. At -80 dB the group is silent, so
// the product is exactly 0.
TEST_F(AudioSourceTest, TheEffectiveVolumeMultipliesSourceGroupChainAndListener) {
    AudioMixer mixer("Main");
    AudioMixerGroup& music = mixer.AddGroup("Music", mixer.GetMaster());
    mixer.ExposeParameter("MasterVolume", mixer.GetMaster());
    mixer.ExposeParameter("MusicVolume", music);
    AudioSource& source = MakeSource(&clip);
    source.SetOutputAudioMixerGroup(&music);
    source.SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source.GetEffectiveVolume(), 0.25f);

    mixer.SetFloat("MasterVolume", -6.0206f); // half the amplitude
    EXPECT_NEAR(source.GetEffectiveVolume(), 0.125f, 1e-5f);
    mixer.SetFloat("MusicVolume", 6.0206f);
    EXPECT_NEAR(source.GetEffectiveVolume(), 0.25f, 1e-5f);
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_EQ(source.GetEffectiveVolume(), 0.0f);
    // Brings the group back, so that the zero checked next comes from the mute and not from the
    // group.
    mixer.ClearFloat("MusicVolume");

    source.SetMute(true);
    EXPECT_EQ(source.GetEffectiveVolume(), 0.0f);
}

// Volume is held to at most 1, and pitch to the range from 0 to 3. NaN cannot be clamped, so it
// leaves the former value in place.
TEST_F(AudioSourceTest, VolumeAndPitchAreClampedAndNaNIsIgnored) {
    AudioSource& source = MakeSource(&clip);
    source.SetVolume(1.5f);
    source.SetPitch(-1.0f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    EXPECT_EQ(source.GetPitch(), 0.0f);
    source.SetVolume(0.25f);
    source.SetPitch(4.0f);
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.GetVolume(), 0.25f);
    EXPECT_EQ(source.GetPitch(), 3.0f);
}

// Destroys things in the unusual order, the system before the source and the mixer made while it
// was current. Both must then get through being disabled or destroyed without reaching for the
// system that is gone.
TEST(AudioSystemTest, SourcesAndMixersOutliveTheirSystemSafely) {
    Player player;
    AudioClip clip("Tone", 1, 1000, std::vector<float>(3000));
    auto system = std::make_unique<AudioSystem>();
    // Set after the player was made, so that the source and the mixer below are created with this
    // system as the current one.
    AudioSystem::SetCurrent(system.get());
    auto mixer = std::make_unique<AudioMixer>("Main");
    auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(&clip);
    source.Play();
    system.reset();
    // The player's system is current again, and it never had the source.
    AudioSystem::SetCurrent(&player.Audio());
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 0);
    source.SetEnabled(false); // leaves no system: its own is gone
    mixer.reset();
    Object::DestroyImmediate(&source.GetSceneObject());
}

} // namespace
} // namespace Engine
