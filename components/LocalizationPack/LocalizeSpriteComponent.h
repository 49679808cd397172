#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "engine/render/SpriteRenderer.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// Makes the pushed sprite the sprite of the sprite renderer that `EngineObject` references, then
/// executes `Changed` ("Quelmar.Components.LocalizeSpriteComponent", "LocalizeSprite" in the
/// catalogue). A push without a sprite clears it. A missing renderer logs the engine-object
/// warning and executes nothing.
///
/// Subscribed in the construction hook when `LocalizationParameter.IsUsed`; called on every push of
/// the tag's resource (not at subscription: until the first push the object keeps what the scene
/// gave it); disposal withdraws the subscription.
class LocalizeSpriteComponent : public QuelObjectAbstract<Engine::SpriteRenderer>,
                                public IDisposable {
public:
    OUTPUT_POINT<> Changed;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<LocalizeSpriteComponent> STORED_NAME{
        "Quelmar.Components.LocalizeSpriteComponent"};
    static void Describe(Engine::TypeBuilder<LocalizeSpriteComponent>& t);

    LocalizedResourceDefinition LocalizationParameter{LocalizationResourceType::Image};

private:
    void OnLocalizeValueChanged(const Engine::Value& value);
};

} // namespace Quelmar::Components
