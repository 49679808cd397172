/*
 * Keeps one static list of references to raycasters, which OnEnable appends to and OnDisable
 * prunes, and All copies out the live, active ones as raw pointers.
 */
#include "engine/render/WorldRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Engine {

void WorldRaycaster::Describe(TypeBuilder<WorldRaycaster>& t) {
    t.Field("eventMask", &WorldRaycaster::eventMask);
}

std::vector<WorldRaycaster*> WorldRaycaster::All() {
    std::vector<WorldRaycaster*> raycasters;
    for (const Ref<WorldRaycaster>& raycaster : _enabled) {
        if (WorldRaycaster* live = raycaster.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            raycasters.push_back(live);
        }
    }
    return raycasters;
}

Camera* WorldRaycaster::EventCamera() const {
    Camera* camera = GetSceneObject().GetComponent<Camera>();
    return camera != nullptr && camera->IsActiveAndEnabled() ? camera : nullptr;
}

std::int32_t WorldRaycaster::Mask(const Camera& camera) const {
    // An `eventMask` of 0b0110 with a culling mask of 0b0011 leaves 0b0010, so layer 1 alone.
    return eventMask & camera.cullingMask;
}

void WorldRaycaster::OnEnable() {
    _enabled.emplace_back(this);
}

void WorldRaycaster::OnDisable() {
    // Entries whose raycaster is gone leave in the same pass, so dead references do not pile up.
    std::erase_if(_enabled, [this](const Ref<WorldRaycaster>& raycaster) {
        return raycaster.Get() == nullptr || raycaster.Address() == this;
    });
}

} // namespace Engine
