#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/render/PointerHit.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;

/// Base of the raycasters that let a pointer reach scene objects through the `Camera` on the
/// raycaster's object: while the raycaster is enabled on an active object, a pointer over that
/// camera's rectangle finds the objects its kind of collider puts under it. Switching it off
/// takes that camera's objects out of pointer routing.
class WorldRaycaster : public Behaviour {
public:
    /// Layers (bit n for layer n) whose objects a pointer can reach; the camera's culling mask
    /// limits it further.
    std::int32_t eventMask = ~0;

    static constexpr StoredName<WorldRaycaster> STORED_NAME{"Engine.WorldRaycaster"};
    static void Describe(TypeBuilder<WorldRaycaster>& t);

    /// The enabled raycasters on active objects, in the order they were enabled.
    static std::vector<WorldRaycaster*> All();

    /// The camera on this object when it is enabled, else null.
    Camera* EventCamera() const;

    /// Appends the objects under `screen` (pixels) to `out`; nothing when there is no enabled
    /// camera or the point is outside its rectangle.
    virtual void Raycast(Vector2 screen, std::vector<PointerHit>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    WorldRaycaster() = default;
    /// The layers a hit may be on: `eventMask` within the camera's culling mask.
    std::int32_t Mask(const Camera& camera) const;

private:
    static inline std::vector<Ref<WorldRaycaster>> _enabled;
};

} // namespace Engine
