#pragma once

#include "engine/reflect/Delegate.h"

#include <variant>

namespace Engine {
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
} // namespace Engine

namespace Quelmar {

/// A contact handler of one of the four kinds; equal handlers name the same operation on the
/// same receiver.
using TriggerHandler = Engine::Delegate<void(Engine::Collider*)>;
using CollisionHandler = Engine::Delegate<void(const Engine::Collision&)>;
using Trigger2DHandler = Engine::Delegate<void(Engine::Collider2D*)>;
using Collision2DHandler = Engine::Delegate<void(const Engine::Collision2D&)>;
using PhysicsHandler =
    std::variant<TriggerHandler, CollisionHandler, Trigger2DHandler, Collision2DHandler>;

/// The interface of every contact relay: it keeps the handlers of its one kind of contact.
class IPhysicEventHandler {
public:
    /// Appends the handler; refused with an error line when it is of another kind or an equal
    /// one is registered already.
    virtual void RegisterHandler(const PhysicsHandler& handler) = 0;
    /// Removes the equal handler; an error line for another kind, a warning when none is there.
    virtual void UnregisterHandler(const PhysicsHandler& handler) = 0;

protected:
    IPhysicEventHandler() = default;
    virtual ~IPhysicEventHandler() = default;
};

} // namespace Quelmar
