/*
 * Exercises the static register and unregister calls of QuelPhysics against a small live scene and
 * judges them by two logs. Registering attaches a relay component to the target object, a player
 * step runs the physics, and the relay passes the contact to a Listener, which appends a line to
 * `log`. Messages from QuelPhysics itself land in `logs` instead, so refusals and deliveries are
 * checked apart. Relays and their subscribers stay on the car for the length of a test, so later
 * expectations depend on earlier registrations.
 */
#include "components/CommonPack/Physics/QuelPhysics.h"

#include "components/CommonPack/Physics/QuelPhysicsRelays.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/player/Player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Type = QuelPhysics::PhysicsEventType;

// A receiver object of the kind gameplay code registers: it writes down what reached it.
class Listener final : public Engine::Behaviour {
public:
    // Must run before a callback arrives, because Write dereferences the stored pointer unchecked.
    // The vector is borrowed, not copied: both listeners append to the same one, which is what
    // makes the order between them visible.
    void Init(std::vector<std::string>& log, std::string name) {
        _log = &log;
        _name = std::move(name);
    }
    void OnEnter(Engine::Collider* other) { Write("enter", other->GetSceneObject()); }
    void OnExit(Engine::Collider* other) { Write("exit", other->GetSceneObject()); }
    void OnCollision(const Engine::Collision& c) { Write("collision", *c.sceneObject); }
    void OnEnter2D(Engine::Collider2D* other) { Write("enter2D", other->GetSceneObject()); }
    void OnCollision2D(const Engine::Collision2D& c) { Write("collision2D", *c.sceneObject); }

private:
    // Builds lines such as "first enter Zone": receiver, callback, then the object on the other
    // side of the contact.
    void Write(const char* what, const Engine::SceneObject& other) {
        _log->push_back(_name + " " + what + " " + other.GetName());
    }
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

// Members are initialised in declaration order, so `player` exists before the scene objects are
// created and `keeper` before the two listeners are added to it. The constructor body runs after
// that, when `log` can be handed out.
class QuelPhysicsTest : public ::testing::Test {
protected:
    QuelPhysicsTest() {
        // A car that drives through a trigger zone, one unit a step.
        zone.GetTransform().SetPosition({0, 0, 0});
        // As a trigger the zone reports overlaps to trigger handlers and produces no collision
        // with the car.
        zone.AddComponent<Engine::BoxCollider>().SetTrigger(true);
        car.GetTransform().SetPosition({-5, 0, 0});
        car.AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
        car.AddComponent<Engine::Rigidbody>();
        first.Init(log, "first");
        second.Init(log, "second");
    }

    void DriveThrough() {
        // Places the car at x = -2, -1, 0, 1 and 2, five steps that begin and end outside the
        // zone. A second call jumps back to -2 and so yields a fresh enter and exit. The values
        // are exact in float, so the end point 2 is included.
        for (float x = -2.0f; x <= 2.0f; x += 1.0f) {
            car.GetTransform().SetPosition({x, 0, 0});
            player.Step();
        }
    }

    // Frame length and fixed step are equal, so that one Step carries one physics step.
    Engine::Player player{Engine::PlayerOptions{.frameSeconds = 0.02f, .fixedDeltaTime = 0.02f}};
    Engine::LogCapture logs;
    std::vector<std::string> log;
    Engine::SceneObject& zone = Engine::SceneObject::Create("Zone");
    Engine::SceneObject& car = Engine::SceneObject::Create("Car");
    Engine::SceneObject& keeper = Engine::SceneObject::Create("Keeper");
    Listener& first = keeper.AddComponent<Listener>();
    Listener& second = keeper.AddComponent<Listener>();
};

TEST_F(QuelPhysicsTest, TriggerHandlersOfAVehicleHearItsZonesInRegistrationOrder) {
    QuelPhysics::RegisterHandler(&car, Type::Enter, TriggerHandler(&first, &Listener::OnEnter));
    QuelPhysics::RegisterHandler(&car, Type::Enter, TriggerHandler(&second, &Listener::OnEnter));
    // Same receiver and method as the first registration, though a separate handler object: it is
    // refused with an error, and the subscriber count stays at two.
    QuelPhysics::RegisterHandler(&car, Type::Enter, TriggerHandler(&first, &Listener::OnEnter));
    QuelPhysics::RegisterHandler(&car, Type::Exit, TriggerHandler(&first, &Listener::OnExit));
    EXPECT_EQ(logs.Texts(Engine::LogType::Error),
              std::vector<std::string>{
                  "[Quelmar]: Physics register handler failed, handler already exist"});
    EXPECT_NE(car.GetComponent<QuelTriggerEnterHandler>(), nullptr);
    // A relay is attached per event in use; Enter and Exit were registered, Stay was not.
    EXPECT_EQ(car.GetComponent<QuelTriggerStayHandler>(), nullptr);
    EXPECT_EQ(car.GetComponent<QuelTriggerEnterHandler>()->Subscribers().size(), 2u);

    DriveThrough();
    // The second listener has no exit line because it registered for Enter alone.
    EXPECT_EQ(log, (std::vector<std::string>{"first enter Zone", "second enter Zone",
                                             "first exit Zone"}));

    // A new handler of the same operation on the same receiver removes the registered one.
    log.clear();
    QuelPhysics::UnregisterHandler(&car, Type::Enter, TriggerHandler(&first, &Listener::OnEnter));
    DriveThrough();
    // Removing the enter handler leaves the exit handler of the same receiver in force, as the two
    // sit in different relays.
    EXPECT_EQ(log, (std::vector<std::string>{"second enter Zone", "first exit Zone"}));
}

// The cases share one car and run in table order. The first needs a car without an enter relay,
// while a later one attaches that relay, so moving rows can change which message appears.
TEST_F(QuelPhysicsTest, RefusalsLogOneLineAndChangeNothing) {
    const TriggerHandler enter(&first, &Listener::OnEnter);
    struct Case {
        const char* name;
        std::function<void()> call;
        Engine::LogType type;
        const char* text; // null: nothing logged
    };
    const Case cases[] = {
        {"unregister where no relay is",
         [&] { QuelPhysics::UnregisterHandler(&car, Type::Enter, enter); }, Engine::LogType::Error,
         "[Quelmar]: Physics unregister handler failed, delegate not found in target"},
        {"register on a component",
         [&] {
             // The target must be the scene object itself; a component sitting on that object is
             // refused, not resolved to its owner.
             QuelPhysics::RegisterHandler(car.GetComponent<Engine::Rigidbody>(), Type::Enter,
                                          enter);
         },
         Engine::LogType::Error,
         "[Quelmar]: Physics register handler failed, target is not SceneObject"},
        {"register on null", [&] { QuelPhysics::RegisterHandler(nullptr, Type::Exit, enter); },
         Engine::LogType::Error,
         "[Quelmar]: Physics register handler failed, target is not SceneObject"},
        {"unregister on a component",
         [&] {
             QuelPhysics::UnregisterHandler(car.GetComponent<Engine::Rigidbody>(), Type::Enter,
                                            enter);
         },
         Engine::LogType::Warning,
         "[Quelmar]: Physics unregister handler failed, target is not SceneObject"},
        {"event type 3", [&] { QuelPhysics::RegisterHandler(&car, static_cast<Type>(3), enter); },
         Engine::LogType::Log, nullptr},
        {"event type -1",
         [&] { QuelPhysics::UnregisterHandler(&car, static_cast<Type>(-1), enter); },
         Engine::LogType::Log, nullptr},
        {"a collision handler handed to a trigger relay",
         [&] {
             // Naming the relay as template argument bypasses the choice by handler type, so the
             // mismatch is found at run time, after the relay has been attached.
             QuelPhysics::RegisterHandler<QuelTriggerEnterHandler>(
                 &car, CollisionHandler(&first, &Listener::OnCollision));
         },
         Engine::LogType::Error,
         "[Quelmar]: Physics register handler failed, handler parameter is not Collider"},
        {"a trigger handler handed to a collision relay",
         [&] { QuelPhysics::UnregisterHandler<QuelCollisionStay2DHandler>(&car, enter); },
         Engine::LogType::Error, nullptr}, // no relay there yet: the relay is not reached
    };
    for (const Case& c : cases) {
        logs.Clear();
        c.call();
        // A null text has two readings, told apart by the type: with Log the call must stay
        // silent, with another type exactly one entry is expected and its wording is left open.
        if (c.text == nullptr) {
            EXPECT_TRUE(c.type == Engine::LogType::Log ? logs.Entries().empty()
                                                       : logs.Entries().size() == 1)
                << c.name;
        } else {
            // The first check fixes severity and wording, the second rules out further entries of
            // other severities.
            EXPECT_EQ(logs.Texts(c.type), std::vector<std::string>{c.text}) << c.name;
            EXPECT_EQ(logs.Entries().size(), 1u) << c.name;
        }
    }
    // Only the wrongly typed registration attached a relay (and holds nothing).
    ASSERT_NE(car.GetComponent<QuelTriggerEnterHandler>(), nullptr);
    EXPECT_TRUE(car.GetComponent<QuelTriggerEnterHandler>()->Subscribers().empty());
    EXPECT_EQ(car.GetComponent<QuelTriggerExitHandler>(), nullptr);
    EXPECT_EQ(car.GetComponent<QuelCollisionStay2DHandler>(), nullptr);

    // With the relay in place, a second unregister only warns.
    QuelPhysics::RegisterHandler(&car, Type::Enter, enter);
    // Removing the last subscriber leaves the relay on the car. That is why the repeated call
    // below gets the "handler is not exist" warning and not the "delegate not found in target"
    // error.
    QuelPhysics::UnregisterHandler(&car, Type::Enter, enter);
    logs.Clear();
    QuelPhysics::UnregisterHandler(&car, Type::Enter, enter);
    EXPECT_EQ(logs.Texts(Engine::LogType::Warning),
              std::vector<std::string>{
                  "[Quelmar]: Physics unregister handler failed, handler is not exist"});
    // Puts the 2D relay in place first; without it the unregister below would stop at the missing
    // relay and never reach the check of the handler's type.
    QuelPhysics::RegisterHandler<QuelCollisionExit2DHandler>(
        &car, Collision2DHandler(&first, &Listener::OnCollision2D));
    logs.Clear();
    QuelPhysics::UnregisterHandler<QuelCollisionExit2DHandler>(&car, enter);
    EXPECT_EQ(logs.Texts(Engine::LogType::Error),
              std::vector<std::string>{
                  "[Quelmar]: Physics unregister handler failed, handler parameter is not "
                  "Collision"});
}

TEST_F(QuelPhysicsTest, EachKindHearsOnlyItsOwnContactsAndDestroyedReceiversAreNotCalled) {
    // A 2D wall the car's 2D body falls onto, next to the 3D trigger zone.
    Engine::SceneObject& wall = Engine::SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, -1, 0});
    // The wall's top edge lies at -1 + 0.5 = -0.5 and the car's circle reaches down to -0.6, so
    // the two touch by placement, with gravity switched off.
    wall.AddComponent<Engine::BoxCollider2D>().SetSize({20, 1});
    car.AddComponent<Engine::Rigidbody2D>().SetGravityScale(0.0f);
    car.AddComponent<Engine::CircleCollider2D>().SetRadius(0.6f);

    // Four registrations share Type::Enter, and the handler's type selects the relay. Two stay
    // silent: the 3D collision handler, since the zone is a trigger, and the 2D trigger handler,
    // since the wall is solid.
    QuelPhysics::RegisterHandler(&car, Type::Enter, TriggerHandler(&first, &Listener::OnEnter));
    QuelPhysics::RegisterHandler(&car, Type::Enter, Trigger2DHandler(&first, &Listener::OnEnter2D));
    QuelPhysics::RegisterHandler(&car, Type::Enter,
                                 CollisionHandler(&first, &Listener::OnCollision));
    QuelPhysics::RegisterHandler(&car, Type::Enter,
                                 Collision2DHandler(&second, &Listener::OnCollision2D));
    car.GetTransform().SetPosition({0, 0, 0});
    player.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first enter Zone", "second collision2D Wall"}));

    // A receiver destroyed while registered is not called, and its handler is dropped.
    log.clear();
    Engine::Object::DestroyImmediate(&first);
    car.GetTransform().SetPosition({-5, 0, 0});
    // Moving to x = -5 leaves the zone but not the wall, which spans x from -10 to 10. Disabling
    // the circle ends that contact, so enabling it later gives a new enter.
    car.GetComponent<Engine::CircleCollider2D>()->SetEnabled(false);
    player.Step();
    car.GetTransform().SetPosition({0, 0, 0});
    car.GetComponent<Engine::CircleCollider2D>()->SetEnabled(true);
    player.Step();
    EXPECT_EQ(log, std::vector<std::string>{"second collision2D Wall"});
    EXPECT_TRUE(car.GetComponent<QuelTriggerEnterHandler>()->Subscribers().empty());
}

} // namespace
} // namespace Quelmar
