/*
 * Forwards each call to whichever audio system is current at that moment, so volume and pause live
 * there and differ once another system becomes current.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

float AudioListener::GetVolume() {
    return AudioSystem::Current().GetListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Current().SetListenerVolume(volume);
}

bool AudioListener::GetPause() {
    return AudioSystem::Current().IsListenerPaused();
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().SetListenerPaused(paused);
}

} // namespace Engine
