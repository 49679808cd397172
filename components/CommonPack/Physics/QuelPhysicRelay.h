#pragma once

#include "components/CommonPack/Physics/IPhysicEventHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Quelmar {

/// What the relays share: an engine component on a scene object holding the handlers of one
/// contact kind (argument `Arg`) and calling them, in registration order, when its object has
/// that contact. `collision` picks the wording of its refusals ("Collision" or "Collider").
///
/// Calls walk the list as it stood when the contact came: a handler added meanwhile is first
/// called by the next contact, one removed meanwhile is not called again. A handler whose
/// receiver was destroyed is dropped; a handler that throws ends that delivery (the physics step
/// logs the exception).
template <class Arg>
class QuelPhysicRelay : public Engine::Behaviour, public IPhysicEventHandler {
public:
    using Handler = Engine::Delegate<void(Arg)>;

    void RegisterHandler(const PhysicsHandler& handler) override {
        const Handler* typed = std::get_if<Handler>(&handler);
        if (typed == nullptr) {
            Engine::Debug::LogError(
                std::string("[Quelmar]: Physics register handler failed, handler parameter is "
                            "not ") +
                Kind());
            return;
        }
        if (std::find(subscribers.begin(), subscribers.end(), *typed) != subscribers.end()) {
            Engine::Debug::LogError("[Quelmar]: Physics register handler failed, handler already "
                                    "exist");
            return;
        }
        subscribers.push_back(*typed);
    }

    void UnregisterHandler(const PhysicsHandler& handler) override {
        const Handler* typed = std::get_if<Handler>(&handler);
        if (typed == nullptr) {
            Engine::Debug::LogError(
                std::string("[Quelmar]: Physics unregister handler failed, handler parameter is "
                            "not ") +
                Kind());
            return;
        }
        auto it = std::find(subscribers.begin(), subscribers.end(), *typed);
        if (it == subscribers.end()) {
            Engine::Debug::LogWarning("[Quelmar]: Physics unregister handler failed, handler is "
                                      "not exist");
            return;
        }
        subscribers.erase(it);
    }

    /// The registered handlers, in registration order.
    const std::vector<Handler>& Subscribers() const { return subscribers; }

protected:
    explicit QuelPhysicRelay(bool collision)
        : _collision(collision) {}

    /// Calls every registered handler with `arg`.
    void Raise(Arg arg) {
        std::erase_if(subscribers, [](const Handler& h) { return !h.IsReceiverAlive(); });
        const std::vector<Handler> due = subscribers;
        for (const Handler& handler : due) {
            if (std::find(subscribers.begin(), subscribers.end(), handler) != subscribers.end()) {
                handler(arg);
            }
        }
    }

    std::vector<Handler> subscribers;

private:
    const char* Kind() const { return _collision ? "Collision" : "Collider"; }
    bool _collision;
};

/// Base of the collision relays, over the collision record `T` (3D or 2D).
template <class T>
class QuelCollisionEventHandler : public QuelPhysicRelay<const T&> {
protected:
    QuelCollisionEventHandler()
        : QuelPhysicRelay<const T&>(true) {}
};

/// Base of the trigger relays, over the collider `T` (3D or 2D); handlers get the other collider.
template <class T>
class QuelTriggerEventHandler : public QuelPhysicRelay<T*> {
protected:
    QuelTriggerEventHandler()
        : QuelPhysicRelay<T*>(false) {}
};

} // namespace Quelmar
