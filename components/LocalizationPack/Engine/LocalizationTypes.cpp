#include "components/LocalizationPack/Engine/LocalizationTypes.h"

#include "components/BaseComponents/CommonDefinition/CommonDefinitionTypes.h"
#include "components/LocalizationPack/Engine/LanguageData.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "components/LocalizationPack/Engine/LocalizationResource.h"
#include "components/LocalizationPack/Engine/LocalizationResourceType.h"
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "components/LocalizationPack/Engine/LocalizationTagParameter.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace Quelmar {

void RegisterLocalizationTypes(Engine::TypeRegistry& registry) {
    registry.Register<LocalizationResourceType>(
        "Game", "Quelmar.LocalizationResourceType",
        [](Engine::TypeBuilder<LocalizationResourceType>& t) {
            t.Member("Text", LocalizationResourceType::Text);
            t.Member("Image", LocalizationResourceType::Image);
            t.Member("Texture", LocalizationResourceType::Texture);
            t.Member("Audio", LocalizationResourceType::Audio);
            t.Member("Asset", LocalizationResourceType::Asset);
        });
    registry.Register<LocalizationResource>("Game", "Quelmar.LocalizationResource");
    registry.Register<LocalizationTagParameter>("Game", "Quelmar.LocalizationTagParameter");
    registry.Register<LanguageData>("Game", "Quelmar.LanguageData");
    registry.Register<LocalizationData>("Game", "Quelmar.LocalizationData");
    Components::RegisterWrapperDataType(registry); // the records implement it
    registry.Register<LocalizationTagDefinition>("Game", "Quelmar.LocalizationTagDefinition");
    registry.Register<LocalizedResourceDefinition>("Game", "Quelmar.LocalizedResourceDefinition");
    registry.Register<LocalizationController>("Game", "Quelmar.LocalizationController");
    RegisterMessage<LocalizationController::LanguageChanged>(
        registry, "Game", "Quelmar.LocalizationController+LanguageChanged");
}

} // namespace Quelmar
