#pragma once

#include "engine/object/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class AudioSource;
} // namespace Engine

namespace Quelmar {

/// The known audio sources by channel and sound name, each channel's sources in the order they
/// were found. It refers to the sources without owning them: one destroyed meanwhile reads as
/// null.
class SoundMap {
public:
    struct Channel {
        std::string Name;
        std::vector<Engine::Ref<Engine::AudioSource>> Sources;
        std::unordered_map<std::string, std::size_t> ByName; // sound name -> index in Sources
    };

    /// Adds `source` as `name` of `channel` (made when new); false, changing nothing, when the
    /// channel already has a sound of that name.
    bool Add(const std::string& channel, const std::string& name, Engine::AudioSource& source);

    /// The channel called `name`, or null.
    const Channel* FindChannel(std::string_view name) const;
    /// Channels in the order they were found.
    const std::vector<Channel>& Channels() const { return _channels; }

private:
    std::vector<Channel> _channels; // few: a linear search beats hashing here
};

/// Finds the sound engine's sources in the loaded scenes.
class SoundHelper {
public:
    /// Every audio source on an active object of the open scenes (the objects kept across loads
    /// included), depth first in hierarchy order: the channel is the name of the mixer group it
    /// outputs to ("Default" without one), the sound name its object's name. A second source of
    /// a name already in its channel is left out with the error "duplicate sound name [{0}],
    /// clip [{1}] }" (the name, the clip's name). Empty when no world runs.
    static SoundMap FindAudioSources();
};

} // namespace Quelmar
