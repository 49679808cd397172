#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/EditorAttributes.h"

#include <string>
#include <string_view>
#include <utility>

namespace Quelmar {

// The one way a component's `Describe` files it in the editor's catalogue. Included by .cpp
// files only, where TypeBuilder.h is.

/// A folder of the editor's catalogue ("Quelmar Components/..."), with the colour its entries are
/// drawn in ("#RRGGBBAA", or "" for the editor's default).
struct CatalogueFolder {
    std::string_view Path;
    std::string_view Color;
};

/// Marks the component class that `t` describes with its catalogue entry, a
/// `ComponentDefinitionAttribute`: `name` in `folder`, with `tooltip`.
template <class C>
void Catalogue(Engine::TypeBuilder<C>& t, const CatalogueFolder& folder, std::string name,
               std::string tooltip = "") {
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR,
                Engine::Value::From(
                    ComponentDefinitionAttribute{std::move(name), std::string(folder.Path),
                                                 std::move(tooltip), std::string(folder.Color)}));
}

} // namespace Quelmar
