#pragma once

#include "app/Core/Utils/SoundDefinition.h"
#include "components/SoundPack/Engine/SoundChannelMode.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// A sound played when a frame of a clip passes ("Quelmar.Components.SoundAnimationDefinition").
/// JSON: {"_clipIndex", "_frame", "_sound": {"Name", "Channel"}, "_channelMode", "_delay"}.
class SoundAnimationDefinition {
public:
    /// The clip's index among the animator controller's clips.
    std::int32_t ClipIndex() const { return _clipIndex; }
    std::int32_t Frame() const { return _frame; }
    const SoundDefinition& Sound() const { return _sound; }
    Quelmar::SoundChannelMode SoundChannelMode() const { return _channelMode; }
    /// Seconds before the sound starts.
    float SoundDelay() const { return _delay; }

    static constexpr Engine::StoredName<SoundAnimationDefinition> STORED_NAME{
        "Quelmar.Components.SoundAnimationDefinition"};
    static void Describe(Engine::TypeBuilder<SoundAnimationDefinition>& t);

private:
    std::int32_t _clipIndex = 0;
    std::int32_t _frame = 0;
    SoundDefinition _sound;
    Quelmar::SoundChannelMode _channelMode = Quelmar::SoundChannelMode::Default;
    float _delay = 0.0f;
};

} // namespace Quelmar::Components
