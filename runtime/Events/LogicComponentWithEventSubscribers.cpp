/*
 * Ties a component's bus subscriptions to its lifetime: construction subscribes it and disposal
 * unsubscribes it, and both do nothing with the bus when `Instance` returns null.
 */
#include "runtime/Events/LogicComponentWithEventSubscribers.h"

#include "engine/describe/TypeBuilder.h"
#include "runtime/Events/GlobalEvent.h"

namespace Quelmar {

void LogicComponentWithEventSubscribers::Constructor() {
    // The base hook finishes before the bus is given this object.
    LogicComponent::Constructor();
    if (GlobalEvent* bus = GlobalEvent::Instance()) {
        bus->Subscribe(this);
    }
}

void LogicComponentWithEventSubscribers::Dispose() {
    if (GlobalEvent* bus = GlobalEvent::Instance()) {
        bus->Unsubscribe(this);
    }
}

void LogicComponentWithEventSubscribers::Describe(
    Engine::TypeBuilder<LogicComponentWithEventSubscribers>& t) {
    t.Base<LogicComponent>(); // disposal is found by the controller through IDisposable
}

} // namespace Quelmar
