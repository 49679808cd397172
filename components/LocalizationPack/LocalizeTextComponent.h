#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "engine/ui/Text.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// Puts the pushed (text, font) pair into the text label that `EngineObject` references: the text
/// always, the font only when the pair has one; then executes `Changed`
/// ("Quelmar.Components.LocalizeTextComponent", "LocalizeText" in the catalogue). A push without
/// a pair (an undeclared tag) changes nothing and executes nothing. A missing label logs the
/// engine-object warning and executes nothing.
///
/// Subscribed in the construction hook when `_localizationParameter.IsUsed`; called on every push
/// of the tag's resource (not at subscription: until the first push the object keeps what the scene
/// gave it); disposal withdraws the subscription.
class LocalizeTextComponent : public QuelObjectAbstract<Engine::Text>, public IDisposable {
public:
    OUTPUT_POINT<> Changed;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<LocalizeTextComponent> STORED_NAME{
        "Quelmar.Components.LocalizeTextComponent"};
    static void Describe(Engine::TypeBuilder<LocalizeTextComponent>& t);

private:
    LocalizedResourceDefinition _localizationParameter{LocalizationResourceType::Text};

    void OnLocalizeValueChanged(const Engine::Value& value);
};

} // namespace Quelmar::Components
