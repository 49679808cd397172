/*
 * Implements two stored records that tie a component's handler to a localization tag. Each record
 * keeps its own copy of the handler and a reference to the controller it was given to, so that a
 * later unsubscribe can find the same list again. The two differ in one step: the localized
 * resource record goes to the controller only when its IsUsed flag is set.
 */
#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/text/Format.h"

namespace Quelmar {

// The label shows the type before the tag: a Text tag named title reads "[Text] title".
std::pair<std::string, std::string> LocalizationTagDefinition::GetInfo() const {
    return {"Resource",
            Engine::Format("[{0}] {1}", LocalizationResourceTypeName(ResourceType), Tag)};
}

void LocalizationTagDefinition::Subscribe(LocalizationController::Handler handler) {
    _languageChangedHandler = std::move(handler);
    if (LocalizationController* controller = LocalizationController::Instance()) {
        controller->SubscribeTag(Tag, _languageChangedHandler);
        _subscribedTo = controller;
    }
}

// Uses Tag as it stands now, so Tag must keep the value it had when Subscribe ran or the handler
// stays listed under the old one.
void LocalizationTagDefinition::Unsubscribe() {
    if (LocalizationController* controller = _subscribedTo.Get()) {
        controller->UnsubscribeTag(Tag, _languageChangedHandler);
    }
    _subscribedTo = nullptr;
}

void LocalizationTagDefinition::Describe(Engine::TypeBuilder<LocalizationTagDefinition>& t) {
    t.Implements<Components::IWrapperData>();
    t.Field("Tag", &LocalizationTagDefinition::Tag);
    t.Field("ResourceType", &LocalizationTagDefinition::ResourceType);
}

void LocalizedResourceDefinition::Subsribe(LocalizationController::Handler handler) {
    _languageChangedHandler = std::move(handler);
    // An unused record leaves _subscribedTo empty, which is why Unsubscribe needs no check of
    // IsUsed.
    if (!IsUsed) {
        return;
    }
    if (LocalizationController* controller = LocalizationController::Instance()) {
        controller->SubscribeTag(Tag, _languageChangedHandler);
        _subscribedTo = controller;
    }
}

void LocalizedResourceDefinition::Unsubscribe() {
    if (LocalizationController* controller = _subscribedTo.Get()) {
        controller->UnsubscribeTag(Tag, _languageChangedHandler);
    }
    // Clearing the reference makes a second call do nothing.
    _subscribedTo = nullptr;
}

void LocalizedResourceDefinition::Describe(Engine::TypeBuilder<LocalizedResourceDefinition>& t) {
    t.Implements<Components::IWrapperData>();
    t.Field("IsUsed", &LocalizedResourceDefinition::IsUsed);
    t.Field("Tag", &LocalizedResourceDefinition::Tag);
    t.Field("LocalizationDataAssetGUID", &LocalizedResourceDefinition::LocalizationDataAssetGUID);
    // Its owner presets it; a stored value overrides the preset.
    t.Field("_resourceType", &LocalizedResourceDefinition::_resourceType,
            Engine::MemberAccess::Private)
        .Serialize();
}

} // namespace Quelmar
