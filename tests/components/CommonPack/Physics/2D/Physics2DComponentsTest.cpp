/*
 * Drives the 2D physics components against a small simulated scene and checks what reaches their
 * outputs, the relays on the object and the engine's own state. Contacts come from moving a car
 * into and out of a trigger zone or against a wall; relays on the car pass them to the subscribed
 * components, whose outputs end in watches. Casts, forces, body settings and collider switches are
 * fired through named sources once the graph is joined. Errors and warnings count as results too:
 * refused links, double registration and lost objects are recognized by their log messages.
 */
#include "components/CommonPack/Physics/Abstract/PhysicsEventsDefinition.h"
#include "components/CommonPack/Physics/QuelPhysicsRelays.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/components/CommonPack/SceneObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The relay's full message when the same handler is registered twice. Tests compare it as a whole
// string, so it has to match the logged text exactly.
constexpr const char* ALREADY_STR = "[Quelmar]: Physics register handler failed, handler already "
                                    "exist";
constexpr const char* NOT_EXIST_STR = "[Quelmar]: Physics unregister handler failed, handler is "
                                      "not exist";

TEST(PhysicsEventsDefinitionTest, TheMaskChoosesTheEventTypesInOrder) {
    using Type = QuelPhysics::PhysicsEventType;
    struct Case {
        std::int32_t mask;
        std::vector<Type> events;
        const char* info;
    };
    // Bits 1, 2 and 4 select Enter, Exit and Stay, and the result keeps that order: 5 is 1 + 4, so
    // Enter and Stay. Higher bits are ignored, hence 2 | 16 gives only Exit and 8 gives nothing. A
    // negative mask means all types: -8 has its three low bits clear and still yields all three.
    const Case cases[] = {
        {-1, {Type::Enter, Type::Exit, Type::Stay}, "Enter, Exit, Stay"},
        {-8, {Type::Enter, Type::Exit, Type::Stay}, "Enter, Exit, Stay"},
        {5, {Type::Enter, Type::Stay}, "Enter, Stay"},
        {2 | 16, {Type::Exit}, "Exit"},
        {0, {}, ""},
        {8, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        PhysicsEventsDefinition definition(c.mask);
        EXPECT_EQ(definition.GetEvents(), c.events);
        EXPECT_EQ(definition.GetEvents(), c.events); // kept, or built again to the same
        EXPECT_EQ(definition.GetInfo(), (std::pair<std::string, std::string>{"Events", c.info}));
    }
}

// A car (a dynamic body without gravity, a small circle) that the test places step by step, and
// a trigger zone of 2 x 2 around the origin. Frames and fixed steps are a quarter second.
class Physics2DTest : public SceneObjectTest {
protected:
    // The zone reaches from -1 to 1 on both axes and the car has a radius of 0.25, so on the x
    // axis they touch while the car's centre is within 1.25 of the origin. The start at -5 is well
    // outside, which means no contact exists before a test places the car. Without gravity the car
    // stays where it is put.
    Physics2DTest() {
        zone.AddComponent<Engine::BoxCollider2D>().SetSize({2, 2});
        zone.GetComponent<Engine::BoxCollider2D>()->SetTrigger(true);
        car.GetTransform().SetPosition({-5, 0, 0});
        car.AddComponent<Engine::Rigidbody2D>().SetGravityScale(0.0f);
        car.AddComponent<Engine::CircleCollider2D>().SetRadius(0.25f);
        carRef = Reference("car", car);
    }

    /// Puts the car at (x, 0), runs one frame and returns what the watches noted.
    std::vector<std::string> Place(float x) {
        car.GetTransform().SetPosition({x, 0, 0});
        return Frames(1);
    }
    /// Fires the output `Out` of the source `name` and returns what the watches noted.
    std::vector<std::string> Send(const std::string& name) {
        Trace().clear();
        Testing::Source::Find(name).Out.Execute();
        return Trace();
    }
    /// A trigger component on the car whose Enter, Exit and Stay go to the watch "seen".
    std::string TriggerOnCar(const std::string& json) {
        std::string trigger = On("PhysicsTrigger2D", "trigger", carRef, json);
        std::string seen = AddWatch("seen");
        // All three outputs lead to one input, so the entry is "seen.Collider Zone" whichever
        // event fired; a test tells them apart by where the car was before and after. If the mask
        // in json leaves a type out, the link from its output is refused and logs an error.
        for (const char* pin : {"Enter", "Exit", "Stay"}) {
            graph.Link(trigger, pin, seen, "Collider");
        }
        return trigger;
    }

    Engine::SceneObject& zone = Engine::SceneObject::Create("Zone");
    Engine::SceneObject& car = Engine::SceneObject::Create("Car");
    std::string carRef;
};

TEST_F(Physics2DTest, TriggerContactsReachTheOutputsAndTheColliderParameter) {
    std::string trigger = TriggerOnCar("{}");
    std::string parameter = graph.Component("PhysicsCollider2DParameter", "param");
    // Only Enter feeds the parameter component, so "other.Object" shows up once, when the contact
    // begins.
    graph.Link(trigger, "Enter", parameter, "Data");
    graph.Link(parameter, "SceneObj", AddWatch("other"), "Object");
    Join(graph);

    EXPECT_THAT(Place(-3), IsEmpty());
    EXPECT_THAT(Place(0), ElementsAre("seen.Collider Zone", "other.Object Zone"));
    // Still inside the zone after the Enter of the previous frame, so this entry is a Stay. The
    // next one, at 5, is the Exit, and after that the contact is over and nothing more is sent.
    EXPECT_THAT(Place(0.5f), ElementsAre("seen.Collider Zone"));
    EXPECT_THAT(Place(5), ElementsAre("seen.Collider Zone"));
    EXPECT_THAT(Place(5), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Physics2DTest, CollisionsOfTheWantedTypesReachTheCollisionParameter) {
    Engine::SceneObject& wall = Engine::SceneObject::Create("Wall");
    wall.AddComponent<Engine::BoxCollider2D>().SetSize({1, 4});
    wall.GetTransform().SetPosition({0, 10, 0});
    // The wall's near face is at x = -0.5 and the car's front at -1.25, a gap of 0.75. At speed 2
    // the car covers 0.5 per quarter second, so it hits during the second frame and four frames
    // are enough. At y = 10 the scene is clear of the zone.
    car.GetTransform().SetPosition({-1.5f, 10, 0});
    car.GetComponent<Engine::Rigidbody2D>()->SetVelocity({2, 0});

    // Mask 5: Enter and Stay; the stored link from Exit is refused.
    std::string hit = On("PhysicsCollision2D", "hit", carRef, R"({"Events": {"_mask": 5}})");
    std::string parameter = graph.Component("PhysicsCollision2DParameter", "param");
    graph.Link(hit, "Enter", parameter, "Data");
    graph.Link(hit, "Exit", AddWatch("exit"), "Collision");
    graph.Link(parameter, "SceneObj", AddWatch("other"), "Object");
    graph.Link(parameter, "RelativeVelocity", AddWatch("velocity"), "Vector");
    graph.Link(parameter, "ContactPoint", AddWatch("point"), "Vector");
    Join(graph);
    // The one error is the refused link from Exit. The relays on the car follow the same mask:
    // Enter and Stay exist, Exit was not added.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_NE(car.GetComponent<QuelCollisionEnter2DHandler>(), nullptr);
    EXPECT_NE(car.GetComponent<QuelCollisionStay2DHandler>(), nullptr);
    EXPECT_EQ(car.GetComponent<QuelCollisionExit2DHandler>(), nullptr);

    std::vector<std::string> seen = Frames(4);
    // Only Enter is linked onward. The Stay events of the later frames have a relay but no link,
    // so the three entries all come from one hit.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "other.Object Wall");
    EXPECT_EQ(seen[1], "velocity.Vector -2,0"); // the wall's velocity minus the car's
    EXPECT_THAT(seen[2], ::testing::StartsWith("point.Vector -0.50")); // the face, within skin
}

TEST_F(Physics2DTest, StopAndResumeDoNotRememberTheSubscription) {
    // Without subscription at the start, joining the graph leaves the car without any relay, and
    // entering the zone goes unnoticed.
    std::string trigger = TriggerOnCar(R"({"SubscribeOnStart": false})");
    graph.Link(AddSource("resume"), "Out", trigger, "Resume");
    graph.Link(AddSource("stop"), "Out", trigger, "Stop");
    Join(graph);
    EXPECT_THAT(Place(0), IsEmpty());
    EXPECT_EQ(car.GetComponent<QuelTriggerEnter2DHandler>(), nullptr);
    // The car leaves the zone before the subscription, so that the next placement at 0 is a fresh
    // Enter.
    Place(5);

    Send("resume");
    Send("resume");
    // The second resume tries all three event types again and each is refused with its own error.
    // The first subscription stays as it was, so a contact is still noted once and not twice.
    EXPECT_THAT(Errors(), ElementsAre(ALREADY_STR, ALREADY_STR, ALREADY_STR));
    EXPECT_THAT(Place(0), ElementsAre("seen.Collider Zone"));
    EXPECT_THAT(Place(5), ElementsAre("seen.Collider Zone"));

    Send("stop");
    EXPECT_THAT(Place(0), IsEmpty());
    // The first stop removed the three handlers; this one finds none left and warns once per type.
    Send("stop");
    EXPECT_THAT(Warnings(), ElementsAre(NOT_EXIST_STR, NOT_EXIST_STR, NOT_EXIST_STR));
}

TEST_F(Physics2DTest, AMaskThatWantsNothingRegistersNothingAndOffersNoOutput) {
    // Mask 8 contains none of the three event bits, so neither an output nor a relay comes into
    // being.
    std::string trigger = On("PhysicsTrigger2D", "trigger", carRef, R"({"Events": {"_mask": 8}})");
    graph.Link(trigger, "Enter", AddWatch("seen"), "Collider");
    Join(graph);
    EXPECT_EQ(Errors().size(), 1u); // the link
    EXPECT_EQ(car.GetComponent<QuelTriggerEnter2DHandler>(), nullptr);
    EXPECT_EQ(car.GetComponent<QuelTriggerExit2DHandler>(), nullptr);
    EXPECT_EQ(car.GetComponent<QuelTriggerStay2DHandler>(), nullptr);
}

TEST_F(Physics2DTest, AMissingObjectIsReportedByTheRelaysOncePerWantedType) {
    Engine::SceneObject& gone = Engine::SceneObject::Create("Gone");
    std::string goneRef = Reference("gone", gone);
    // Mask 3 wants Enter and Exit, which is why each message below is expected twice.
    std::string trigger = On("PhysicsTrigger2D", "trigger", goneRef, R"({"Events": {"_mask": 3}})");
    graph.Link(AddSource("stop"), "Out", trigger, "Stop");
    // The object is destroyed before the join, so the subscription at the start already meets a
    // missing target. Registering reports that as errors, unregistering later as warnings.
    Engine::Object::Destroy(&gone);
    Frames(1);
    Join(graph);
    const char* registerStr = "[Quelmar]: Physics register handler failed, target is not "
                              "SceneObject";
    EXPECT_THAT(Errors(), ElementsAre(registerStr, registerStr));
    Send("stop");
    const char* unregisterStr = "[Quelmar]: Physics unregister handler failed, target is not "
                                "SceneObject";
    EXPECT_THAT(Warnings(), ElementsAre(unregisterStr, unregisterStr));
}

TEST_F(Physics2DTest, ADisposedContactComponentIsNotCalledAgain) {
    TriggerOnCar("{}");
    // A second contact component on the same car adds collision relays beside the trigger relays,
    // so both kinds are checked after disposal.
    std::string collision = On("PhysicsCollision2D", "hit", carRef);
    graph.Link(collision, "Enter", AddWatch("hit"), "Collision");
    Join(graph);
    EXPECT_THAT(Place(0), ElementsAre("seen.Collider Zone"));
    // Moving out first ends the contact, so the later placement at 0 would be a new Enter if
    // anything were still subscribed.
    Place(5);

    controller->SetEnabled(false); // disposes the graph's components
    // The three relays are separate classes, so the casts bring them to the common base that the
    // list needs. A missing relay stays null through the cast and is caught by the assertion. The
    // relays themselves remain on the car; what disposal takes away is their subscribers.
    for (auto* relay : {static_cast<QuelPhysicRelay<Engine::Collider2D*>*>(
                            car.GetComponent<QuelTriggerEnter2DHandler>()),
                        static_cast<QuelPhysicRelay<Engine::Collider2D*>*>(
                            car.GetComponent<QuelTriggerExit2DHandler>()),
                        static_cast<QuelPhysicRelay<Engine::Collider2D*>*>(
                            car.GetComponent<QuelTriggerStay2DHandler>())}) {
        ASSERT_NE(relay, nullptr);
        EXPECT_THAT(relay->Subscribers(), IsEmpty());
    }
    EXPECT_THAT(car.GetComponent<QuelCollisionEnter2DHandler>()->Subscribers(), IsEmpty());
    EXPECT_THAT(Place(0), IsEmpty());
    EXPECT_THAT(Place(5), IsEmpty());
    EXPECT_THAT(Warnings(), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// Three boxes on the line y = 10, at x = 2, 4, 6; the first with a body of its own, the second
// on layer 3.
class Casts2DTest : public Physics2DTest {
protected:
    Casts2DTest() {
        const char* names[] = {"B1", "B2", "B3"};
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject& box = Engine::SceneObject::Create(names[i]);
            // The positions are 2, 4 and 6. The expected hit points of 1.5, 3.5 and 5.5 are the
            // left faces of boxes one unit wide, and y = 10 keeps the row away from the zone and
            // the car.
            box.GetTransform().SetPosition({2.0f + 2.0f * static_cast<float>(i), 10, 0});
            if (i == 0) {
                // Static keeps the box in place although it has a body. The other two have none,
                // which is why a "body.Object" entry appears only for B1.
                box.AddComponent<Engine::Rigidbody2D>().SetBodyType(
                    Engine::RigidbodyType2D::Static);
            }
            if (i == 1) {
                box.SetLayer(3);
            }
            box.AddComponent<Engine::BoxCollider2D>();
        }
    }

    /// A cast of `type` from (0, `y`) along (`dx`, `dy`) with parameters `json`; its outputs go
    /// through the hit parameter component into watches.
    std::vector<std::string> Cast(const std::string& type, const std::string& json, float y,
                                  Engine::Vector2 direction, std::vector<float> radii = {}) {
        std::string cast = graph.Component(type, "cast", json);
        std::string parameter = graph.Component("PhysicsRaycastHit2DParameter", "param");
        std::string setup = AddSource("setup");
        std::string go = AddSource("go");
        graph.Link(setup, "Vector", cast, "SetSource");
        graph.Link(cast, "Result", AddWatch("result"), "Bool");
        graph.Link(cast, "RaycastHit", parameter, "Data");
        graph.Link(parameter, "SceneObj", AddWatch("object"), "Object");
        graph.Link(parameter, "RigidBody", AddWatch("body"), "Object");
        graph.Link(parameter, "Point", AddWatch("point"), "Vector");
        graph.Link(parameter, "Distance", AddWatch("distance"), "Float");
        std::string direct = AddSource("direction");
        graph.Link(direct, "Vector", cast, "SetDirection");
        std::string radius = AddSource("radius");
        // Only the circle cast has a SetRadius input to link. For other types radii should stay
        // empty, since each value would merely repeat the same cast.
        if (type == "PhysicsCircleCast") {
            graph.Link(radius, "Float", cast, "SetRadius");
        }
        graph.Link(go, "Out", cast, type == "PhysicsCircleCast" ? "CircleCast" : "Raycast");
        Join(graph);
        // Source and direction must be set before "go" fires, because the cast uses the values
        // stored at that moment.
        Testing::Source::Find("setup").Vector.Execute({0, y});
        Testing::Source::Find("direction").Vector.Execute(direction);
        // The first cast runs before any radius is sent, so it shows the default. Each value in
        // radii then adds another cast, with "--" in front of its entries.
        std::vector<std::string> seen = Send("go");
        for (float r : radii) {
            Testing::Source::Find("radius").Float.Execute(r);
            std::vector<std::string> more = Send("go");
            seen.push_back("--");
            seen.insert(seen.end(), more.begin(), more.end());
        }
        return seen;
    }
};

TEST_F(Casts2DTest, RaycastReportsTheFirstHitOrEveryHitThroughTheHitParameter) {
    struct Case {
        const char* what;
        const char* json;
        Engine::Vector2 direction;
        std::vector<std::string> expected;
    };
    // Result comes once per cast and the hit entries follow for each hit. Layers is a bit mask: 1
    // holds only layer 0, so B2 on layer 3 drops out of that case. A distance of 1 ends at x = 1,
    // short of the first face at 1.5, and the default distance of 0 reaches nothing; in both cases
    // only a false result is sent.
    const Case cases[] = {
        {"first hit, a body of its own",
         R"({"Layers": -1, "MaxDistance": 10})",
         {1, 0},
         {"result.Bool True", "object.Object B1", "body.Object Rigidbody2D@B1",
          "point.Vector 1.5,10", "distance.Float 1.5"}},
        {"every hit, nearest first",
         R"({"Layers": -1, "MaxDistance": 10, "CastAll": true})",
         {1, 0},
         {"result.Bool True", "object.Object B1", "body.Object Rigidbody2D@B1",
          "point.Vector 1.5,10", "distance.Float 1.5", "object.Object B2", "point.Vector 3.5,10",
          "distance.Float 3.5", "object.Object B3", "point.Vector 5.5,10", "distance.Float 5.5"}},
        {"layer 3 left out",
         R"({"Layers": 1, "MaxDistance": 10, "CastAll": true})",
         {1, 0},
         {"result.Bool True", "object.Object B1", "body.Object Rigidbody2D@B1",
          "point.Vector 1.5,10", "distance.Float 1.5", "object.Object B3", "point.Vector 5.5,10",
          "distance.Float 5.5"}},
        {"too short", R"({"Layers": -1, "MaxDistance": 1})", {1, 0}, {"result.Bool False"}},
        {"a miss, all hits",
         R"({"Layers": -1, "MaxDistance": 10, "CastAll": true})",
         {0, 1},
         {"result.Bool False"}},
        {"the default distance of 0", R"({"Layers": -1})", {1, 0}, {"result.Bool False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds components with the same names, so it needs an empty graph. The boxes
        // are made once by the fixture and serve all cases.
        graph = Graph();
        EXPECT_EQ(Cast("PhysicsRaycast2D", c.json, 10, c.direction), c.expected);
    }
}

TEST_F(Casts2DTest, CircleCastStartsWithTheDefaultRadiusUntilOneIsSet) {
    // Along y = 10.9 a ray passes over the boxes; a circle of 0.5 touches them.
    EXPECT_THAT(Cast("PhysicsCircleCast",
                     R"({"Layers": -1, "MaxDistance": 10, "DefaultRadius": 0.5})", 10.9f, {1, 0},
                     {0.1f, 0.5f}),
                ElementsAre("result.Bool True", "object.Object B1", "body.Object Rigidbody2D@B1",
                            // The corner (1.5, 10.5), met when the centre has moved 1.2.
                            ::testing::StartsWith("point.Vector 1.49"),
                            ::testing::StartsWith("distance.Float 1.19"), "--", "result.Bool False",
                            "--", "result.Bool True", "object.Object B1",
                            "body.Object Rigidbody2D@B1", ::testing::StartsWith("point.Vector"),
                            ::testing::StartsWith("distance.Float")));
}

TEST_F(Physics2DTest, GravityBodyParametersForcesAndSleepReachTheEngine) {
    Engine::Rigidbody2D& body = *car.GetComponent<Engine::Rigidbody2D>();
    std::string bodyRef = Reference("carBody", body); // the body components act on the body
    std::string gravity = graph.Component("PhysicsGravity2D", "gravity");
    std::string parameters = On("PhysicsRigidbody2D", "parameters", bodyRef);
    // With this PhysicForce value the component offers AddForceAtPos and not AddForce, so the link
    // from "pushPlain" further down is the single error after the join.
    std::string force = On("PhysicsRigidbody2DForce", "force", bodyRef,
                           R"({"PhysicForce": 2, "Mode": 1, "DefualtForce": {"x": 4, "y": 0}})");
    std::string state = On("PhysicsRigidbody2DState", "state", bodyRef);
    std::string done = AddWatch("done");
    std::string vector = AddSource("vector");
    // One source feeds four inputs, so a single value of 2 sets mass, gravity scale, drag and
    // angular drag together.
    std::string number = AddSource("number");
    graph.Link(vector, "Vector", gravity, "SetGravity");
    graph.Link(number, "Float", parameters, "SetMass");
    graph.Link(number, "Float", parameters, "SetGravityScale");
    graph.Link(number, "Float", parameters, "SetDrag");
    graph.Link(number, "Float", parameters, "SetAngularDrag");
    graph.Link(AddSource("push"), "Out", force, "AddForceAtPos");
    graph.Link(AddSource("pushPlain"), "Out", force, "AddForce"); // refused: not offered
    graph.Link(AddSource("sleep"), "Out", state, "Sleep");
    graph.Link(AddSource("wake"), "Out", state, "WakeUp");
    for (const std::string& component : {gravity, parameters, force}) {
        graph.Link(component, "Complete", done, "In");
    }
    Join(graph);
    EXPECT_EQ(Errors().size(), 1u);

    Trace().clear();
    Testing::Source::Find("vector").Vector.Execute({0, -1});
    EXPECT_EQ(Engine::Physics2D::GetGravity(), Engine::Vector2(0, -1));
    // The mass has to be set before the push, because the expected velocity rests on it: 4 / 2 =
    // 2. No frame runs between the push and the check, so neither gravity nor drag has changed the
    // velocity.
    Testing::Source::Find("number").Float.Execute(2.0f);
    EXPECT_EQ(body.GetMass(), 2.0f);
    EXPECT_EQ(body.GetGravityScale(), 2.0f);
    EXPECT_EQ(body.GetDrag(), 2.0f);
    EXPECT_EQ(body.GetAngularDrag(), 2.0f);
    // Before any SetForce the stored default pushes: an impulse of 4 on a mass of 2.
    Send("push");
    EXPECT_EQ(body.GetVelocity(), Engine::Vector2(2, 0));
    // Send empties the trace first, so this one entry is the completion of the force alone.
    EXPECT_EQ(Trace().size(), 1u);

    Send("sleep");
    EXPECT_TRUE(body.IsSleeping());
    Send("wake");
    EXPECT_TRUE(body.IsAwake());
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(Physics2DTest, BodyComponentsWithoutABodyWarnAndDoNotComplete) {
    // The zone has a collider but no rigid body: the object is found, while the body the
    // components need is not.
    std::string zoneRef = Reference("zone", zone);
    std::string parameters = On("PhysicsRigidbody2D", "parameters", zoneRef);
    std::string force = On("PhysicsRigidbody2DForce", "force", zoneRef);
    std::string state = On("PhysicsRigidbody2DState", "state", zoneRef);
    std::string done = AddWatch("done");
    graph.Link(AddSource("number"), "Float", parameters, "SetMass");
    graph.Link(AddSource("push"), "Out", force, "AddForce");
    graph.Link(AddSource("sleep"), "Out", state, "Sleep");
    graph.Link(parameters, "Complete", done, "In");
    graph.Link(force, "Complete", done, "In");
    Join(graph);

    Testing::Source::Find("number").Float.Execute(2.0f);
    EXPECT_THAT(Send("push"), IsEmpty());
    Send("sleep");
    // One warning per component, in the order in which their inputs were fired, each naming the
    // component that logged it.
    EXPECT_THAT(Warnings(),
                ElementsAre("[Quelmar]: engineObject [Rigidbody2D] is null or was destroyed. "
                            "[LogicComponent: parameters]",
                            "[Quelmar]: engineObject [Rigidbody2D] is null or was destroyed. "
                            "[LogicComponent: force]",
                            "[Quelmar]: engineObject [Rigidbody2D] is null or was destroyed. "
                            "[LogicComponent: state]"));
}

TEST_F(Physics2DTest, CollidersSwitchedOffAndOnEndAndBeginTheirContacts) {
    // The zone now has two trigger colliders, the box and this circle, so the car gets every
    // contact event twice, once from each.
    auto& circle = zone.AddComponent<Engine::CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetTrigger(true);
    auto& box = *zone.GetComponent<Engine::BoxCollider2D>();
    std::string zoneRef = Reference("zone", zone);
    // The component "one" names its collider by the id "zoneBox", which has to be resolvable when
    // the graph is joined. The id "nothing" is left without an entry on purpose.
    resolver.objects["zoneBox"] = &box;
    Reference("zoneBox", box);

    // Mask 3 leaves out Stay, so entries appear only when a contact begins or ends and a lasting
    // contact is silent.
    TriggerOnCar(R"({"Events": {"_mask": 3}})");
    // This component is given the whole zone and switches both of its colliders; the other two
    // each address a single collider by id.
    std::string all = On("PhysicsColliders2DState", "all", zoneRef, R"({"InternalValue": true})");
    std::string one =
        graph.Component("PhysicsCollider2DState", "one", R"({"_2DCollider": {"_id": "zoneBox"}})");
    std::string none =
        graph.Component("PhysicsCollider2DState", "none", R"({"_2DCollider": {"_id": "nothing"}})");
    std::string done = AddWatch("done");
    std::string flag = AddSource("flag");
    graph.Link(flag, "Bool", all, "SetExternal");
    graph.Link(AddSource("internal"), "Out", all, "SetInternal");
    graph.Link(AddSource("flagOne"), "Bool", one, "SetExternal");
    graph.Link(AddSource("flagNone"), "Bool", none, "SetExternal");
    for (const std::string& component : {all, one, none}) {
        graph.Link(component, "Complete", done, "In");
    }
    Join(graph);
    // The car keeps moving through the zone.
    EXPECT_THAT(Place(0), ElementsAre("seen.Collider Zone", "seen.Collider Zone"));

    Trace().clear();
    Testing::Source::Find("flag").Bool.Execute(false);
    EXPECT_THAT(Trace(), ElementsAre("done.In"));
    EXPECT_FALSE(box.IsEnabled());
    EXPECT_FALSE(circle.IsEnabled());
    // At 0.1 the car is still deep inside both shapes, so the two entries are Exits caused by the
    // switch and not by the movement.
    EXPECT_THAT(Place(0.1f), ElementsAre("seen.Collider Zone", "seen.Collider Zone"));

    // The stored InternalValue of true switches both colliders on again, and the next frame brings
    // two new Enters.
    EXPECT_THAT(Send("internal"), ElementsAre("done.In"));
    EXPECT_THAT(Place(0), ElementsAre("seen.Collider Zone", "seen.Collider Zone"));

    Trace().clear();
    Testing::Source::Find("flagOne").Bool.Execute(false);
    EXPECT_THAT(Trace(), ElementsAre("done.In"));
    EXPECT_FALSE(box.IsEnabled());
    EXPECT_TRUE(circle.IsEnabled());
    // Only the box was switched off, so a single Exit arrives; the contact with the circle goes on
    // without an entry.
    EXPECT_THAT(Place(0.1f), ElementsAre("seen.Collider Zone"));

    Trace().clear();
    // With no collider behind its id the component warns and does not complete, so "done" stays
    // silent.
    Testing::Source::Find("flagNone").Bool.Execute(true);
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_THAT(Warnings(), ElementsAre("[Quelmar]: engineObject [Collider2D] is null or was "
                                        "destroyed. [LogicComponent: none]"));
}

} // namespace
} // namespace Quelmar::Components::Testing
