#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

class AssetDatabase;
class Scene;
class TypeRegistry;

/// Reads scenes from their files, "<folder>/<name>.scene.json". A scene file is one JSON object
/// with a list of root objects; each object has a name, optional activity, layer, tag and pose,
/// its components, and its children:
///
///     { "objects": [ {
///         "name": "Logic", "active": true, "layer": 0, "tag": "Untagged",
///         "position": {"x": 0, "y": 0, "z": 0},
///         "rotation": {"x": 0, "y": 90, "z": 0},      (Euler angles in degrees)
///         "scale": {"x": 1, "y": 1, "z": 1},
///         "components": [ { "library": "Quelmar", "type": "Quelmar.LogicController",
///                           "enabled": true, "fields": { ... } } ],
///         "children": [ ... ] } ] }
///
/// A component is made by its registered library and full class name and gets its fields from
/// "fields" (the registry's JSON mapping). A field that refers to an engine object takes
/// {"scene": "Root/Child/..."} (an object of the same scene by path from a root) or
/// {"asset": "Name"} (an asset of the content). Every object and component exists before any
/// field is applied, and behaviours wake only after the whole file was read.
///
/// A file that is missing or malformed loads nothing (false, with an error line); a component
/// of an unknown class, a field that does not apply or a reference that resolves to nothing is
/// refused with an error line and the rest of the scene loads.
class SceneFileLoader {
public:
    SceneFileLoader(const TypeRegistry& registry, AssetDatabase& assets,
                    std::filesystem::path folder);

    /// Fills `scene` from the file of scene `name` (a plain name: no folders). Usable as the
    /// scene manager's loader.
    bool Load(std::string_view name, Scene& scene);

private:
    const TypeRegistry& _registry;
    AssetDatabase& _assets;
    std::filesystem::path _folder;
};

} // namespace Engine
