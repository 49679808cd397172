/*
 * Runs the 2D physics on a Box2D world and turns its contacts into enter, stay and exit calls.
 * Components register through `AddBody` and `AddCollider`; `BuildFixtures` gives each collider
 * Box2D shapes on the nearest body up its hierarchy, or on a static body of its own. `Step` pushes
 * moved transforms into Box2D, advances it, writes the results back, and only then delivers
 * contacts. Box2D reports begun and ended contacts to `Impl`, which queues them, also between
 * steps when shapes are destroyed. Casts query the same Box2D world, so they see positions as last
 * synced.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/context/ContextSlots.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

namespace Engine {

namespace {

// Solver passes per step, handed to Box2D: more of them settle stacks and joints better and cost
// more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Casts are cut to this length, so that the infinite default distance still gives a finite end
// point.
constexpr float kMaxCastDistance = 100000.0f;
constexpr float kFriction = 0.4f;

std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// `BuildFixtures` stores the collider's address in the user data of each fixture it makes; this
// reads it back. A fixture made without it must not enter this world, as callers use the result
// unchecked.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v) {
    return {v.x, v.y};
}

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}

Vector2 PlanarPosition(const Transform& t) {
    const Vector3 p = t.Position();
    return {p.x, p.y};
}

// In degrees, while Box2D works in radians; callers convert at the border.
float PlanarAngle(const Transform& t) {
    return t.EulerAngles().z;
}

// Compares with the values of the last sync: more than 1e-6 units or 1e-4 degrees counts as a
// move. `DeltaAngle` takes the short way round, so 360 against 0 is no move. The margins keep
// rounding from waking bodies that rest.
bool Moved(const Vector2& position, float angle, const Vector2& syncedPosition, float syncedAngle) {
    return (position - syncedPosition).SqrMagnitude() > 1e-12f ||
           std::fabs(Mathf::DeltaAngle(angle, syncedAngle)) > 1e-4f;
}

// The two ids side by side in one number, lower id first. Callers must keep that order, or begin
// and end of a contact would look under different keys.
std::uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.GetInstanceID())) << 32) |
           static_cast<std::uint32_t>(b.GetInstanceID());
}

using Phase = ContactPhase;

// One contact of a pair of colliders to report, with what the record needs; `a` has the lower id.
struct ContactEvent {
    Phase phase;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool trigger;
    // Taken when the event is made, because a body may be gone or changed by the time of delivery.
    Vector2 velocityA;
    Vector2 velocityB;
    Vector2 normal; // from a towards b
    std::vector<ContactPoint2D> points;
};

Vector2 BodyVelocity(b2Fixture* fixture) {
    return ToVector(fixture->GetBody()->GetLinearVelocity());
}

// Appends the touching points in world space. Box2D's normal runs from its fixture A to its
// fixture B; when A is not the collider with the lower id, the sign is turned so that it runs from
// `a` to `b`.
void AddManifoldPoints(b2Contact& contact, bool aFirst, ContactEvent& event) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const int count = contact.GetManifold()->pointCount;
    Vector2 normal = ToVector(manifold.normal);
    if (!aFirst) {
        normal = -normal;
    }
    event.normal = normal;
    for (int i = 0; i < count; ++i) {
        event.points.push_back({ToVector(manifold.points[i]), normal, manifold.separations[i]});
    }
}

} // namespace

// Box2D's callbacks and the state they share with `Step`. Nothing is delivered from inside a
// callback, because Box2D locks its world while stepping and receivers may want to add or destroy
// bodies; events wait in `queue` instead.
struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter {
    struct PairState {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        // How many shape contacts of this pair touch now. A collider made of several edges can
        // touch another with more than one at once; only the change from 0 and the return to 0 are
        // reported.
        int touching = 0;
        bool trigger = false;
        // The step in which the pair began, so that `Step` does not report a stay on top of the
        // enter.
        std::uint64_t beganAt = 0;
    };

    explicit Impl(PhysicsWorld2D& owner)
        : owner(owner)
        , world(b2Vec2(0.0f, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    // Replaces Box2D's own category and mask filter with the layer matrix. Box2D asks when two
    // shapes come near each other, and again for contacts flagged by `Refilter`.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        return owner.LayersMeet(a->GetSceneObject().GetLayer(), b->GetSceneObject().GetLayer());
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        // Box2D's A and B follow its own order, so the pair is sorted by id here, and in
        // `EndContact` in the same way.
        const bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        Collider2D& a = aFirst ? *ca : *cb;
        Collider2D& b = aFirst ? *cb : *ca;
        PairState& pair = pairs[PairKey(a, b)];
        // The lookup above creates a missing pair with a count of 0. Two edges touching in turn
        // take it 0, 1, 2, and only the first queues an enter.
        if (pair.touching++ > 0) {
            return; // another shape of the same two colliders
        }
        pair.a = &a;
        pair.b = &b;
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        pair.beganAt = stepCount;
        ContactEvent event{Phase::Enter, &a, &b, pair.trigger, {}, {}, {}, {}};
        // The fixtures are put in the same order as `a` and `b`, so that each velocity belongs to
        // its collider.
        b2Fixture* fa = aFirst ? contact->GetFixtureA() : contact->GetFixtureB();
        b2Fixture* fb = aFirst ? contact->GetFixtureB() : contact->GetFixtureA();
        event.velocityA = BodyVelocity(fa);
        event.velocityB = BodyVelocity(fb);
        // Sensors have no contact response and no manifold, so a trigger event carries no points.
        if (!pair.trigger) {
            AddManifoldPoints(*contact, aFirst, event);
        }
        queue.push_back(std::move(event));
    }

    // Box2D calls this when shapes part, but also at once when a touching shape or its body is
    // destroyed. Both colliders must still be alive then, since their ids are read.
    void EndContact(b2Contact* contact) override {
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        const bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        Collider2D& a = aFirst ? *ca : *cb;
        Collider2D& b = aFirst ? *cb : *ca;
        auto it = pairs.find(PairKey(a, b));
        // Other shapes of the pair still touch, so the contact goes on. With counts 2, 1, 0 only
        // the last call gets past this line.
        if (it == pairs.end() || --it->second.touching > 0) {
            return;
        }
        ContactEvent event{Phase::Exit, &a, &b, it->second.trigger, {}, {}, {}, {}};
        b2Fixture* fa = aFirst ? contact->GetFixtureA() : contact->GetFixtureB();
        b2Fixture* fb = aFirst ? contact->GetFixtureB() : contact->GetFixtureA();
        event.velocityA = BodyVelocity(fa);
        event.velocityB = BodyVelocity(fb);
        // The entry goes, so a renewed touch, even in the same step, starts as a new enter.
        pairs.erase(it);
        queue.push_back(std::move(event));
    }

    PhysicsWorld2D& owner;
    b2World world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::map<std::uint64_t, PairState> pairs; // contacts under way, in id order
    std::vector<ContactEvent> queue;          // begun and ended, waiting for delivery
    std::uint64_t stepCount = 0;
    bool stepping = false;
};

namespace {

void Deliver(const ContactEvent& event) {
    static constexpr ContactDispatch::ReceiverHooks<ContactReceiver2D, Collider2D, Collision2D>
        hooks{&ContactReceiver2D::OnTriggerEnter2D,  &ContactReceiver2D::OnTriggerStay2D,
              &ContactReceiver2D::OnTriggerExit2D,   &ContactReceiver2D::OnCollisionEnter2D,
              &ContactReceiver2D::OnCollisionStay2D, &ContactReceiver2D::OnCollisionExit2D};
    // Runs the filler once for each side; `side` 0 means that the receiver is `a`.
    ContactDispatch::ToBothSides(
        event.a, event.b, event.phase, event.trigger, hooks,
        [&event](Collision2D& collision, int side, Collider2D& self, Collider2D& other) {
            collision.collider = &other;
            collision.sceneObject = &other.GetSceneObject();
            collision.rigidbody = other.AttachedRigidbody();
            collision.otherCollider = &self;
            // Velocity of the other as seen from the receiver. With `a` at (1, 0) and `b` at (3,
            // 0), `a` gets (2, 0) and `b` gets (-2, 0).
            collision.relativeVelocity =
                side == 0 ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
            // The point is a copy, so turning its normal for one side leaves the event intact for
            // the other.
            for (ContactPoint2D point : event.points) {
                // Stored from a towards b; the receiver's normal faces it.
                point.normal = side == 0 ? -event.normal : event.normal;
                collision.contacts.push_back(point);
            }
        });
}

} // namespace

PhysicsWorld2D::PhysicsWorld2D()
    : _impl(std::make_unique<Impl>(*this)) {
    std::fill(std::begin(_layerMatrix), std::end(_layerMatrix), ~0u);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The solver's memory goes with it; the components only forget their handles.
    for (Collider2D* collider : _impl->colliders) {
        collider->_world = nullptr;
        collider->_fixtures.clear();
        collider->_ownBody = nullptr;
        collider->_rigidbody = nullptr;
    }
    for (Rigidbody2D* body : _impl->bodies) {
        body->_world = nullptr;
        body->_body = nullptr;
    }
    _impl->world.SetContactListener(nullptr);
    if (ContextSlots::installed.physics2D == this) {
        ContextSlots::installed.physics2D = nullptr;
    }
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
    return RequireCurrent(ContextSlots::installed.physics2D, "PhysicsWorld2D");
}

void PhysicsWorld2D::SetCurrent(PhysicsWorld2D* world) {
    ContextSlots::installed.physics2D = world;
}

Vector2 PhysicsWorld2D::GetGravity() const {
    return ToVector(_impl->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(const Vector2& gravity) {
    // A NaN or infinite component would spread into the velocity and position of every falling
    // body, so such a value is ignored and the old gravity stays.
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y)) {
        _impl->world.SetGravity(ToB2(gravity));
        // Resting bodies would not notice the change.
        for (Rigidbody2D* body : _impl->bodies) {
            body->_body->SetAwake(true);
        }
    }
}

int PhysicsWorld2D::BodyCount() const {
    return _impl->world.GetBodyCount();
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (LayerBit(a) == 0 || LayerBit(b) == 0) {
        return;
    }
    // Both rows change together, so `LayersMeet` gives the same answer whichever layer comes
    // first.
    if (ignore) {
        _layerMatrix[a] &= ~LayerBit(b);
        _layerMatrix[b] &= ~LayerBit(a);
    } else {
        _layerMatrix[a] |= LayerBit(b);
        _layerMatrix[b] |= LayerBit(a);
    }
    // Contacts under way are filtered again at the next step.
    for (Collider2D* collider : _impl->colliders) {
        for (b2Fixture* fixture : collider->_fixtures) {
            fixture->Refilter();
        }
    }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    return LayerBit(a) != 0 && LayerBit(b) != 0 && (_layerMatrix[a] & LayerBit(b)) == 0;
}

bool PhysicsWorld2D::LayersMeet(int a, int b) const {
    return LayerBit(a) == 0 || LayerBit(b) == 0 || (_layerMatrix[a] & LayerBit(b)) != 0;
}

// Makes the Box2D body from the component's settings and the transform. The component's `_world`
// must already be this world, or `BuildFixtures` would not accept it when the colliders are moved
// over.
void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    Transform& t = body.GetTransform();
    b2BodyDef def;
    def.type = body._type == RigidbodyType2D::Static      ? b2_staticBody
               : body._type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                          : b2_dynamicBody;
    // Marks the transform as already synced; the next step would otherwise take the starting place
    // for a move.
    body._syncedPosition = PlanarPosition(t);
    body._syncedAngle = PlanarAngle(t);
    def.position = ToB2(body._syncedPosition);
    def.angle = body._syncedAngle * Mathf::Deg2Rad;
    def.gravityScale = body._gravityScale;
    def.linearDamping = body._drag;
    def.angularDamping = body._angularDrag;
    body._body = _impl->world.CreateBody(&def);
    // `_body` is set by now, which the rebuild below relies on to find this body.
    _impl->bodies.push_back(&body);
    // Colliders below it that sat on another body (or on their own) move onto this one.
    for (Collider2D* collider : std::vector<Collider2D*>(_impl->colliders)) {
        // The rebuild searches upwards again, so a collider with another body nearer to it returns
        // to that one. Its running contacts end and begin anew.
        if (collider->_rigidbody != &body &&
            collider->GetSceneObject().GetTransform().IsChildOf(t)) {
            DestroyFixtures(*collider);
            BuildFixtures(*collider);
        }
    }
    // Comes last, when the body has its shapes: Box2D recomputes a body's mass whenever a shape
    // with density is added.
    body.ApplyMass();
}

// Takes a body out while its colliders stay. The order matters: shapes off first, while the body
// exists to take them from; then the body itself; then the rebuild, once `_body` is null and the
// search passes over it.
void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    // Gathered first, because `DestroyFixtures` clears `_rigidbody`, by which they are recognised.
    std::vector<Collider2D*> moved;
    for (Collider2D* collider : _impl->colliders) {
        if (collider->_rigidbody == &body) {
            moved.push_back(collider);
        }
    }
    for (Collider2D* collider : moved) {
        DestroyFixtures(*collider);
    }
    _impl->world.DestroyBody(body._body);
    body._body = nullptr;
    std::erase(_impl->bodies, &body);
    for (Collider2D* collider : moved) {
        BuildFixtures(*collider); // onto the next body up, or a static one of its own
    }
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    _impl->colliders.push_back(&collider);
    BuildFixtures(collider);
}

// Must run while the collider is alive, as ending its contacts reads its id and takes references
// to it.
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    DestroyFixtures(collider);
    std::erase(_impl->colliders, &collider);
}

// Finds the body for a collider and creates its shapes there. It expects no shapes to be present:
// it appends to `_fixtures`, so a rebuild has to go through `DestroyFixtures` first.
void PhysicsWorld2D::BuildFixtures(Collider2D& collider) {
    Transform& t = collider.GetTransform();
    Rigidbody2D* rigidbody = nullptr;
    // Starts at the collider's own object and stops at the first body that is live in this world;
    // a body without a Box2D handle is passed over.
    for (const Transform* up = &t; up != nullptr && rigidbody == nullptr; up = up->GetParent()) {
        for (Rigidbody2D* candidate : up->GetSceneObject().GetComponents<Rigidbody2D>()) {
            if (candidate->_body != nullptr && candidate->_world == this) {
                rigidbody = candidate;
                break;
            }
        }
    }
    b2Body* body = nullptr;
    if (rigidbody != nullptr) {
        body = rigidbody->_body;
    } else {
        // A `b2BodyDef` is static by default, so a collider without a rigidbody is fixed scenery
        // that moves only when its transform does.
        b2BodyDef def;
        collider._syncedPosition = PlanarPosition(t);
        collider._syncedAngle = PlanarAngle(t);
        def.position = ToB2(collider._syncedPosition);
        def.angle = collider._syncedAngle * Mathf::Deg2Rad;
        body = collider._ownBody = _impl->world.CreateBody(&def);
    }
    collider._rigidbody = rigidbody;

    const ColliderShape2D outline = collider.Outline();
    // From the collider's space through the world into the body's space. Offset and scale are
    // thereby baked into the shape. `Step` carries only position and angle across, so a change of
    // scale shows only after a rebuild.
    auto toBody = [&](const Vector2& p) {
        const Vector3 world = t.TransformPoint(Vector3(p));
        return body->GetLocalPoint({world.x, world.y});
    };
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = kFriction;
    def.isSensor = collider._isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    // `CreateFixture` clones the shape, so the local shape objects below may go out of scope.
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        collider._fixtures.push_back(body->CreateFixture(&def));
    };
    switch (outline.kind) {
    case ColliderShape2D::Kind::Circle: {
        const Vector3 scale = t.LossyScale();
        b2CircleShape circle;
        circle.m_p = toBody(outline.center);
        // A circle cannot become an ellipse, so the larger scale wins, without its sign: radius
        // 0.5 at scale (2, -3) gives 1.5.
        circle.m_radius = outline.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        if (circle.m_radius > b2_linearSlop) {
            add(circle);
        }
        break;
    }
    case ColliderShape2D::Kind::Polygon: {
        b2Vec2 points[b2_maxPolygonVertices];
        // Box2D's fixed vertex limit; points beyond it are left off.
        const int count =
            std::min<int>(static_cast<int>(outline.points.size()), b2_maxPolygonVertices);
        for (int i = 0; i < count; ++i) {
            points[i] = toBody(outline.points[i]);
        }
        // The solver needs a hull of real area once scaled; a flattened one leaves no shape.
        float area = 0.0f;
        // Shoelace sum, which is twice the area: the unit square gives 2. Its sign depends on the
        // winding, hence the absolute value below.
        for (int i = 0; i < count; ++i) {
            const b2Vec2& p = points[i];
            const b2Vec2& q = points[(i + 1) % count];
            area += p.x * q.y - q.x * p.y;
        }
        bool apart = true;
        // Box2D welds points closer than half its slop when it builds the hull, which could leave
        // fewer than three. Any such pair rules the polygon out.
        for (int i = 0; i < count && apart; ++i) {
            for (int j = i + 1; j < count && apart; ++j) {
                apart =
                    b2DistanceSquared(points[i], points[j]) > 0.25f * b2_linearSlop * b2_linearSlop;
            }
        }
        if (count >= 3 && apart && std::fabs(area) > 4.0f * b2_linearSlop * b2_linearSlop) {
            b2PolygonShape polygon;
            // `Set` builds the convex hull, so either winding is fine, and a dent in the outline
            // is filled.
            polygon.Set(points, count);
            add(polygon);
        }
        break;
    }
    case ColliderShape2D::Kind::Edges:
        // Each point is joined to the one before it, so n points give up to n - 1 edges and the
        // outline is not closed by itself. Segments no longer than the slop are dropped.
        for (std::size_t i = 1; i < outline.points.size(); ++i) {
            const b2Vec2 v1 = toBody(outline.points[i - 1]);
            const b2Vec2 v2 = toBody(outline.points[i]);
            if (b2DistanceSquared(v1, v2) > b2_linearSlop * b2_linearSlop) {
                b2EdgeShape edge;
                edge.SetTwoSided(v1, v2);
                add(edge);
            }
        }
        break;
    }
    // Adding shapes with density made Box2D recompute the mass, so the component's settings are
    // applied again.
    if (rigidbody != nullptr) {
        rigidbody->ApplyMass();
    }
    WakeBodiesUnder(collider);
}

void PhysicsWorld2D::WakeBodiesUnder(const Collider2D& collider) {
    // Box2D finds no contact between a new shape and a body at rest until that body moves; a
    // collider switched on over a resting body must still report its enter after the next step.
    class Waker : public b2QueryCallback {
    public:
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // The boxes also cover the collider's own shapes, so the body it sits on wakes too.
    for (b2Fixture* fixture : collider._fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            _impl->world.QueryAABB(&waker, fixture->GetAABB(child));
        }
    }
}

// Takes the shapes off their body and forgets the body, leaving the collider ready for
// `BuildFixtures`. Calling it on a collider without shapes does nothing harmful.
void PhysicsWorld2D::DestroyFixtures(Collider2D& collider) {
    // Destroying a touching shape ends its contacts here; the exits wait for the next step.
    if (collider._ownBody != nullptr) {
        _impl->world.DestroyBody(collider._ownBody);
        collider._ownBody = nullptr;
    } else if (Rigidbody2D* rigidbody = collider._rigidbody;
               rigidbody != nullptr && rigidbody->_body != nullptr) {
        for (b2Fixture* fixture : collider._fixtures) {
            rigidbody->_body->DestroyFixture(fixture);
        }
        rigidbody->ApplyMass();
    }
    collider._fixtures.clear();
    collider._rigidbody = nullptr;
}

void PhysicsWorld2D::Step(float seconds) {
    Impl& impl = *_impl;
    // Receivers run while the flag is set, so a callback that steps the world again ends up here.
    if (impl.stepping) {
        Debug::LogError("[PhysicsWorld2D]: Step refused: the world is already stepping");
        return;
    }
    impl.stepping = true;
    // Counted up before Box2D runs, so contacts begun in this step carry the new number. One that
    // begins in step 7 enters in 7 and first stays in 8.
    ++impl.stepCount;

    // Bodies whose transforms the game moved are placed there.
    for (Rigidbody2D* body : impl.bodies) {
        const Transform& t = body->GetTransform();
        const Vector2 position = PlanarPosition(t);
        const float angle = PlanarAngle(t);
        if (Moved(position, angle, body->_syncedPosition, body->_syncedAngle)) {
            body->_body->SetTransform(ToB2(position), angle * Mathf::Deg2Rad);
            // `SetTransform` does not wake a body, and a sleeping one would not fall from its new
            // place.
            body->_body->SetAwake(true);
            body->_syncedPosition = position;
            body->_syncedAngle = angle;
        }
    }
    // Only colliders on their own static body; the others are carried by their rigidbody.
    for (Collider2D* collider : impl.colliders) {
        if (collider->_ownBody == nullptr) {
            continue;
        }
        const Transform& t = collider->GetTransform();
        const Vector2 position = PlanarPosition(t);
        const float angle = PlanarAngle(t);
        if (Moved(position, angle, collider->_syncedPosition, collider->_syncedAngle)) {
            collider->_ownBody->SetTransform(ToB2(position), angle * Mathf::Deg2Rad);
            collider->_syncedPosition = position;
            collider->_syncedAngle = angle;
        }
    }

    // With no time to simulate, Box2D is not advanced, but contacts queued since the last step are
    // still delivered below, and those under way report a stay.
    if (seconds > 0.0f && std::isfinite(seconds)) {
        impl.world.Step(seconds, kVelocityIterations, kPositionIterations);
    }

    for (Rigidbody2D* body : impl.bodies) {
        if (body->_body->GetType() == b2_staticBody) {
            continue;
        }
        Transform& t = body->GetTransform();
        const b2Vec2 p = body->_body->GetPosition();
        const float angle = body->_body->GetAngle() * Mathf::Rad2Deg;
        // Writing only real changes leaves the transforms of resting bodies untouched. The depth z
        // is kept, while the rotation becomes one about z alone.
        if (Moved({p.x, p.y}, angle, body->_syncedPosition, body->_syncedAngle)) {
            t.SetPosition({p.x, p.y, t.Position().z});
            t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle));
            // Read back, so rounding in the transform is not taken for a move.
            body->_syncedPosition = PlanarPosition(t);
            body->_syncedAngle = PlanarAngle(t);
        }
    }

    // Contacts that go on: every touching one whose pair did not begin in this step.
    std::map<std::uint64_t, ContactEvent> stays;
    for (b2Contact* contact = impl.world.GetContactList(); contact != nullptr;
         contact = contact->GetNext()) {
        if (!contact->IsTouching()) {
            continue;
        }
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        const bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        const std::uint64_t key = aFirst ? PairKey(*ca, *cb) : PairKey(*cb, *ca);
        auto pair = impl.pairs.find(key);
        if (pair == impl.pairs.end() || pair->second.beganAt == impl.stepCount) {
            continue;
        }
        // Further shape contacts of the same pair find the entry present and only add their
        // points, so a pair gets one stay per step.
        auto [it, added] = stays.try_emplace(
            key,
            ContactEvent{
                Phase::Stay, pair->second.a, pair->second.b, pair->second.trigger, {}, {}, {}, {}});
        if (added) {
            b2Fixture* fa = aFirst ? contact->GetFixtureA() : contact->GetFixtureB();
            b2Fixture* fb = aFirst ? contact->GetFixtureB() : contact->GetFixtureA();
            it->second.velocityA = BodyVelocity(fa);
            it->second.velocityB = BodyVelocity(fb);
        }
        if (!it->second.trigger) {
            AddManifoldPoints(*contact, aFirst, it->second);
        }
    }

    std::vector<ContactEvent> events;
    // Emptying the queue first means that contacts ended by a callback gather in a fresh one and
    // are delivered in the next step.
    events.swap(impl.queue);
    for (const ContactEvent& event : events) {
        Deliver(event);
    }
    // Stays come after the begun and ended contacts, in order of pair key.
    for (const auto& [key, event] : stays) {
        Deliver(event);
    }
    impl.stepping = false;
}

// Shared by the ray and circle casts. Returns at most one hit per collider, nearest first, cut to
// the first one unless `all` is set.
std::vector<RaycastHit2D> PhysicsWorld2D::Cast(const Vector2& origin, float radius,
                                               const Vector2& direction, float distance,
                                               std::int32_t layerMask, bool all) const {
    std::vector<RaycastHit2D> hits;
    const float length = direction.Magnitude();
    // The negated comparisons turn away NaN as well. An infinite distance passes and is clamped
    // next.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(distance >= 0.0f) ||
        !std::isfinite(origin.x) || !std::isfinite(origin.y) || !(radius >= 0.0f) ||
        !std::isfinite(radius)) {
        return hits;
    }
    distance = std::min(distance, kMaxCastDistance);
    const Vector2 unit = direction * (1.0f / length);
    const Vector2 end = origin + unit * distance;
    auto wanted = [&](b2Fixture* fixture) {
        const Collider2D* collider = ColliderOf(fixture);
        return (LayerBit(collider->GetSceneObject().GetLayer()) &
                static_cast<std::uint32_t>(layerMask)) != 0 &&
               (!fixture->IsSensor() || _queriesHitTriggers);
    };
    auto record = [&](b2Fixture* fixture, const b2Vec2& point, b2Vec2 normal, float fraction) {
        Collider2D* collider = ColliderOf(fixture);
        // The normal faces the caster.
        if (normal.x * unit.x + normal.y * unit.y > 0.0f) {
            normal = -normal;
        }
        // Box2D reports how far along the cast the hit lies, from 0 to 1: fraction 0.25 of a
        // distance of 8 is 2. It refers to the clamped distance.
        RaycastHit2D hit{collider,         collider->AttachedRigidbody(), ToVector(point),
                         ToVector(normal), fraction * distance,           fraction};
        // Each collider once, at its nearest shape.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const RaycastHit2D& h) { return h.collider == collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
    };

    if (radius == 0.0f) {
        // A local struct cannot capture the lambdas, so it holds them as functions. They refer to
        // locals of this call, which outlive the cast.
        struct RayCallback final : b2RayCastCallback {
            std::function<bool(b2Fixture*)> wanted;
            std::function<void(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> record;
            bool all = false;
            float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                if (!wanted(fixture)) {
                    return -1.0f; // look through it
                }
                record(fixture, point, normal, fraction);
                // The return value steers Box2D: the fraction shortens the ray to this hit, so
                // only nearer ones follow, while 1 keeps its full length.
                return all ? 1.0f : fraction;
            }
        } callback;
        callback.wanted = wanted;
        callback.record = record;
        callback.all = all;
        // Box2D asserts that a ray has some length, so distance 0 gives no hits.
        if (distance > 0.0f) {
            _impl->world.RayCast(&callback, ToB2(origin), ToB2(end));
        }
    } else {
        struct Gather final : b2QueryCallback {
            std::vector<b2Fixture*> fixtures;
            bool ReportFixture(b2Fixture* fixture) override {
                fixtures.push_back(fixture);
                return true;
            }
        } gather;
        b2AABB box;
        // The box around the whole sweep: from (0, 0) to (10, 0) with radius 1 it spans (-1, -1)
        // to (11, 1). It only picks candidates; the shape cast below decides.
        box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
        box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
        _impl->world.QueryAABB(&gather, box);
        b2CircleShape circle;
        circle.m_radius = radius;
        for (b2Fixture* fixture : gather.fixtures) {
            if (!wanted(fixture)) {
                continue;
            }
            const b2Shape* shape = fixture->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                b2ShapeCastInput input;
                input.proxyA.Set(shape, child);
                input.proxyB.Set(&circle, 0);
                // The shape stays put at its body's place while the circle starts at `origin` and
                // travels the full distance, so `lambda` is a fraction of that distance.
                input.transformA = fixture->GetBody()->GetTransform();
                input.transformB.Set(ToB2(origin), 0.0f);
                input.translationB = ToB2(unit * distance);
                b2ShapeCastOutput output;
                if (b2ShapeCast(&output, &input)) {
                    record(fixture, output.point, output.normal, output.lambda);
                }
            }
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& l, const RaycastHit2D& r) {
        return l.distance < r.distance;
    });
    // Even a nearest-only cast can record several colliders, as Box2D does not visit them by
    // distance; after sorting, the first is the nearest.
    if (!all && hits.size() > 1) {
        hits.resize(1);
    }
    return hits;
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction,
                                     float distance, std::int32_t layerMask) const {
    std::vector<RaycastHit2D> hits = Cast(origin, 0.0f, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(const Vector2& origin,
                                                     const Vector2& direction, float distance,
                                                     std::int32_t layerMask) const {
    return Cast(origin, 0.0f, direction, distance, layerMask, true);
}

RaycastHit2D PhysicsWorld2D::CircleCast(const Vector2& origin, float radius,
                                        const Vector2& direction, float distance,
                                        std::int32_t layerMask) const {
    std::vector<RaycastHit2D> hits = Cast(origin, radius, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld2D::CircleCastAll(const Vector2& origin, float radius,
                                                        const Vector2& direction, float distance,
                                                        std::int32_t layerMask) const {
    return Cast(origin, radius, direction, distance, layerMask, true);
}

} // namespace Engine
