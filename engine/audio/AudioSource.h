#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

/// Plays an audio clip on a scene object. The clip advances by the frame's unscaled time times
/// the pitch, when the current `AudioSystem` is advanced; a non-looping clip stops at its end
/// (time back to 0), a looping one wraps. The source refers to its clip and output group; it owns
/// neither, and a clip or group that is destroyed reads as none (a playing source whose clip
/// goes stops).
///
/// Enabling the source joins the current audio system and, with play-on-awake and a clip, plays
/// it; disabling it stops it and leaves the system. Playing needs the source to be enabled on an
/// active object: otherwise `Play`, `PlayDelayed` and `PlayOneShot` log a warning and do nothing.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClip* GetClip() const { return _clip.Get(); }
    /// Sets the clip; a different clip than the current one stops the source's own playback
    /// (one-shots go on).
    void SetClip(AudioClip* clip);

    /// Gain of the source in [0, 1] (clamped; NaN ignored).
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);
    /// Speed factor of playback in [0, 3] (clamped; NaN ignored): 2 plays twice as fast, 0 holds.
    /// Playing backwards is not provided.
    float GetPitch() const { return _pitch; }
    void SetPitch(float pitch);
    /// Whether the clip starts over at its end instead of stopping; may change while playing.
    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// A muted source goes on playing, silently.
    bool GetMute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    /// Whether enabling the source plays its clip (true by default).
    bool GetPlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    /// The mixer group the source outputs to, or null for none.
    AudioMixerGroup* GetOutputAudioMixerGroup() const { return _output.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    /// Plays the clip from its start (a paused or playing source restarts). Nothing happens
    /// without a clip.
    void Play();
    /// `Play`, with the start held back by `seconds` of unscaled time (0 for a negative or NaN
    /// value). The source counts as playing while it waits, at time 0.
    void PlayDelayed(float seconds);
    /// Plays `clip` once over whatever the source plays, at the source's pitch and its volume
    /// times `volumeScale`; it ignores the loop flag and leaves `time` alone. A null clip is an
    /// error line.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    /// Holds the clip, a delayed start and the one-shots where they are; `IsPlaying` answers
    /// false until `UnPause` (or `Play`). Does nothing when nothing plays.
    void Pause();
    void UnPause();

    /// Playing, a delayed start waiting, or a one-shot sounding, and not paused.
    bool IsPlaying() const;
    /// Play position in seconds into the clip (0 without a clip).
    float GetTime() const;
    /// Play position in frames of the clip (whole frames, rounded down).
    int GetTimeSamples() const;
    /// Unscaled seconds until the present play of the clip stops by itself, at the present pitch:
    /// what is left of a delayed start plus the rest of the clip divided by the pitch (a paused
    /// play counts as if resumed now). 0 when the clip does not play (stopped, ended, no clip);
    /// infinity while it loops or the pitch is 0. One-shots are not counted.
    double GetTimeToEnd() const;

    /// The gain a mix would give the source: its volume, times its output group's gain (parents
    /// included), times the listener volume; 0 when muted. Whether it plays is not considered.
    float GetEffectiveVolume() const;

    /// Stored fields: "clip" (an asset reference), "outputAudioMixerGroup" (an asset reference
    /// "<mixer>/<group>"), "volume", "pitch", "loop", "mute", "playOnAwake". Values a scene file
    /// gives out of range are brought into range when the source is enabled.
    static void Describe(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        Ref<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0; // in frames of the clip
    };

    /// Moves playback on by `seconds` of unscaled time (called by the system only).
    void Advance(double seconds);
    bool CanPlay(const char* operation) const;
    void StopClip();
    void Leave();

    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _output;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;

    bool _playing = false; // the clip plays or waits for its delayed start
    bool _paused = false;
    double _delay = 0.0;    // unscaled seconds before the clip starts
    double _position = 0.0; // in frames of the clip; fractional, so pitch stays exact
    std::vector<OneShot> _oneShots;
    AudioSystem* _system = nullptr;
};

} // namespace Engine
