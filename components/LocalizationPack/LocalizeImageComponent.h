#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "engine/ui/Image.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// Makes the pushed sprite the sprite of the image that `EngineObject` references, then executes
/// `Changed` ("Quelmar.Components.LocalizeImageComponent", "LocalizeImage" in the catalogue). A
/// push without a sprite clears it. A missing image logs the engine-object warning and executes
/// nothing.
///
/// Subscribed in the construction hook when `_localizationParameter.IsUsed`; called on every push
/// of the tag's resource (not at subscription: until the first push the object keeps what the scene
/// gave it); disposal withdraws the subscription.
class LocalizeImageComponent : public QuelObjectAbstract<Engine::Image>, public IDisposable {
public:
    OUTPUT_POINT<> Changed;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<LocalizeImageComponent> STORED_NAME{
        "Quelmar.Components.LocalizeImageComponent"};
    static void Describe(Engine::TypeBuilder<LocalizeImageComponent>& t);

private:
    LocalizedResourceDefinition _localizationParameter{LocalizationResourceType::Image};

    void OnLocalizeValueChanged(const Engine::Value& value);
};

} // namespace Quelmar::Components
