/*
 * Describes the channel and snapshot pairing to the type system, marking both private fields for
 * serialization although the class offers only getters for them.
 */
#include "components/SoundPack/Engine/SnapshotByChannel.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

void SnapshotByChannel::Describe(Engine::TypeBuilder<SnapshotByChannel>& t) {
    t.Implements<Components::IWrapperData>();
    t.Field("_channel", &SnapshotByChannel::_channel, Engine::MemberAccess::Private).Serialize();
    t.Field("_snapshotIn", &SnapshotByChannel::_snapshotIn, Engine::MemberAccess::Private)
        .Serialize();
}

} // namespace Quelmar
