#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Fills a new scene with the content named `name`; false when there is no such scene.
using SceneLoader = std::function<bool(std::string_view name, Scene& scene)>;

/// The open scenes. Loading a scene by name replaces every open scene except the one that keeps
/// objects across loads; the load is carried out at the start of the next frame, as the engine
/// did, so the code that asked for it finishes its frame first.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Where scenes come from (the scene file reader in a real run, anything in tests).
    void SetLoader(SceneLoader loader) { _loader = std::move(loader); }

    /// Asks for `name` to replace the open scenes at the start of the next frame.
    void LoadScene(std::string name);
    /// Replaces the open scenes now. False (and a logged error) when the loader has no such
    /// scene; the open scenes then stay.
    bool LoadSceneNow(const std::string& name);
    /// Carries out a pending `LoadScene` (called by the player at the start of a frame).
    void ProcessPendingLoad();
    bool HasPendingLoad() const { return _pending.has_value(); }

    /// The scene new objects go to.
    Scene& GetActiveScene();
    /// Makes an empty scene and, when there is none yet, the active one.
    Scene& CreateScene(std::string name);
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene* GetScene(int index) const;
    Scene* GetSceneByName(std::string_view name) const;

    /// Keeps a root object (with its subtree) alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    /// The scene that holds the objects kept across loads (made on first use).
    Scene& PersistentScene();

    /// Destroys every scene, the kept objects included (end of the run).
    void UnloadAll();

private:
    SceneLoader _loader;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::optional<std::string> _pending;
    int _loadCount = 0;
};

} // namespace Engine
