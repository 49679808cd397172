#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

class AssetDatabase;
class Scene;
class TypeRegistry;

/// Reads scenes from their files, "<folder>/<name>.scene.json": a list of root objects, each with
/// its name, activity, layer, tag, pose, components (by library and class, with their fields)
/// and children, or a copy of a template asset ({"template": name}). The format, the reference
/// forms ({"scene": path}, {"scene": path, "component": class}, {"asset": name}) and the failure
/// rules are in engine/scene/README.md. Every object and component exists before any field is
/// applied, and behaviours wake only after the whole file was read.
///
/// A file that cannot be read or is malformed loads nothing: false, with an error line naming its
/// path and the reason. Anything wrong inside (a member of the wrong type, an unknown class, a
/// reference to nothing or to an object of another class) is one error line naming the file, the
/// object's path and the member; that item is refused or left null and the rest loads.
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
