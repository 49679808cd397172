#pragma once

#include <unordered_set>
#include <vector>

namespace Engine {

class Object;
class Scene;
class SceneManager;
class TypeRegistry;

/// The objects that the components of some scenes refer to through their serialized fields (at
/// any depth: lists, nested records), taken at construction. A release of unused assets asks it
/// which assets are still in use, since a field's `Ref` handle cannot be seen from its target:
///
///     scenes.SetUnusedAssetRelease([&] {
///         SceneReferences used(scenes, registry);
///         return assets.UnloadUnused([&used](const Object& asset) { return used.Uses(asset); });
///     });
///
/// Components of classes the registry does not know are passed over (they cannot be written).
class SceneReferences {
public:
    /// Every scene the manager holds (`SceneManager::HeldScenes`).
    SceneReferences(const SceneManager& scenes, const TypeRegistry& registry);
    SceneReferences(const std::vector<const Scene*>& scenes, const TypeRegistry& registry);

    /// Whether a field refers to `asset`, to one of its parts (a mixer's group, a bundle's
    /// asset) or, for a template, to its root.
    bool Uses(const Object& asset) const;

    std::size_t Count() const { return _targets.size(); }

private:
    std::unordered_set<const Object*> _targets;
};

} // namespace Engine
