/*
 * Passes a scene object's body settings and commands to its Box2D body, and reads motion back in
 * degrees where Box2D works in radians. Type, mass, gravity scale and damping are kept in fields
 * first and pushed to the Box2D body when there is one, so they can be set at any time. Velocity,
 * forces and sleep live only in that body, so setting them without one has no effect. Stored data
 * writes the fields without going through the setters, which is why a separate check repeats their
 * rules.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"

#include <cmath>

#include <box2d/b2_body.h>

namespace Engine {

namespace {

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The final return catches a value outside the enum, such as a cast integer, and treats it as
// dynamic, as CheckStoredFields does.
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

// NaN fails the comparison, so it becomes 0 just like -2 or infinity; 0.05 passes unchanged.
float NonNegative(float value) {
    return value > 0.0f && std::isfinite(value) ? value : 0.0f;
}

} // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _type = type;
    if (_body != nullptr) {
        _body->SetType(ToBox2D(type));
        // Box2D recomputes mass from the shapes when the type changes, so our own mass has to be
        // put back afterwards.
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; the previous mass then stays in
    // force.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Debug::LogError("[Rigidbody2D]: mass must be positive");
        return;
    }
    _mass = mass;
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (_body == nullptr || _body->GetType() != b2_dynamicBody) {
        return;
    }
    // The shapes give the centre and the spread of mass; the body's mass is ours.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    // Rotational inertia grows in proportion to mass, so it is scaled by the same ratio: shapes
    // giving mass 4 and inertia 2 with a set mass of 1 yield 0.5. Without the reset above, an
    // earlier override would be the starting point instead of the shapes. Zero shape mass gives
    // zero inertia instead of a division by zero.
    data.I = data.mass > 0.0f ? data.I * (_mass / data.mass) : 0.0f;
    data.mass = _mass;
    _body->SetMassData(&data);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (std::isfinite(scale)) {
        _gravityScale = scale;
        if (_body != nullptr) {
            _body->SetGravityScale(scale);
        }
    }
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = NonNegative(drag);
    if (_body != nullptr) {
        _body->SetLinearDamping(_drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = NonNegative(drag);
    if (_body != nullptr) {
        _body->SetAngularDamping(_angularDrag);
    }
}

Vector2 Rigidbody2D::GetVelocity() const {
    if (_body == nullptr) {
        return Vector2::Zero;
    }
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    if (_body != nullptr && Finite(velocity)) {
        _body->SetLinearVelocity({velocity.x, velocity.y});
    }
}

float Rigidbody2D::GetAngularVelocity() const {
    return _body != nullptr ? _body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_body != nullptr && std::isfinite(degreesPerSecond)) {
        _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

Vector2 Rigidbody2D::GetPosition() const {
    if (_body == nullptr) {
        // Without a Box2D body, the last synced pose is the answer.
        return _syncedPosition;
    }
    const b2Vec2 p = _body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::GetRotation() const {
    return _body != nullptr ? _body->GetAngle() * Mathf::Rad2Deg : _syncedAngle;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (_body == nullptr || _body->GetType() != b2_dynamicBody || !Finite(force)) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes velocity at once, by 5 for 10 on mass 2; a force acts over the step,
        // so 10 on mass 2 for 0.02 s adds 0.1. The true argument wakes the body, as Box2D drops
        // pushes on a sleeping one.
        _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        _body->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddRelativeForce(const Vector2& force, ForceMode2D mode) {
    if (_body == nullptr || !Finite(force)) {
        return;
    }
    const b2Vec2 world = _body->GetWorldVector({force.x, force.y});
    // AddForce makes the dynamic check, so it isn't repeated here.
    AddForce({world.x, world.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position,
                                     ForceMode2D mode) {
    if (_body == nullptr || _body->GetType() != b2_dynamicBody || !Finite(force) ||
        !Finite(position)) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulse({force.x, force.y}, {position.x, position.y}, true);
    } else {
        _body->ApplyForce({force.x, force.y}, {position.x, position.y}, true);
    }
}

void Rigidbody2D::Sleep() {
    if (_body != nullptr) {
        // Box2D also zeroes the velocities and pending forces here, so waking the body does not
        // resume its earlier motion.
        _body->SetAwake(false);
    }
}

void Rigidbody2D::WakeUp() {
    if (_body != nullptr) {
        _body->SetAwake(true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return _body != nullptr && _body->IsAwake();
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::_type, MemberAccess::Private).Serialize();
    t.Field("mass", &Rigidbody2D::_mass, MemberAccess::Private).Serialize();
    t.Field("gravityScale", &Rigidbody2D::_gravityScale, MemberAccess::Private).Serialize();
    t.Field("drag", &Rigidbody2D::_drag, MemberAccess::Private).Serialize();
    t.Field("angularDrag", &Rigidbody2D::_angularDrag, MemberAccess::Private).Serialize();
}

void Rigidbody2D::CheckStoredFields() {
    if (_type != RigidbodyType2D::Dynamic && _type != RigidbodyType2D::Kinematic &&
        _type != RigidbodyType2D::Static) {
        Debug::LogError("[Rigidbody2D]: unknown body type on [" + GetSceneObject().GetName() +
                        "]; dynamic stands in");
        _type = RigidbodyType2D::Dynamic;
    }
    // The negated form also catches NaN, which would pass a plain test for zero or less.
    if (!(_mass > 0.0f)) {
        Debug::LogError("[Rigidbody2D]: mass must be positive on [" + GetSceneObject().GetName() +
                        "]; 1 stands in");
        _mass = 1.0f;
    }
    _drag = NonNegative(_drag);
    _angularDrag = NonNegative(_angularDrag);
}

} // namespace Engine
