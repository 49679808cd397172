/*
 * Describes the group record through its wrapper-data interface and its one stored string,
 * `Group`.
 */
#include "components/SoundPack/Engine/SoundGroupDefinition.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

void SoundGroupDefinition::Describe(Engine::TypeBuilder<SoundGroupDefinition>& t) {
    t.Implements<Components::IWrapperData>();
    t.Field("Group", &SoundGroupDefinition::Group);
}

} // namespace Quelmar
