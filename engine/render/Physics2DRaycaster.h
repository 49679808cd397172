#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/render/WorldRaycaster.h"

namespace Engine {

/// Lets a pointer reach the objects of 2D colliders: the camera's ray meets each collider's
/// outline in the plane of its object (its world z), between the near and far planes. The
/// object whose renderer draws last (highest sorting order) comes first, then the nearest.
/// Edge colliders enclose nothing and are never under a pointer.
class Physics2DRaycaster : public WorldRaycaster {
public:
    static constexpr StoredName<Physics2DRaycaster> STORED_NAME{"Engine.Physics2DRaycaster"};

    static void Describe(TypeBuilder<Physics2DRaycaster>& t);

    void Raycast(Vector2 screen, std::vector<PointerHit>& out) const override;
};

} // namespace Engine
