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
#include "engine/physics/Physics2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/EditorAttributes.h"

#include <vector>

namespace Quelmar::Components {

namespace {

template <class C>
void Catalogue(Engine::TypeBuilder<C>& t, const char* name, const char* folder,
               const char* tooltip) {
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR,
                Engine::Value::From(ComponentDefinitionAttribute{
                    name, std::string("Quelmar Components/Common Pack/Physics/2D") + folder,
                    tooltip, "#AEBCFFFF"}));
}

Engine::Vector2 Flat(const Engine::Vector3& v) {
    return {v.x, v.y};
}

// Fires the cast outputs: the first hit (when it met a live collider) or every hit.
void Report(std::vector<Engine::RaycastHit2D> hits, OUTPUT_POINT<bool>& result,
            OUTPUT_POINT<Engine::RaycastHit2D>& hitPoint) {
    result.Execute(!hits.empty());
    for (const Engine::RaycastHit2D& hit : hits) {
        hitPoint.Execute(hit);
    }
}

std::vector<Engine::RaycastHit2D> FirstHit(const Engine::RaycastHit2D& hit) {
    if (Engine::IsAlive(hit.collider)) {
        return {hit};
    }
    return {};
}

} // namespace

// Contact events

void PhysicsCollision2D::Describe(Engine::TypeBuilder<PhysicsCollision2D>& t) {
    t.Base<PhysicsEventsAbstract<Engine::Collision2D>>();
    Catalogue(t, "PhysicsCollision2D", "/Events",
              "An component for handling collision of a 2D object with other 2D objects");
}

void PhysicsTrigger2D::Describe(Engine::TypeBuilder<PhysicsTrigger2D>& t) {
    t.Base<PhysicsEventsAbstract<Engine::Collider2D*>>();
    Catalogue(t, "PhysicsTrigger2D", "/Events",
              "An component for handling intersection of a 2D object with other 2D objects");
}

// Parameters

void PhysicsCollision2DParameter::DataHandler(PointArg<Engine::Collision2D> data) {
    SceneObj.Execute(QuelObject(data.sceneObject));
    RelativeVelocity.Execute(data.relativeVelocity);
    if (!data.contacts.empty()) {
        ContactPoint.Execute(data.contacts.front().point);
    }
}

void PhysicsCollision2DParameter::Describe(Engine::TypeBuilder<PhysicsCollision2DParameter>& t) {
    t.Base<PhysicsParameterAbstract<Engine::Collision2D>>();
    Catalogue(t, "PhysicsCollision2DParameter", "/Parameter",
              "An component for obtaining data on the collision of 2D objects");
    t.Field("SceneObj", &PhysicsCollision2DParameter::SceneObj);
    t.Field("RelativeVelocity", &PhysicsCollision2DParameter::RelativeVelocity);
    t.Field("ContactPoint", &PhysicsCollision2DParameter::ContactPoint);
}

void PhysicsCollider2DParameter::DataHandler(PointArg<Engine::Collider2D*> data) {
    SceneObj.Execute(QuelObject(Engine::IsAlive(data) ? &data->GetSceneObject() : nullptr));
}

void PhysicsCollider2DParameter::Describe(Engine::TypeBuilder<PhysicsCollider2DParameter>& t) {
    t.Base<PhysicsParameterAbstract<Engine::Collider2D*>>();
    Catalogue(t, "PhysicsCollider2DParameter", "/Parameter",
              "An component for obtaining data of intersection of 2D objects");
    t.Field("SceneObj", &PhysicsCollider2DParameter::SceneObj);
}

void PhysicsRaycastHit2DParameter::DataHandler(PointArg<Engine::RaycastHit2D> data) {
    SceneObj.Execute(
        QuelObject(Engine::IsAlive(data.collider) ? &data.collider->GetSceneObject() : nullptr));
    if (Engine::IsAlive(data.rigidbody)) {
        RigidBody.Execute(QuelObject(data.rigidbody));
    }
    Point.Execute(data.point);
    Distance.Execute(data.distance);
}

void PhysicsRaycastHit2DParameter::Describe(Engine::TypeBuilder<PhysicsRaycastHit2DParameter>& t) {
    t.Base<PhysicsParameterAbstract<Engine::RaycastHit2D>>();
    Catalogue(t, "PhysicsRaycastHit2DParameter", "/Parameter",
              "An component for obtaining 2D trace data for ray / circle");
    t.Field("SceneObj", &PhysicsRaycastHit2DParameter::SceneObj);
    t.Field("RigidBody", &PhysicsRaycastHit2DParameter::RigidBody);
    t.Field("Point", &PhysicsRaycastHit2DParameter::Point);
    t.Field("Distance", &PhysicsRaycastHit2DParameter::Distance);
}

// Casts

void PhysicsRaycast2D::Constructor() {
    SetSource.Handler = [this](Engine::Vector2 source) { _source = {source.x, source.y, 0.0f}; };
    SetDirection.Handler = [this](Engine::Vector2 direction) {
        _direction = {direction.x, direction.y, 0.0f};
    };
    Raycast.Handler = {this, &PhysicsRaycast2D::RaycastHandler};
}

void PhysicsRaycast2D::RaycastHandler() {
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
    Catalogue(t, "PhysicsRaycast2D", "/Casts",
              "An component for ray tracing and determining the intersection with it");
    t.Field("SetSource", &PhysicsRaycast2D::SetSource);
    t.Field("SetDirection", &PhysicsRaycast2D::SetDirection);
    t.Field("Raycast", &PhysicsRaycast2D::Raycast);
}

void PhysicsCircleCast::Constructor() {
    _radius = DefaultRadius;
    SetRadius.Handler = [this](float radius) { _radius = radius; };
    SetSource.Handler = [this](Engine::Vector2 source) { _source = {source.x, source.y, 0.0f}; };
    SetDirection.Handler = [this](Engine::Vector2 direction) {
        _direction = {direction.x, direction.y, 0.0f};
    };
    CircleCast.Handler = {this, &PhysicsCircleCast::CircleCastHandler};
}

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
    Catalogue(t, "PhysicsCircleCast", "/Casts",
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

void PhysicsGravity2D::SetGravityHandler(Engine::Vector2 gravity) {
    Engine::Physics2D::SetGravity(gravity);
    Complete.Execute();
}

void PhysicsGravity2D::Describe(Engine::TypeBuilder<PhysicsGravity2D>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, "PhysicsGravity2D", "",
              "An component for setting the vector and the force of gravity for 2D physics");
    t.Field("SetGravity", &PhysicsGravity2D::SetGravity);
    t.Field("Complete", &PhysicsGravity2D::Complete);
}

void PhysicsRigidbody2D::Constructor() {
    SetGravityScale.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetGravityScale, v); };
    SetMass.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetMass, v); };
    SetDrag.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetDrag, v); };
    SetAngularDrag.Handler = [this](float v) { Apply(&Engine::Rigidbody2D::SetAngularDrag, v); };
}

void PhysicsRigidbody2D::Apply(void (Engine::Rigidbody2D::*setter)(float), float value) {
    DoActionAfterValidation(ValidatedAction([this, setter, value] {
        (engineObject()->*setter)(value);
        Complete.Execute();
    }));
}

void PhysicsRigidbody2D::Describe(Engine::TypeBuilder<PhysicsRigidbody2D>& t) {
    t.Base<QuelObjectAbstract<Engine::Rigidbody2D>>();
    Catalogue(t, "PhysicsRigidbody2D", "/Parameter",
              "An component for setting the parameters of the Rigidbody2D component of the scene "
              "objects");
    t.Field("SetGravityScale", &PhysicsRigidbody2D::SetGravityScale);
    t.Field("SetMass", &PhysicsRigidbody2D::SetMass);
    t.Field("SetDrag", &PhysicsRigidbody2D::SetDrag);
    t.Field("SetAngularDrag", &PhysicsRigidbody2D::SetAngularDrag);
    t.Field("Complete", &PhysicsRigidbody2D::Complete);
}

void PhysicsRigidbody2DForce::Describe(Engine::TypeBuilder<PhysicsRigidbody2DForce>& t) {
    t.Base<PhysicsForceAbstract<Engine::Rigidbody2D, Engine::Vector2>>();
    Catalogue(t, "PhysicsRigidbody2DForce", "/Force",
              "An component for applying a force to a 2D object");
    t.Field("Mode", &PhysicsRigidbody2DForce::Mode);
}

void PhysicsRigidbody2DState::Constructor() {
    Sleep.Handler = [this] {
        DoActionAfterValidation(ValidatedAction([this] { engineObject()->Sleep(); }));
    };
    WakeUp.Handler = [this] {
        DoActionAfterValidation(ValidatedAction([this] { engineObject()->WakeUp(); }));
    };
}

void PhysicsRigidbody2DState::Describe(Engine::TypeBuilder<PhysicsRigidbody2DState>& t) {
    t.Base<QuelObjectAbstract<Engine::Rigidbody2D>>();
    Catalogue(t, "PhysicsRigidbody2DState", "/Parameter",
              "An component for controlling the state of the physical representation of a 2D "
              "object");
    t.Field("Sleep", &PhysicsRigidbody2DState::Sleep);
    t.Field("WakeUp", &PhysicsRigidbody2DState::WakeUp);
}

// Colliders on and off

void PhysicsColliders2DState::SetValueToParam(PointArg<bool> value) {
    for (Engine::Collider2D* collider : components()) {
        collider->SetEnabled(value);
    }
}

void PhysicsColliders2DState::Describe(Engine::TypeBuilder<PhysicsColliders2DState>& t) {
    t.Base<PhysicSetAbstract<Engine::Collider2D, bool>>();
    Catalogue(t, "PhysicsColliders2DState", "/Parameter",
              "An component to enable or disable all 2D colliders on the scene object");
    t.Field("InternalValue", &PhysicsColliders2DState::InternalValue);
}

void PhysicsCollider2DState::Constructor() {
    SetExternal.Handler = {this, &PhysicsCollider2DState::SetState};
    SetInternal.Handler = [this] { SetState(InternalValue); };
}

void PhysicsCollider2DState::SetState(bool enabled) {
    Engine::Collider2D* collider = _2DCollider.Get<Engine::Collider2D>();
    if (!Engine::IsAlive(collider)) {
        LogEngineObjectMissing<Engine::Collider2D>(GetName());
        return;
    }
    collider->SetEnabled(enabled);
    Complete.Execute();
}

void PhysicsCollider2DState::Describe(Engine::TypeBuilder<PhysicsCollider2DState>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, "PhysicsCollider2DState", "/Parameter",
              "An component to enable or disable all 2D colliders on the scene object");
    t.Field("SetExternal", &PhysicsCollider2DState::SetExternal);
    t.Field("SetInternal", &PhysicsCollider2DState::SetInternal);
    t.Field("Complete", &PhysicsCollider2DState::Complete);
    t.Field("InternalValue", &PhysicsCollider2DState::InternalValue);
    t.Field("_2DCollider", &PhysicsCollider2DState::_2DCollider, Engine::MemberAccess::Private)
        .Serialize()
        .Attribute(TypeConstraintAttribute::ATTRIBUTE_STR,
                   Engine::Value::From(TypeConstraintAttribute{typeid(Engine::Collider2D)}));
}

// Registration

void RegisterPhysics2DTypes(Engine::TypeRegistry& registry) {
    constexpr const char* LIB = "Quelmar";
    registry.Register<PhysicForceType>(
        LIB, "Quelmar.Components.PhysicForceType", [](Engine::TypeBuilder<PhysicForceType>& t) {
            t.Member("Force", PhysicForceType::Force);
            t.Member("RelativeForce", PhysicForceType::RelativeForce);
            t.Member("ForceAtPos", PhysicForceType::ForceAtPos);
        });
    registry.Register<PhysicsEventsDefinition>(LIB, "Quelmar.Components.PhysicsEventsDefinition");

    // Bases shared with other packs: whichever registers first wins.
    if (registry.Find<QuelObjectAbstract<Engine::SceneObject>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::SceneObject>>(
            LIB, "Quelmar.Components.QuelObjectAbstract`1[Engine.SceneObject]");
    }
    if (registry.Find<QuelObjectAbstract<Engine::Rigidbody2D>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::Rigidbody2D>>(
            LIB, "Quelmar.Components.QuelObjectAbstract`1[Engine.Rigidbody2D]");
    }
    if (registry.Find<QuelObjectSetAbstract<Engine::SceneObject, bool>>() == nullptr) {
        registry.Register<QuelObjectSetAbstract<Engine::SceneObject, bool>>(
            LIB, "Quelmar.Components.QuelObjectSetAbstract`2[Engine.SceneObject,System.Boolean]");
    }

    registry.Register<PhysicsEventsAbstract<Engine::Collision2D>>(
        LIB, "Quelmar.Components.PhysicsEventsAbstract`1[Engine.Collision2D]");
    registry.Register<PhysicsEventsAbstract<Engine::Collider2D*>>(
        LIB, "Quelmar.Components.PhysicsEventsAbstract`1[Engine.Collider2D]");
    registry.Register<PhysicsParameterAbstract<Engine::Collision2D>>(
        LIB, "Quelmar.Components.PhysicsParameterAbstract`1[Engine.Collision2D]");
    registry.Register<PhysicsParameterAbstract<Engine::Collider2D*>>(
        LIB, "Quelmar.Components.PhysicsParameterAbstract`1[Engine.Collider2D]");
    registry.Register<PhysicsParameterAbstract<Engine::RaycastHit2D>>(
        LIB, "Quelmar.Components.PhysicsParameterAbstract`1[Engine.RaycastHit2D]");
    registry.Register<PhysicsCastAbstract<Engine::RaycastHit2D>>(
        LIB, "Quelmar.Components.PhysicsCastAbstract`1[Engine.RaycastHit2D]");
    registry.Register<PhysicsForceAbstract<Engine::Rigidbody2D, Engine::Vector2>>(
        LIB, "Quelmar.Components.PhysicsForceAbstract`2[Engine.Rigidbody2D,Engine.Vector2]");
    registry.Register<PhysicSetAbstract<Engine::Collider2D, bool>>(
        LIB, "Quelmar.Components.PhysicSetAbstract`2[Engine.Collider2D,System.Boolean]");

    registry.Register<PhysicsCollision2D>(LIB, "Quelmar.Components.PhysicsCollision2D");
    registry.Register<PhysicsTrigger2D>(LIB, "Quelmar.Components.PhysicsTrigger2D");
    registry.Register<PhysicsCollision2DParameter>(
        LIB, "Quelmar.Components.PhysicsCollision2DParameter");
    registry.Register<PhysicsCollider2DParameter>(LIB,
                                                  "Quelmar.Components.PhysicsCollider2DParameter");
    registry.Register<PhysicsRaycastHit2DParameter>(
        LIB, "Quelmar.Components.PhysicsRaycastHit2DParameter");
    registry.Register<PhysicsRaycast2D>(LIB, "Quelmar.Components.PhysicsRaycast2D");
    registry.Register<PhysicsCircleCast>(LIB, "Quelmar.Components.PhysicsCircleCast");
    registry.Register<PhysicsGravity2D>(LIB, "Quelmar.Components.PhysicsGravity2D");
    registry.Register<PhysicsRigidbody2D>(LIB, "Quelmar.Components.PhysicsRigidbody2D");
    registry.Register<PhysicsRigidbody2DForce>(LIB, "Quelmar.Components.PhysicsRigidbody2DForce");
    registry.Register<PhysicsRigidbody2DState>(LIB, "Quelmar.Components.PhysicsRigidbody2DState");
    registry.Register<PhysicsColliders2DState>(LIB, "Quelmar.Components.PhysicsColliders2DState");
    registry.Register<PhysicsCollider2DState>(LIB, "Quelmar.Components.PhysicsCollider2DState");
}

} // namespace Quelmar::Components
