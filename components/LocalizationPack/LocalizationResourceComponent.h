#pragma once

#include "components/LocalizationPack/Engine/LocalizationTagDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"
#include "runtime/Utility/QuelObject.h"

#include <string>

namespace Quelmar::Components {

/// Passes on the resource of the tag `_localizationTag` each time the localization controller
/// pushes it ("Quelmar.Components.LocalizationResourceComponent", "LocalizationResource" in the
/// catalogue): a `Text` resource's text through `StringValueChanged`, an `Image`, `Texture` or
/// `Audio` resource as a reference holding it directly through `QuelObjectValueChanged`; an
/// `Asset` resource, or a push without the text pair a `Text` tag expects, executes nothing.
///
/// Pins for links: both outputs by their own names, and "ResourceValue" for the one that the
/// tag's resource type uses. Subscribed in the construction hook; disposal withdraws it.
class LocalizationResourceComponent : public LogicComponent,
                                      public IOutputPointParse,
                                      public IDisposable {
public:
    OUTPUT_POINT<std::string> StringValueChanged;
    OUTPUT_POINT<QuelObject> QuelObjectValueChanged;

    void Constructor() override;
    void Dispose() override;
    OutputPointMap GetOutputPoints() override;

    static constexpr Engine::StoredName<LocalizationResourceComponent> STORED_NAME{
        "Quelmar.Components.LocalizationResourceComponent"};
    static void Describe(Engine::TypeBuilder<LocalizationResourceComponent>& t);

private:
    void OnResourceValueChanged(const Engine::Value& value);

    LocalizationTagDefinition _localizationTag;
};

} // namespace Quelmar::Components
