#pragma once

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AudioClip;

/// A track that plays one clip, from `start` seconds into the timeline, on the audio source the
/// timeline player binds to it.
struct TimelineAudioTrack {
    std::string name;
    Ref<AudioClip> clip;
    double start = 0.0;
};

/// A track that keeps the object at `path` (below the timeline player's object) active from
/// `start` to `end` seconds and inactive outside that span.
struct TimelineActivationTrack {
    std::string name;
    std::string path;
    double start = 0.0;
    double end = 0.0;
};

/// The data of a cinematic that timeline players play: a duration and its tracks. An asset: the
/// asset store owns it, players point at it. It refers to its clips without owning them.
class Timeline final : public Object {
public:
    /// `duration` seconds (negative or NaN counts as 0).
    explicit Timeline(std::string name, double duration = 0.0);

    double GetDuration() const { return _duration; }

    void AddAudioTrack(TimelineAudioTrack track) { _audioTracks.push_back(std::move(track)); }
    void AddActivationTrack(TimelineActivationTrack track) {
        _activationTracks.push_back(std::move(track));
    }
    /// The tracks in the order they were added; a player's bindings follow the audio tracks'.
    const std::vector<TimelineAudioTrack>& AudioTracks() const { return _audioTracks; }
    const std::vector<TimelineActivationTrack>& ActivationTracks() const {
        return _activationTracks;
    }

private:
    double _duration;
    std::vector<TimelineAudioTrack> _audioTracks;
    std::vector<TimelineActivationTrack> _activationTracks;
};

} // namespace Engine
