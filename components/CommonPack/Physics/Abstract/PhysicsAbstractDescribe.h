/*
 * Tells the type builder, for each physics base template, its base type, its type arguments and
 * its points and settings by name. Each body lists only members that its own template declares;
 * inherited ones are left to the type passed to `Base`. Protected and private working state, such
 * as the stored force or the object last subscribed on, is not listed.
 */
#pragma once

// The generic `Describe` bodies of the physics templates. Only a .cpp that registers an
// instantiation includes this (with TypeBuilder.h); the class headers stay free of the builder.

#include "components/CommonPack/Physics/Abstract/PhysicSetAbstract.h"
#include "components/CommonPack/Physics/Abstract/PhysicsCastAbstract.h"
#include "components/CommonPack/Physics/Abstract/PhysicsEventsAbstract.h"
#include "components/CommonPack/Physics/Abstract/PhysicsForceAbstract.h"
#include "components/CommonPack/Physics/Abstract/PhysicsParameterAbstract.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

template <class ComponentType, class ParamType>
void PhysicSetAbstract<ComponentType, ParamType>::Describe(
    Engine::TypeBuilder<PhysicSetAbstract>& t) {
    // The builder's type depends on the template parameters, so `template` is required before
    // `Base` and `GenericArguments`; without it the `<` would be parsed as a comparison. No fields
    // follow, since the component list and its flag are state built on first use.
    t.template Base<QuelObjectSetAbstract<Engine::SceneObject, ParamType>>()
        .template GenericArguments<ComponentType, ParamType>();
}

template <class ReturnDataType>
void PhysicsCastAbstract<ReturnDataType>::Describe(Engine::TypeBuilder<PhysicsCastAbstract>& t) {
    t.template Base<LogicComponent>().template GenericArguments<ReturnDataType>();
    t.Field("Result", &PhysicsCastAbstract::Result);
    t.Field("RaycastHit", &PhysicsCastAbstract::RaycastHit);
    t.Field("Layers", &PhysicsCastAbstract::Layers);
    t.Field("MaxDistance", &PhysicsCastAbstract::MaxDistance);
    t.Field("CastAll", &PhysicsCastAbstract::CastAll);
}

template <class EventDataType>
void PhysicsEventsAbstract<EventDataType>::Describe(Engine::TypeBuilder<PhysicsEventsAbstract>& t) {
    t.template Base<QuelObjectAbstract<Engine::SceneObject>>()
        .template GenericArguments<EventDataType>();
    t.Field("Stop", &PhysicsEventsAbstract::Stop);
    t.Field("Resume", &PhysicsEventsAbstract::Resume);
    // `GetOutputPoints` uses these same three strings as its map keys, so a name changed here has
    // to change there too.
    t.Field("Enter", &PhysicsEventsAbstract::Enter);
    t.Field("Exit", &PhysicsEventsAbstract::Exit);
    t.Field("Stay", &PhysicsEventsAbstract::Stay);
    t.Field("Events", &PhysicsEventsAbstract::Events);
    t.Field("SubscribeOnStart", &PhysicsEventsAbstract::SubscribeOnStart);
    // A call through this member pointer is virtual, so it reaches an override in a derived class.
    t.Method("OnStartHook", &PhysicsEventsAbstract::OnStartHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::StartHook));
}

template <class RigidbodyType, class DataType>
void PhysicsForceAbstract<RigidbodyType, DataType>::Describe(
    Engine::TypeBuilder<PhysicsForceAbstract>& t) {
    t.template Base<QuelObjectAbstract<RigidbodyType>>()
        .template GenericArguments<RigidbodyType, DataType>();
    // Every input is described whatever `PhysicForce` holds; `GetInputPoints` narrows them per
    // object. With `ForceAtPos` it offers `SetForce`, `SetPosition` and `AddForceAtPos`.
    t.Field("SetForce", &PhysicsForceAbstract::SetForce);
    t.Field("SetPosition", &PhysicsForceAbstract::SetPosition);
    t.Field("AddForce", &PhysicsForceAbstract::AddForce);
    t.Field("AddRelativeForce", &PhysicsForceAbstract::AddRelativeForce);
    t.Field("AddForceAtPos", &PhysicsForceAbstract::AddForceAtPos);
    t.Field("Complete", &PhysicsForceAbstract::Complete);
    t.Field("PhysicForce", &PhysicsForceAbstract::PhysicForce);
    // `Constructor` copies both defaults into the working force and position, so a default changed
    // after that has no effect until it runs again.
    t.Field("DefualtForce", &PhysicsForceAbstract::DefualtForce);
    t.Field("DefaultPosition", &PhysicsForceAbstract::DefaultPosition);
}

template <class ParamType>
void PhysicsParameterAbstract<ParamType>::Describe(
    Engine::TypeBuilder<PhysicsParameterAbstract>& t) {
    // The argument can be a pointer type: `PhysicsCollider2DParameter` passes
    // `Engine::Collider2D*`.
    t.template Base<LogicComponent>().template GenericArguments<ParamType>();
    t.Field("Data", &PhysicsParameterAbstract::Data);
}

} // namespace Quelmar::Components
