/*
 * Static front for 3D raycasts and the layer matrix. Each call looks up `PhysicsWorld::Current()`
 * anew and passes its arguments on unchanged, so nothing is kept here and a world must be current
 * at the moment of the call.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <limits>

namespace Engine {

/// The 3D queries on the current physics world, in the engine's familiar static form.
class Physics {
public:
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::int32_t DefaultRaycastLayers = ~(1 << 2);
    // All 32 bits set, so it also takes in layer 2, which `DefaultRaycastLayers` leaves out.
    static constexpr std::int32_t AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // On a miss `hit` keeps its old contents, because the world writes it only once it has found
    // something; test the result before reading it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask,
                                               triggers);
    }
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
               std::int32_t layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask,
                                                  triggers);
    }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b);
    }
};

} // namespace Engine
