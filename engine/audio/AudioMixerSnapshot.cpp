/*
 * Edits the volumes a snapshot stores and hands transitions to its mixer. SetVolume only changes
 * stored values; the groups move when TransitionTo runs.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void AudioMixerSnapshot::SetVolume(AudioMixerGroup& group, float volumeDb) {
    if (&group.GetAudioMixer() != &_mixer) {
        throw std::invalid_argument("AudioMixerSnapshot '" + GetName() + "': group '" +
                                    group.GetName() + "' is of another mixer");
    }
    if (std::isnan(volumeDb)) {
        return;
    }
    float clamped =
        std::clamp(volumeDb, AudioMixerGroup::MIN_VOLUME_DB, AudioMixerGroup::MAX_VOLUME_DB);
    for (auto& [held, volume] : _volumes) {
        if (held == &group) {
            volume = clamped;
            return;
        }
    }
    // Reached for a group added to the mixer after the snapshot was made; without an entry a
    // transition would leave that group alone.
    _volumes.emplace_back(&group, clamped);
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    _mixer.StartTransition(*this, seconds);
}

} // namespace Engine
