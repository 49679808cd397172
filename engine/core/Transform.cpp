#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = nullptr;
    if (_parent != nullptr) {
        siblings = &_parent->_children;
    } else if (Scene* scene = GetSceneObject().GetScene()) {
        siblings = &scene->_roots;
    }
    if (siblings == nullptr) {
        return 0;
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* siblings = nullptr;
    if (_parent != nullptr) {
        siblings = &_parent->_children;
    } else if (Scene* scene = GetSceneObject().GetScene()) {
        siblings = &scene->_roots;
    }
    if (siblings == nullptr) {
        return;
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    if (it == siblings->end()) {
        return;
    }
    siblings->erase(it);
    int clamped = std::clamp(index, 0, static_cast<int>(siblings->size()));
    siblings->insert(siblings->begin() + clamped, this);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) {
        t = t->_parent;
    }
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    } else if (Scene* scene = GetSceneObject().GetScene()) {
        scene->RemoveRoot(*this);
    }
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return true;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        return false;
    }
    (void)worldPositionStays; // the pose is kept by the spatial part below
    DetachFromParent();
    SceneObject& object = GetSceneObject();
    Scene* target = parent != nullptr ? parent->GetSceneObject().GetScene() : object.GetScene();
    if (target != object.GetScene()) {
        std::vector<SceneObject*> subtree;
        object.CollectSubtree(subtree);
        for (SceneObject* o : subtree) {
            target->Adopt(o->_scene->Release(*o));
        }
    }
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
    } else {
        target->AddRoot(*this);
    }
    object.RefreshActivity();
    return true;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->GetSceneObject().GetName() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

} // namespace Engine
