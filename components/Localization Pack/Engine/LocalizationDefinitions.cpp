/*
 * Connects stored localization records to the current localization controller. Subscribing keeps a
 * copy of the handler in the record, and unsubscribing hands that copy back so the controller can
 * find the matching entry by comparison. `Tag` is read again at that point, so it must not change
 * between the two calls.
 */
#include "components/Localization Pack/Engine/LocalizationTagDefinition.h"
#include "components/Localization Pack/Engine/LocalizedResourceDefinition.h"
#include "engine/text/Format.h"

namespace Quelmar {

std::pair<std::string, std::string> LocalizationTagDefinition::GetInfo() const {
    return {"Resource",
            Engine::Format("[{0}] {1}", LocalizationResourceTypeName(ResourceType), Tag)};
}

void LocalizationTagDefinition::Subscribe(LocalizationController::Handler handler) {
    // Kept even when there is no controller; in that case nothing is subscribed, and a controller
    // created later does not pick the handler up.
    _languageChangedHandler = std::move(handler);
    if (LocalizationController* controller = LocalizationController::Instance()) {
        controller->SubscribeTag(Tag, _languageChangedHandler);
    }
}

void LocalizationTagDefinition::Unsubscribe() {
    if (LocalizationController* controller = LocalizationController::Instance()) {
        controller->UnsubscribeTag(Tag, _languageChangedHandler);
    }
}

void LocalizationTagDefinition::Describe(Engine::TypeBuilder<LocalizationTagDefinition>& t) {
    t.Field("Tag", &LocalizationTagDefinition::Tag);
    t.Field("ResourceType", &LocalizationTagDefinition::ResourceType);
}

void LocalizedResourceDefinition::Subsribe(LocalizationController::Handler handler) {
    _languageChangedHandler = std::move(handler);
    // The handler is stored before this test, but a record that is not in use never reaches the
    // controller.
    if (!IsUsed) {
        return;
    }
    if (LocalizationController* controller = LocalizationController::Instance()) {
        controller->SubscribeTag(Tag, _languageChangedHandler);
    }
}

void LocalizedResourceDefinition::Unsubscribe() {
    // `IsUsed` is not consulted here, so a record switched off after subscribing can still be
    // removed. The controller ignores an unknown tag or a handler it does not hold.
    if (LocalizationController* controller = LocalizationController::Instance()) {
        controller->UnsubscribeTag(Tag, _languageChangedHandler);
    }
}

void LocalizedResourceDefinition::Describe(Engine::TypeBuilder<LocalizedResourceDefinition>& t) {
    t.Field("IsUsed", &LocalizedResourceDefinition::IsUsed);
    t.Field("Tag", &LocalizedResourceDefinition::Tag);
    t.Field("LocalizationDataAssetGUID", &LocalizedResourceDefinition::LocalizationDataAssetGUID);
}

} // namespace Quelmar
