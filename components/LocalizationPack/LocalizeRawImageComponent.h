#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "engine/ui/RawImage.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// Makes the pushed texture the texture of the raw image that `EngineObject` references, then
/// executes `Changed` ("Quelmar.Components.LocalizeRawImageComponent", "LocalizeRawImage" in the
/// catalogue). A push without a texture clears it. A missing raw image logs the engine-object
/// warning and executes nothing.
///
/// Subscribed in the construction hook when `_localizationParameter.IsUsed`; called on every push
/// of the tag's resource (not at subscription: until the first push the object keeps what the scene
/// gave it); disposal withdraws the subscription.
class LocalizeRawImageComponent : public QuelObjectAbstract<Engine::RawImage>, public IDisposable {
public:
    OUTPUT_POINT<> Changed;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<LocalizeRawImageComponent> STORED_NAME{
        "Quelmar.Components.LocalizeRawImageComponent"};
    static void Describe(Engine::TypeBuilder<LocalizeRawImageComponent>& t);

private:
    LocalizedResourceDefinition _localizationParameter{LocalizationResourceType::Texture};

    void OnLocalizeValueChanged(const Engine::Value& value);
};

} // namespace Quelmar::Components
