#pragma once

#include "components/Localization Pack/Engine/LocalizationController.h"
#include "components/Localization Pack/Engine/LocalizationResourceType.h"
#include "engine/reflect/TypeBuilder.h"

#include <string>
#include <utility>

namespace Quelmar {

/// A stored record naming a localization tag and its resource type, kept by components and
/// screens among their parameters. `GetInfo` is the graph editor's label.
class LocalizationTagDefinition {
public:
    std::string Tag;
    LocalizationResourceType ResourceType = LocalizationResourceType::Text;

    /// ("Resource", "[Type] tag").
    std::pair<std::string, std::string> GetInfo() const;

    /// Keeps `handler` and subscribes it to `Tag` on the current localization controller.
    void Subscribe(LocalizationController::Handler handler);
    /// Removes the kept handler from `Tag`.
    void Unsubscribe();

    static void Describe(Engine::TypeBuilder<LocalizationTagDefinition>& t);

private:
    LocalizationController::Handler _languageChangedHandler;
};

} // namespace Quelmar
