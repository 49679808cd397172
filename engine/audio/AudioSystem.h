#pragma once

#include <vector>

namespace Engine {

class AudioMixer;
class AudioSource;

/// The audio backend: it moves every playing source along its clip and every mixer along its
/// snapshot transition, by the time the player hands it once per frame. Nothing advances
/// between those calls, so positions are exact functions of the frames run (tests step frames
/// and read them). No sound is output; a real output would read the same state.
///
/// Sources join the system that is current when they are enabled, mixers the one that is current
/// when they are made; each leaves when it is disabled or destroyed. A system that goes first
/// lets them go.
class AudioSystem {
public:
    AudioSystem() = default;
    /// Releases its sources and mixers (they stop advancing) and stops being current.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system of the current engine context; throws `NoCurrentFacility` outside one.
    static AudioSystem& Current();
    /// Puts `system` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(AudioSystem* system);

    /// Advances every enabled source and every mixer transition by `seconds` of unscaled time
    /// (negative or NaN counts as 0). Sources hold still while the listener is paused; mixer
    /// transitions do not. Calls no game code, so it may run at any point of the frame.
    void Advance(float seconds);

    /// Enabled sources that are playing (a delayed start and a one-shot count).
    int PlayingCount() const;

    /// Overall gain of everything heard, in [0, 1] (values outside are clamped, NaN ignored).
    float GetListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    /// While paused, no source advances; they keep their state and go on when unpaused.
    bool IsListenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }

private:
    friend class AudioMixer;
    friend class AudioSource;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioMixer& mixer);
    void Remove(AudioMixer& mixer);

    std::vector<AudioSource*> _sources;
    std::vector<AudioMixer*> _mixers;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
};

} // namespace Engine
