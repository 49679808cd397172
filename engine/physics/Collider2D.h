#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"

#include <vector>

class b2Body;
class b2Fixture;

namespace Engine {

class PhysicsWorld2D;
class Rigidbody2D;

/// A collider's outline in its object's own space, as the 2D world builds it.
struct ColliderShape2D {
    enum class Kind { Circle, Polygon, Edges };
    Kind kind = Kind::Polygon;
    /// Polygon: the corners (at most 8, convex); edges: the points of the line.
    std::vector<Vector2> points;
    /// Circle only.
    Vector2 center;
    float radius = 0.0f;
};

/// Base of the 2D colliders. While enabled on an active object it is a shape of the nearest
/// `Rigidbody2D` on its object or parents, or of a static body of its own when there is none.
/// Switching it off removes the shape (its contacts end, with exit callbacks after the next
/// step); switching it on adds it again. The outline takes the transform's scale and its place
/// relative to the body when it is added; change a property to rebuild it.
class Collider2D : public Behaviour {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    /// Moves the outline in the object's own space.
    const Vector2& GetOffset() const { return _offset; }
    void SetOffset(const Vector2& offset);

    /// The body this collider is a shape of, or null (none, or only its own static body).
    Rigidbody2D* AttachedRigidbody() const { return _rigidbody; }
    /// Whether the collider is in the 2D world now.
    bool IsInWorld() const { return !_fixtures.empty(); }

    /// The outline, `GetOffset()` applied.
    virtual ColliderShape2D Outline() const = 0;

    /// Stored fields: "isTrigger", "offset"; each shape adds its own ("size", "radius",
    /// "points"). Shapes a scene file gives out of range are corrected when enabled.
    static void Describe(TypeBuilder<Collider2D>& t);

protected:
    Collider2D() = default;
    /// Brings fields a scene file wrote directly in line with what the setters allow; called
    /// when the collider is enabled, before its shape is built.
    virtual void CheckStoredFields() {}
    void OnEnable() override;
    void OnDisable() override;
    /// Rebuilds the shape after a change of its outline (a no-op while not in the world).
    void Rebuild();

private:
    friend class PhysicsWorld2D;

    PhysicsWorld2D* _world = nullptr;
    std::vector<b2Fixture*> _fixtures;
    b2Body* _ownBody = nullptr;
    Rigidbody2D* _rigidbody = nullptr;
    Vector2 _syncedPosition; // where the own static body was placed last
    float _syncedAngle = 0.0f;
    Vector2 _offset;
    bool _isTrigger = false;
};

/// An axis-aligned box in its object's space (turned with the object).
class BoxCollider2D final : public Collider2D {
public:
    const Vector2& GetSize() const { return _size; }
    /// Negative components count as their magnitude; a zero side leaves no shape.
    void SetSize(const Vector2& size);
    ColliderShape2D Outline() const override;
    static void Describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void CheckStoredFields() override;

private:
    Vector2 _size{1.0f, 1.0f};
};

/// A circle; the radius takes the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float GetRadius() const { return _radius; }
    /// Negative or NaN counts as 0, which leaves no shape.
    void SetRadius(float radius);
    ColliderShape2D Outline() const override;
    static void Describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void CheckStoredFields() override;

private:
    float _radius = 0.5f;
};

/// A convex polygon of 3 to 8 corners (the convex hull of the points given).
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& GetPoints() const { return _points; }
    /// Refused with an error line (and the old points kept) unless 3 to 8 finite points that
    /// span an area.
    bool SetPoints(std::vector<Vector2> points);
    ColliderShape2D Outline() const override;
    static void Describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void CheckStoredFields() override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open line of segments, solid from both sides.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& GetPoints() const { return _points; }
    /// Refused with an error line (and the old points kept) unless 2 or more finite points
    /// with no two neighbours at the same place.
    bool SetPoints(std::vector<Vector2> points);
    ColliderShape2D Outline() const override;
    static void Describe(TypeBuilder<EdgeCollider2D>& t);

protected:
    void CheckStoredFields() override;

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace Engine
