#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

#include <cstdint>
#include <string>

namespace Quelmar::Components {

/// Sets the pushed texture as the texture property `_textureShaderName` of the renderer's own copy
/// of material `_materialIndex` on the scene object that `EngineObject` references, then executes
/// `Changed` ("Quelmar.Components.LocalizeTextureComponent", "LocalizeTexture" in the catalogue).
/// An object without a renderer, without that material slot or whose material lacks the property
/// logs "[Quelmar]: LocalizeTexture [{0}] cannot set [{1}] of material {2} on [{3}]" and executes
/// nothing. A missing object logs the engine-object warning and executes nothing.
///
/// Subscribed in the construction hook when `_localizationParameter.IsUsed`; called on every push
/// of the tag's resource (not at subscription: until the first push the object keeps what the scene
/// gave it); disposal withdraws the subscription.
class LocalizeTextureComponent : public QuelObjectAbstract<Engine::SceneObject>,
                                 public IDisposable {
public:
    OUTPUT_POINT<> Changed;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<LocalizeTextureComponent> STORED_NAME{
        "Quelmar.Components.LocalizeTextureComponent"};
    static void Describe(Engine::TypeBuilder<LocalizeTextureComponent>& t);

private:
    std::string _textureShaderName;
    std::int32_t _materialIndex = 0;
    LocalizedResourceDefinition _localizationParameter{LocalizationResourceType::Texture};

    void OnLocalizeValueChanged(const Engine::Value& value);
};

} // namespace Quelmar::Components
