/*
 * Turns a handler's static type and a runtime event type into one concrete relay class. The
 * overload chosen by the compiler fixes the kind of contact and names its three relays;
 * `WithRelay` then selects one by event type and passes it as a template argument to a lambda. The
 * lambda calls the template form in the header, which finds the relay on the target and gives it
 * the handler. No state is kept here, since the handler lists live in the relay components.
 */
#include "components/CommonPack/Physics/QuelPhysics.h"

#include "components/CommonPack/Physics/QuelPhysicsRelays.h"

namespace Quelmar {

namespace {

// Picks the relay of `type` among the three and runs `call` with it; other types do nothing.
template <class Enter, class Exit, class Stay, class Call>
void WithRelay(QuelPhysics::PhysicsEventType type, Call call) {
    switch (type) {
    case QuelPhysics::PhysicsEventType::Enter:
        // The relay type appears only as a template parameter of the lambda, so it cannot be
        // deduced and must be spelled out; `template` is needed because `call` has a dependent
        // type.
        call.template operator()<Enter>();
        break;
    case QuelPhysics::PhysicsEventType::Exit:
        call.template operator()<Exit>();
        break;
    case QuelPhysics::PhysicsEventType::Stay:
        call.template operator()<Stay>();
        break;
    }
}

} // namespace

void QuelPhysics::RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const TriggerHandler& handler) {
    // The relays must be listed as Enter, Exit, Stay, because `WithRelay` tells them apart by
    // position alone. Exit (1) with a `TriggerHandler` thus reaches `QuelTriggerExitHandler`. The
    // explicit `<H>` selects the template form; without it the call could not name a relay.
    WithRelay<QuelTriggerEnterHandler, QuelTriggerExitHandler, QuelTriggerStayHandler>(
        eventType, [&]<class H>() { RegisterHandler<H>(target, handler); });
}

void QuelPhysics::RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const CollisionHandler& handler) {
    WithRelay<QuelCollisionEnterHandler, QuelCollisionExitHandler, QuelCollisionStayHandler>(
        eventType, [&]<class H>() { RegisterHandler<H>(target, handler); });
}

void QuelPhysics::RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const Trigger2DHandler& handler) {
    WithRelay<QuelTriggerEnter2DHandler, QuelTriggerExit2DHandler, QuelTriggerStay2DHandler>(
        eventType, [&]<class H>() { RegisterHandler<H>(target, handler); });
}

void QuelPhysics::RegisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                  const Collision2DHandler& handler) {
    WithRelay<QuelCollisionEnter2DHandler, QuelCollisionExit2DHandler, QuelCollisionStay2DHandler>(
        eventType, [&]<class H>() { RegisterHandler<H>(target, handler); });
}

void QuelPhysics::UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                    const TriggerHandler& handler) {
    // This list must match the one used for registering, or the handler would be looked up in a
    // different relay from the one that holds it.
    WithRelay<QuelTriggerEnterHandler, QuelTriggerExitHandler, QuelTriggerStayHandler>(
        eventType, [&]<class H>() { UnregisterHandler<H>(target, handler); });
}

void QuelPhysics::UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                    const CollisionHandler& handler) {
    WithRelay<QuelCollisionEnterHandler, QuelCollisionExitHandler, QuelCollisionStayHandler>(
        eventType, [&]<class H>() { UnregisterHandler<H>(target, handler); });
}

void QuelPhysics::UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                    const Trigger2DHandler& handler) {
    WithRelay<QuelTriggerEnter2DHandler, QuelTriggerExit2DHandler, QuelTriggerStay2DHandler>(
        eventType, [&]<class H>() { UnregisterHandler<H>(target, handler); });
}

void QuelPhysics::UnregisterHandler(Engine::Object* target, PhysicsEventType eventType,
                                    const Collision2DHandler& handler) {
    // Capturing by reference is enough because `WithRelay` runs the lambda before it returns and
    // does not store it.
    WithRelay<QuelCollisionEnter2DHandler, QuelCollisionExit2DHandler, QuelCollisionStay2DHandler>(
        eventType, [&]<class H>() { UnregisterHandler<H>(target, handler); });
}

} // namespace Quelmar
