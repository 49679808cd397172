#pragma once

#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationResourceType.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <string>
#include <utility>

namespace Quelmar {

/// A stored record naming a localization tag and its resource type, kept by components and
/// screens among their parameters. `GetInfo` is the graph editor's label.
class LocalizationTagDefinition : public Components::IWrapperData {
public:
    std::string Tag;
    LocalizationResourceType ResourceType = LocalizationResourceType::Text;

    /// ("Resource", "[Type] tag").
    std::pair<std::string, std::string> GetInfo() const override;

    /// Keeps `handler` and subscribes it to `Tag` on the current localization controller.
    void Subscribe(LocalizationController::Handler handler);
    /// Removes the kept handler from `Tag` of the controller it was subscribed to (nothing when
    /// none was, or that controller is gone); never makes a controller.
    void Unsubscribe();

    static constexpr Engine::StoredName<LocalizationTagDefinition> STORED_NAME{
        "Quelmar.LocalizationTagDefinition"};
    static void Describe(Engine::TypeBuilder<LocalizationTagDefinition>& t);

private:
    LocalizationController::Handler _languageChangedHandler;
    // Where the handler went: unsubscribing at teardown must not make a new controller.
    Engine::Ref<LocalizationController> _subscribedTo;
};

} // namespace Quelmar
