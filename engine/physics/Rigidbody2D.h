#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"

class b2Body;

namespace Engine {

class PhysicsWorld2D;

/// How a 2D body moves, with the values stored data uses.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
/// How a force is applied: over the step (newtons) or at once (newton-seconds).
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// A body of the 2D physics on a scene object. While enabled on an active object it exists in
/// the 2D world that was current then, at its transform's x, y and z-rotation; the colliders on
/// it and its children (up to another body) are its shapes. After each step the world writes a
/// dynamic or kinematic body's pose back to the transform; moving the transform between steps
/// places the body there. Settings made while the body does not exist are kept and applied when
/// it does. Units: world units as metres, seconds, degrees.
class Rigidbody2D final : public Behaviour {
public:
    RigidbodyType2D GetBodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);
    /// The body's mass, whatever its shapes' areas (default 1); not positive or NaN is refused.
    float GetMass() const { return _mass; }
    void SetMass(float mass);
    float GetGravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    /// Linear and angular damping; negative or NaN counts as 0.
    float GetDrag() const { return _drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    Vector2 GetVelocity() const;
    void SetVelocity(const Vector2& velocity);
    /// Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The body's world position and rotation (degrees) as the physics has them.
    Vector2 GetPosition() const;
    float GetRotation() const;

    /// Pushes the body at its centre of mass, in world axes; wakes it. Nothing happens while the
    /// body does not exist or is not dynamic. Non-finite forces are ignored.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    /// The same with `force` in the body's own axes.
    void AddRelativeForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    /// The same at a world point, which also turns the body.
    void AddForceAtPosition(const Vector2& force, const Vector2& position,
                            ForceMode2D mode = ForceMode2D::Force);

    /// Puts the body to sleep (it stops until something wakes it) or wakes it.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    /// Stored fields: "bodyType", "mass", "gravityScale", "drag", "angularDrag". Values a scene
    /// file gives out of range are corrected, with an error line, when the body is enabled.
    static void Describe(TypeBuilder<Rigidbody2D>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    void ApplyMass();
    /// Brings fields a scene file wrote directly in line with the setters (when enabled).
    void CheckStoredFields();

    PhysicsWorld2D* _world = nullptr;
    b2Body* _body = nullptr;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    Vector2 _syncedPosition;
    float _syncedAngle = 0.0f;
};

} // namespace Engine
