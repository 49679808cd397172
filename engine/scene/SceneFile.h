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
/// The file is read by the content file rule (engine/storage/ContentFile.h). A file that cannot
/// be read (missing, a folder, a link loop, a link out of the folder, too large) or is malformed
/// loads nothing: false, with an error line naming its path and the reason. A member of the
/// wrong type is one error line per object naming the file, the member's path and the expected
/// type ("objects[2].layer: expected an integer, not a text"): a wrong name or object entry
/// refuses that object with its subtree; a wrong "active", "layer", "tag", pose, "components",
/// "children", "enabled" or "fields" leaves that member at its default, and a component entry
/// with a wrong "type" or "library" is refused. A component of an unknown class, a field that
/// does not apply or a reference that resolves to nothing is refused with an error line. The
/// rest of the scene loads in every case.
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
