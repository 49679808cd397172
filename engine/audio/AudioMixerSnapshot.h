#pragma once

#include "engine/object/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AudioMixer;
class AudioMixerGroup;

/// A stored state of a mixer: a volume for each of its groups. Made by `AudioMixer::AddSnapshot`
/// and owned by the mixer.
class AudioMixerSnapshot : public Object {
public:
    AudioMixer& GetAudioMixer() const { return _mixer; }

    /// Sets the volume in decibels (clamped to the group range; NaN ignored) that this snapshot
    /// gives `group`. Throws `std::invalid_argument` for a group of another mixer.
    void SetVolume(AudioMixerGroup& group, float volumeDb);

    /// Moves the mixer's groups from their present volumes to this snapshot's, linearly over
    /// `seconds` of unscaled time as the audio system advances; at once (inside the call) for 0
    /// or less. Replaces a transition under way, starting from where it got to. Groups held by an
    /// exposed parameter follow underneath and show the snapshot's value once cleared.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;

    AudioMixerSnapshot(std::string name, AudioMixer& mixer)
        : Object(std::move(name))
        , _mixer(mixer) {}

    AudioMixer& _mixer;
    std::vector<std::pair<AudioMixerGroup*, float>> _volumes;
};

} // namespace Engine
