/*
 * Static front for the 2D world's gravity, ray and circle casts and layer matrix. Each call
 * fetches `PhysicsWorld2D::Current()` and forwards to it, so a 2D world must be current when it is
 * made. Gravity and layer settings belong to that world, and another current world has its own.
 */
#pragma once

#include "engine/physics/PhysicsWorld2D.h"

#include <cstdint>
#include <limits>

namespace Engine {

/// The 2D physics of the current world, in the engine's familiar static form.
class Physics2D {
public:
    // Bit 2 cleared, all others set: a collider on layer 2 gives 4 & ~4 = 0 and is passed over.
    static constexpr std::int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr std::int32_t AllLayers = ~0;
    // The world cuts cast distances to a finite maximum, so this default means "as far as a cast
    // can reach".
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 GetGravity() { return PhysicsWorld2D::Current().GetGravity(); }
    static void SetGravity(const Vector2& gravity) {
        PhysicsWorld2D::Current().SetGravity(gravity);
    }

    // A miss comes back as a default-constructed `RaycastHit2D`, not as a separate flag.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = Infinity,
                                std::int32_t layerMask = DefaultRaycastLayers) {
        return PhysicsWorld2D::Current().Raycast(origin, direction, distance, layerMask);
    }
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Infinity,
                                                std::int32_t layerMask = DefaultRaycastLayers) {
        return PhysicsWorld2D::Current().RaycastAll(origin, direction, distance, layerMask);
    }
    // A radius of exactly 0 takes the same path as `Raycast`; a negative or NaN radius finds
    // nothing.
    static RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance = Infinity,
                                   std::int32_t layerMask = DefaultRaycastLayers) {
        return PhysicsWorld2D::Current().CircleCast(origin, radius, direction, distance, layerMask);
    }
    static std::vector<RaycastHit2D> CircleCastAll(const Vector2& origin, float radius,
                                                   const Vector2& direction,
                                                   float distance = Infinity,
                                                   std::int32_t layerMask = DefaultRaycastLayers) {
        return PhysicsWorld2D::Current().CircleCastAll(origin, radius, direction, distance,
                                                       layerMask);
    }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld2D::Current().IgnoreLayerCollision(a, b, ignore);
    }
};

} // namespace Engine
