#pragma once

#include "components/SoundPack/Engine/SnapshotMixerType.h"
#include "components/SoundPack/Engine/SoundChannelMode.h"
#include "components/SoundPack/Engine/SoundGroupPlayMode.h"
#include "components/SoundPack/Engine/SoundHelper.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/HostedSingleton.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {
class AudioMixerSnapshot;
class AudioSource;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Quelmar {

/// Plays the sounds that the scenes carry: every sound is an audio source on a named scene object,
/// grouped into channels by the mixer group it outputs to (see `SoundHelper`). Single sounds play
/// by name and channel under a `SoundChannelMode`; a sound group is a channel whose sources a
/// `SoundGroupPlayMode` picks from. Plays may fade in, stops may fade out, and a non-looping play
/// calls its feedback when the sound has ended. The engine also moves the mixer between the
/// registered snapshots: the current one, and a channel's connected one while it plays a sound.
///
/// Timing: the end of a sound is waited for in real time (the time scale does not touch it) and
/// read from the source itself, so a pitch other than 1 or a paused listener moves it; fades run
/// in game time. Both are routines on the engine's own object and stop with it.
///
/// Each source has at most one entry in its channel's playing list and at most one pending end:
/// a replay takes the earlier play's place, whose feedback is then never called. Unknown
/// channels and sounds log an error line and change nothing; nothing throws to the caller.
/// Feedback may call back into the engine. Main thread only.
class SoundEngine : public HostedSingleton<SoundEngine> {
public:
    /// What a play calls when its sound has ended. Bound to a member of an engine object, it is
    /// skipped once that object is destroyed.
    using Feedback = Engine::Delegate<void()>;

    /// The state of one listed single sound, or of one sound group.
    struct SoundInfo {
        /// The sound's name (empty for a group).
        std::string Name;
        /// The channel; for a group, the group's name.
        std::string Channel;
        SoundChannelMode ChannelMode = SoundChannelMode::Default;
        SoundGroupPlayMode GroupMode = SoundGroupPlayMode::Random;
        /// The feedback of the play whose end is pending (empty when none or withdrawn).
        Feedback Callback;
        /// Groups only: the next index (`Sequentially`) or the queue of indices (`Shuffle`).
        std::variant<std::monostate, int, std::deque<int>> Parameter;
        /// The running end-of-sound wait, if any.
        Engine::RoutineHandle CompleteRoutine;
        /// The source; for a group, the one picked by the last play.
        Engine::Ref<Engine::AudioSource> Source;

    private:
        friend class SoundEngine;
        // A running volume fade and the volume the source goes back to when it ends or is cut.
        Engine::RoutineHandle _fadeRoutine;
        std::optional<float> _fadeVolume;
    };

    /// Plays `name` of `channel`: `PlaySoundSingleFade` without a fade.
    void PlaySoundSingle(const std::string& name, const std::string& channel = DEFAULT_STR,
                         SoundChannelMode channelMode = SoundChannelMode::Default,
                         float delay = 0.0f, Feedback feedback = nullptr);
    /// Plays one sound once (its clip from the start), after `delay` seconds when positive, with
    /// the volume fading in from 0 over `fade` seconds (after the delay) when positive. Nothing
    /// happens for an unknown sound, a source without a clip or disabled, or a play the channel
    /// mode forbids; `feedback` is then never called. A looping source stays listed until
    /// stopped and never calls back.
    void PlaySoundSingleFade(const std::string& name, const std::string& channel,
                             SoundChannelMode channelMode, float delay, float fade,
                             Feedback feedback = nullptr);
    /// `StopSoundFade` without a fade.
    void StopSound(const std::string& name, const std::string& channel);
    /// Stops one sound, at once or fading out over `fade` seconds; its pending feedback is never
    /// called. The channel's connected snapshot gives way to the current one at once.
    void StopSoundFade(const std::string& name, const std::string& channel, float fade);
    /// Pauses the source and drops its pending end (no feedback); it stays listed, so it still
    /// counts for the channel modes, until it is played again or stopped.
    void PauseSound(const std::string& name, const std::string& channel);

    /// Plays one sound of `group`: `PlaySoundGroupFade` without a fade.
    void PlaySoundGroup(const std::string& group = DEFAULT_STR,
                        SoundGroupPlayMode playMode = SoundGroupPlayMode::Random,
                        float delay = 0.0f, Feedback feedback = nullptr);
    /// Picks a source of the channel named `group` by `playMode` and plays it at once (the delay
    /// holds back only the fade and the feedback: it comes `delay` seconds after the sound's
    /// end). A later play with another mode starts that mode afresh. Nothing happens for a name
    /// that is not a channel.
    void PlaySoundGroupFade(const std::string& group, SoundGroupPlayMode playMode, float delay,
                            float fade, Feedback feedback = nullptr);
    /// `StopSoundFade` of a group without a fade.
    void StopSound(const std::string& group = DEFAULT_STR);
    /// Stops the group's current source, at once or fading out, and drops its pending feedback;
    /// the channel's connected snapshot gives way as for a single sound. Nothing for a group never
    /// played.
    void StopSoundFade(const std::string& group, float fade);
    /// Pauses the group's current source and drops its pending feedback.
    void PauseSound(const std::string& group = DEFAULT_STR);

    /// Clip length in seconds (0 without a clip), volume and pitch of a sound; -1 when it is
    /// unknown (after the error line).
    float GetSoundLength(const std::string& name, const std::string& channel);
    float GetSoundVolume(const std::string& name, const std::string& channel);
    float GetSoundPitch(const std::string& name, const std::string& channel);
    /// The same of the group's current source; -1 for a group never played.
    float GetSoundLength(const std::string& group = DEFAULT_STR) const;
    float GetSoundVolume(const std::string& group = DEFAULT_STR) const;
    float GetSoundPitch(const std::string& group = DEFAULT_STR) const;
    /// Sets a sound's volume ([0, 1]) or pitch ([0, 3]); clamped by the source.
    void SetSoundVolume(float value, const std::string& name, const std::string& channel);
    void SetSoundPitch(float value, const std::string& name, const std::string& channel);
    /// The same on the group's current source; nothing for a group never played.
    void SetSoundVolume(float value, const std::string& group = DEFAULT_STR);
    void SetSoundPitch(float value, const std::string& group = DEFAULT_STR);
    /// Whether the sound's source plays (a delayed start counts; paused does not).
    bool SoundIsPlaying(const std::string& name, const std::string& channel);
    /// Whether the group's current source plays; false for a group never played.
    bool SoundIsPlaying(const std::string& group = DEFAULT_STR) const;
    /// The play position in seconds while the sound plays, else 0.
    float GetSoundTime(const std::string& name, const std::string& channel = DEFAULT_STR);

    /// The source of `name` in `channel`, or null after the error "[SoundEngine]: channel [..]
    /// not found" or "[SoundEngine]: sound [..] not found in channel [..]" (also for a source
    /// destroyed since the scan).
    Engine::AudioSource* GetSound(const std::string& name,
                                  const std::string& channel = DEFAULT_STR);
    /// The channel's live sources in the order they were found; empty for an unknown channel.
    std::vector<Engine::AudioSource*> GetSounds(const std::string& channel = DEFAULT_STR) const;
    /// The channel names in the order they were found.
    std::vector<std::string> GetChannels() const;
    /// Scans the scenes for sources again (`SoundHelper::FindAudioSources`). Playing lists are
    /// kept; a channel new in the scan gets an empty one.
    void LoadDataBase();

    /// Drops `feedback` from every pending end, so that it is not called; the sounds go on and
    /// end as before. Components withdraw their callbacks so when they are disposed.
    void Unsubscribe(const Feedback& feedback);

    /// Registers the snapshot of `type`; a later registration of the same type is ignored.
    void AddMixerSnapshot(SnapshotMixerType type, Engine::AudioMixerSnapshot& snapshot);
    /// Connects `channel` to the snapshot of `type`, applied while a sound of it plays; a later
    /// connection of the same channel is ignored.
    void ConnectSnapshotWithChannel(const std::string& channel, SnapshotMixerType type);
    /// Makes `type` current (when `_setToCurrent`) and moves the mixer to its registered snapshot
    /// over `time` seconds. A lowered-music type is ignored altogether while everything or the
    /// music is muted.
    void SetShapshot(SnapshotMixerType type, float time = 0.0f, bool _setToCurrent = true);
    /// Moves the mixer back to the current type's snapshot over `time` seconds, if registered.
    void ResetSnapshot(float time = 0.0f);
    /// The current snapshot type (`AudioUnmute` at first).
    SnapshotMixerType GetCurrentSnapshot() const { return _currentSnapshot; }

    static constexpr Engine::StoredName<SoundEngine> STORED_NAME{"Quelmar.SoundEngine"};
    static void Describe(Engine::TypeBuilder<SoundEngine>& t);

    /// The channel of sources without a mixer group and the default channel and group name.
    static constexpr const char* DEFAULT_STR = "Default";

protected:
    void HandleCreated() override;
    void HandleDestroyed() override;

private:
    using SoundList = std::vector<std::unique_ptr<SoundInfo>>;

    SoundList& PlayingList(const std::string& channel);
    static SoundInfo* FindListed(const SoundList& list, const Engine::AudioSource* source);
    const SoundInfo* FindGroup(const std::string& group) const;
    Engine::AudioSource* GroupSource(const std::string& group) const;
    int PickGroupIndex(SoundInfo& info, SoundGroupPlayMode playMode, int count);

    // Starts the source's play and its end wait; `extraWait` lengthens the wait (group delays).
    void StartPlay(SoundInfo& info, Engine::AudioSource& source, float delay, float fade,
                   bool deferStart, double extraWait);
    void StartFadeOut(SoundInfo& info, Engine::AudioSource& source, float fade,
                      std::function<void()> done);
    void StopEndWait(SoundInfo& info);
    // Stops a running fade; the volume it would have gone back to, if any.
    std::optional<float> StopFade(SoundInfo& info);
    // Removes a listed record with its routines, restoring a faded volume.
    void RemoveListed(const std::string& channel, const SoundInfo* info);
    // Stops the record's end wait and fade (restoring the faded volume).
    void Release(SoundInfo& info);
    void PruneDead(SoundList& list);
    void SoundEnded(SoundInfo& info, bool group);

    void SnapshotForChannelIn(const std::string& channel);
    void SnapshotForChannelOut(const std::string& channel);
    void TransitionTo(SnapshotMixerType type, float time);

    Engine::Routine EndOfSound(SoundInfo& info, double extraWait, bool group);
    static Engine::Routine WaitForVolume(Engine::Ref<Engine::AudioSource> source, float target,
                                         float delay, float time, std::function<void()> callback);

    std::unordered_map<std::string, SoundList> _playingSounds;
    std::unordered_map<std::string, SoundInfo> _playingGroupSounds; // nodes never move
    std::unordered_map<SnapshotMixerType, Engine::Ref<Engine::AudioMixerSnapshot>>
        _audioMixerSnapshots;
    std::unordered_map<std::string, SnapshotMixerType> _snapshotByChannel;
    SnapshotMixerType _currentSnapshot = SnapshotMixerType::AudioUnmute;
    static constexpr float _SNAPSHOT_TRANSITION_TIME = 0.25f;
    SoundMap _soundsByChannel;
};

} // namespace Quelmar
