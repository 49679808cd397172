#pragma once

#include "engine/object/Object.h"

#include <optional>
#include <string>

namespace Engine {

class AudioMixer;

/// A bus of an audio mixer that sources output to. Its volume is an attenuation in decibels in
/// [-80, 20] (-80 is silence); it is set by the mixer's snapshots, or through an exposed
/// parameter, which then holds it until cleared (see `AudioMixer::SetFloat`). The mixer owns its
/// groups; sound engines use a group's name as the name of the channel its sources play on.
class AudioMixerGroup : public Object {
public:
    /// Lowest and highest volume in decibels.
    static constexpr float MIN_VOLUME_DB = -80.0f;
    static constexpr float MAX_VOLUME_DB = 20.0f;

    AudioMixer& GetAudioMixer() const { return _mixer; }
    /// The group this one feeds into; null for the mixer's master group.
    AudioMixerGroup* GetParent() const { return _parent; }

    /// The volume in decibels now: the exposed parameter's value while one is set, else the
    /// snapshot value (part-way through a transition, the value reached so far).
    float GetVolume() const { return _override.value_or(_snapshotVolume); }
    /// The linear gain of this group and every parent: the product of 10^(dB / 20); 0 at or below
    /// MIN_VOLUME_DB.
    float GetGain() const;

private:
    friend class AudioMixer;

    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
        : Object(std::move(name))
        , _mixer(mixer)
        , _parent(parent) {}

    AudioMixer& _mixer;
    AudioMixerGroup* _parent;
    float _snapshotVolume = 0.0f;
    std::optional<float> _override;
};

} // namespace Engine
