#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace Engine {

class AudioSource;
class Timeline;

/// Plays a `Timeline` on its scene object: its time runs on scaled game time (the frame hook
/// advances it), activation tracks switch objects below this one on and off, and audio tracks
/// play their clips on the audio sources bound to them.
///
/// - An audio track starts (its source gets the clip and plays it) in the advance that takes the
///   time to its start or past it; a track at 0 starts in the first advance after `Play`.
/// - An activation track's object is active while start <= time < end and inactive otherwise;
///   each advance while playing applies that, and only changes an object whose wanted state
///   changed since (the first advance after `Play` applies every track).
/// - At the duration the time holds there and the player stops playing; the objects and sounds
///   stay as they are.
class TimelinePlayer final : public Behaviour {
public:
    Timeline* GetTimeline() const { return _timeline.Get(); }
    /// Stops, rewinds, and plays `timeline` from now on (null: nothing); bindings are kept.
    void SetTimeline(Timeline* timeline);

    /// Seconds of the timeline (0 without one).
    double GetDuration() const;
    /// Seconds into the timeline; at most the duration.
    double GetTime() const { return _time; }
    /// Moves to `seconds` (clamped to [0, duration]) without firing what lies between; audio
    /// tracks that start later than that start again when the time passes them. Activation
    /// applies with the next advance while playing.
    void SetTime(double seconds);

    /// Plays from the present time (from 0 when it is at the end); resumes a paused player.
    void Play();
    /// Holds the time and pauses the sounds the timeline started; nothing when not playing.
    void Pause();
    /// Goes on after `Pause`; nothing when not paused.
    void Resume();
    /// Ends playback: stops the sounds the timeline started, time back to 0.
    void Stop();
    /// Back to time 0, playing or not; the audio tracks start again as the time passes them.
    void Rewind() { SetTime(0.0); }
    /// Playing and not paused.
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }

    /// Binds audio track `track` (the timeline's order) to `source` (null: unbound); tracks
    /// without a source play nothing. An index below 0 is ignored.
    void SetAudioBinding(int track, AudioSource* source);
    /// The source bound to audio track `track`, or null.
    AudioSource* GetAudioBinding(int track) const;
    /// The number of audio tracks of the timeline: the outputs that take an audio source.
    int AudioTrackCount() const;

    /// Moves the time on by `seconds` (negative or NaN counts as 0) while playing, then applies
    /// the tracks. The frame hook calls it with the frame's scaled delta; a test may call it.
    void Advance(double seconds);

    /// Stored fields: "timeline" (an asset reference), "playOnAwake", "audioBindings" (scene
    /// references to audio sources, in audio-track order).
    static void Describe(TypeBuilder<TimelinePlayer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyActivation(bool all);
    void StartAudio();
    void ForEachStartedSource(void (AudioSource::*action)());
    void ResetTracks();

    Ref<Timeline> _timeline;
    std::vector<Ref<AudioSource>> _audioBindings;
    bool _playOnAwake = false;
    double _time = 0.0;
    bool _playing = false;
    bool _paused = false;
    bool _applyAll = true;                   // the next advance applies every activation track
    std::vector<bool> _audioStarted;         // per audio track, since the time last went before it
    std::vector<signed char> _activeApplied; // per activation track: -1 none yet, 0, 1
};

} // namespace Engine
