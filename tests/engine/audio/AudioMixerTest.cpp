/*
 * Checks how a mixer's volumes change over time and how they combine into gains. The fixture
 * builds one small mixer, and a test starts a snapshot transition or sets an exposed parameter,
 * advances the audio system by hand and reads the volumes back. Two sources of volume meet here:
 * snapshots move the groups, while a parameter that was set covers its group's value until it is
 * cleared. Times are seconds and volumes decibels, so the expected numbers follow from simple
 * proportions.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineContextTest.h"

#include <functional>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Two groups below the master, with "Music" exposed as a parameter. "MusicLow" lowers them by 20
// and 10 dB: the amounts differ, so a group that took its neighbour's target would be noticed.
class AudioMixerTest : public TestSupport::EngineContextTest {
protected:
    AudioMixerTest() {
        mixer = std::make_unique<AudioMixer>("Main");
        music = &mixer->AddGroup("Music", mixer->GetMaster());
        sounds = &mixer->AddGroup("Sounds", mixer->GetMaster());
        mixer->ExposeParameter("MusicVolume", *music);
        normal = &mixer->AddSnapshot("Normal"); // every group at 0 dB
        musicLow = &mixer->AddSnapshot("MusicLow");
        musicLow->SetVolume(*music, -20.0f);
        musicLow->SetVolume(*sounds, -10.0f);
    }
    // Destroys the mixer while the base class, and with it the engine context, still exists.
    ~AudioMixerTest() override { mixer.reset(); }

    // Starts from NaN, which equals nothing, so a read that leaves the value alone also fails the
    // caller's comparison.
    float MusicParameter() const {
        float value = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
        return value;
    }

    AudioSystem& audio = context.Audio();
    std::unique_ptr<AudioMixer> mixer;
    // The four pointers below are owned by the mixer and are valid only as long as it is.
    AudioMixerGroup* music = nullptr;
    AudioMixerGroup* sounds = nullptr;
    AudioMixerSnapshot* normal = nullptr;
    AudioMixerSnapshot* musicLow = nullptr;
};

TEST_F(AudioMixerTest, ATransitionMovesEveryGroupLinearlyAndIsHalfwayAtHalfTheTime) {
    musicLow->TransitionTo(1.0f);
    EXPECT_TRUE(mixer->IsTransitioning());
    EXPECT_EQ(music->GetVolume(), 0.0f); // nothing moves before the system advances
    audio.Advance(0.5f);
    // Linear in decibels, not in amplitude: half of the way from 0 to -20 is -10, and from 0 to
    // -10 it is -5.
    EXPECT_FLOAT_EQ(music->GetVolume(), -10.0f);
    EXPECT_FLOAT_EQ(sounds->GetVolume(), -5.0f);
    EXPECT_FLOAT_EQ(MusicParameter(), -10.0f);
    EXPECT_EQ(mixer->GetMaster().GetVolume(), 0.0f);
    audio.Advance(0.75f); // past the end: it stops at the snapshot
    EXPECT_EQ(music->GetVolume(), -20.0f);
    EXPECT_EQ(sounds->GetVolume(), -10.0f);
    EXPECT_FALSE(mixer->IsTransitioning());
}

// Zero and negative times both skip the gradual move, so the volumes are there without an advance.
TEST_F(AudioMixerTest, ATransitionOfNoTimeAppliesInsideTheCall) {
    musicLow->TransitionTo(0.0f);
    EXPECT_EQ(music->GetVolume(), -20.0f);
    EXPECT_FALSE(mixer->IsTransitioning());
    normal->TransitionTo(-1.0f);
    EXPECT_EQ(music->GetVolume(), 0.0f);
}

// After half a second music stands at -10. Half of the way from there to 0 is -5; starting from
// the -20 of the unfinished snapshot would give -10 instead.
TEST_F(AudioMixerTest, ANewTransitionStartsFromWhereTheLastOneGot) {
    musicLow->TransitionTo(1.0f);
    audio.Advance(0.5f);
    normal->TransitionTo(1.0f);
    audio.Advance(0.5f);
    EXPECT_FLOAT_EQ(music->GetVolume(), -5.0f);
    EXPECT_FLOAT_EQ(sounds->GetVolume(), -2.5f);
}

TEST_F(AudioMixerTest, TransitionsGoOnWhileTheListenerIsPaused) {
    // The pause holds the playback of sources, but a mixer's transitions must not depend on it.
    AudioListener::SetPause(true);
    musicLow->TransitionTo(1.0f);
    audio.Advance(0.5f);
    EXPECT_FLOAT_EQ(music->GetVolume(), -10.0f);
}

TEST_F(AudioMixerTest, AnExposedParameterReadsAndSetsItsGroupVolumeWithinTheRange) {
    EXPECT_EQ(MusicParameter(), 0.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.5f));
    EXPECT_EQ(MusicParameter(), -12.5f);
    EXPECT_EQ(music->GetVolume(), -12.5f);
    // Values outside the range are accepted and clamped, with true as the answer. NaN has no place
    // in the range, so it is refused and the former value stays.
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", 30.0f));
    EXPECT_EQ(MusicParameter(), AudioMixerGroup::MAX_VOLUME_DB);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -200.0f));
    EXPECT_EQ(MusicParameter(), AudioMixerGroup::MIN_VOLUME_DB);
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(MusicParameter(), AudioMixerGroup::MIN_VOLUME_DB);
}

// The group "Sounds" exists, but a parameter works only after it was exposed. A failed read leaves
// the caller's variable as it was.
TEST_F(AudioMixerTest, AParameterThatIsNotExposedIsNeitherReadNorSet) {
    float value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("SoundsVolume", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer->SetFloat("SoundsVolume", -3.0f));
    EXPECT_FALSE(mixer->ClearFloat("SoundsVolume"));
    EXPECT_EQ(sounds->GetVolume(), 0.0f);
}

// The transition still moves the music group to -20, but the set value covers it and reads -3.
// Clearing takes the cover away and so reveals -20, not the volume from before the transition.
TEST_F(AudioMixerTest, ASetParameterHoldsItsGroupAgainstSnapshotsUntilCleared) {
    mixer->SetFloat("MusicVolume", -3.0f);
    musicLow->TransitionTo(1.0f);
    audio.Advance(1.0f);
    EXPECT_EQ(MusicParameter(), -3.0f);
    EXPECT_EQ(sounds->GetVolume(), -10.0f);
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_EQ(MusicParameter(), -20.0f); // the snapshot moved it underneath
}

TEST_F(AudioMixerTest, GroupsFindSnapshotsAndParametersRefuseForeignGroupsAndTakenNames) {
    EXPECT_EQ(mixer->FindGroup("Music"), music);
    EXPECT_EQ(mixer->FindGroup("Master"), &mixer->GetMaster());
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
    EXPECT_EQ(mixer->FindSnapshot("MusicLow"), musicLow);
    EXPECT_EQ(mixer->FindSnapshot("Quiet"), nullptr);
    EXPECT_EQ(music->GetParent(), &mixer->GetMaster());
    EXPECT_EQ(mixer->GetMaster().GetParent(), nullptr);
    EXPECT_EQ(&music->GetAudioMixer(), mixer.get());

    // A second mixer supplies a group that `mixer` does not own, for the refusals below.
    AudioMixer other("Other");
    // Two kinds of misuse: a name that is taken already, and a group of another mixer used as a
    // parent, as a parameter's target or in a snapshot.
    const std::function<void()> refused[] = {
        [&] { mixer->AddGroup("Music", mixer->GetMaster()); },
        [&] { mixer->AddGroup("Voice", other.GetMaster()); },
        [&] { mixer->AddSnapshot("Normal"); },
        [&] { mixer->ExposeParameter("MusicVolume", *sounds); },
        [&] { mixer->ExposeParameter("OtherVolume", other.GetMaster()); },
        [&] { musicLow->SetVolume(other.GetMaster(), -1.0f); },
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_THROW(refused[i](), std::invalid_argument) << "case " << i;
    }
    // The refused call with a foreign parent must not leave a half-added group behind.
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
}

// A gain is 10^(dB/20), so -6.0206 dB is about 0.5. With master and music both there, music gets
// 0.5 * 0.5 = 0.25 while sounds keeps 0.5. The lowest volume counts as silence, so the gain is
// exactly 0 and not merely tiny.
TEST_F(AudioMixerTest, AGroupGainIsTheProductDownTheTreeAndSilentAtTheBottomOfTheRange) {
    mixer->ExposeParameter("MasterVolume", mixer->GetMaster());
    mixer->SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(music->GetGain(), 0.5f, 1e-5f);
    mixer->SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(music->GetGain(), 0.25f, 1e-5f);
    EXPECT_NEAR(sounds->GetGain(), 0.5f, 1e-5f);
    mixer->SetFloat("MasterVolume", AudioMixerGroup::MIN_VOLUME_DB);
    EXPECT_EQ(sounds->GetGain(), 0.0f);
}

} // namespace
} // namespace Engine
