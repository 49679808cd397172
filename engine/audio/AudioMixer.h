#pragma once

#include "engine/object/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSystem;

/// A tree of mixer groups under a master group, the snapshots that set their volumes, and the
/// exposed parameters through which code reads and sets group volumes by name. The mixer owns its
/// groups and snapshots; they live as long as it does. It joins the audio system current when it
/// is made, which advances its snapshot transitions.
class AudioMixer : public Object {
public:
    /// A mixer with only its master group, named "Master", at 0 dB.
    explicit AudioMixer(std::string name);
    ~AudioMixer() override;

    AudioMixerGroup& GetMaster() const { return *_groups.front(); }
    /// Adds a group at 0 dB under `parent`. Throws `std::invalid_argument` when `parent` is of
    /// another mixer or the name is taken.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup& parent);
    /// The group called `name`, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;

    /// Sets the volume the snapshots have left `group` at: `volumeDb` decibels, clamped to the
    /// group range (NaN ignored). Snapshots made later capture it. Throws
    /// `std::invalid_argument` for a group of another mixer.
    void SetGroupVolume(AudioMixerGroup& group, float volumeDb);
    /// The group called `name`, else the snapshot called `name`, else null: what a stored
    /// reference "<mixer>/<name>" names inside the mixer.
    Object* FindPart(std::string_view name) const;
    /// Adds a snapshot holding the present snapshot volume of every group. Throws
    /// `std::invalid_argument` when the name is taken.
    AudioMixerSnapshot& AddSnapshot(std::string name);
    /// The snapshot called `name`, or null.
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    /// Exposes the volume of `group` as the parameter `name`. Throws `std::invalid_argument` when
    /// the name is taken or the group is of another mixer.
    void ExposeParameter(std::string name, AudioMixerGroup& group);

    /// Sets the exposed parameter `name` to `value` decibels (clamped to the group range). From
    /// then on the parameter holds its group's volume, and snapshots do not move it, until
    /// `ClearFloat`. False, changing nothing, for a name that is not exposed or a NaN value.
    bool SetFloat(std::string_view name, float value);
    /// The present value of the exposed parameter `name`; false for a name that is not exposed.
    bool GetFloat(std::string_view name, float& value) const;
    /// Hands the parameter's group back to the snapshots: its volume becomes the snapshot value
    /// again. False for a name that is not exposed.
    bool ClearFloat(std::string_view name);

    /// Whether a snapshot transition is under way.
    bool IsTransitioning() const { return !_transition.empty(); }

private:
    friend class AudioMixerSnapshot;
    friend class AudioSystem;

    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    struct Moving {
        AudioMixerGroup* group;
        float from;
        float to;
    };

    bool Owns(const AudioMixerGroup& group) const;
    const Parameter* FindParameter(std::string_view name) const;
    void StartTransition(const AudioMixerSnapshot& snapshot, float seconds);
    /// Moves the transition on by `seconds` of unscaled time (called by the system only).
    void Advance(double seconds);

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups; // the master first
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::vector<Parameter> _parameters;
    std::vector<Moving> _transition; // empty when no transition runs
    double _transitionSeconds = 0.0;
    double _transitionElapsed = 0.0;
    AudioSystem* _system = nullptr;
};

} // namespace Engine
