/*
 * Turns a screen point into a camera ray and appends what the physics world reports along it, as
 * pointer hits in the order it returns them.
 */
#include "engine/render/PhysicsRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace Engine {

void PhysicsRaycaster::Describe(TypeBuilder<PhysicsRaycaster>& t) {
    t.Base<WorldRaycaster>();
}

void PhysicsRaycaster::Raycast(Vector2 screen, std::vector<PointerHit>& out) const {
    const Camera* camera = EventCamera();
    if (camera == nullptr || !camera->PixelRect().Contains(screen)) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    // As far as the far plane, which the ray crosses at a slant away from the centre.
    const float along =
        Vector3::Dot(ray.direction, camera->GetSceneObject().GetTransform().Forward());
    // Guards the division below; the negated form rejects NaN too.
    if (!(along > 0.0f)) {
        return;
    }
    // With 100 units between the planes and `along` 0.5, the ray needs a length of 200.
    const float length = (camera->farClipPlane - camera->nearClipPlane) / along;
    for (const RaycastHit& hit :
         PhysicsWorld::Current().RaycastAll(ray.origin, ray.direction, length, Mask(*camera))) {
        // Sorting order is fixed at 0, so these hits differ only by camera depth and distance.
        out.push_back(
            PointerHit{&hit.collider->GetSceneObject(), hit.point, hit.distance, camera->depth, 0});
    }
}

} // namespace Engine
