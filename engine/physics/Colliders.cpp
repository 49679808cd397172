// The collider classes' small members, side by side: they differ only in their shapes.
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Places box and sphere colliders in the world and signs colliders and rigidbodies in and out of
// the physics world. Enabling corrects fields loaded from a scene, takes the current world and
// adds the component; disabling leaves that same remembered world, even if another has become
// current since. Shapes are worked out from the transform on every call and not cached, so the
// setters here store a value and have nothing to refresh.
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Sums how far the three turned half axes reach along the world axes. Half sizes (1, 2, 3) after a
// quarter turn about z become reaches (0, 1, 0), (2, 0, 0) and (0, 0, 3), so the extents are (2,
// 1, 3).
Bounds BoxBounds(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    const Vector3 x = Abs(rotation * Vector3(half.x, 0.0f, 0.0f));
    const Vector3 y = Abs(rotation * Vector3(0.0f, half.y, 0.0f));
    const Vector3 z = Abs(rotation * Vector3(0.0f, 0.0f, half.z));
    Bounds bounds;
    bounds.Center = center;
    bounds.Extents = x + y + z;
    return bounds;
}

} // namespace

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
        for (Rigidbody* body : t->GetSceneObject().GetComponents<Rigidbody>()) {
            // A disabled body is passed over, so the search can go on to a parent's body.
            if (body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::_isTrigger, MemberAccess::Private).Serialize();
    t.Field("center", &Collider::_center, MemberAccess::Private).Serialize();
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::_size, MemberAccess::Private).Serialize();
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::_radius, MemberAccess::Private).Serialize();
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>&) {}

void Collider::OnEnable() {
    CheckStoredFields();
    _world = &PhysicsWorld::Current();
    _world->Add(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr) {
        _world->Remove(*this);
        _world = nullptr;
    }
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = Abs(size);
}

void BoxCollider::CheckStoredFields() {
    _size = Abs(_size);
}

WorldShape BoxCollider::Shape() const {
    const Transform& t = GetTransform();
    WorldShape shape;
    shape.kind = WorldShape::Kind::Box;
    shape.center = t.TransformPoint(GetCenter());
    shape.rotation = t.Rotation();
    // Abs keeps the half sizes positive under a mirrored scale: size (2, 2, 2) at scale (-3, 1, 1)
    // gives (3, 1, 1).
    shape.extents = Vector3::Scale(Abs(_size) * 0.5f, Abs(t.LossyScale()));
    shape.bounds = BoxBounds(shape.center, shape.rotation, shape.extents);
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    // NaN fails the comparison too, so it is stored as 0.
    _radius = radius > 0.0f ? radius : 0.0f;
}

void SphereCollider::CheckStoredFields() {
    SetRadius(_radius);
}

WorldShape SphereCollider::Shape() const {
    const Transform& t = GetTransform();
    const Vector3 scale = Abs(t.LossyScale());
    // The largest axis scale is used, so the shape stays a sphere under uneven scale: radius 0.5
    // at scale (1, -4, 2) gives 2.
    const float r = std::max(_radius, 0.0f) * std::max({scale.x, scale.y, scale.z});
    WorldShape shape;
    shape.kind = WorldShape::Kind::Sphere;
    shape.center = t.TransformPoint(GetCenter());
    shape.extents = {r, r, r};
    shape.bounds.Center = shape.center;
    shape.bounds.Extents = shape.extents;
    return shape;
}

void Rigidbody::OnEnable() {
    _world = &PhysicsWorld::Current();
    _world->Add(*this);
    _measured = false;
    // A body switched on again starts from rest, not with the velocity it had when switched off.
    _velocity = Vector3::Zero;
}

void Rigidbody::OnDisable() {
    if (_world != nullptr) {
        _world->Remove(*this);
        _world = nullptr;
    }
}

} // namespace Engine
