#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/render/WorldRaycaster.h"

namespace Engine {

/// Lets a pointer reach the objects of 3D colliders (triggers too, unless the physics world
/// keeps raycasts from them) along its camera's ray between the near and far planes; the
/// nearest comes first.
class PhysicsRaycaster : public WorldRaycaster {
public:
    static constexpr StoredName<PhysicsRaycaster> STORED_NAME{"Engine.PhysicsRaycaster"};

    static void Describe(TypeBuilder<PhysicsRaycaster>& t);

    void Raycast(Vector2 screen, std::vector<PointerHit>& out) const override;
};

} // namespace Engine
