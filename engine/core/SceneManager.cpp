#include "engine/core/SceneManager.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::LoadScene(std::string name) {
    _pending = std::move(name);
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) {
        return;
    }
    std::string name = std::move(*_pending);
    _pending.reset();
    LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!_loader) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene loader is set");
        return false;
    }
    // Fill the new scene first, asleep, so a missing scene leaves the open ones as they are.
    auto scene = std::make_unique<Scene>(name, _loadCount);
    scene->BeginLoading();
    if (!_loader(name, *scene)) {
        // The loader has logged why, naming the file; this line names the scene asked for.
        Debug::LogError("Scene '" + name + "' couldn't be loaded; the open scenes stay");
        return false;
    }
    // The old scenes go first, so their objects' destroy hooks run before the new scene wakes.
    std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
    _scenes.clear();
    Scene& added = *_scenes.emplace_back(std::move(scene));
    _active = &added;
    for (auto& s : old) {
        s->Unload();
    }
    old.clear();
    ++_loadCount;
    added.EndLoading();
    return true;
}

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
    std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
    _scenes.clear();
    _active = nullptr;
    for (auto& s : old) {
        s->Unload();
    }
    if (_persistent) {
        _persistent->Unload();
        _persistent.reset();
    }
}

} // namespace Engine
