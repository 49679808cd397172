#pragma once

#include "components/CommonPack/Physics/IPhysicEventHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"

#include <cstdint>

namespace Quelmar {

/// The one entry point for contact handlers of scene objects. Registering attaches the relay of
/// the requested kind to the scene object on first use (it then stays for the object's life) and
/// hands it the handler; the relays on the objects are the registry. Nothing is thrown: each
/// refusal is one log line. Main thread only.
class QuelPhysics {
public:
    enum class PhysicsEventType : std::int32_t { Enter = 0, Exit = 1, Stay = 2 };

    /// The handler's kind and `eventType` choose the relay; an event type outside 0 to 2 does
    /// nothing, silently. `target` must be a live scene object.
    static void RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                const TriggerHandler& handler);
    static void RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                const CollisionHandler& handler);
    static void RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                const Trigger2DHandler& handler);
    static void RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                const Collision2DHandler& handler);
    /// Removes a handler equal to `handler`; attaches nothing.
    static void UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const TriggerHandler& handler);
    static void UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const CollisionHandler& handler);
    static void UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const Trigger2DHandler& handler);
    static void UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const Collision2DHandler& handler);

    /// The working forms, for relay class `H` and handler kind `P`.
    template <class H, class P>
    static void RegisterHandler(Engine::Object* target, const P& handler) {
        auto* object = dynamic_cast<Engine::SceneObject*>(target);
        if (!Engine::IsAlive(object)) {
            Engine::Debug::LogError(
                "[Quelmar]: Physics register handler failed, target is not SceneObject");
            return;
        }
        H* relay = object->GetComponent<H>();
        if (relay == nullptr) {
            relay = &object->AddComponent<H>();
        }
        relay->RegisterHandler(PhysicsHandler(handler));
    }

    template <class H, class P>
    static void UnregisterHandler(Engine::Object* target, const P& handler) {
        auto* object = dynamic_cast<Engine::SceneObject*>(target);
        if (!Engine::IsAlive(object)) {
            Engine::Debug::LogWarning(
                "[Quelmar]: Physics unregister handler failed, target is not SceneObject");
            return;
        }
        H* relay = object->GetComponent<H>();
        if (relay == nullptr) {
            Engine::Debug::LogError(
                "[Quelmar]: Physics unregister handler failed, delegate not found in target");
            return;
        }
        relay->UnregisterHandler(PhysicsHandler(handler));
    }
};

} // namespace Quelmar
