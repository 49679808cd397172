/*
 * Finds the 2D colliders under a screen point by arithmetic on their outlines, without a physics
 * query. `Raycast` builds the camera's ray, gathers colliders from the active objects of the
 * scenes, and intersects the ray with the plane of constant z through each object. Points inside
 * an outline become hits, which are sorted and then appended to the caller's list, one per object.
 */
#include "engine/render/Physics2DRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise. For
// (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The point is outside when it lies left of one side and right of another. Testing for mixed signs
// works for either winding, and a point on a side (0) counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

// Whether the outline encloses `world` (a point in the collider's plane). The polygon's corners
// may come in any order (the collider is their convex hull): a point of the hull lies in a
// triangle of three corners, and there are at most 56 of them.
bool Encloses(const Collider2D& collider, const Vector3& world) {
    const Transform& transform = collider.GetSceneObject().GetTransform();
    const ColliderShape2D shape = collider.Outline();
    switch (shape.kind) {
    case ColliderShape2D::Kind::Circle: {
        const Vector3 scale = transform.LossyScale();
        // A circle stays a circle under uneven scale, taking the larger axis: radius 1 at scale
        // (2, 3) becomes 3. The absolute values keep mirrored objects working.
        const float radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        const Vector3 center = transform.TransformPoint({shape.center.x, shape.center.y, 0.0f});
        const float dx = world.x - center.x, dy = world.y - center.y;
        return radius > 0.0f && dx * dx + dy * dy <= radius * radius;
    }
    case ColliderShape2D::Kind::Polygon: {
        // Corners are stored in local space, so the one point is brought to them instead of
        // transforming each corner.
        const Vector3 local3 = transform.InverseTransformPoint(world);
        const Vector2 local{local3.x, local3.y};
        const std::vector<Vector2>& p = shape.points;
        // Index order i < j < k tries each set of three corners once; eight corners give 8·7·6 / 6
        // = 56. Fewer than three corners enclose nothing.
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (std::size_t j = i + 1; j < p.size(); ++j) {
                for (std::size_t k = j + 1; k < p.size(); ++k) {
                    if (InTriangle(local, p[i], p[j], p[k])) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    case ColliderShape2D::Kind::Edges:
        return false;
    }
    return false;
}

void Collect(SceneObject& object, std::vector<Collider2D*>& out) {
    // An inactive object ends the descent, so nothing below it is collected either.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (Collider2D* collider : object.GetComponents<Collider2D>()) {
        if (collider->IsInWorld()) {
            out.push_back(collider);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        Collect(child->GetSceneObject(), out);
    }
}

} // namespace

void Physics2DRaycaster::Describe(TypeBuilder<Physics2DRaycaster>& t) {
    t.Base<WorldRaycaster>();
}

void Physics2DRaycaster::Raycast(Vector2 screen, std::vector<PointerHit>& out) const {
    const Camera* camera = EventCamera();
    World* world = World::Current();
    if (camera == nullptr || world == nullptr || !camera->PixelRect().Contains(screen)) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 forward = camera->GetSceneObject().GetTransform().Forward();
    const float along = Vector3::Dot(ray.direction, forward);
    // The negated test also turns away NaN. Both divisions below, by `along` and by the ray's z,
    // rely on this check.
    if (!(along > 0.0f) || std::fabs(ray.direction.z) < 1e-6f) {
        return; // a ray parallel to the colliders' planes meets none of them
    }
    // The depth between the planes becomes a length along the slanted ray: a depth of 100 at
    // `along` 0.8 is 125.
    const float length = (camera->farClipPlane - camera->nearClipPlane) / along;
    const std::int32_t mask = Mask(*camera);

    std::vector<Collider2D*> colliders;
    SceneManager& scenes = world->Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (Scene* scene = scenes.GetScene(i)) {
            for (SceneObject* root : scene->GetRootGameObjects()) {
                Collect(*root, colliders);
            }
        }
    }

    std::vector<PointerHit> hits;
    for (Collider2D* collider : colliders) {
        SceneObject& object = collider->GetSceneObject();
        const int layer = object.GetLayer();
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined.
        if (layer < 0 || layer > 31 || (mask & (std::int32_t{1} << layer)) == 0) {
            continue;
        }
        // Solves the ray for the object's z: from z -10 to 0 with direction z 0.8 the distance is
        // 12.5. A negative result lies behind the origin.
        const float distance =
            (object.GetTransform().Position().z - ray.origin.z) / ray.direction.z;
        if (!(distance >= 0.0f && distance <= length)) {
            continue;
        }
        const Vector3 point = ray.GetPoint(distance);
        if (!Encloses(*collider, point)) {
            continue;
        }
        // An object without a renderer sorts as order 0.
        const Renderer* renderer = object.GetComponent<Renderer>();
        hits.push_back(PointerHit{&object, point, distance, camera->depth,
                                  renderer != nullptr ? renderer->sortingOrder : 0});
    }
    // Stable, so hits equal in both order and distance stay in the order they were collected.
    std::stable_sort(hits.begin(), hits.end(), [](const PointerHit& a, const PointerHit& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.distance < b.distance;
    });
    // One hit per object, however many of its colliders the pointer is over.
    const auto start = static_cast<std::ptrdiff_t>(out.size());
    for (const PointerHit& hit : hits) {
        if (std::none_of(out.begin() + start, out.end(),
                         [&](const PointerHit& seen) { return seen.object == hit.object; })) {
            out.push_back(hit);
        }
    }
}

} // namespace Engine
