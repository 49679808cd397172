#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;

/// A loaded scene: it owns its scene objects (all of them, flat) and keeps the order of its root
/// objects. Scenes are made and unloaded by the `SceneManager`.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    int GetBuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    /// Root objects in order. Objects pending destruction are still listed until it takes effect.
    std::vector<SceneObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(_roots.size()); }

    /// Makes an empty active root object in this scene.
    SceneObject& CreateObject(std::string name);

    /// The first object (depth first through the roots) whose path from a root, names joined by
    /// "/", equals `path`; a path may also be a single name matched against roots only.
    SceneObject* FindByPath(std::string_view path) const;

    /// Destroys every object of the scene now (their destroy hooks run).
    void Unload();

    /// While a scene is being filled from its file, its behaviours are not awoken, so every
    /// object and field exists before the first `Awake` runs; `EndLoading` then wakes the
    /// objects in hierarchy order.
    void BeginLoading() { _loading = true; }
    void EndLoading();
    bool IsLoading() const { return _loading; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class SceneManager;

    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    /// Hands the object (and, through the caller, its subtree) over to another scene.
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void AddRoot(Transform& root, int index = -1);
    void RemoveRoot(Transform& root);

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    bool _loading = false;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
};

} // namespace Engine
