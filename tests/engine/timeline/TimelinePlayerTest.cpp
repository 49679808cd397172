#include "engine/timeline/TimelinePlayer.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/timeline/Timeline.h"

#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Quarter-second frames: every time below is exact in binary.
constexpr float kFrame = 0.25f;

// A cinematic of 3 s: sparks on from 0.5 to 1.5 s, a whoosh at 0 and music at 1 s.
class TimelinePlayerTest : public ::testing::Test {
protected:
    TimelinePlayerTest() {
        timeline.AddActivationTrack({"Fx", "Sparks", 0.5, 1.5});
        timeline.AddAudioTrack({"Sound", &whoosh, 0.0});
        timeline.AddAudioTrack({"Music", &music, 1.0});
        SceneObject::Create("Sparks", &root.GetTransform());
        sound.SetPlayOnAwake(false);
        musicSource.SetPlayOnAwake(false);
        player.SetTimeline(&timeline);
        player.SetAudioBinding(0, &sound);
        player.SetAudioBinding(1, &musicSource);
    }

    bool SparksActive() const {
        return root.GetTransform().Find("Sparks")->GetSceneObject().ActiveSelf();
    }

    // Simulated frames: the player's frame hook advances the timeline by the frame's delta.
    struct Frames {
        Player engine;
        void operator()(int count, float seconds) {
            for (int i = 0; i < count; ++i) {
                engine.Step(seconds);
            }
        }
    } frames;
    AudioClip whoosh{"Whoosh", 1, 1000, std::vector<float>(8000)};
    AudioClip music{"Music", 1, 1000, std::vector<float>(8000)};
    Timeline timeline{"Cinematic", 3.0};
    SceneObject& root = SceneObject::Create("Stop");
    TimelinePlayer& player = root.AddComponent<TimelinePlayer>();
    AudioSource& sound = SceneObject::Create("Sound").AddComponent<AudioSource>();
    AudioSource& musicSource = SceneObject::Create("Music").AddComponent<AudioSource>();
};

TEST_F(TimelinePlayerTest, TracksFireAtTheirTimesAndTheTimeHoldsAtTheDuration) {
    struct Step {
        int frames;
        double time;
        bool sparks;
        bool soundPlays;
        bool musicPlays;
    };
    player.Play();
    const Step steps[] = {
        {1, 0.25, false, true, false}, // the track at 0 starts in the first advance
        {1, 0.5, true, true, false},   // the activation's start is inside its span
        {2, 1.0, true, true, true},    // music starts when the time reaches 1 s
        {2, 1.5, false, true, true},   // the end is outside the span
        {8, 3.0, false, true, true},   // holds at the duration, no longer playing
    };
    for (const Step& step : steps) {
        frames(step.frames, kFrame);
        EXPECT_DOUBLE_EQ(player.GetTime(), step.time);
        EXPECT_EQ(SparksActive(), step.sparks) << step.time;
        EXPECT_EQ(sound.IsPlaying(), step.soundPlays) << step.time;
        EXPECT_EQ(musicSource.IsPlaying(), step.musicPlays) << step.time;
    }
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(sound.GetClip(), &whoosh);
    EXPECT_EQ(musicSource.GetClip(), &music);
}

TEST_F(TimelinePlayerTest, PauseHoldsTimeAndSoundsAndResumeGoesOn) {
    player.Play();
    frames(5, kFrame); // 1.25 s: both sounds started
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    frames(4, kFrame);
    EXPECT_DOUBLE_EQ(player.GetTime(), 1.25);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(musicSource.IsPlaying());

    player.Resume();
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(musicSource.IsPlaying());
    frames(1, kFrame);
    EXPECT_DOUBLE_EQ(player.GetTime(), 1.5);
    EXPECT_FALSE(SparksActive());
}

TEST_F(TimelinePlayerTest, RewindStartsTheTracksAgainAndStopEndsTheSounds) {
    player.Play();
    frames(6, kFrame); // 1.5 s
    musicSource.Stop();
    player.Rewind();
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.0);
    frames(4, kFrame); // 1 s again: the music track starts a second time
    EXPECT_TRUE(musicSource.IsPlaying());
    EXPECT_TRUE(SparksActive());

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.0);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(musicSource.IsPlaying());
    frames(2, kFrame);
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.0);
}

TEST_F(TimelinePlayerTest, SetTimeSkipsWhatLiesBeforeItAndPlayAtTheEndStartsOver) {
    player.SetTime(1.25);
    player.Play();
    frames(1, kFrame);
    EXPECT_FALSE(sound.IsPlaying());       // its start lay before the time set
    EXPECT_FALSE(musicSource.IsPlaying()); // so did this one's
    player.SetTime(99.0);
    EXPECT_DOUBLE_EQ(player.GetTime(), 3.0);
    frames(1, kFrame);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_DOUBLE_EQ(player.GetTime(), 0.0);
    frames(1, kFrame);
    EXPECT_TRUE(sound.IsPlaying());
}

} // namespace
} // namespace Engine
