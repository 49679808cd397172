/*
 * Gives a sound parameter its editor label and registers its two fields, whose text names are
 * separate from the member names and do not follow a rename.
 */
#include "app/Core/Utils/SoundDefinition.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar {

std::pair<std::string, std::string> SoundDefinition::GetInfo() const {
    return {"Sound", Name.empty() ? Channel : Name};
}

void SoundDefinition::Describe(Engine::TypeBuilder<SoundDefinition>& t) {
    t.Implements<Components::IWrapperData>();
    t.Field("Name", &SoundDefinition::Name);
    t.Field("Channel", &SoundDefinition::Channel);
}

} // namespace Quelmar
