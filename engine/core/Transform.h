#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace Engine {

/// Place of a scene object in its scene's tree: parent, ordered children, and its local
/// position, rotation and scale relative to the parent. Every scene object has exactly one,
/// made with it and destroyed with it.
class Transform final : public Component {
public:
    static constexpr StoredName<Transform> STORED_NAME{"Engine.Transform"};
    /// The local pose: "localPosition", "localRotation" and "localScale".
    static void Describe(TypeBuilder<Transform>& t);

    Transform* GetParent() const { return _parent; }
    /// Children in sibling order.
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Root();

    /// Moves the object under `parent` (null: to the scene's roots), keeping its world pose when
    /// `worldPositionStays`. A parent in the object's own subtree is refused (false).
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    /// The descendant at a path of child names joined by "/" (first match per level), or null.
    Transform* Find(std::string_view path) const;

    bool IsChildOf(const Transform& ancestor) const;

    // Pose. Local values are relative to the parent; world values are computed through the
    // parents each time (trees here are shallow and small).
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        _localRotation = Quaternion::Normalize(rotation);
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = Quaternion::Euler(degrees);
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale, exact without rotated non-uniform scales in the parents.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotation only: neither scale nor position applies to a direction.
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Position, rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;

    /// Moves by `translation`, in world space or in the object's own axes.
    void Translate(const Vector3& translation, bool worldSpace = false);
    /// Rotates by Euler angles in degrees, about the object's own axes or the world's.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    /// Turns the forward axis towards `target` (a world point).
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up);

private:
    friend class SceneObject;
    Transform() = default;

    void DetachFromParent();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition = Vector3::Zero;
    Quaternion _localRotation = Quaternion::Identity;
    Vector3 _localScale = Vector3::One;
};

} // namespace Engine
