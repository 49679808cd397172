#pragma once

#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "components/LocalizationPack/Engine/LocalizationResourceType.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <string>
#include <utility>

namespace Quelmar {

/// A stored record naming a localized resource that a component may use, of a resource type
/// fixed by its owner. `GetInfo` is the graph editor's label.
class LocalizedResourceDefinition : public Components::IWrapperData {
public:
    explicit LocalizedResourceDefinition(
        LocalizationResourceType resourceType = LocalizationResourceType::Text)
        : _resourceType(resourceType) {}

    bool IsUsed = false;
    std::string Tag;
    /// The editor's reference to the data asset the tag was picked from; not read at run time.
    std::string LocalizationDataAssetGUID;

    LocalizationResourceType ResourceType() const { return _resourceType; }

    /// ("Tag", `Tag`).
    std::pair<std::string, std::string> GetInfo() const override { return {"Tag", Tag}; }

    /// Keeps `handler` and subscribes it to `Tag` only when `IsUsed`.
    void Subsribe(LocalizationController::Handler handler);
    /// Removes the kept handler from `Tag` of the controller it was subscribed to (nothing when
    /// none was, or that controller is gone); never makes a controller.
    void Unsubscribe();

    static constexpr Engine::StoredName<LocalizedResourceDefinition> STORED_NAME{
        "Quelmar.LocalizedResourceDefinition"};
    static void Describe(Engine::TypeBuilder<LocalizedResourceDefinition>& t);

private:
    LocalizationController::Handler _languageChangedHandler;
    LocalizationResourceType _resourceType;
    // Where the handler went: unsubscribing at teardown must not make a new controller.
    Engine::Ref<LocalizationController> _subscribedTo;
};

} // namespace Quelmar
