#pragma once

#include <string>
#include <typeindex>

namespace Quelmar {

// Markers for the graph editor. A class's `Describe` attaches them with the marker name and the
// record boxed as a value; the catalogue entry through `Catalogue` (ComponentCatalogue.h):
//
//     Catalogue(t, {"Quelmar Components/Common Pack/Timers", "#FF00FFFF"}, "Delay");
//     t.Field("Hint", &Delay::Hint).Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
//
// The running system never reads them.

/// The editor's catalogue entry of a component class.
struct ComponentDefinitionAttribute {
    static constexpr const char* ATTRIBUTE_STR = "ComponentDefinition";

    std::string Name;
    /// Folder of the catalogue, under "Quelmar Components".
    std::string Path;
    std::string Tooltip;
    /// "#RRGGBBAA", or "" for the editor's default colour.
    std::string Color;

    bool operator==(const ComponentDefinitionAttribute&) const = default;
};

/// Shows a field in the editor's parameter view.
struct ViewInEditorAttribute {
    static constexpr const char* ATTRIBUTE_STR = "ViewInEditor";
};

/// Keeps a field out of the editor's parameter view.
struct HideInEditorAttribute {
    static constexpr const char* ATTRIBUTE_STR = "HideInEditor";
};

/// Shows a field or property in the editor's debug view.
struct ViewInDebugModeAttribute {
    static constexpr const char* ATTRIBUTE_STR = "ViewInDebugMode";
};

/// The class that an object put into the field in the editor must have.
struct TypeConstraintAttribute {
    static constexpr const char* ATTRIBUTE_STR = "TypeConstraint";

    std::type_index Constraint;

    bool operator==(const TypeConstraintAttribute&) const = default;
};

} // namespace Quelmar
