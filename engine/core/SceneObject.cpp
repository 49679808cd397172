/*
 * Implements the object that owns its components and links to other objects through its transform.
 * Activity, waking and destruction all walk the tree the same way: an object's own behaviours
 * first, then its children, over snapshots of weak handles because hooks may change either list.
 * Memory is released apart from the hooks: components are freed by `Detach`, while a destroyed
 * subtree is first taken out of its scene and then freed as a whole.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Hook.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

SceneObject::SceneObject(std::string name)
    : Object(std::move(name)) {
    // The transform is made here so that it is the first component and `_transform` is valid for
    // the object's whole life; the pointer does not own it.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_sceneObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    // A parent's scene wins over the active one, so a child made under a kept object or in a scene
    // still loading starts out in that same scene.
    Scene* scene = parent != nullptr ? parent->GetSceneObject().GetScene() : nullptr;
    if (scene == nullptr) {
        World* world = World::Current();
        if (world == nullptr) {
            throw std::logic_error("SceneObject::Create needs a world");
        }
        scene = &world->Scenes().GetActiveScene();
    }
    SceneObject& object = scene->CreateObject(std::move(name));
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyed()) {
        throw std::logic_error("cannot add a component to a destroyed object");
    }
    // Owner and list entry are set before `Refresh`, since a hook it runs may look up its object
    // or sibling components.
    component->_sceneObject = this;
    Component* added = component.get();
    _components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(added)) {
        behaviour->Refresh();
    }
}

void SceneObject::Detach(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != _components.end()) {
        // Ownership is moved out before the erase, so the component is freed only once the list is
        // consistent again.
        std::unique_ptr<Component> owned = std::move(*it);
        _components.erase(it);
    }
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActivity();
}

// Hooks may add or remove components and children; each walk takes a snapshot of handles and
// skips what died meanwhile or moved to another object.
template <class F>
void SceneObject::ForEachBehaviour(F&& f) {
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : _components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            behaviours.emplace_back(b);
        }
    }
    for (const auto& ref : behaviours) {
        if (Behaviour* b = ref.Get(); b != nullptr && &b->GetSceneObject() == this) {
            f(*b);
        }
    }
}

template <class F>
void SceneObject::ForEachChild(F&& f) {
    std::vector<Ref<Transform>> children(_transform->Children().begin(),
                                         _transform->Children().end());
    for (const auto& child : children) {
        if (Transform* t = child.Get(); t != nullptr && t->GetParent() == _transform) {
            f(t->GetSceneObject());
        }
    }
}

// Active in hierarchy means the object's own flag and every ancestor's are set. Activating a
// parent whose child is switched off itself gives false for that child, which it already was, so
// the walk stops there. The new value is stored before the walks because the children read it from
// their parent.
void SceneObject::RefreshActivity() {
    Transform* parent = _transform->GetParent();
    bool nowActive =
        _activeSelf && (parent == nullptr || parent->GetSceneObject().ActiveInHierarchy());
    if (nowActive == _activeInHierarchy && !nowActive) {
        return; // an inactive subtree stays inactive
    }
    bool changed = nowActive != _activeInHierarchy;
    _activeInHierarchy = nowActive;
    if (changed) {
        ForEachBehaviour([](Behaviour& b) { b.Refresh(); });
    }
    ForEachChild([](SceneObject& child) { child.RefreshActivity(); });
}

void SceneObject::WakeSubtree() {
    ForEachBehaviour([](Behaviour& b) { b.Refresh(); });
    ForEachChild([](SceneObject& child) { child.WakeSubtree(); });
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* child : _transform->Children()) {
        child->GetSceneObject().CollectSubtree(out);
    }
}

// Marking comes after the hooks, since `ForEachBehaviour` and `ForEachChild` skip whatever is
// already destroyed. Children are finished before their parent is marked.
void SceneObject::DestroySubtreeHooks() {
    ForEachBehaviour([](Behaviour& b) { b.RunDestroyHooks(); });
    ForEachChild([](SceneObject& child) { child.DestroySubtreeHooks(); });
    for (const auto& c : _components) {
        if (!c->IsDestroyed()) {
            c->MarkDestroyed();
        }
    }
    MarkDestroyed();
}

void SceneObject::OnDestroyNow() {
    DestroySubtreeHooks();
    // Collected after the hooks, which may have added or removed children; an earlier list could
    // name freed objects or miss new ones.
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    _transform->DetachFromParent();
    // Freed when `dying` goes, after the whole subtree left its scene.
    std::vector<std::unique_ptr<SceneObject>> dying;
    dying.reserve(subtree.size());
    for (SceneObject* object : subtree) {
        // `Release` is called on each object's own scene and only moves ownership here, so no
        // object is freed while the loop still has others to visit.
        dying.push_back(object->_scene->Release(*object));
    }
}

} // namespace Engine
