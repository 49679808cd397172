#pragma once

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/physics/ContactPhase.h"

#include <exception>
#include <utility>
#include <vector>

namespace Engine::ContactDispatch {

/// Calls `call(receiver)` on every `Receiver` component of `object` and then of `bodyObject`
/// (null, or the same object, for none), as both 3D and 2D worlds deliver a contact to one side.
/// Receivers are looked up as handles first, since a callback may destroy any of them; calls stop
/// once `self` or `other` (the two colliders) is gone. An exception is logged and the rest go on.
template <class Receiver, class Call>
void ToSide(SceneObject& object, SceneObject* bodyObject, const Ref<Object>& self,
            const Ref<Object>& other, Call&& call) {
    SceneObject* targets[2] = {&object, bodyObject != &object ? bodyObject : nullptr};
    const Ref<SceneObject> second(targets[1]);
    for (SceneObject* target : targets) {
        if (target == nullptr || (target == targets[1] && !second.IsAlive())) {
            continue;
        }
        std::vector<std::pair<Ref<Component>, Receiver*>> receivers;
        for (const auto& component : target->Components()) {
            if (auto* receiver = dynamic_cast<Receiver*>(component.get());
                receiver != nullptr && !component->IsDestroyed()) {
                receivers.emplace_back(component.get(), receiver);
            }
        }
        for (const auto& [component, receiver] : receivers) {
            if (!self.IsAlive() || !other.IsAlive()) {
                return;
            }
            if (!component.IsAlive()) {
                continue;
            }
            try {
                call(*receiver);
            } catch (const std::exception& error) {
                Debug::LogException(error);
            }
        }
    }
}

/// The six hooks of one kind of receiver (3D or 2D), which `ToBothSides` calls by phase.
template <class Receiver, class Collider, class Collision>
struct ReceiverHooks {
    void (Receiver::*triggerEnter)(Collider&);
    void (Receiver::*triggerStay)(Collider&);
    void (Receiver::*triggerExit)(Collider&);
    void (Receiver::*collisionEnter)(const Collision&);
    void (Receiver::*collisionStay)(const Collision&);
    void (Receiver::*collisionExit)(const Collision&);
};

/// Delivers one contact of colliders `a` and `b` (in this order) to both sides, with `ToSide`:
/// the trigger hook of `phase` with the other collider, or for a solid contact the collision
/// hook with the record `fill(collision, side, self, other)` writes (`side` 0 is `a`'s). Stops
/// silently once either collider is gone, including when a callback destroyed one.
template <class Receiver, class Collider, class Collision, class Fill>
void ToBothSides(const Ref<Collider>& a, const Ref<Collider>& b, ContactPhase phase, bool trigger,
                 const ReceiverHooks<Receiver, Collider, Collision>& hooks, Fill&& fill) {
    for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? a : b).Get();
        Collider* other = (side == 0 ? b : a).Get();
        if (self == nullptr || other == nullptr) {
            return; // a destroyed side ends its contacts silently
        }
        const Ref<Object> selfRef(self), otherRef(other);
        Collision collision;
        if (!trigger) {
            fill(collision, side, *self, *other);
        }
        auto* body = self->AttachedRigidbody();
        ToSide<Receiver>(self->GetSceneObject(),
                         body != nullptr ? &body->GetSceneObject() : nullptr, selfRef, otherRef,
                         [&](Receiver& receiver) {
                             switch (phase) {
                             case ContactPhase::Enter:
                                 trigger ? (receiver.*hooks.triggerEnter)(*other)
                                         : (receiver.*hooks.collisionEnter)(collision);
                                 break;
                             case ContactPhase::Stay:
                                 trigger ? (receiver.*hooks.triggerStay)(*other)
                                         : (receiver.*hooks.collisionStay)(collision);
                                 break;
                             case ContactPhase::Exit:
                                 trigger ? (receiver.*hooks.triggerExit)(*other)
                                         : (receiver.*hooks.collisionExit)(collision);
                                 break;
                             }
                         });
        if (!selfRef.IsAlive()) {
            return;
        }
    }
}

} // namespace Engine::ContactDispatch
