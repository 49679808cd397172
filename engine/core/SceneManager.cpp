/*
 * Holds the open scenes, the scene of kept objects and a queue of scenes still being built, and
 * decides when one takes over from another. Immediate and asynchronous loads both fill a fresh
 * scene marked as loading and both end in `Replace`, which installs it, unloads the old scenes and
 * then wakes it. `LoadScene` only stores a name; `ProcessPendingLoad` acts on it at the start of a
 * frame and then advances the front of the queue. A load that fails leaves the open scenes
 * untouched.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/ContentFile.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr std::uintmax_t kMaxBuildListBytes = 1u << 20;
// What an asynchronous load reports while built and held back.
constexpr float kBuiltProgress = 0.9f;
} // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::SetAsyncObjectBudget(int objectsPerFrame) {
    // At least 1, so a zero or negative budget cannot stall a load for good.
    _asyncBudget = std::max(1, objectsPerFrame);
}

bool SceneManager::ReadBuildList(const std::filesystem::path& folder,
                                 const std::filesystem::path& file) {
    const std::string where = (folder / file).string();
    std::string error;
    std::optional<std::string> text = ReadContentFile(folder, file, kMaxBuildListBytes, error);
    if (!text) {
        Debug::LogError("[Scene]: " + error);
        return false;
    }
    nlohmann::ordered_json json;
    try {
        json = JsonParse(*text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Scene]: " + where + ": " + parseError.what());
        return false;
    }
    // Problems are gathered across the whole file rather than stopping at the first, so one error
    // line can report them all.
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    std::optional<JsonView> scenes =
        root.ExpectObject() ? root.RequireArray("scenes") : std::nullopt;
    std::vector<std::string> names;
    std::set<std::string, std::less<>> seen;
    if (scenes) {
        scenes->ForEach([&](JsonView entry) {
            std::optional<std::string> name = entry.AsText();
            if (!name) {
                return;
            }
            if (name->empty()) {
                entry.Problem("expected a scene name, not an empty text");
            } else if (!seen.insert(*name).second) {
                entry.Problem("'" + *name + "' is listed twice");
            }
            // A faulty name is added too, which does no harm: any recorded problem refuses the
            // list below, and `_buildList` is assigned only once everything has passed.
            names.push_back(std::move(*name));
        });
    }
    if (!problems.empty()) {
        Debug::LogError("[Scene]: " + where + ": " + JsonProblemsText(problems) +
                        "; the build list is not read");
        return false;
    }
    _buildList = std::move(names);
    return true;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    auto it = std::find(_buildList.begin(), _buildList.end(), name);
    return it == _buildList.end() ? -1 : static_cast<int>(it - _buildList.begin());
}

bool SceneManager::Listed(const std::string& name) const {
    // An empty build list counts as none set, so every name passes on to the loader.
    if (_buildList.empty() || BuildIndexOf(name) >= 0) {
        return true;
    }
    Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not in the build list");
    return false;
}

void SceneManager::LoadScene(std::string name) {
    // There is a single slot: a second request in the same frame replaces the first, and only the
    // last name loads.
    _pending = std::move(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded: the build list has " +
                        std::to_string(_buildList.size()) + " scenes");
        return;
    }
    _pending = _buildList[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::ProcessPendingLoad() {
    if (_pending) {
        // The name is taken out and the slot cleared before loading, because hooks run during the
        // load may call `LoadScene` again. That request then stays pending for the next frame
        // instead of being wiped.
        std::string name = std::move(*_pending);
        _pending.reset();
        LoadSceneNow(name);
    }
    AdvanceAsync();
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!_loader) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene loader is set");
        return false;
    }
    if (!Listed(name)) {
        return false;
    }
    // Fill the new scene first, asleep, so a missing scene leaves the open ones as they are.
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name));
    scene->BeginLoading();
    // On failure the partly filled scene is destroyed on return, as only the local pointer owns
    // it.
    if (!_loader(name, *scene)) {
        // The loader has logged why, naming the file; this line names the scene asked for.
        Debug::LogError("Scene '" + name + "' couldn't be loaded; the open scenes stay");
        return false;
    }
    Replace(std::move(scene));
    return true;
}

void SceneManager::Replace(std::unique_ptr<Scene> scene) {
    // The old scenes go first, so their objects' destroy hooks run before the new scene wakes.
    std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
    _scenes.clear();
    Scene& added = *_scenes.emplace_back(std::move(scene));
    // The new scene is active before any old one unloads, so a destroy hook that asks for the
    // active scene gets the new one and not a scene about to be freed. What it creates there is in
    // place before `EndLoading` wakes the roots.
    _active = &added;
    for (auto& s : old) {
        s->Unload();
    }
    old.clear();
    added.EndLoading();
}

// The stepped loader is preferred when both are set. The scene lives only in the queue entry until
// activation, while the operation is shared, so the caller may keep or drop its copy freely.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!_steppedLoader && !_loader) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene loader is set");
        return nullptr;
    }
    if (!Listed(name)) {
        return nullptr;
    }
    AsyncLoad load;
    load.scene = std::make_unique<Scene>(name, BuildIndexOf(name));
    load.scene->BeginLoading();
    if (_steppedLoader) {
        load.steps = _steppedLoader(name, *load.scene);
        if (!load.steps) {
            Debug::LogError("Scene '" + name + "' couldn't be loaded; the open scenes stay");
            return nullptr;
        }
    } else if (!_loader(name, *load.scene)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded; the open scenes stay");
        return nullptr;
    }
    load.operation = std::make_shared<SceneLoadOperation>();
    load.operation->_sceneName = name;
    std::shared_ptr<SceneLoadOperation> operation = load.operation;
    _async.push_back(std::move(load));
    return operation;
}

void SceneManager::AdvanceAsync() {
    if (_async.empty()) {
        return;
    }
    // One load at a time, in the order asked: the next starts building once this one is in.
    AsyncLoad& load = _async.front();
    SceneLoadOperation& operation = *load.operation;
    if (load.steps) {
        const bool built = load.steps->Step(_asyncBudget);
        const float share = std::clamp(load.steps->Progress(), 0.0f, 1.0f);
        // The share built is scaled to the range below 0.9: half built reports 0.45. The cap at
        // 0.89 keeps a loader that reports a full share before its last step from showing the
        // value that means built.
        operation._progress = built ? kBuiltProgress : std::min(share * kBuiltProgress, 0.89f);
        if (built) {
            load.steps.reset();
        }
    } else {
        operation._progress = kBuiltProgress; // built whole when asked for
    }
    // Steps still present mean the scene is unfinished. A finished scene that is held back also
    // stops here, and as it stays at the front of the queue, the loads behind it wait as well.
    if (load.steps || !operation._allowActivation) {
        return;
    }
    // The entry leaves the queue before `Replace` runs hooks, so a hook that counts or adds loads
    // sees a queue without it. `load` is invalid after the pop; `activated` keeps the scene and
    // the operation alive.
    AsyncLoad activated = std::move(load);
    _async.pop_front();
    Replace(std::move(activated.scene));
    activated.operation->_progress = 1.0f;
    activated.operation->_done = true;
}

void SceneManager::ProcessReleaseRequest() {
    if (!_releaseRequested) {
        return;
    }
    // Cleared before the callback, so a request made while assets are being released is kept for
    // the next call.
    _releaseRequested = false;
    const int released = _assetRelease ? _assetRelease() : 0;
    Debug::Log("[Memory]: release requested; " + std::to_string(released) +
               " unused assets unloaded");
}

// Never fails: with no active scene it makes an empty one, which `CreateScene` then makes active.
Scene& SceneManager::GetActiveScene() {
    if (_active == nullptr) {
        return CreateScene("Untitled");
    }
    return *_active;
}

Scene& SceneManager::CreateScene(std::string name) {
    Scene& scene = *_scenes.emplace_back(std::make_unique<Scene>(std::move(name)));
    if (_active == nullptr) {
        _active = &scene;
    }
    return scene;
}

Scene* SceneManager::GetScene(int index) const {
    if (index < 0 || index >= SceneCount()) {
        return nullptr;
    }
    return _scenes[static_cast<std::size_t>(index)].get();
}

std::vector<const Scene*> SceneManager::HeldScenes() const {
    std::vector<const Scene*> held;
    for (const auto& scene : _scenes) {
        held.push_back(scene.get());
    }
    if (_persistent) {
        held.push_back(_persistent.get());
    }
    for (const AsyncLoad& load : _async) {
        if (load.scene) {
            held.push_back(load.scene.get());
        }
    }
    return held;
}

// Searches the open scenes only; the kept-objects scene and those still being built are not found
// by name. The first of several with the same name wins.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : _scenes) {
        if (s->GetName() == name) {
            return s.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::PersistentScene() {
    if (!_persistent) {
        _persistent = std::make_unique<Scene>(kPersistentSceneName);
    }
    return *_persistent;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    Transform& root = object.GetTransform();
    if (root.GetParent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects");
        return;
    }
    Scene& target = PersistentScene();
    if (object.GetScene() == &target) {
        return;
    }
    root.SetParent(nullptr);
    // The old scene is remembered here because `Release` clears each object's scene pointer. The
    // subtree is listed before anything moves, and every object in it is transferred singly since
    // ownership is flat; only the top transform goes into the root list.
    Scene* from = object.GetScene();
    from->RemoveRoot(root);
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    for (SceneObject* o : subtree) {
        target.Adopt(from->Release(*o));
    }
    target.AddRoot(root);
}

void SceneManager::UnloadAll() {
    // Scenes still being built go first: they never woke, so nothing else refers to them.
    std::deque<AsyncLoad> building = std::move(_async);
    _async.clear();
    building.clear();
    std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
    _scenes.clear();
    // Cleared before the unloading starts, so no hook can be handed a scene that is already being
    // torn down.
    _active = nullptr;
    for (auto& s : old) {
        s->Unload();
    }
    // The kept objects go last and so still exist while the destroy hooks of the open scenes run.
    if (_persistent) {
        _persistent->Unload();
        _persistent.reset();
    }
}

} // namespace Engine
