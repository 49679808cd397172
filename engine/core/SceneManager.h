#pragma once

#include "engine/core/Scene.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Fills a new scene with the content named `name`; false when there is no such scene.
using SceneLoader = std::function<bool(std::string_view name, Scene& scene)>;

/// One scene load carried out in steps, so that a large scene is built over several frames. The
/// loader has read and checked the whole file before handing one out; each step builds a few
/// more objects into the (still asleep) scene, and the last one applies the fields and
/// references.
class SceneBuildSteps {
public:
    virtual ~SceneBuildSteps() = default;
    /// Builds up to `objectBudget` more objects (at least one, when any is left); true once the
    /// scene is complete. Not called again after it answered true.
    virtual bool Step(int objectBudget) = 0;
    /// The share of the scene built so far, 0 to 1.
    virtual float Progress() const = 0;
};

/// Starts a stepped load of `name` into `scene`: reads and checks the file and answers the steps
/// that build it, or null (after logging why) when there is no such scene.
using SteppedSceneLoader =
    std::function<std::unique_ptr<SceneBuildSteps>(std::string_view name, Scene& scene)>;

/// An asynchronous scene load as its caller sees it (`SceneManager::LoadSceneAsync`).
///
/// Progress runs from 0 to 0.9 while the scene is built, a few objects per frame; it stays at
/// 0.9 while activation is held back; at the start of the first frame in which the scene is
/// built and activation is allowed, the scene replaces the open ones, the progress becomes 1 and
/// the load is done. Main thread only.
class SceneLoadOperation {
public:
    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    /// Whether the scene may replace the open ones once it is built (true unless held back).
    bool AllowActivation() const { return _allowActivation; }
    void SetAllowActivation(bool allow) { _allowActivation = allow; }

private:
    friend class SceneManager;

    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
};

/// The open scenes. Loading a scene by name replaces every open scene except the one that keeps
/// objects across loads; the load is carried out at the start of the next frame, as the engine
/// did, so the code that asked for it finishes its frame first.
///
/// The build list (content/scenes/build.json) numbers the scenes a program ships: once it is
/// set, a scene is loaded by name only when listed, or by its index in the list, and its scene
/// gets that index as build index. Without one every name goes to the loader.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Where scenes come from (the scene file reader in a real run, anything in tests).
    void SetLoader(SceneLoader loader) { _loader = std::move(loader); }
    /// Where asynchronous loads come from when they build in steps. Without one an asynchronous
    /// load builds the whole scene through `SetLoader`'s loader when it is asked for (still
    /// asleep and apart from the open scenes) and reports it built at the next frame's start.
    void SetSteppedLoader(SteppedSceneLoader loader) { _steppedLoader = std::move(loader); }
    /// The most objects an asynchronous load builds in one frame (at least 1; 64 at first).
    void SetAsyncObjectBudget(int objectsPerFrame);

    /// The scene names of the build list, in index order.
    void SetBuildList(std::vector<std::string> names) { _buildList = std::move(names); }
    const std::vector<std::string>& BuildList() const { return _buildList; }
    /// Reads the build list from `file` (`{"scenes": ["Menu", "Gameplay"]}`) under `folder`,
    /// by the content file rule. A file that does not read, or any entry that is not a
    /// non-empty name or is repeated, refuses the whole list (indices depend on every entry)
    /// with one error line naming the file: false, and the list stays as it was.
    bool ReadBuildList(const std::filesystem::path& folder,
                       const std::filesystem::path& file = "build.json");
    /// The index of `name` in the build list, or -1.
    int BuildIndexOf(std::string_view name) const;

    /// Asks for `name` to replace the open scenes at the start of the next frame.
    void LoadScene(std::string name);
    /// Asks for the scene at `buildIndex` of the build list; an index outside it is an error
    /// line and nothing loads.
    void LoadScene(int buildIndex);
    /// Replaces the open scenes now. False (and a logged error) when the loader has no such
    /// scene or the build list does not name it; the open scenes then stay.
    bool LoadSceneNow(const std::string& name);
    /// Carries out a pending `LoadScene`, then moves the asynchronous loads on by one frame
    /// (called by the player at the start of a frame).
    void ProcessPendingLoad();
    bool HasPendingLoad() const { return _pending.has_value(); }

    /// Starts building `name` apart from the open scenes: its objects exist but are asleep (no
    /// hook runs, no collider is in the physics world) and no scene list, lookup or new object
    /// reaches them until it is activated (see `SceneLoadOperation`). Loads asked for one after
    /// another are built and activated in that order. A scene that the build list does not name
    /// or the loader does not have is an error line and gives null; nothing loads.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    /// Asynchronous loads not yet activated.
    int AsyncLoadCount() const { return static_cast<int>(_async.size()); }

    /// Releases memory between phases: at the end of the frame, once the objects destroyed in it
    /// are gone, the assets nothing refers to any more are unloaded (by the release set here;
    /// none by default) and the count is logged. Nobody waits for it; requests within one frame
    /// are one release.
    void SetUnusedAssetRelease(std::function<int()> release) { _assetRelease = std::move(release); }
    void UnloadUnusedAssets() { _releaseRequested = true; }
    /// Carries out the release asked for, if any (the player, after the frame's destroys).
    void ProcessReleaseRequest();

    /// The scene new objects go to.
    Scene& GetActiveScene();
    /// Makes an empty scene and, when there is none yet, the active one.
    Scene& CreateScene(std::string name);
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene* GetScene(int index) const;
    Scene* GetSceneByName(std::string_view name) const;

    /// Every scene whose objects exist now: the open ones, the one of the objects kept across
    /// loads, and those still being built apart (asleep, but already referring to assets).
    std::vector<const Scene*> HeldScenes() const;

    /// Keeps a root object (with its subtree) alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    /// The scene that holds the objects kept across loads (made on first use).
    Scene& PersistentScene();

    /// Destroys every scene, the kept objects and the scenes still being built included (end of
    /// the run).
    void UnloadAll();

private:
    struct AsyncLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuildSteps> steps; // null once built
    };

    /// False (with an error line) when a build list is set and does not name `name`.
    bool Listed(const std::string& name) const;
    void AdvanceAsync();
    /// Puts the filled, still asleep `scene` in place of the open scenes and wakes it.
    void Replace(std::unique_ptr<Scene> scene);

    SceneLoader _loader;
    SteppedSceneLoader _steppedLoader;
    std::function<int()> _assetRelease;
    bool _releaseRequested = false;
    std::vector<std::string> _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::optional<std::string> _pending;
    std::deque<AsyncLoad> _async;
    int _asyncBudget = 64;
};

} // namespace Engine
