#pragma once

#include "engine/core/Behaviour.h"
#include "engine/object/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Transform;

/// An object of a scene: a transform, a list of components, an active flag, a layer and a tag.
/// Its scene owns it (see `Scene`); it owns its components. The parent/child tree lives in the
/// transforms. Destroying an object destroys its children and components with it.
class SceneObject final : public Object {
public:
    /// Makes an object in the active scene (under `parent` when given, in the parent's scene).
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    ~SceneObject() override;

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and all its parents.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates the object; hooks of the object and its children run inside.
    void SetActive(bool active);

    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    /// Adds a component made with `args`. A behaviour on an active object is awoken and enabled
    /// inside this call (so `Awake` runs before it returns).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        DeclareFrameHooks(ref);
        Attach(std::move(component));
        return ref;
    }

    /// Adds an already made component (used by scene loading for components made by type name).
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first component of type T, or null. Components pending destruction still count,
    /// as in the engine.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroyed()) {
                found.push_back(typed);
            }
        }
        return found;
    }

    /// Depth first through this object and its children (inactive ones only when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// This object, then its parents upwards.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

protected:
    void OnDestroyNow() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class SceneManager;

    explicit SceneObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void Detach(Component& component);
    /// Recomputes `_activeInHierarchy` for this subtree and runs the behaviours' hooks.
    void RefreshActivity();
    /// Runs the destroy hooks of this subtree and marks it dead (children first).
    void DestroySubtreeHooks();

    template <class F>
    void ForEachBehaviour(F&& f);
    template <class F>
    void ForEachChild(F&& f);
    /// Brings every behaviour of the subtree in line with its activity (after a scene load).
    void WakeSubtree();
    /// The whole subtree, this object first (depth first, sibling order).
    void CollectSubtree(std::vector<SceneObject*>& out);

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::size_t _sceneIndex = 0;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
};

} // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : _transform->Children()) {
        if (T* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t != nullptr; t = t->GetParent()) {
        if (T* found = t->GetSceneObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _sceneObject->GetComponent<T>();
}

} // namespace Engine
