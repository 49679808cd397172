/*
 * Keeps the scene tree and the pose of each object in it. A transform stands in one sibling list,
 * either its parent's `_children` or the `_roots` of its scene, and reparenting must change that
 * list, `_parent` and the owning scene together. Only local values are stored. World getters
 * combine them up the parent chain on each call, and world setters convert back through the
 * parent, so moving a parent moves its whole subtree without touching the children.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"

#include <algorithm>

namespace Engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

// A result of 0 can also mean that the transform has no parent and no scene, or was not found in
// the list.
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
    // The clamp comes after the erase, so `index` is the final place in the list. Moving A to 2 in
    // A B C D gives B C A D; an index of 9 is cut to 3, the end.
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

// The walk starts at this transform, so it counts as a child of itself. `SetParent` relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Leaves the transform in no sibling list, so the caller must insert it into one afterwards. The
// object's scene is unchanged here.
void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    } else if (Scene* scene = GetSceneObject().GetScene()) {
        scene->RemoveRoot(*this);
    }
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Nothing happens for an unchanged parent: the sibling order stays and no activity refresh
    // runs.
    if (parent == _parent) {
        return true;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        return false;
    }
    // The world pose must be read while the old parent is still linked, since it is computed
    // through that parent.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    // Detaching comes before any change of scene because a root is removed from the scene its
    // object currently names.
    DetachFromParent();
    SceneObject& object = GetSceneObject();
    Scene* target = parent != nullptr ? parent->GetSceneObject().GetScene() : object.GetScene();
    if (target != object.GetScene()) {
        // The scene owns each object of the subtree separately, so all of them are handed over,
        // not just the top one. The list is collected before the first handover.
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
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One;
        // World scale 6 under a parent scale of 2 gives a local 3. An axis on which the parent's
        // scale is 0 cannot be divided back and gets 0.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        _localScale =
            Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                    divide(worldScale.z, parentScale.z));
    }
    // Comes last because it can run behaviours' hooks, which should find the new parent, scene and
    // pose in place.
    object.RefreshActivity();
    return true;
}

Vector3 Transform::Position() const {
    return _parent != nullptr ? _parent->LocalToWorldMatrix().MultiplyPoint3x4(_localPosition)
                              : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    Quaternion rotation = _localRotation;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
        // Each ancestor multiplies from the left, so the root's rotation ends up outermost.
        rotation = t->_localRotation * rotation;
    }
    return rotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Quaternion normalized = Quaternion::Normalize(rotation);
    _localRotation =
        _parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * normalized : normalized;
}

// A plain product per axis that ignores the rotations in between: local 3 under a parent of 2
// gives 6.
Vector3 Transform::LossyScale() const {
    Vector3 scale = _localScale;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
        scale = Vector3::Scale(t->_localScale, scale);
    }
    return scale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

// Undoes only the rotation, so the length of `direction` is kept whatever the scales are.
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, bool worldSpace) {
    // The step is in world units in both modes, as it is added to the world position. Under an
    // unrotated parent of scale 2, a step of 1 changes the local position by 0.5.
    SetPosition(Position() + (worldSpace ? translation : TransformDirection(translation)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // A delta on the left turns about the world's axes; on the right, as below, about the
        // object's own. Normalizing there keeps repeated turns from drifting off unit length.
        SetRotation(delta * Rotation());
    } else {
        _localRotation = Quaternion::Normalize(_localRotation * delta);
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - Position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (direction.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

// An empty path gives this transform itself, and a trailing "/" is ignored. There is no
// backtracking: with two children named "A", "A/B" searches only the first, even if just the
// second has a "B".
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

// Parent and children are not described here, only the local values from which the world pose is
// computed.
void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Base<Component>();
    t.Field("localPosition", &Transform::_localPosition, MemberAccess::Private).Serialize();
    t.Field("localRotation", &Transform::_localRotation, MemberAccess::Private).Serialize();
    t.Field("localScale", &Transform::_localScale, MemberAccess::Private).Serialize();
}

} // namespace Engine
