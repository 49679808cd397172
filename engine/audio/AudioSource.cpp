/*
 * Tracks how far a source's clip and one-shots have played; no samples are mixed here. OnEnable
 * joins the current audio system, which calls Advance with the time passed, and Leave ends that on
 * disable or destruction. The clip's state is _playing, _delay and _position, which StopClip
 * resets together, while _paused holds the clip and the one-shots alike. Play resets the clip and
 * sets it going, and Advance uses up the delay before it moves the position.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Moves `position` (frames) by `seconds` through `clip`; false once a non-looping play is over.
bool Run(double& position, double seconds, float pitch, const AudioClip& clip, bool loop) {
    // At pitch 2 and 44100 Hz, half a second moves 44100 frames.
    position += seconds * pitch * clip.GetFrequency();
    double length = clip.GetSamples();
    if (position < length) {
        return true;
    }
    if (!loop) {
        return false;
    }
    // The remainder keeps the overshoot, even past several loops: 2300 in a clip of 1000 frames
    // becomes 300.
    position = std::fmod(position, length);
    return true;
}

} // namespace

AudioSource::~AudioSource() {
    Leave();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get()) {
        return;
    }
    StopClip();
    _clip = clip;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _output = group;
}

void AudioSource::SetVolume(float volume) {
    // NaN is filtered first because std::clamp does not bring it into range.
    if (!std::isnan(volume)) {
        _volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isnan(pitch)) {
        _pitch = std::clamp(pitch, 0.0f, 3.0f);
    }
}

bool AudioSource::CanPlay(const char* operation) const {
    if (IsEnabled() && GetSceneObject().ActiveInHierarchy() && !IsDestroyed()) {
        return true;
    }
    Debug::LogWarning(std::string("[AudioSource]: ") + operation + " on '" +
                      GetSceneObject().GetName() + "', whose source is disabled or inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    StopClip();
    _paused = false;
    _playing = _clip.IsAlive();
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    if (_playing && seconds > 0.0f) {
        // Set after Play, whose StopClip clears the delay; the comparison above is false for NaN.
        _delay = seconds;
    }
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    if (clip == nullptr) {
        Debug::LogError("[AudioSource]: PlayOneShot on '" + GetSceneObject().GetName() +
                        "' was called with a null audio clip");
        return;
    }
    _oneShots.push_back(OneShot{clip, volumeScale, 0.0});
}

void AudioSource::Stop() {
    StopClip();
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    // An idle source must not become paused, or one-shots started later would be held.
    if (_playing || !_oneShots.empty()) {
        _paused = true;
    }
}

void AudioSource::UnPause() {
    _paused = false;
}

bool AudioSource::IsPlaying() const {
    return !_paused && (_playing || !_oneShots.empty());
}

float AudioSource::GetTime() const {
    const AudioClip* clip = _clip.Get();
    return clip != nullptr ? static_cast<float>(_position / clip->GetFrequency()) : 0.0f;
}

int AudioSource::GetTimeSamples() const {
    return static_cast<int>(std::floor(_position));
}

double AudioSource::GetTimeToEnd() const {
    const AudioClip* clip = _clip.Get();
    if (!_playing || clip == nullptr) {
        return 0.0;
    }
    // Catches pitch 0 before the division below.
    if (_loop || _pitch <= 0.0f) {
        return std::numeric_limits<double>::infinity();
    }
    double rest = (clip->GetSamples() - _position) / clip->GetFrequency();
    // With 1 second of delay, 44100 frames left at 44100 Hz and pitch 2, this gives 1 + 1 / 2 =
    // 1.5 seconds; pitch does not scale the delay.
    return _delay + std::max(rest, 0.0) / _pitch;
}

float AudioSource::GetEffectiveVolume() const {
    if (_mute) {
        return 0.0f;
    }
    const AudioMixerGroup* group = _output.Get();
    float groupGain = group != nullptr ? group->GetGain() : 1.0f;
    // A source that has not joined a system has none of its own to ask, so it takes the current
    // one's volume.
    float listener = _system != nullptr ? _system->GetListenerVolume()
                                        : AudioSystem::Current().GetListenerVolume();
    return _volume * groupGain * listener;
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::_clip, MemberAccess::Private).Serialize();
    t.Field("outputAudioMixerGroup", &AudioSource::_output, MemberAccess::Private).Serialize();
    t.Field("volume", &AudioSource::_volume, MemberAccess::Private).Serialize();
    t.Field("pitch", &AudioSource::_pitch, MemberAccess::Private).Serialize();
    t.Field("loop", &AudioSource::_loop, MemberAccess::Private).Serialize();
    t.Field("mute", &AudioSource::_mute, MemberAccess::Private).Serialize();
    t.Field("playOnAwake", &AudioSource::_playOnAwake, MemberAccess::Private).Serialize();
}

void AudioSource::OnEnable() {
    // A scene file writes the fields themselves; the setters' ranges hold from here on.
    SetVolume(_volume);
    SetPitch(_pitch);
    // Kept so that Leave removes the source from the system it joined, even if another is current
    // by then.
    _system = &AudioSystem::Current();
    _system->Add(*this);
    if (_playOnAwake && _clip.IsAlive()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    Leave();
}

void AudioSource::Advance(double seconds) {
    if (_paused) {
        return;
    }
    if (_playing) {
        double run = seconds;
        if (_delay > 0.0) {
            // A delay that ends inside the step leaves the rest to the clip: 0.3 seconds of delay
            // in a 0.5 second step leave 0.2 to play.
            double waited = std::min(run, _delay);
            _delay -= waited;
            run -= waited;
        }
        const AudioClip* clip = _clip.Get();
        if (clip == nullptr) {
            StopClip();
        } else if (_delay <= 0.0 && !Run(_position, run, _pitch, *clip, _loop)) {
            StopClip();
        }
    }
    // One-shots ignore the clip's delay and take the full step; they do not loop, and one whose
    // clip is destroyed is dropped.
    std::erase_if(_oneShots, [&](OneShot& shot) {
        const AudioClip* clip = shot.clip.Get();
        return clip == nullptr || !Run(shot.position, seconds, _pitch, *clip, false);
    });
}

void AudioSource::StopClip() {
    _playing = false;
    _delay = 0.0;
    _position = 0.0;
}

void AudioSource::Leave() {
    // The pointer is cleared after leaving, so destruction after OnDisable does not remove the
    // source twice.
    if (_system != nullptr) {
        _system->Remove(*this);
        _system = nullptr;
    }
}

} // namespace Engine
