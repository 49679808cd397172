#include "engine/render/PointerRaycast.h"

#include "engine/core/SceneObject.h"
#include "engine/render/WorldRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

std::vector<PointerHit> RaycastPointerAll(Vector2 screen) {
    std::vector<PointerHit> hits;
    if (const EventSystem* events = EventSystem::Current()) {
        for (Graphic* graphic : events->RaycastAll(screen)) {
            hits.push_back(PointerHit{&graphic->GetSceneObject(), {}, 0.0f, 0.0f, 0});
        }
    }
    const auto widgets = static_cast<std::ptrdiff_t>(hits.size());
    for (const WorldRaycaster* raycaster : WorldRaycaster::All()) {
        raycaster->Raycast(screen, hits);
    }
    // Each raycaster gives its hits in its own order; across them the camera depth, the
    // sorting order and the distance decide, ties keeping the raycasters' order.
    std::stable_sort(hits.begin() + widgets, hits.end(),
                     [](const PointerHit& a, const PointerHit& b) {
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

} // namespace Engine
