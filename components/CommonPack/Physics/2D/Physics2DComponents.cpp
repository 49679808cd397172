/*
 * Implements the 2D physics components of the graph: contact events, readers that split a contact
 * or a hit into separate outputs, ray and circle casts, gravity, rigid body settings and collider
 * switches. Input points get their handlers in `Constructor`, and a handler acts on the engine
 * before it executes an output. The casts remember source and direction between calls, so those
 * inputs have to fire before the one that performs the cast. The rigid body handlers touch their
 * target only inside an action passed to `DoActionAfterValidation`. The registration function puts
 * the bases ahead of the components that name them.
 */
#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/CommonPack/Physics/2D/Physics2DTypes.h"
#include "components/CommonPack/Physics/2D/PhysicsCircleCast.h"
#include "components/CommonPack/Physics/2D/PhysicsCollider2DParameter.h"
#include "components/CommonPack/Physics/2D/PhysicsCollider2DState.h"
#include "components/CommonPack/Physics/2D/PhysicsColliders2DState.h"
#include "components/CommonPack/Physics/2D/PhysicsCollision2D.h"
#include "components/CommonPack/Physics/2D/PhysicsCollision2DParameter.h"
#include "components/CommonPack/Physics/2D/PhysicsGravity2D.h"
#include "components/CommonPack/Physics/2D/PhysicsRaycast2D.h"
#include "components/CommonPack/Physics/2D/PhysicsRaycastHit2DParameter.h"
#include "components/CommonPack/Physics/2D/PhysicsRigidbody2D.h"
#include "components/CommonPack/Physics/2D/PhysicsRigidbody2DForce.h"
#include "components/CommonPack/Physics/2D/PhysicsRigidbody2DState.h"
#include "components/CommonPack/Physics/2D/PhysicsTrigger2D.h"
#include "components/CommonPack/Physics/Abstract/PhysicsAbstractDescribe.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

#include <vector>

namespace Quelmar::Components {

namespace {
constexpr CatalogueFolder PHYSICS_2D_FOLDER{"Quelmar Components/Common Pack/Physics/2D",
                                            "#AEBCFFFF"};
constexpr CatalogueFolder PHYSICS_2D_CASTS_FOLDER{"Quelmar Components/Common Pack/Physics/2D/Casts",
                                                  "#AEBCFFFF"};
constexpr CatalogueFolder PHYSICS_2D_EVENTS_FOLDER{
    "Quelmar Components/Common Pack/Physics/2D/Events", "#AEBCFFFF"};
constexpr CatalogueFolder PHYSICS_2D_FORCE_FOLDER{"Quelmar Components/Common Pack/Physics/2D/Force",
                                                  "#AEBCFFFF"};
constexpr CatalogueFolder PHYSICS_2D_PARAMETER_FOLDER{
    "Quelmar Components/Common Pack/Physics/2D/Parameter", "#AEBCFFFF"};

// Drops z, because the cast components keep source and direction with three components while the
// 2D queries are given two. For example (3, 4, 7) becomes (3, 4).
Engine::Vector2 Flat(const Engine::Vector3& v) {
    return {v.x, v.y};
}

// Fires the cast outputs: the first hit (when it met a live collider) or every hit.
void Report(std::vector<Engine::RaycastHit2D> hits, OUTPUT_POINT<bool>& result,
            OUTPUT_POINT<Engine::RaycastHit2D>& hitPoint) {
    // Executed before the hits, so the graph knows the outcome before any hit arrives. Three hits
    // give one `true` and then three executions of `hitPoint`; an empty list gives a single
    // `false` and nothing else.
    result.Execute(!hits.empty());
    // The list belongs to this call, so a graph that casts again in response to a hit does not
    // disturb the loop.
    for (const Engine::RaycastHit2D& hit : hits) {
        hitPoint.Execute(hit);
    }
}

// Turns the result of a single cast into the list that `Report` takes, so both cast modes share
// one reporting path. The single query returns a hit value even on a miss, and the live collider
// is what tells the two apart: without one the list is empty and `Report` sends `false`.
std::vector<Engine::RaycastHit2D> FirstHit(const Engine::RaycastHit2D& hit) {
    if (Engine::IsAlive(hit.collider)) {
        return {hit};
    }
    return {};
}

} // namespace

// Contact events

void PhysicsCollision2D::Describe(Engine::TypeBuilder<PhysicsCollision2D>& t) {
    // The template argument selects the payload, here the whole collision with its contacts and
    // relative velocity. Nothing but the base and the catalogue entry is described for this
    // component.
    t.Base<PhysicsEventsAbstract<Engine::Collision2D>>();
    Catalogue(t, PHYSICS_2D_EVENTS_FOLDER, "PhysicsCollision2D",
              "An component for handling collision of a 2D object with other 2D objects");
}

void PhysicsTrigger2D::Describe(Engine::TypeBuilder<PhysicsTrigger2D>& t) {
    // The payload is a collider pointer rather than a collision record, so there are no contact
    // points to read, and a receiver has to test the pointer for being alive, as
    // `PhysicsCollider2DParameter` does.
    t.Base<PhysicsEventsAbstract<Engine::Collider2D*>>();
    Catalogue(t, PHYSICS_2D_EVENTS_FOLDER, "PhysicsTrigger2D",
              "An component for handling intersection of a 2D object with other 2D objects");
}

// Parameters

void PhysicsCollision2DParameter::DataHandler(PointArg<Engine::Collision2D> data) {
    // The outputs are executed one after another, so whatever hangs on `ContactPoint` runs after
    // the object and the velocity have been delivered.
    SceneObj.Execute(QuelObject(data.sceneObject));
    RelativeVelocity.Execute(data.relativeVelocity);
    // `front()` on an empty list is undefined behaviour, so `ContactPoint` stays silent for a
    // collision without contacts. When there are several, only the first one's point is sent.
    if (!data.contacts.empty()) {
        ContactPoint.Execute(data.contacts.front().point);
    }
}

void PhysicsCollision2DParameter::Describe(Engine::TypeBuilder<PhysicsCollision2DParameter>& t) {
    t.Base<PhysicsParameterAbstract<Engine::Collision2D>>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsCollision2DParameter",
              "An component for obtaining data on the collision of 2D objects");
    t.Field("SceneObj", &PhysicsCollision2DParameter::SceneObj);
    t.Field("RelativeVelocity", &PhysicsCollision2DParameter::RelativeVelocity);
    t.Field("ContactPoint", &PhysicsCollision2DParameter::ContactPoint);
}

void PhysicsCollider2DParameter::DataHandler(PointArg<Engine::Collider2D*> data) {
    // `SceneObj` is executed in either case. A null or destroyed collider gives a reference built
    // from null, so the graph has to expect one without an object.
    SceneObj.Execute(QuelObject(Engine::IsAlive(data) ? &data->GetSceneObject() : nullptr));
}

void PhysicsCollider2DParameter::Describe(Engine::TypeBuilder<PhysicsCollider2DParameter>& t) {
    t.Base<PhysicsParameterAbstract<Engine::Collider2D*>>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsCollider2DParameter",
              "An component for obtaining data of intersection of 2D objects");
    t.Field("SceneObj", &PhysicsCollider2DParameter::SceneObj);
}

void PhysicsRaycastHit2DParameter::DataHandler(PointArg<Engine::RaycastHit2D> data) {
    // As in the collider reader, this output is executed even without a live collider, then with a
    // reference built from null.
    SceneObj.Execute(
        QuelObject(Engine::IsAlive(data.collider) ? &data.collider->GetSceneObject() : nullptr));
    // Unlike `SceneObj`, this output is skipped when there is nothing to refer to, for instance
    // when the collider that was hit has no rigid body. A graph must not wait for it on every hit.
    if (Engine::IsAlive(data.rigidbody)) {
        RigidBody.Execute(QuelObject(data.rigidbody));
    }
    // Plain values that need no live object, so they are sent for every hit that arrives.
    Point.Execute(data.point);
    Distance.Execute(data.distance);
}

void PhysicsRaycastHit2DParameter::Describe(Engine::TypeBuilder<PhysicsRaycastHit2DParameter>& t) {
    t.Base<PhysicsParameterAbstract<Engine::RaycastHit2D>>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsRaycastHit2DParameter",
              "An component for obtaining 2D trace data for ray / circle");
    t.Field("SceneObj", &PhysicsRaycastHit2DParameter::SceneObj);
    t.Field("RigidBody", &PhysicsRaycastHit2DParameter::RigidBody);
    t.Field("Point", &PhysicsRaycastHit2DParameter::Point);
    t.Field("Distance", &PhysicsRaycastHit2DParameter::Distance);
}

// Casts

void PhysicsRaycast2D::Constructor() {
    // Storing a value does not cast. It stays until it is replaced, so one source can serve
    // several casts with different directions. The zero z only fills the third component, and
    // `Flat` removes it again.
    SetSource.Handler = [this](Engine::Vector2 source) { _source = {source.x, source.y, 0.0f}; };
    SetDirection.Handler = [this](Engine::Vector2 direction) {
        _direction = {direction.x, direction.y, 0.0f};
    };
    Raycast.Handler = {this, &PhysicsRaycast2D::RaycastHandler};
}

void PhysicsRaycast2D::RaycastHandler() {
    // With `CastAll` on, the list goes to `Report` as the engine returned it, so each element
    // causes one execution of `RaycastHit`. Otherwise `FirstHit` reduces the single result to one
    // element or none. The flag, the distance and the layers are read at each cast, so changes to
    // them apply from the next one.
    if (CastAll) {
        Report(Engine::Physics2D::RaycastAll(Flat(_source), Flat(_direction), MaxDistance, Layers),
               Result, RaycastHit);
    } else {
        Report(FirstHit(Engine::Physics2D::Raycast(Flat(_source), Flat(_direction), MaxDistance,
                                                   Layers)),
               Result, RaycastHit);
    }
}

void PhysicsRaycast2D::Describe(Engine::TypeBuilder<PhysicsRaycast2D>& t) {
    t.Base<PhysicsCastAbstract<Engine::RaycastHit2D>>();
    Catalogue(t, PHYSICS_2D_CASTS_FOLDER, "PhysicsRaycast2D",
              "An component for ray tracing and determining the intersection with it");
    t.Field("SetSource", &PhysicsRaycast2D::SetSource);
    t.Field("SetDirection", &PhysicsRaycast2D::SetDirection);
    t.Field("Raycast", &PhysicsRaycast2D::Raycast);
}

void PhysicsCircleCast::Constructor() {
    // The default is copied once, here. If it is 0.5 and `SetRadius` later receives 2, casts use 2
    // from then on; changing `DefaultRadius` afterwards has no effect until `Constructor` runs
    // again.
    _radius = DefaultRadius;
    // Only the working copy changes, so the configured `DefaultRadius` keeps its value.
    SetRadius.Handler = [this](float radius) { _radius = radius; };
    SetSource.Handler = [this](Engine::Vector2 source) { _source = {source.x, source.y, 0.0f}; };
    SetDirection.Handler = [this](Engine::Vector2 direction) {
        _direction = {direction.x, direction.y, 0.0f};
    };
    CircleCast.Handler = {this, &PhysicsCircleCast::CircleCastHandler};
}

// Follows the same two paths as `PhysicsRaycast2D::RaycastHandler`, with the radius as an
// additional argument. A change to how hits are reported belongs in `Report` or `FirstHit`, where
// it reaches both components.
void PhysicsCircleCast::CircleCastHandler() {
    if (CastAll) {
        Report(Engine::Physics2D::CircleCastAll(Flat(_source), _radius, Flat(_direction),
                                                MaxDistance, Layers),
               Result, RaycastHit);
    } else {
        Report(FirstHit(Engine::Physics2D::CircleCast(Flat(_source), _radius, Flat(_direction),
                                                      MaxDistance, Layers)),
               Result, RaycastHit);
    }
}

void PhysicsCircleCast::Describe(Engine::TypeBuilder<PhysicsCircleCast>& t) {
    t.Base<PhysicsCastAbstract<Engine::RaycastHit2D>>();
    Catalogue(t, PHYSICS_2D_CASTS_FOLDER, "PhysicsCircleCast",
              "An component for casting a circle and determining intersections with itt");
    t.Field("SetRadius", &PhysicsCircleCast::SetRadius);
    t.Field("SetSource", &PhysicsCircleCast::SetSource);
    t.Field("SetDirection", &PhysicsCircleCast::SetDirection);
    t.Field("CircleCast", &PhysicsCircleCast::CircleCast);
    t.Field("DefaultRadius", &PhysicsCircleCast::DefaultRadius);
}

// Gravity and bodies

void PhysicsGravity2D::Constructor() {
    SetGravity.Handler = {this, &PhysicsGravity2D::SetGravityHandler};
}

// Gravity is set on the 2D physics as a whole and not on one object, so there is no target to
// validate. When several of these components fire, the last value stands.
void PhysicsGravity2D::SetGravityHandler(Engine::Vector2 gravity) {
    Engine::Physics2D::SetGravity(gravity);
    Complete.Execute();
}

void PhysicsGravity2D::Describe(Engine::TypeBuilder<PhysicsGravity2D>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, PHYSICS_2D_FOLDER, "PhysicsGravity2D",
              "An component for setting the vector and the force of gravity for 2D physics");
    t.Field("SetGravity", &PhysicsGravity2D::SetGravity);
    t.Field("Complete", &PhysicsGravity2D::Complete);
}

void PhysicsRigidbody2D::Constructor() {
    // The four inputs differ only in the setter they hand over; validation and completion are in
    // `Apply`.
    SetGravityScale.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetGravityScale, v); };
    SetMass.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetMass, v); };
    SetDrag.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetDrag, v); };
    SetAngularDrag.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetAngularDrag, v); };
}

// Takes the engine's setter as a member pointer, so one validated path serves every input of the
// component. `SetMass` with 2.5, for example, ends as a `SetMass(2.5f)` call on the body, followed
// by `Complete`.
void PhysicsRigidbody2D::Apply(void (Engine::Rigidbody2D::*setter)(float), float value) {
    // `Complete` sits inside the action together with the setter, so when the action is not run,
    // nothing changes and the graph gets no completion signal. The setter and the value are
    // captured by copy, and the body is looked up when the action runs.
    DoActionAfterValidation(ValidatedAction([this, setter, value] {
        (engineObject()->*setter)(value);
        Complete.Execute();
    }));
}

void PhysicsRigidbody2D::Describe(Engine::TypeBuilder<PhysicsRigidbody2D>& t) {
    t.Base<QuelObjectAbstract<Engine::Rigidbody2D>>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsRigidbody2D",
              "An component for setting the parameters of the Rigidbody2D component of the scene "
              "objects");
    t.Field("SetGravityScale", &PhysicsRigidbody2D::SetGravityScale);
    t.Field("SetMass", &PhysicsRigidbody2D::SetMass);
    t.Field("SetDrag", &PhysicsRigidbody2D::SetDrag);
    t.Field("SetAngularDrag", &PhysicsRigidbody2D::SetAngularDrag);
    t.Field("Complete", &PhysicsRigidbody2D::Complete);
}

void PhysicsRigidbody2DForce::Describe(Engine::TypeBuilder<PhysicsRigidbody2DForce>& t) {
    // The template arguments fix the body type and a force of two components. The description adds
    // only `Mode` to what the base brings.
    t.Base<PhysicsForceAbstract<Engine::Rigidbody2D, Engine::Vector2>>();
    Catalogue(t, PHYSICS_2D_FORCE_FOLDER, "PhysicsRigidbody2DForce",
              "An component for applying a force to a 2D object");
    t.Field("Mode", &PhysicsRigidbody2DForce::Mode);
}

void PhysicsRigidbody2DState::Constructor() {
    // The body is dereferenced inside the action, so validation has to come first. This component
    // executes no output afterwards, so the graph is not told whether the body was put to sleep or
    // woken.
    Sleep.Handler = [this] {
        DoActionAfterValidation(ValidatedAction([this] { engineObject()->Sleep(); }));
    };
    WakeUp.Handler = [this] {
        DoActionAfterValidation(ValidatedAction([this] { engineObject()->WakeUp(); }));
    };
}

void PhysicsRigidbody2DState::Describe(Engine::TypeBuilder<PhysicsRigidbody2DState>& t) {
    t.Base<QuelObjectAbstract<Engine::Rigidbody2D>>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsRigidbody2DState",
              "An component for controlling the state of the physical representation of a 2D "
              "object");
    t.Field("Sleep", &PhysicsRigidbody2DState::Sleep);
    t.Field("WakeUp", &PhysicsRigidbody2DState::WakeUp);
}

// Colliders on and off

void PhysicsColliders2DState::SetValueToParam(PointArg<bool> value) {
    // The value goes to every collider that `components()` yields, while `PhysicsCollider2DState`
    // switches the single one it refers to. An empty result leaves nothing to do.
    for (Engine::Collider2D* collider : components()) {
        collider->SetEnabled(value);
    }
}

void PhysicsColliders2DState::Describe(Engine::TypeBuilder<PhysicsColliders2DState>& t) {
    t.Base<PhysicSetAbstract<Engine::Collider2D, bool>>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsColliders2DState",
              "An component to enable or disable all 2D colliders on the scene object");
    t.Field("InternalValue", &PhysicsColliders2DState::InternalValue);
}

void PhysicsCollider2DState::Constructor() {
    SetExternal.Handler = {this, &PhysicsCollider2DState::SetState};
    // `InternalValue` is read when the input fires, not when the handler is bound, so later
    // changes to it count.
    SetInternal.Handler = [this] { SetState(InternalValue); };
}

void PhysicsCollider2DState::SetState(bool enabled) {
    Engine::Collider2D* collider = _2DCollider.Get<Engine::Collider2D>();
    // A missing collider is logged under this component's name, and the return comes before
    // `Complete`. `Complete` therefore signals that the state was handed to a live collider.
    if (!Engine::IsAlive(collider)) {
        LogEngineObjectMissing<Engine::Collider2D>(GetName());
        return;
    }
    collider->SetEnabled(enabled);
    Complete.Execute();
}

void PhysicsCollider2DState::Describe(Engine::TypeBuilder<PhysicsCollider2DState>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, PHYSICS_2D_PARAMETER_FOLDER, "PhysicsCollider2DState",
              "An component to enable or disable all 2D colliders on the scene object");
    t.Field("SetExternal", &PhysicsCollider2DState::SetExternal);
    t.Field("SetInternal", &PhysicsCollider2DState::SetInternal);
    t.Field("Complete", &PhysicsCollider2DState::Complete);
    t.Field("InternalValue", &PhysicsCollider2DState::InternalValue);
    // The member is private, so it is described with private access and marked for serialization
    // explicitly. The constraint names `Collider2D`, the same type that `SetState` requests from
    // the reference; the two have to change together.
    t.Field("_2DCollider", &PhysicsCollider2DState::_2DCollider, Engine::MemberAccess::Private)
        .Serialize()
        .Attribute(TypeConstraintAttribute::ATTRIBUTE_STR,
                   Engine::Value::From(TypeConstraintAttribute{typeid(Engine::Collider2D)}));
}

// Registration

void RegisterPhysics2DTypes(Engine::TypeRegistry& registry) {
    registry.Register<PhysicForceType>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.PhysicForceType",
                                       [](Engine::TypeBuilder<PhysicForceType>& t) {
                                           // The values come from the enumerators and not from
                                           // numbers, so each name keeps its value if the enum is
                                           // reordered.
                                           t.Member("Force", PhysicForceType::Force);
                                           t.Member("RelativeForce",
                                                    PhysicForceType::RelativeForce);
                                           t.Member("ForceAtPos", PhysicForceType::ForceAtPos);
                                       });
    registry.Register<PhysicsEventsDefinition>(COMPONENTS_LIBRARY_STR);

    // Bases shared with other packs: whichever registers first wins.
    if (registry.Find<QuelObjectAbstract<Engine::SceneObject>>() == nullptr) {
        // The event system components register this same type under the same name and with the
        // same test, so the two registration functions can run in either order.
        registry.Register<QuelObjectAbstract<Engine::SceneObject>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Components.QuelObjectAbstract`1[Engine.SceneObject]");
    }
    if (registry.Find<QuelObjectAbstract<Engine::Rigidbody2D>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::Rigidbody2D>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Components.QuelObjectAbstract`1[Engine.Rigidbody2D]");
    }
    if (registry.Find<QuelObjectSetAbstract<Engine::SceneObject, bool>>() == nullptr) {
        registry.Register<QuelObjectSetAbstract<Engine::SceneObject, bool>>(
            COMPONENTS_LIBRARY_STR,
            "Quelmar.Components.QuelObjectSetAbstract`2[Engine.SceneObject,System.Boolean]");
    }

    // Each instantiation of a template is a type of its own and needs its own registration, with
    // the argument in brackets to tell the names apart. `PhysicsParameterAbstract`, for example,
    // appears three times, for a collision, a collider and a raycast hit.
    registry.Register<PhysicsEventsAbstract<Engine::Collision2D>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.PhysicsEventsAbstract`1[Engine.Collision2D]");
    // The payload type is a pointer, but the registered name gives the plain `Engine.Collider2D`.
    registry.Register<PhysicsEventsAbstract<Engine::Collider2D*>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.PhysicsEventsAbstract`1[Engine.Collider2D]");
    registry.Register<PhysicsParameterAbstract<Engine::Collision2D>>(
        COMPONENTS_LIBRARY_STR,
        "Quelmar.Components.PhysicsParameterAbstract`1[Engine.Collision2D]");
    registry.Register<PhysicsParameterAbstract<Engine::Collider2D*>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.PhysicsParameterAbstract`1[Engine.Collider2D]");
    registry.Register<PhysicsParameterAbstract<Engine::RaycastHit2D>>(
        COMPONENTS_LIBRARY_STR,
        "Quelmar.Components.PhysicsParameterAbstract`1[Engine.RaycastHit2D]");
    registry.Register<PhysicsCastAbstract<Engine::RaycastHit2D>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.PhysicsCastAbstract`1[Engine.RaycastHit2D]");
    registry.Register<PhysicsForceAbstract<Engine::Rigidbody2D, Engine::Vector2>>(
        COMPONENTS_LIBRARY_STR,
        "Quelmar.Components.PhysicsForceAbstract`2[Engine.Rigidbody2D,Engine.Vector2]");
    registry.Register<PhysicSetAbstract<Engine::Collider2D, bool>>(
        COMPONENTS_LIBRARY_STR,
        "Quelmar.Components.PhysicSetAbstract`2[Engine.Collider2D,System.Boolean]");

    // The components come after the bases that their `Describe` functions name. A new component
    // needs a line here and, if it uses a new instantiation of a base template, one for that base
    // above.
    registry.Register<PhysicsCollision2D>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsTrigger2D>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsCollision2DParameter>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsCollider2DParameter>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsRaycastHit2DParameter>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsRaycast2D>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsCircleCast>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsGravity2D>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsRigidbody2D>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsRigidbody2DForce>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsRigidbody2DState>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsColliders2DState>(COMPONENTS_LIBRARY_STR);
    registry.Register<PhysicsCollider2DState>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
