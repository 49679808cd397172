/*
 * Works out a group's linear gain by multiplying along its parent chain; -20 dB under -6 dB gives
 * about 0.1 * 0.5 = 0.05.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace Engine {

float AudioMixerGroup::GetGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        float volume = group->GetVolume();
        if (volume <= MIN_VOLUME_DB) {
            return 0.0f;
        }
        gain *= std::pow(10.0f, volume / 20.0f);
    }
    return gain;
}

} // namespace Engine
