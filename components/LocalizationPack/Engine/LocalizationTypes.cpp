/*
 * Describes the localization data model to the reflection system and registers it together with
 * the editor records, the controller and its message. The Describe methods tie stored field names
 * to members, and RegisterLocalizationTypes enters the types in the registry. Renaming a member
 * does not change its stored name, because the names are separate strings.
 */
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
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

// The strings are the stored names, leading underscore included, so existing content depends on
// their spelling. The fields are private, hence the access mark and the Serialize call on each.
void LocalizationResource::Describe(Engine::TypeBuilder<LocalizationResource>& t) {
    using Engine::MemberAccess;
    t.Field("_tag", &LocalizationResource::_tag, MemberAccess::Private).Serialize();
    t.Field("_stringData", &LocalizationResource::_stringData, MemberAccess::Private).Serialize();
    t.Field("_fontData", &LocalizationResource::_fontData, MemberAccess::Private).Serialize();
    t.Field("_spriteData", &LocalizationResource::_spriteData, MemberAccess::Private).Serialize();
    t.Field("_textureData", &LocalizationResource::_textureData, MemberAccess::Private).Serialize();
    t.Field("_audioData", &LocalizationResource::_audioData, MemberAccess::Private).Serialize();
    t.Field("_assetData", &LocalizationResource::_assetData, MemberAccess::Private).Serialize();
}

void LanguageData::Describe(Engine::TypeBuilder<LanguageData>& t) {
    // Resources is public and needs neither the access mark nor the Serialize call that _name
    // below carries.
    t.Field("Resources", &LanguageData::Resources);
    t.Field("_name", &LanguageData::_name, Engine::MemberAccess::Private).Serialize();
}

void LocalizationTagParameter::Describe(Engine::TypeBuilder<LocalizationTagParameter>& t) {
    using Engine::MemberAccess;
    t.Field("_name", &LocalizationTagParameter::_name, MemberAccess::Private).Serialize();
    t.Field("_resourceType", &LocalizationTagParameter::_resourceType, MemberAccess::Private)
        .Serialize();
}

void LocalizationData::Describe(Engine::TypeBuilder<LocalizationData>& t) {
    t.Field("Languages", &LocalizationData::Languages);
    t.Field("Tags", &LocalizationData::Tags);
}

void RegisterLocalizationTypes(Engine::TypeRegistry& registry) {
    // An enum cannot carry a STORED_NAME member as the classes do, so its name and its constants
    // are given here. A new constant needs an entry here as well as a case in
    // LocalizationResourceTypeName.
    registry.Register<LocalizationResourceType>(
        GAME_LIBRARY_STR, "Quelmar.LocalizationResourceType",
        [](Engine::TypeBuilder<LocalizationResourceType>& t) {
            t.Member("Text", LocalizationResourceType::Text);
            t.Member("Image", LocalizationResourceType::Image);
            t.Member("Texture", LocalizationResourceType::Texture);
            t.Member("Audio", LocalizationResourceType::Audio);
            t.Member("Asset", LocalizationResourceType::Asset);
        });
    // The data model goes from the inside out: resources and tag parameters come before the
    // language and the data asset that hold them.
    registry.Register<LocalizationResource>(GAME_LIBRARY_STR);
    registry.Register<LocalizationTagParameter>(GAME_LIBRARY_STR);
    registry.Register<LanguageData>(GAME_LIBRARY_STR);
    registry.Register<LocalizationData>(GAME_LIBRARY_STR);
    Components::RegisterWrapperDataType(registry); // the records implement it
    registry.Register<LocalizationTagDefinition>(GAME_LIBRARY_STR);
    registry.Register<LocalizedResourceDefinition>(GAME_LIBRARY_STR);
    registry.Register<LocalizationController>(GAME_LIBRARY_STR);
    // The message is registered through RegisterMessage, not through the registry directly as the
    // types above are.
    RegisterMessage<LocalizationController::LanguageChanged>(registry, GAME_LIBRARY_STR);
}

} // namespace Quelmar
