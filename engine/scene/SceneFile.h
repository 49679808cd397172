#pragma once

#include "engine/core/SceneManager.h"
#include "engine/scene/SceneBuild.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

class AssetDatabase;
class Scene;
class SceneAsset;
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
    /// As `Load`, in steps (usable as the scene manager's stepped loader): the file is read,
    /// parsed and checked now (null after the error line when that fails); each step builds the
    /// next root objects, whole, until about its budget of objects (children counted) is built;
    /// the last one applies every field, since references may name any object of the file.
    /// The steps refer to `scene` and to this loader's registry and assets.
    std::unique_ptr<SceneBuildSteps> Begin(std::string_view name, Scene& scene);

private:
    const TypeRegistry& _registry;
    AssetDatabase& _assets;
    std::filesystem::path _folder;
};

/// Fills `scene` from a "Scene" asset's text (how bundles carry scenes), by the rules of
/// `SceneFileLoader`; error lines name the asset's path. Templates and {"asset": name}
/// references are looked up through `findAsset`, for a bundle's scene the bundle it came from:
/// `[&bundle](std::string_view name) { return bundle.LoadAsset(name).get(); }` (the bundle
/// holds what it loaded).
bool LoadSceneAsset(const SceneAsset& asset, Scene& scene, const TypeRegistry& registry,
                    SceneBuild::FindAsset findAsset);
/// As `LoadSceneAsset`, in steps (see `SceneFileLoader::Begin`). The text is parsed now; the
/// asset need not outlive the steps, `scene` and `registry` must.
std::unique_ptr<SceneBuildSteps> BeginSceneAsset(const SceneAsset& asset, Scene& scene,
                                                 const TypeRegistry& registry,
                                                 SceneBuild::FindAsset findAsset);

} // namespace Engine
