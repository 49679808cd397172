/*
 * Checks 3D contacts and raycasts through a real Player, with results worked out from simple box
 * and sphere positions. The contact tests mostly place objects by hand between steps, then compare
 * the shared list line by line, which fixes both the kind of callback and the order in which the
 * two sides hear it. Box makes a collider without a body and Ball makes one with a body, and that
 * difference decides which pairs can meet. The raycast test runs a table of cases against one
 * fixed scene, without stepping.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/player/Player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Writes down each contact callback as "<kind> <other object>".
class ContactLog final : public Behaviour, public ContactReceiver {
public:
    explicit ContactLog(std::vector<std::string>& log)
        : _log(log) {}
    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Write("CollisionEnter", *c.collider);
        // Each new enter overwrites the last, so with several contacts in one step only the final
        // one can be read afterwards.
        lastCollision = c;
    }
    void OnCollisionStay(const Collision& c) override { Write("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Write("CollisionExit", *c.collider); }
    Collision lastCollision;

private:
    void Write(const char* kind, Collider& other) {
        _log.push_back(GetSceneObject().GetName() + ": " + kind + " " +
                       other.GetSceneObject().GetName());
    }
    // One list shared by the loggers of a test, so lines from different objects keep the order of
    // the calls.
    std::vector<std::string>& _log;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // One fixed step per frame.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step();
        }
    }

    // Adds no Rigidbody, so the box is static and only reports contacts with something that has
    // one.
    SceneObject& Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return object;
    }

    // The Rigidbody is what lets a ball meet the static boxes.
    SceneObject& Ball(const char* name, Vector3 at, float radius) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        object.AddComponent<Rigidbody>();
        return object;
    }

    // 0.125 is an exact binary fraction, so a velocity such as 1.25 / 0.125 = 10 carries no
    // rounding from the step time.
    Player player{PlayerOptions{.frameSeconds = 0.125f, .fixedDeltaTime = 0.125f}};
    LogCapture logs;
    std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, AnObjectMovingThroughATriggerBoxEntersStaysAndExits) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.AddComponent<ContactLog>(log);
    SceneObject& car = Ball("Car", {-3, 0, 0}, 0.5f);
    car.AddComponent<ContactLog>(log);

    // One unit a step: outside, then touching at x = -1.5 .. 1.5, then gone.
    std::vector<std::vector<std::string>> perStep;
    // Whole numbers are exact in a float, so the loop runs for -3 to 3 and fills entries 0 to 6.
    for (float x = -3.0f; x <= 3.0f; x += 1.0f) {
        car.GetTransform().SetPosition({x, 0, 0});
        Steps(1);
        perStep.push_back(log);
        log.clear();
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(perStep[0], V{});
    EXPECT_EQ(perStep[1], V{}); // x = -2: the ball ends at -1.5, the box at -1
    // x = -1: the ball now reaches -0.5, past the box's side at -1.
    EXPECT_EQ(perStep[2], (V{"Zone: TriggerEnter Car", "Car: TriggerEnter Zone"}));
    EXPECT_EQ(perStep[3], (V{"Zone: TriggerStay Car", "Car: TriggerStay Zone"}));
    EXPECT_EQ(perStep[4], (V{"Zone: TriggerStay Car", "Car: TriggerStay Zone"}));
    // x = 2: the ball starts at 1.5 and the box ends at 1. The exit comes in the first step
    // without an overlap.
    EXPECT_EQ(perStep[5], (V{"Zone: TriggerExit Car", "Car: TriggerExit Zone"}));
    EXPECT_EQ(perStep[6], V{});
}

TEST_F(PhysicsWorldTest, ContactsNeedARigidbodyAndTheLayerMatrixAndEndWhenAColliderIsSwitchedOff) {
    SceneObject& wall = Box("Wall", {0, 0, 0}, {1, 4, 4});
    wall.AddComponent<ContactLog>(log);
    Box("Fence", {0.5f, 0, 0}, {1, 1, 1}); // two static boxes never meet
    // The ball spans 0.3 to 1.3, so it overlaps Wall, which ends at 0.5, and Fence, which covers 0
    // to 1.
    SceneObject& car = Ball("Car", {0.8f, 0, 0}, 0.5f);
    auto& carLog = car.AddComponent<ContactLog>(log);

    Steps(1);
    // Fence has no logger, so its contact appears from the car's side only. Wall and Fence overlap
    // too, but neither has a body and no line tells of it.
    EXPECT_EQ(log, (std::vector<std::string>{"Wall: CollisionEnter Car", "Car: CollisionEnter Wall",
                                             "Car: CollisionEnter Fence"}));
    // The car entered Fence last, so this is the contact with Fence.
    ASSERT_EQ(carLog.lastCollision.contacts.size(), 1u);
    log.clear();

    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    // Contacts that go on are reported before those that ended. Wall still hears its exit although
    // its own collider is off.
    EXPECT_EQ(log, (std::vector<std::string>{"Car: CollisionStay Fence", "Wall: CollisionExit Car",
                                             "Car: CollisionExit Wall"}));
    log.clear();
    wall.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Wall: CollisionEnter Car", "Car: CollisionEnter Wall",
                                             "Car: CollisionStay Fence"}));
    log.clear();

    car.SetLayer(8);
    wall.SetLayer(9);
    // Both objects stay where they are: ignoring their layers ends a running contact just as
    // switching the collider off did.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Car: CollisionStay Fence", "Wall: CollisionExit Car",
                                             "Car: CollisionExit Wall"}));
}

TEST_F(PhysicsWorldTest, ACollisionCarriesTheOtherSideAndTheRelativeVelocity) {
    Box("Wall", {0, 0, 0}, {1, 4, 4});
    SceneObject& car = Ball("Car", {-2, 0, 0}, 0.5f);
    auto& carLog = car.AddComponent<ContactLog>(log);
    // Gives the world a starting position; the velocity of the hit is worked out from the move
    // that follows.
    Steps(1);
    car.GetTransform().SetPosition({-0.75f, 0, 0}); // 1.25 units in 0.125 s
    Steps(1);
    ASSERT_EQ(log, (std::vector<std::string>{"Car: CollisionEnter Wall"}));
    const Collision& hit = carLog.lastCollision;
    EXPECT_EQ(hit.sceneObject->GetName(), "Wall");
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The velocity is the other side's less the car's own: 0 - 10 = -10.
    EXPECT_FLOAT_EQ(hit.relativeVelocity.x, -10.0f);
    ASSERT_EQ(hit.contacts.size(), 1u);
    // The middle of the overlap: the ball reaches -0.25, the wall -0.5.
    EXPECT_NEAR(hit.contacts[0].point.x, -0.375f, 1e-4f);
    // The normal points from the wall towards the car, which is on the negative side.
    EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ADestroyedColliderEndsItsContactsWithoutCallbacksToTheOtherSide) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.AddComponent<ContactLog>(log);
    SceneObject& car = Ball("Car", {0, 0, 0}, 0.5f);
    // Makes the contact and its enter, so that the destroy happens while it is running.
    Steps(1);
    log.clear();
    Object::Destroy(&car); // at the end of the frame: this frame's step still sees it
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone: TriggerStay Car"});
    log.clear();
    // The car is gone by now. Zone gets no exit for it, unlike with a collider that is only
    // switched off.
    Steps(2);
    EXPECT_TRUE(log.empty());
}

// From the origin along z the fronts lie at 0.9 for Trigger, 2.5 for Near, 5.5 for Far, 7.5 for
// Ignored and about 8.59 for Turned. Ball is behind, with its surface at -3.
TEST_F(PhysicsWorldTest, RaycastsFindTheNearestColliderOnTheMaskedLayers) {
    Box("Near", {0, 0, 3}, {1, 1, 1}).SetLayer(1);
    Box("Far", {0, 0, 6}, {1, 1, 1}).SetLayer(4);
    Box("Ignored", {0, 0, 8}, {1, 1, 1}).SetLayer(2);
    Box("Trigger", {0, 0, 1}, {1, 1, 0.2f}, true);
    SceneObject& turned = Box("Turned", {0, 0, 10}, {2, 2, 2});
    // Turned by 45 degrees, the box shows the ray an edge. Half its diagonal is the square root of
    // 2, so the hit is at 10 - 1.41421.
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    turned.SetLayer(5);
    Ball("Ball", {0, 0, -4}, 1.0f);

    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        std::int32_t mask;
        QueryTriggerInteraction triggers;
        const char* first; // null: no hit
        float distance;
    };
    const Vector3 o{0, 0, 0};
    const Vector3 fwd{0, 0, 1};
    const auto Use = QueryTriggerInteraction::UseGlobal;
    const auto Ignore = QueryTriggerInteraction::Ignore;
    // In the layer 2 case the mask also drops layers 0, 1 and 4, so that Ignored at 7.5 would win
    // over Turned if layer 2 were let through.
    const Case cases[] = {
        {"a trigger is hit by default", o, fwd, 100, Physics::AllLayers, Use, "Trigger", 0.9f},
        {"triggers can be left out", o, fwd, 100, Physics::AllLayers, Ignore, "Near", 2.5f},
        {"a mask skips the near box", o, fwd, 100, 1 << 4, Ignore, "Far", 5.5f},
        {"the default layers skip layer 2", o, fwd, 100,
         Physics::DefaultRaycastLayers & ~((1 << 1) | (1 << 4) | (1 << 0)), Ignore, "Turned",
         10.0f - 1.41421f},
        {"too short a ray", o, fwd, 2.0f, 1 << 1, Ignore, nullptr, 0},
        {"an unnormalised direction", o, {0, 0, 5}, 100, 1 << 1, Ignore, "Near", 2.5f},
        {"a sphere behind", o, {0, 0, -1}, 100, Physics::AllLayers, Use, "Ball", 3.0f},
        {"a zero direction finds nothing", o, {0, 0, 0}, 100, Physics::AllLayers, Use, nullptr, 0},
        {"an empty mask finds nothing", o, fwd, 100, 0, Use, nullptr, 0},
        {"from inside a box it is not hit", {0, 0, 3}, fwd, 100, 1 << 1, Use, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found =
            Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // Stops on a mismatch, because the checks below need both a filled hit and an expected
        // name.
        ASSERT_EQ(found, c.first != nullptr) << c.name;
        if (found) {
            EXPECT_EQ(hit.collider->GetSceneObject().GetName(), c.first) << c.name;
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        }
    }

    std::vector<RaycastHit> all =
        Physics::RaycastAll(o, fwd, 100, Physics::DefaultRaycastLayers, Ignore);
    std::vector<std::string> names;
    for (const RaycastHit& hit : all) {
        names.push_back(hit.collider->GetSceneObject().GetName());
    }
    // Nearest first. Ignored is left out by the default layers, Trigger by the trigger setting,
    // and Ball lies behind the ray.
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far", "Turned"}));
    RaycastHit front;
    ASSERT_TRUE(Physics::Raycast(o, fwd, front, 100, 1 << 1));
    // The normal faces back along the ray, and the point is on Near's front at 3 - 0.5 = 2.5.
    EXPECT_NEAR(front.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(front.point.z, 2.5f, 1e-5f);
}

} // namespace
} // namespace Engine
