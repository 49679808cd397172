/*
 * Describes the channel parameter to the type system as an `IWrapperData` with its one string
 * field.
 */
#include "components/SoundPack/Engine/ChannelDefinition.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

void ChannelDefinition::Describe(Engine::TypeBuilder<ChannelDefinition>& t) {
    t.Implements<Components::IWrapperData>();
    t.Field("Channel", &ChannelDefinition::Channel);
}

} // namespace Quelmar
