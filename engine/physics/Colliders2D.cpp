// The 2D collider and body classes' own members; the world does the building.
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Holds the outlines of the 2D colliders, checks values on their way in, and signs colliders and
// bodies in and out of the 2D world. A setter stores an accepted value and calls Rebuild, which
// replaces the fixtures while the collider has a world and otherwise does nothing. Values from a
// scene file bypass the setters, so OnEnable runs CheckStoredFields before the world sees the
// collider. Outline then turns the fields into points or a circle with the offset applied.
bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Twice the signed area of the convex hull of `points`, by the monotone chain.
float HullArea(std::vector<Vector2> points) {
    // The chain needs the points from left to right, with ties in x ordered by y.
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector2& p : points) {
        // Drops the last corner unless the path turns left there, so points inside the hull, on a
        // straight side or given twice fall out.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the second to last point, as the last one already ends the lower
    // chain. The limit k + 1 keeps this pass from popping corners of that chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    float area = 0.0f;
    // The second pass ends on the first point again, so the ring is closed and needs no
    // wrap-around term. A unit square sums to 2.
    for (std::size_t i = 0; i + 1 < k; ++i) {
        area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    }
    return area;
}

bool PolygonValid(const std::vector<Vector2>& points) {
    const bool finite = std::all_of(points.begin(), points.end(), Finite);
    // HullArea comes last on purpose: an empty list would wrap its index below zero, and NaN would
    // break the ordering its sort relies on. Points in a concave order pass, since the area is
    // that of their hull.
    return points.size() >= 3 && points.size() <= 8 && finite && HullArea(points) > 1e-6f;
}

bool EdgeValid(const std::vector<Vector2>& points) {
    bool valid = points.size() >= 2 && std::all_of(points.begin(), points.end(), Finite);
    // Compares neighbours only, so a line may come back to an earlier point: (0, 0), (1, 0), (1,
    // 1), (0, 0) is accepted.
    for (std::size_t i = 1; valid && i < points.size(); ++i) {
        valid = !(points[i] - points[i - 1]).ExactlyEquals(Vector2::Zero);
    }
    return valid;
}

const char* const POLYGON_REFUSED = "3 to 8 finite points that span an area are needed";
const char* const EDGE_REFUSED = "2 or more finite points, neighbours apart, are needed";

} // namespace

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::_isTrigger, MemberAccess::Private).Serialize();
    t.Field("offset", &Collider2D::_offset, MemberAccess::Private).Serialize();
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::_size, MemberAccess::Private).Serialize();
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::_radius, MemberAccess::Private).Serialize();
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("points", &PolygonCollider2D::_points, MemberAccess::Private).Serialize();
}

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("points", &EdgeCollider2D::_points, MemberAccess::Private).Serialize();
}

void Collider2D::OnEnable() {
    // Must come before AddCollider, so that the shape is built from corrected fields.
    CheckStoredFields();
    _world = &PhysicsWorld2D::Current();
    _world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (_world != nullptr) {
        _world->RemoveCollider(*this);
        // From here on setters just store their value, as Rebuild finds no world; the next enable
        // picks it up.
        _world = nullptr;
    }
}

void Collider2D::Rebuild() {
    if (_world != nullptr) {
        // The old fixtures go first, and the collider keeps its world throughout.
        _world->DestroyFixtures(*this);
        _world->BuildFixtures(*this);
    }
}

void Collider2D::SetTrigger(bool isTrigger) {
    // Setting the same value again must not rebuild, as that would restart running contacts.
    if (_isTrigger != isTrigger) {
        _isTrigger = isTrigger;
        Rebuild(); // contacts start over as the new kind
    }
}

void Collider2D::SetOffset(const Vector2& offset) {
    // A NaN or infinite offset is ignored without a log line, and the old one stays.
    if (Finite(offset)) {
        _offset = offset;
        Rebuild();
    }
}

void BoxCollider2D::SetSize(const Vector2& size) {
    if (Finite(size)) {
        _size = {std::fabs(size.x), std::fabs(size.y)};
        Rebuild();
    }
}

ColliderShape2D BoxCollider2D::Outline() const {
    const Vector2 h = _size * 0.5f, o = GetOffset();
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Polygon;
    // Corners run counterclockwise from the lower left. Size (2, 1) with offset (3, 0) gives (2,
    // -0.5), (4, -0.5), (4, 0.5), (2, 0.5).
    shape.points = {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y),
                    o + Vector2(-h.x, h.y)};
    return shape;
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius > 0.0f && std::isfinite(radius) ? radius : 0.0f;
    Rebuild();
}

ColliderShape2D CircleCollider2D::Outline() const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = GetOffset();
    shape.radius = _radius;
    return shape;
}

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Checked before anything is assigned, so a refusal leaves both the stored points and the
    // built shape as they were. Accepted points are kept as given, not reduced to their hull.
    if (!PolygonValid(points)) {
        Debug::LogError("[PolygonCollider2D]: points refused on [" + GetSceneObject().GetName() +
                        "]: " + POLYGON_REFUSED);
        return false;
    }
    _points = std::move(points);
    Rebuild();
    return true;
}

void BoxCollider2D::CheckStoredFields() {
    _size = {std::fabs(_size.x), std::fabs(_size.y)};
}

void CircleCollider2D::CheckStoredFields() {
    // Written so that NaN, which fails the comparison, becomes 0 as well.
    _radius = _radius > 0.0f ? _radius : 0.0f;
}

void PolygonCollider2D::CheckStoredFields() {
    if (!PolygonValid(_points)) {
        Debug::LogError("[PolygonCollider2D]: stored points refused on [" +
                        GetSceneObject().GetName() + "]: " + POLYGON_REFUSED +
                        "; the unit square stands in");
        // Unlike SetPoints, there are no earlier points to fall back on, because the loaded ones
        // replaced them; the class's default square is used.
        _points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    }
}

void EdgeCollider2D::CheckStoredFields() {
    if (!EdgeValid(_points)) {
        Debug::LogError("[EdgeCollider2D]: stored points refused on [" +
                        GetSceneObject().GetName() + "]: " + EDGE_REFUSED +
                        "; a unit line stands in");
        _points = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
    }
}

ColliderShape2D PolygonCollider2D::Outline() const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Polygon;
    for (const Vector2& p : _points) {
        // The offset goes onto the copy, so _points stays free of it and repeated SetOffset calls
        // do not add up.
        shape.points.push_back(p + GetOffset());
    }
    return shape;
}

bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (!EdgeValid(points)) {
        Debug::LogError("[EdgeCollider2D]: points refused on [" + GetSceneObject().GetName() +
                        "]: " + EDGE_REFUSED);
        return false;
    }
    _points = std::move(points);
    Rebuild();
    return true;
}

ColliderShape2D EdgeCollider2D::Outline() const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Edges;
    // The first point is not repeated at the end, so the line stays open unless the caller's own
    // points close it.
    for (const Vector2& p : _points) {
        shape.points.push_back(p + GetOffset());
    }
    return shape;
}

void Rigidbody2D::OnEnable() {
    CheckStoredFields();
    _world = &PhysicsWorld2D::Current();
    _world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // The remembered world is the one the body joined, which PhysicsWorld2D::Current() may no
    // longer return.
    if (_world != nullptr) {
        _world->RemoveBody(*this);
        _world = nullptr;
    }
}

} // namespace Engine
