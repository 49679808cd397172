#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/EditorAttributes.h"

#include <string>

namespace Quelmar::Components {

/// The editor's catalogue entry of a tween: `name` in "Quelmar Components/Tweens Pack/`folder`",
/// in the pack's colour.
template <class C>
void TweenCatalogue(Engine::TypeBuilder<C>& t, const char* name, const char* folder,
                    const std::string& tooltip) {
    t.Attribute(
        ComponentDefinitionAttribute::ATTRIBUTE_STR,
        Engine::Value::From(ComponentDefinitionAttribute{
            name, std::string("Quelmar Components/Tweens Pack/") + folder, tooltip, "#C27EFFFF"}));
}

} // namespace Quelmar::Components
