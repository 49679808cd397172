/*
 * Answers two opposite questions: what lies under a screen point, and which screen point presses a
 * given object. For the first, widget hits and then the hits of each world raycaster go into one
 * list, of which only the world part is sorted, so its front is the topmost object. For the
 * second, a widget gives its rectangle's centre directly, while a world object is reduced to an
 * aim point, projected through the main camera and checked, a failure coming back as a problem
 * value.
 */
#include "engine/render/PointerRaycast.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

std::vector<PointerHit> RaycastPointerAll(Vector2 screen) {
    std::vector<PointerHit> hits;
    if (const EventSystem* events = EventSystem::Current()) {
        for (Graphic* graphic : events->RaycastAll(screen)) {
            hits.push_back(PointerHit{&graphic->GetSceneObject(), {}, 0.0f, 0.0f, 0});
        }
    }
    // Marks where the world hits will begin. Sorting from here keeps the widgets in front: they
    // carry depth 0, so a camera of depth 1 would otherwise go ahead of them.
    const auto widgets = static_cast<std::ptrdiff_t>(hits.size());
    for (const WorldRaycaster* raycaster : WorldRaycaster::All()) {
        raycaster->Raycast(screen, hits);
    }
    // Each raycaster gives its hits in its own order; across them the camera depth, the
    // sorting order and the distance decide, ties keeping the raycasters' order.
    std::stable_sort(hits.begin() + widgets, hits.end(),
                     [](const PointerHit& a, const PointerHit& b) {
                         // A later key counts only when the earlier ones are equal: depth 1, order
                         // 0, distance 9 comes before depth 0, order 5, distance 2.
                         if (a.cameraDepth != b.cameraDepth) {
                             return a.cameraDepth > b.cameraDepth;
                         }
                         if (a.sortingOrder != b.sortingOrder) {
                             return a.sortingOrder > b.sortingOrder;
                         }
                         return a.distance < b.distance;
                     });
    return hits;
}

SceneObject* RaycastPointer(Vector2 screen) {
    const std::vector<PointerHit> hits = RaycastPointerAll(screen);
    return hits.empty() ? nullptr : hits.front().object;
}

std::string ScreenPlacement::Describe(const std::string& path) const {
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::NoMainCamera:
        return "no main camera to place " + path;
    case Problem::BehindCamera:
        return path + " is behind the camera";
    case Problem::OffScreen:
        return path + " is off the screen";
    }
    return {};
}

namespace {

// The centre of what a pointer ray should meet on a world object.
Vector3 AimPoint(const SceneObject& object) {
    // Inactive or disabled colliders are passed over, and the first usable one decides even if
    // others follow.
    for (const Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsActiveAndEnabled()) {
            return collider->GetBounds().Center;
        }
    }
    if (const Renderer* renderer = object.GetComponent<Renderer>()) {
        return renderer->GetBounds().Center;
    }
    return object.GetTransform().Position();
}

} // namespace

ScreenPlacement PlaceOnScreen(const SceneObject& object) {
    using Problem = ScreenPlacement::Problem;
    // A widget needs no main camera, and its centre is returned without an off-screen check.
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        return ScreenPlacement{Problem::None,
                               RectTransformUtility::ScreenRectangle(*rect).Center()};
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return ScreenPlacement{Problem::NoMainCamera, {}};
    }
    const Vector3 screen = camera->WorldToScreenPoint(AimPoint(object));
    // Written as a negation so that a NaN depth counts as behind the camera, as does a depth of
    // exactly 0.
    if (!(screen.z > 0.0f)) {
        return ScreenPlacement{Problem::BehindCamera, {}};
    }
    const Vector2 point{screen.x, screen.y};
    // The camera may fill only part of the screen: with a rectangle 400 pixels wide from the left
    // edge, x = 500 is off it.
    if (!camera->PixelRect().Contains(point)) {
        return ScreenPlacement{Problem::OffScreen, {}};
    }
    return ScreenPlacement{Problem::None, point};
}

} // namespace Engine
