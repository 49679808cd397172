/*
 * Keeps borrowed pointers to sources and mixers and steps them by one shared time step per call.
 * The links run both ways: each source or mixer has a `_system` pointer back, which the destructor
 * clears so that none is left pointing at a dead system. The context slot is emptied only if it
 * still holds this system, so a successor already set stays current.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/context/ContextSlots.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioSystem::~AudioSystem() {
    for (AudioSource* source : _sources) {
        source->_system = nullptr;
    }
    for (AudioMixer* mixer : _mixers) {
        mixer->_system = nullptr;
    }
    if (ContextSlots::installed.audio == this) {
        ContextSlots::installed.audio = nullptr;
    }
}

AudioSystem& AudioSystem::Current() {
    return RequireCurrent(ContextSlots::installed.audio, "AudioSystem");
}

void AudioSystem::SetCurrent(AudioSystem* system) {
    ContextSlots::installed.audio = system;
}

void AudioSystem::Advance(float seconds) {
    // Written so that NaN fails the test too.
    double step = seconds > 0.0f ? seconds : 0.0;
    for (AudioMixer* mixer : _mixers) {
        mixer->Advance(step);
    }
    // Tested after the mixers have moved, so a pause does not hold up their transitions.
    if (_listenerPaused) {
        return;
    }
    for (AudioSource* source : _sources) {
        source->Advance(step);
    }
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(_sources.begin(), _sources.end(),
                                          [](const AudioSource* s) { return s->IsPlaying(); }));
}

void AudioSystem::SetListenerVolume(float volume) {
    if (!std::isnan(volume)) {
        _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSystem::Add(AudioSource& source) {
    // A source listed twice would be advanced twice per call and counted twice by PlayingCount.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) {
        _sources.push_back(&source);
    }
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioSystem::Add(AudioMixer& mixer) {
    _mixers.push_back(&mixer);
}

void AudioSystem::Remove(AudioMixer& mixer) {
    std::erase(_mixers, &mixer);
}

} // namespace Engine
