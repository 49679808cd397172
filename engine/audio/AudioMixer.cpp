/*
 * Keeps a mixer's groups at the volumes that snapshots, transitions and exposed parameters ask
 * for. Each group has two volumes: a snapshot volume, which SetGroupVolume and transitions write,
 * and an optional override, which SetFloat writes and ClearFloat drops; readers see the override
 * first. TransitionTo on a snapshot reaches StartTransition, which lists the moves, and the audio
 * system then drives Advance until that list is empty. Groups sit behind unique pointers, so a
 * growing list does not move them and the raw pointers in parameters, snapshots and moves stay
 * valid.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

float ClampVolume(float volumeDb) {
    return std::clamp(volumeDb, AudioMixerGroup::MIN_VOLUME_DB, AudioMixerGroup::MAX_VOLUME_DB);
}

} // namespace

AudioMixer::AudioMixer(std::string name)
    : Object(std::move(name)) {
    // The master goes in first because GetMaster returns the front of the list; it is the one
    // group with a null parent, where gain walks stop.
    _groups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", *this, nullptr)));
    _system = &AudioSystem::Current();
    _system->Add(*this);
}

AudioMixer::~AudioMixer() {
    if (_system != nullptr) {
        _system->Remove(*this);
    }
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const {
    return &group._mixer == this;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup& parent) {
    if (!Owns(parent)) {
        throw std::invalid_argument("AudioMixer '" + GetName() + "': the parent of group '" + name +
                                    "' is of another mixer");
    }
    // Names are unique across the whole tree, not just among siblings, since FindGroup searches
    // one flat list.
    if (FindGroup(name) != nullptr) {
        throw std::invalid_argument("AudioMixer '" + GetName() + "': there is a group '" + name +
                                    "' already");
    }
    _groups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), *this, &parent)));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->GetName() == name) {
            return group.get();
        }
    }
    return nullptr;
}

void AudioMixer::SetGroupVolume(AudioMixerGroup& group, float volumeDb) {
    if (!Owns(group)) {
        throw std::invalid_argument("AudioMixer '" + GetName() + "': group '" + group.GetName() +
                                    "' is of another mixer");
    }
    if (!std::isnan(volumeDb)) {
        // Only the snapshot volume changes, so a group held by a parameter sounds the same until
        // ClearFloat.
        group._snapshotVolume = ClampVolume(volumeDb);
    }
}

Object* AudioMixer::FindPart(std::string_view name) const {
    if (AudioMixerGroup* group = FindGroup(name)) {
        return group;
    }
    return FindSnapshot(name);
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
    if (FindSnapshot(name) != nullptr) {
        throw std::invalid_argument("AudioMixer '" + GetName() + "': there is a snapshot '" + name +
                                    "' already");
    }
    auto snapshot =
        std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(std::move(name), *this));
    // The snapshot volume is captured rather than GetVolume, so a value held by a parameter does
    // not leak into the snapshot.
    for (const auto& group : _groups) {
        snapshot->_volumes.emplace_back(group.get(), group->_snapshotVolume);
    }
    _snapshots.push_back(std::move(snapshot));
    return *_snapshots.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& snapshot : _snapshots) {
        if (snapshot->GetName() == name) {
            return snapshot.get();
        }
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, AudioMixerGroup& group) {
    if (!Owns(group)) {
        throw std::invalid_argument("AudioMixer '" + GetName() + "': parameter '" + name +
                                    "' names a group of another mixer");
    }
    if (FindParameter(name) != nullptr) {
        throw std::invalid_argument("AudioMixer '" + GetName() + "': there is a parameter '" +
                                    name + "' already");
    }
    _parameters.push_back(Parameter{std::move(name), &group});
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& parameter : _parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr || std::isnan(value)) {
        return false;
    }
    // The snapshot volume is left alone: with it at -10, SetFloat to -30 makes GetVolume answer
    // -30, and ClearFloat brings back -10.
    parameter->group->_override = ClampVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    value = parameter->group->GetVolume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    parameter->group->_override.reset();
    return true;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, float seconds) {
    _transition.clear();
    for (const auto& [group, volume] : snapshot._volumes) {
        // Start and target are copied, so a later SetVolume on the snapshot does not bend a
        // running transition, and a replacing transition starts from the value already reached.
        _transition.push_back(Moving{group, group->_snapshotVolume, volume});
    }
    _transitionSeconds = seconds > 0.0f ? seconds : 0.0;
    _transitionElapsed = 0.0;
    // Zero length gives t = 1 here, so the volumes are set before the call returns; a longer
    // transition only writes its start values.
    Advance(0.0);
}

void AudioMixer::Advance(double seconds) {
    if (_transition.empty()) {
        return;
    }
    _transitionElapsed += seconds;
    double t =
        _transitionSeconds > 0.0 ? std::min(1.0, _transitionElapsed / _transitionSeconds) : 1.0;
    // The move is linear in decibels: from 0 to -20 over 2 seconds, 0.5 seconds in, t is 0.25 and
    // the volume -5.
    for (const Moving& moving : _transition) {
        moving.group->_snapshotVolume =
            static_cast<float>(moving.from + (static_cast<double>(moving.to) - moving.from) * t);
    }
    if (t >= 1.0) {
        _transition.clear();
    }
}

} // namespace Engine
