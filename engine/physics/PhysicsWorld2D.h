#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;

/// The 2D physics: rigid bodies with gravity, forces and sleep, colliders, contacts and casts,
/// behind our own types (the solver is Box2D). The player steps it after the fixed hooks of each
/// fixed step. A step places bodies whose transforms were moved, simulates, writes the moving
/// bodies' poses back to their transforms, then reports the contacts of the step to the objects'
/// `ContactReceiver2D` behaviours: those that began and ended (in the order the solver saw
/// them), then those that go on, in pair order. Two colliders are in contact only when at least
/// one belongs to a dynamic body, they are on different bodies and the layer matrix lets their
/// layers meet; either side being a trigger makes it a trigger contact.
///
/// Casts see colliders on the layers of their mask (layers 0 to 31 of the scene objects; one
/// outside that range is in no mask) and, unless told otherwise, triggers. A cast that starts
/// inside or touching a collider does not report that collider. Distances above 100000 units
/// count as 100000.
class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    /// Lets its bodies and colliders go (they leave the 2D physics) and stops being current.
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// The 2D physics world of the current engine context; throws `NoCurrentFacility` outside one.
    static PhysicsWorld2D& Current();
    /// Puts `world` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(PhysicsWorld2D* world);

    /// One fixed step of `seconds` (not positive or NaN: nothing moves, contacts are still
    /// reported). Not re-entrant: a receiver that steps the world is refused with an error line.
    void Step(float seconds);

    /// Default (0, -9.81). Non-finite values are ignored.
    Vector2 GetGravity() const;
    void SetGravity(const Vector2& gravity);

    /// The nearest hit of the ray from `origin` along `direction` (any length but zero) within
    /// `distance`; an empty hit when none.
    RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance,
                         std::int32_t layerMask) const;
    /// Every collider the ray meets, nearest first, each once.
    std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                         float distance, std::int32_t layerMask) const;
    /// The first collider a circle of `radius` meets moving from `origin` along `direction`.
    RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                            float distance, std::int32_t layerMask) const;
    std::vector<RaycastHit2D> CircleCastAll(const Vector2& origin, float radius,
                                            const Vector2& direction, float distance,
                                            std::int32_t layerMask) const;

    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    /// Keeps layers `a` and `b` from meeting (or lets them again); contacts under way end at the
    /// next step. Layers outside 0 to 31 are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    int BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    /// Wakes the bodies whose shapes overlap the collider's, so they meet it in the next step.
    void WakeBodiesUnder(const Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    bool LayersMeet(int a, int b) const;
    std::vector<RaycastHit2D> Cast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance, std::int32_t layerMask, bool all) const;

    std::unique_ptr<Impl> _impl;
    std::uint32_t _layerMatrix[32];
    bool _queriesHitTriggers = true;
};

} // namespace Engine
