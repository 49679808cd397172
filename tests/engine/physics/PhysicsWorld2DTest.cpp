/*
 * Drives 2D physics through a real Player and compares what it reports with values worked out by
 * hand. The contact tests build scene objects with the fixture's helpers, attach loggers that
 * share the fixture's one list, step the player and read the list, so the order between objects
 * counts as well as the content. Contact callbacks are expected from a step, not from the change
 * that causes them, which is why the tests step after a change and clear the list before the part
 * they measure. Ray and circle casts answer directly, without a step.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/player/Player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Turns each contact callback into a line "<own object>: <kind> <other object>". Loggers on both
// sides of a contact write to the same list, so a test can see which side was told first.
class ContactLog2D final : public Behaviour, public ContactReceiver2D {
public:
    explicit ContactLog2D(std::vector<std::string>& log)
        : _log(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Write("CollisionEnter", *c.collider);
        // A copy, because the test reads the details after the step that made the callback has
        // ended.
        entered = c;
    }
    void OnCollisionStay2D(const Collision2D& c) override { Write("CollisionStay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Write("CollisionExit", *c.collider); }
    Collision2D entered;

private:
    void Write(const char* kind, Collider2D& other) {
        _log.push_back(GetSceneObject().GetName() + ": " + kind + " " +
                       other.GetSceneObject().GetName());
    }
    std::vector<std::string>& _log;
};

class PhysicsWorld2DTest : public ::testing::Test {
protected:
    // Frame time and fixed step are both 0.02 s, so one player step is one physics step and 50 of
    // them make a second.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step();
        }
    }

    SceneObject& Object(const char* name, Vector2 at) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(Vector3(at));
        return object;
    }

    // A gravity scale of 0 keeps a body from falling, for tests that need it to stay on a line or
    // at rest.
    Rigidbody2D& Body(SceneObject& object, float gravityScale = 1.0f) {
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetGravityScale(gravityScale);
        return body;
    }

    // The static Physics2D calls act on this player's world, so it has to live for the whole test
    // body.
    Player player{PlayerOptions{.frameSeconds = 0.02f, .fixedDeltaTime = 0.02f}};
    LogCapture logs;
    std::vector<std::string> log;
};

TEST_F(PhysicsWorld2DTest, AFallingBallLandsOnTheGroundWithOneEnterThenStays) {
    SceneObject& ground = Object("Ground", {0, 0});
    ground.AddComponent<BoxCollider2D>().SetSize({10, 1});
    ground.AddComponent<ContactLog2D>(log);
    SceneObject& ball = Object("Ball", {0, 2});
    Body(ball);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    auto& ballLog = ball.AddComponent<ContactLog2D>(log);

    // The ball's underside starts at 1.5 and the ground's top is at 0.5, so it falls one unit
    // first. The limit of 3.0 keeps a missed contact from running forever.
    ASSERT_TRUE(player.RunUntil([&] { return !log.empty(); }, 3.0));
    // The older collider hears first.
    EXPECT_EQ(log, (std::vector<std::string>{"Ground: CollisionEnter Ball",
                                             "Ball: CollisionEnter Ground"}));
    const Collision2D& hit = ballLog.entered;
    EXPECT_EQ(hit.sceneObject, &ground);
    // The ground has a collider but no Rigidbody2D, so there is no body to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_GT(hit.relativeVelocity.y, 1.0f); // the ground comes up at the falling ball
    ASSERT_FALSE(hit.contacts.empty());
    // The ground is 1 high and centred on 0, which puts its top, and so the contact, at y = 0.5.
    // The normal points up, out of the ground towards the ball.
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);

    // Drops the two enter lines, so that 50 steps with two loggers give exactly 100 lines.
    log.clear();
    Steps(50);
    EXPECT_EQ(log.size(), 100u); // one stay a side a step
    EXPECT_EQ(log.back(), "Ball: CollisionStay Ground");
    // At rest the centre is the ground's top plus the radius: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsWorld2DTest, ABodyCrossingATriggerEntersStaysExitsAndSwitchingTheTriggerOffEndsIt) {
    SceneObject& zone = Object("Zone", {0, 0});
    auto& trigger = zone.AddComponent<BoxCollider2D>();
    trigger.SetSize({2, 2});
    trigger.SetTrigger(true);
    zone.AddComponent<ContactLog2D>(log);
    SceneObject& car = Object("Car", {-3, 0});
    Body(car, 0.0f).SetVelocity({10, 0}); // 0.2 units a step
    car.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});

    std::vector<std::string> kinds;
    // 40 steps of 0.2 carry the car about 8 units, from -3 to 5. It overlaps the zone while its
    // centre is between -1.25 and 1.25, so the run covers the approach, the crossing and the way
    // out.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        for (const std::string& line : log) {
            // Folds repeated stays into one entry. A second enter or an exit in the middle would
            // still show up as an extra entry.
            if (kinds.empty() || kinds.back() != line) {
                kinds.push_back(line);
            }
        }
        log.clear();
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Zone: TriggerEnter Car", "Zone: TriggerStay Car",
                                               "Zone: TriggerExit Car"}));

    // Back inside and held there; then the trigger is switched off and on.
    auto& body = *car.GetComponent<Rigidbody2D>();
    // Without this the car would drive out of the zone again before the trigger is switched off.
    body.SetVelocity({0, 0});
    car.GetTransform().SetPosition({0, 0, 0});
    // Lets the enter caused by the move happen now, so that it is cleared and not mistaken for a
    // result of the switching.
    Steps(2);
    log.clear();
    trigger.SetEnabled(false);
    EXPECT_FALSE(trigger.IsInWorld());
    EXPECT_TRUE(log.empty()); // the exit waits for the step
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone: TriggerExit Car"});
    log.clear();
    // The exit is reported once; later steps with the trigger off stay silent.
    Steps(2);
    EXPECT_TRUE(log.empty());
    // The car has not moved, yet the overlap counts as new: switching off ended the old contact,
    // so an enter comes and not a stay.
    trigger.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone: TriggerEnter Car"});
}

TEST_F(PhysicsWorld2DTest, AColliderSwitchedOnOverABodyAtRestStillReportsItsEnter) {
    SceneObject& zone = Object("Zone", {0, 0});
    auto& trigger = zone.AddComponent<BoxCollider2D>();
    trigger.SetSize({2, 2});
    trigger.SetTrigger(true);
    zone.AddComponent<ContactLog2D>(log);
    SceneObject& car = Object("Car", {0, 0});
    auto& body = Body(car, 0.0f);
    car.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});

    // Off before the first step, so no contact with the car exists yet and nothing disturbs its
    // rest.
    trigger.SetEnabled(false);
    Steps(60); // well past the time a body at rest needs to fall asleep
    // The rest of the test means nothing if the body is still awake, hence an assert.
    ASSERT_TRUE(body.IsSleeping());
    log.clear();
    trigger.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone: TriggerEnter Car"});
}

TEST_F(PhysicsWorld2DTest, TheLayerMatrixKeepsLayersApart) {
    SceneObject& ground = Object("Ground", {0, 0});
    ground.AddComponent<BoxCollider2D>().SetSize({10, 1});
    ground.SetLayer(3);
    SceneObject& ball = Object("Ball", {0, 2});
    ball.SetLayer(4);
    Body(ball);
    ball.AddComponent<CircleCollider2D>();
    ball.AddComponent<ContactLog2D>(log);
    // The pair has no order: it is set as (3, 4) and read back as (4, 3).
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(player.GetPhysics2D().GetIgnoreLayerCollision(4, 3));
    Steps(100);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f); // fell through
}

// Along the x axis the ray meets Sensor at 1.4, Near at 2.5 and Far at 5.5. No step is run, so the
// queries have to see the colliders as they were just placed.
TEST_F(PhysicsWorld2DTest, RayAndCircleCastsReportFirstAndAllHitsByDistanceOnMaskedLayers) {
    SceneObject& near = Object("Near", {3, 0});
    near.AddComponent<BoxCollider2D>();
    near.SetLayer(1);
    SceneObject& far = Object("Far", {6, 0});
    far.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    Body(far, 0.0f);
    far.SetLayer(5);
    SceneObject& sensor = Object("Sensor", {1.5f, 0});
    auto& sensorBox = sensor.AddComponent<BoxCollider2D>();
    sensorBox.SetTrigger(true);
    sensorBox.SetSize({0.2f, 4});
    SceneObject& above = Object("Above", {4.5f, 1.1f}); // a circle of 0.25 grazes it, a ray misses
    above.AddComponent<EdgeCollider2D>().SetPoints({{-0.5f, 0}, {0.5f, 0}});

    const Vector2 o{0, 0}, right{1, 0};
    RaycastHit2D first = Physics2D::Raycast(o, right, 100, Physics2D::AllLayers);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider, &sensorBox);
    // Sensor is 0.2 wide around x = 1.5, so its front is at 1.5 - 0.1 = 1.4. The normal faces back
    // at the ray.
    EXPECT_NEAR(first.distance, 1.4f, 1e-4f);
    EXPECT_NEAR(first.normal.x, -1.0f, 1e-4f);

    // Takes Sensor out of every query below; otherwise it would be the first hit along the axis.
    player.GetPhysics2D().SetQueriesHitTriggers(false);
    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit2D& hit : hits) {
            out.push_back(hit.collider->GetSceneObject().GetName());
        }
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics2D::RaycastAll(o, right, 100, Physics2D::AllLayers)),
              (V{"Near", "Far"}));
    // The direction's length does not stretch the ray, and the mask 1 << 5 leaves only Far.
    EXPECT_EQ(names(Physics2D::RaycastAll(o, {5, 0}, 100, 1 << 5)), V{"Far"});
    // A range of 4 reaches Near at 2.5 but not Far at 5.5.
    EXPECT_EQ(names(Physics2D::RaycastAll(o, right, 4, Physics2D::AllLayers)), V{"Near"});
    EXPECT_FALSE(Physics2D::Raycast(o, right, 100, 0));
    EXPECT_FALSE(Physics2D::Raycast(o, {0, 0}, 100, Physics2D::AllLayers));
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, right, 1.0f, 1 << 1)); // starts inside Near

    RaycastHit2D ball = Physics2D::Raycast(o, right, 100, 1 << 5);
    EXPECT_EQ(ball.rigidbody, far.GetComponent<Rigidbody2D>());
    // Far's centre at 6 less its radius of 0.5.
    EXPECT_NEAR(ball.distance, 5.5f, 1e-3f);
    EXPECT_EQ(Physics2D::Raycast(o, right, 100, 1 << 1).rigidbody, nullptr);

    // A circle of radius 0.25 along y = 0.9 passes over Near and Far and grazes Above; along
    // y = 0.6 it meets Near and Far and passes under Above.
    EXPECT_EQ(names(Physics2D::CircleCastAll({0, 0.9f}, 0.25f, right, 100, Physics2D::AllLayers)),
              V{"Above"});
    EXPECT_EQ(names(Physics2D::CircleCastAll({0, 0.6f}, 0.25f, right, 100, Physics2D::AllLayers)),
              (V{"Near", "Far"}));
    RaycastHit2D circle = Physics2D::CircleCast({0, 0}, 0.25f, right, 100, Physics2D::AllLayers);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle.collider->GetSceneObject().GetName(), "Near");
    // The distance is how far the circle's centre travels, 2.5 - 0.25 = 2.25, while the point lies
    // on Near's face at 2.5.
    EXPECT_NEAR(circle.distance, 2.25f, 0.02f);
    EXPECT_NEAR(circle.point.x, 2.5f, 0.02f);
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, -1.0f, right, 100, Physics2D::AllLayers));
}

TEST_F(PhysicsWorld2DTest, ForcesImpulsesGravityAndSleep) {
    // With no gravity, the velocities below come from the applied forces alone.
    Physics2D::SetGravity({0, 0});
    SceneObject& crate = Object("Crate", {0, 0});
    auto& body = Body(crate);
    crate.AddComponent<BoxCollider2D>();
    body.SetMass(2.0f);
    body.SetAngularDrag(0.0f);
    EXPECT_FLOAT_EQ(body.GetMass(), 2.0f);

    body.AddForce({4, 0}, ForceMode2D::Impulse); // 4 N s on 2 kg
    // An impulse changes the velocity at the call, before any step: 4 / 2 = 2.
    EXPECT_NEAR(body.GetVelocity().x, 2.0f, 1e-5f);
    Steps(50); // one second
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.0f, 1e-3f);

    // A force acts for one step: 2 N on 2 kg for 0.02 s.
    body.SetVelocity({0, 0});
    body.AddForce({2, 0});
    Steps(1);
    EXPECT_NEAR(body.GetVelocity().x, 0.02f, 1e-5f);
    // A second step without a new force must add nothing; a force that was kept would give 0.04.
    Steps(1);
    EXPECT_NEAR(body.GetVelocity().x, 0.02f, 1e-5f);

    // In the body's own axes, turned a quarter: its x is the world's y.
    body.SetVelocity({0, 0});
    crate.GetTransform().SetEulerAngles({0, 0, 90});
    // Between the turn and the push, so that the body has taken over the transform's angle before
    // its own axes are used.
    Steps(1);
    body.AddRelativeForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.GetVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body.GetVelocity().y, 2.0f, 1e-5f);
    body.SetVelocity({0, 0});
    const Vector2 centre = body.GetPosition();
    body.AddForceAtPosition({0, 1}, centre + Vector2(1, 0), ForceMode2D::Impulse);
    EXPECT_GT(body.GetAngularVelocity(), 0.0f); // pushed up on its right: counter-clockwise

    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // The last impulse left the body moving, so an exactly equal position afterwards shows that
    // sleep stops it altogether.
    const Vector3 resting = crate.GetTransform().Position();
    Steps(5);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_TRUE(crate.GetTransform().Position().ExactlyEquals(resting));
    Physics2D::SetGravity({0, -10}); // wakes the bodies, or they would hang in the air
    EXPECT_TRUE(body.IsAwake());
    body.Sleep();
    body.WakeUp();
    EXPECT_TRUE(body.IsAwake());
    Steps(1);
    // One step from rest: -10 * 0.02 = -0.2. Speed kept from before the sleep would show here.
    EXPECT_NEAR(body.GetVelocity().y, -0.2f, 1e-4f);
    // A mass of zero is refused: the old value stays and an error is logged.
    body.SetMass(0.0f);
    EXPECT_FLOAT_EQ(body.GetMass(), 2.0f);
    EXPECT_TRUE(logs.Contains("[Rigidbody2D]: mass must be positive"));
}

} // namespace
} // namespace Engine
