#pragma once

#include "components/SoundPack/Engine/ChannelDefinition.h"
#include "components/SoundPack/Engine/SnapshotMixerType.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <string>

namespace Quelmar {

/// A stored pairing of a channel with the snapshot to apply while a sound of it plays; scenes
/// hand these to `SoundEngine::ConnectSnapshotWithChannel`.
class SnapshotByChannel : public Components::IWrapperData {
public:
    const ChannelDefinition& Channel() const { return _channel; }
    SnapshotMixerType SnapshotIn() const { return _snapshotIn; }

    /// The editor's label and text: its channel's, ("Sound", channel).
    std::pair<std::string, std::string> GetInfo() const override { return _channel.GetInfo(); }

    static constexpr Engine::StoredName<SnapshotByChannel> STORED_NAME{"Quelmar.SnapshotByChannel"};
    static void Describe(Engine::TypeBuilder<SnapshotByChannel>& t);

private:
    ChannelDefinition _channel;
    SnapshotMixerType _snapshotIn = SnapshotMixerType::AudioUnmute;
};

} // namespace Quelmar
