/*
 * Finds overlaps between registered colliders and answers raycasts against them. Colliders and
 * bodies enter and leave through `Add` and `Remove`, and are held as plain pointers that the world
 * does not own. `Step` measures body velocities, has `FindPairs` sweep the colliders along x,
 * compares the result with the pairs of the last step to tell enter, stay and exit apart, and
 * hands each to `Deliver`. Raycasts go through `Cast`, which reads the shapes afresh and needs no
 * step before it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/context/ContextSlots.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace {

// Layer 2 gives 4. Layers outside 0 to 31 give 0, because shifting a 32-bit value by a negative
// count or by 32 or more is undefined; callers use that 0 as "no such layer".
std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// A layer outside 0 to 31 has no bit, so it fails here even against a mask with all bits set.
bool InMask(int layer, std::int32_t mask) {
    return (LayerBit(layer) & static_cast<std::uint32_t>(mask)) != 0;
}

// Lower id in the high half, the other in the low half: ids 3 and 5 give 3 * 2^32 + 5. Callers
// must pass the lower id first, or one pair would get two keys. The cast to 32 bits unsigned keeps
// a negative id from spreading its sign over the other half.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.GetInstanceID())) << 32) |
           static_cast<std::uint32_t>(b.GetInstanceID());
}

// What the sweep needs of one collider, read once per step so that the pair tests do not ask for
// shape, body and layer again.
struct Entry {
    Collider* collider;
    WorldShape shape;
    Rigidbody* body;
    int layer;
};

} // namespace

PhysicsWorld::PhysicsWorld() {
    // All bits set: at first every layer meets every other, itself included.
    std::fill(std::begin(_layerMatrix), std::end(_layerMatrix), ~0u);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies may outlive the world, so their back pointers are cleared before it is
    // gone.
    for (Collider* collider : _colliders) {
        collider->_world = nullptr;
    }
    for (Rigidbody* body : _bodies) {
        body->_world = nullptr;
    }
    // Another world may have been made current meanwhile; its slot is left alone.
    if (ContextSlots::installed.physics == this) {
        ContextSlots::installed.physics = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return RequireCurrent(ContextSlots::installed.physics, "PhysicsWorld");
}

void PhysicsWorld::SetCurrent(PhysicsWorld* world) {
    ContextSlots::installed.physics = world;
}

void PhysicsWorld::Add(Collider& collider) {
    // Adding twice has no effect. A second entry would make the collider pair with itself in the
    // sweep and show up twice in `RaycastAll`.
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) {
        _colliders.push_back(&collider);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase(_colliders, &collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (std::find(_bodies.begin(), _bodies.end(), &body) == _bodies.end()) {
        _bodies.push_back(&body);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase(_bodies, &body);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) {
        return;
    }
    // Both rows are written so that the matrix stays symmetric and `LayersMeet` may look at one
    // row only. For layers 2 and 5, bit 5 of row 2 and bit 2 of row 5 change.
    if (ignore) {
        _layerMatrix[a] &= ~LayerBit(b);
        _layerMatrix[b] &= ~LayerBit(a);
    } else {
        _layerMatrix[a] |= LayerBit(b);
        _layerMatrix[b] |= LayerBit(a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return LayerBit(a) != 0 && LayerBit(b) != 0 && (_layerMatrix[a] & LayerBit(b)) == 0;
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    // Layers outside 0..31 meet everything, as they are in no mask to be left out of.
    return LayerBit(a) == 0 || LayerBit(b) == 0 || (_layerMatrix[a] & LayerBit(b)) != 0;
}

void PhysicsWorld::Step(float seconds) {
    // Velocity is the distance moved since the last step over its time: from x = 1 to x = 2 in
    // 0.02 s is 50. A body's first step, or a step of no time, gives zero. This comes before
    // delivery, which reads the velocities for the collision records.
    for (Rigidbody* body : _bodies) {
        const Vector3 position = body->GetTransform().Position();
        body->_velocity = body->_measured && seconds > 0.0f
                              ? (position - body->_lastPosition) * (1.0f / seconds)
                              : Vector3::Zero;
        body->_lastPosition = position;
        body->_measured = true;
    }

    std::vector<Pair> found;
    FindPairs(found);

    std::vector<std::pair<std::size_t, Phase>> events; // into `found`, then into `_pairs`
    std::vector<bool> seen(_pairs.size(), false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        auto it = _pairIndex.find(found[i].key);
        // A pair whose trigger flag changed counts as a new contact: its old entry stays unseen
        // and ends below, while the new kind enters.
        if (it != _pairIndex.end() && _pairs[it->second].trigger == found[i].trigger) {
            seen[it->second] = true;
            events.emplace_back(i, Phase::Stay);
        } else {
            events.emplace_back(i, Phase::Enter);
        }
    }
    std::vector<Pair> ended;
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        if (!seen[i]) {
            ended.push_back(_pairs[i]);
        }
    }
    // The new state is stored before any receiver runs. `ended` had to be copied out first, since
    // this overwrites the old pairs.
    _pairs = found;
    _pairIndex.clear();
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        _pairIndex.emplace(_pairs[i].key, i);
    }

    // Delivered from copies: receivers may enable or disable colliders meanwhile.
    for (const auto& [index, phase] : events) {
        Deliver(found[index], phase);
    }
    for (const Pair& pair : ended) {
        Deliver(pair, Phase::Exit);
    }
}

void PhysicsWorld::FindPairs(std::vector<Pair>& out) {
    std::vector<Entry> entries;
    entries.reserve(_colliders.size());
    for (Collider* collider : _colliders) {
        entries.push_back({collider, collider->Shape(), collider->AttachedRigidbody(),
                           collider->GetSceneObject().GetLayer()});
    }
    // Sweep along x: only boxes whose x ranges overlap are tested further.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Ordering by left edge lets the sweep below drop a box for good. The stable sort keeps boxes
    // with equal edges in registration order, so pair order is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        return entries[l].shape.bounds.Min().x < entries[r].shape.bounds.Min().x;
    });
    std::vector<std::size_t> active;
    for (std::size_t i : order) {
        const Entry& e = entries[i];
        const float minX = e.shape.bounds.Min().x;
        // Left edges only grow from here on, so a box that ends before this one begins can meet
        // none of the later ones. With x ranges [0, 2], [1, 3] and [2.5, 4], the third drops the
        // first and is tested against the second only.
        std::erase_if(active,
                      [&](std::size_t j) { return entries[j].shape.bounds.Max().x < minX; });
        for (std::size_t j : active) {
            const Entry& other = entries[j];
            // Two colliders without a body are skipped, as are two of the same body or object. The
            // exact shape test stands last, behind the cheaper ones.
            if ((e.body == nullptr && other.body == nullptr) || e.body == other.body ||
                &e.collider->GetSceneObject() == &other.collider->GetSceneObject() ||
                !LayersMeet(e.layer, other.layer) ||
                !e.shape.bounds.Intersects(other.shape.bounds) ||
                !ShapeQueries::Overlap(e.shape, other.shape)) {
                continue;
            }
            // The sweep may meet a pair in either order from step to step; sorting by id gives it
            // the same key each time.
            const bool lower = e.collider->GetInstanceID() < other.collider->GetInstanceID();
            Collider& a = lower ? *e.collider : *other.collider;
            Collider& b = lower ? *other.collider : *e.collider;
            out.push_back(
                {PairKey(a, b), &a, &b, e.collider->IsTrigger() || other.collider->IsTrigger()});
        }
        active.push_back(i);
    }
}

void PhysicsWorld::Deliver(const Pair& pair, Phase phase) {
    // The order is fixed by position: enter, stay, exit for triggers, then the same three for
    // solid contacts.
    static constexpr ContactDispatch::ReceiverHooks<ContactReceiver, Collider, Collision> hooks{
        &ContactReceiver::OnTriggerEnter,  &ContactReceiver::OnTriggerStay,
        &ContactReceiver::OnTriggerExit,   &ContactReceiver::OnCollisionEnter,
        &ContactReceiver::OnCollisionStay, &ContactReceiver::OnCollisionExit};
    ContactDispatch::ToBothSides(
        pair.a, pair.b, phase, pair.trigger, hooks,
        [phase](Collision& collision, int, Collider& self, Collider& other) {
            Rigidbody* body = self.AttachedRigidbody();
            Rigidbody* otherBody = other.AttachedRigidbody();
            collision.collider = &other;
            collision.sceneObject = &other.GetSceneObject();
            collision.rigidbody = otherBody;
            // The other side's velocity as seen from the receiver; a side without a body counts as
            // at rest.
            collision.relativeVelocity = (otherBody ? otherBody->GetVelocity() : Vector3::Zero) -
                                         (body ? body->GetVelocity() : Vector3::Zero);
            // An ended contact carries no points. Otherwise there is one, with a normal pointing
            // from the other collider's centre to the receiver's: with self at y = 1 above other
            // at y = 0 it is (0, 1, 0).
            if (phase != Phase::Exit) {
                const WorldShape a = self.Shape(), b = other.Shape();
                collision.contacts.push_back(
                    {ShapeQueries::ContactPoint(a, b), (a.center - b.center).Normalized()});
            }
        });
}

std::vector<RaycastHit> PhysicsWorld::Cast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, std::int32_t layerMask,
                                           QueryTriggerInteraction triggers,
                                           bool nearestOnly) const {
    std::vector<RaycastHit> hits;
    const float length = direction.Magnitude();
    // Written as negated comparisons so that NaN fails them too. An infinite `maxDistance` passes.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) {
        return hits;
    }
    const Vector3 unit = direction * (1.0f / length);
    const bool withTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    float limit = maxDistance;
    for (Collider* collider : _colliders) {
        if (!InMask(collider->GetSceneObject().GetLayer(), layerMask) ||
            (collider->IsTrigger() && !withTriggers)) {
            continue;
        }
        const WorldShape shape = collider->Shape();
        if (auto result = ShapeQueries::Raycast(shape, origin, unit, limit)) {
            RaycastHit hit{collider, origin + unit * result->distance, result->normal,
                           result->distance};
            // Each hit becomes the limit for the colliders after it, so later hits cannot lie
            // farther away and the list holds one entry at most.
            if (nearestOnly) {
                limit = result->distance;
                hits.assign(1, hit);
            } else {
                hits.push_back(hit);
            }
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& l, const RaycastHit& r) {
        return l.distance < r.distance;
    });
    return hits;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, std::int32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    // `hit` is written only on success.
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, triggers, true);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 QueryTriggerInteraction triggers) const {
    return Cast(origin, direction, maxDistance, layerMask, triggers, false);
}

} // namespace Engine
