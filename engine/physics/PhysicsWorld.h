#pragma once

#include "engine/object/Ref.h"
#include "engine/physics/ContactPhase.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

/// The 3D physics: queries and contacts of the enabled colliders, without dynamics. The player
/// steps it after the fixed hooks of every fixed step; each step reads the colliders where their
/// transforms put them, finds the overlapping pairs and reports, in pair order, the contacts that
/// began (enter) or go on (stay), then those that ended (exit), to the objects' `ContactReceiver`
/// behaviours. A pair reports only when at least one side has an enabled `Rigidbody`, the sides
/// belong to different bodies, and the layer matrix lets their layers meet; it is a trigger
/// contact when either side is a trigger. A collider that is disabled or whose object is
/// deactivated ends its contacts at the next step (both sides hear the exit while they live); a
/// destroyed one ends them silently for the other side. Movement is not swept: a collider that
/// jumps across another within one step does not meet it.
///
/// Layers are the scene objects' layers 0 to 31; a layer outside that range is in no mask.
class PhysicsWorld {
public:
    PhysicsWorld();
    /// Lets its colliders and bodies go and stops being current.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The 3D physics world of the current engine context; throws `NoCurrentFacility` outside one.
    static PhysicsWorld& Current();
    /// Puts `world` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(PhysicsWorld* world);

    /// One fixed step of `seconds` (used for the bodies' velocities): contacts are found and
    /// delivered. Receivers may change the scene; changes show from the next step.
    void Step(float seconds);

    /// The nearest collider the ray meets within `maxDistance` on a layer of `layerMask`.
    /// `direction` need not be unit length; a zero direction, a negative or NaN distance finds
    /// nothing. A ray that starts inside a collider does not meet that collider.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, std::int32_t layerMask,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Every collider the ray meets, nearest first.
    std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
               std::int32_t layerMask,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    /// Whether raycasts see triggers when they ask for the world's setting (default true).
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    /// Keeps colliders of layers `a` and `b` from meeting (or lets them again); layers outside
    /// 0 to 31 are ignored. Contacts already under way end at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    int ColliderCount() const { return static_cast<int>(_colliders.size()); }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Pair {
        std::uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
    };
    using Phase = ContactPhase;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    bool LayersMeet(int a, int b) const;
    void FindPairs(std::vector<Pair>& out);
    void Deliver(const Pair& pair, Phase phase);
    std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 std::int32_t layerMask, QueryTriggerInteraction triggers,
                                 bool nearestOnly) const;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Pair> _pairs; // the contacts of the last step, in the order found
    std::unordered_map<std::uint64_t, std::size_t> _pairIndex;
    std::uint32_t _layerMatrix[32]; // bit b of row a: layers a and b meet
    bool _queriesHitTriggers = true;
};

} // namespace Engine
