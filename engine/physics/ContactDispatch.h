#pragma once

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"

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

} // namespace Engine::ContactDispatch
