/*
 * Owns a scene's objects in one flat list and tracks its top-level transforms in a second, ordered
 * one. The flat list decides lifetime: objects enter through `Adopt` and leave through `Release`,
 * and each stores its own index in it. The root list gives the order for lookup, waking and
 * unloading; it holds plain pointers, so a root has to leave it before its object is freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/object/Ref.h"

#include <algorithm>
#include <iterator>

namespace Engine {

Scene::Scene(std::string name, int buildIndex)
    : _name(std::move(name))
    , _buildIndex(buildIndex) {}

Scene::~Scene() {
    Unload();
}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (Transform* t : _roots) {
        roots.push_back(&t->GetSceneObject());
    }
    return roots;
}

SceneObject& Scene::CreateObject(std::string name) {
    SceneObject& object = Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    AddRoot(object.GetTransform());
    return object;
}

// For "A/B/C" the root must be named "A" and "B/C" is searched below it. A failed search does not
// end the loop, since a later root may share the name. Without a slash the whole path is the root
// name.
SceneObject* Scene::FindByPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->GetSceneObject().GetName() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &root->GetSceneObject();
        }
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            return &found->GetSceneObject();
        }
    }
    return nullptr;
}

void Scene::Unload() {
    // Roots one by one: a destroy hook may destroy or create other objects meanwhile.
    while (!_roots.empty()) {
        SceneObject& root = _roots.back()->GetSceneObject();
        Object::DestroyImmediate(&root);
        if (!_roots.empty() && &_roots.back()->GetSceneObject() == &root) {
            _roots.pop_back(); // already dead but still listed: never loop forever
        }
    }
    _objects.clear();
    _loaded = false;
}

void Scene::EndLoading() {
    if (!_loading) {
        return;
    }
    _loading = false;
    std::vector<Ref<SceneObject>> roots;
    for (Transform* t : _roots) {
        roots.emplace_back(&t->GetSceneObject());
    }
    // A woken behaviour may destroy a root further on; its handle then gives null and it is
    // skipped.
    for (const auto& root : roots) {
        if (SceneObject* object = root.Get()) {
            object->WakeSubtree();
        }
    }
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
    return *_objects.back();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    std::size_t index = object._sceneIndex;
    std::unique_ptr<SceneObject> owned = std::move(_objects[index]);
    // The last object fills the gap, so removal needs no shifting: releasing A from [A, B, C]
    // leaves [C, B], with C's stored index set to 0. The flat list therefore has no meaningful
    // order.
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_sceneIndex = index;
    }
    _objects.pop_back();
    owned->_scene = nullptr;
    return owned;
}

void Scene::AddRoot(Transform& root, int index) {
    if (index < 0 || index > static_cast<int>(_roots.size())) {
        _roots.push_back(&root);
    } else {
        _roots.insert(_roots.begin() + index, &root);
    }
}

void Scene::RemoveRoot(Transform& root) {
    // From the back: `Unload` removes the last root each time, and a scan from the front made
    // unloading (and so every scene load) quadratic in the number of roots.
    auto it = std::find(_roots.rbegin(), _roots.rend(), &root);
    if (it != _roots.rend()) {
        // A reverse iterator's `base()` points one past its element, so the step forward is
        // needed: for B in [A, B, C], `it.base()` is C and `next(it).base()` is B.
        _roots.erase(std::next(it).base());
    }
}

} // namespace Engine
