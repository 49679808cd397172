/*
 * Checks two kinds of single instance: one hosted as a component on the current controller's scene
 * object, and a plain one constructed on first use. The hosted tests share a fixture whose player
 * is made before each test body; they create controllers, request the instance, then destroy
 * objects to see which instance the next request returns. The plain test counts constructions
 * around explicit resets.
 */
#include "runtime/Utility/Singleton.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Utility/HostedSingleton.h"

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

// Counts creation hooks per object, not per type, so a value of 1 on a later instance shows that
// it is a fresh one whose hook ran once.
struct Bus : HostedSingleton<Bus> {
    int creations = 0;

protected:
    void HandleCreated() override {
        HostedSingleton::HandleCreated();
        ++creations;
    }
};

class HostedSingletonTest : public ::testing::Test {
protected:
    LogicController& MakeController(const char* name) {
        return Engine::SceneObject::Create(name).AddComponent<LogicController>();
    }
    Engine::Player player;
};

TEST_F(HostedSingletonTest, WithoutACurrentControllerThereIsNoInstance) {
    EXPECT_EQ(Bus::Instance(), nullptr);
}

TEST_F(HostedSingletonTest, TheFirstRequestAddsTheInstanceToTheControllersObject) {
    LogicController& controller = MakeController("Logic");
    Bus* bus = Bus::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(&bus->GetSceneObject(), &controller.GetSceneObject());
    EXPECT_EQ(bus->creations, 1);
    EXPECT_EQ(Bus::Instance(), bus);
}

TEST_F(HostedSingletonTest, TheFirstRequestAfterASceneChangeMakesAnInstanceOnTheNextController) {
    LogicController& first = MakeController("First");
    // Held through a Ref because the instance sits on the object destroyed next; a raw pointer
    // could not be asked whether it is still alive.
    Engine::Ref<Bus> old(Bus::Instance());
    Engine::Object::DestroyImmediate(&first.GetSceneObject());
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(Bus::Instance(), nullptr);

    LogicController& second = MakeController("Second");
    Bus* bus = Bus::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(&bus->GetSceneObject(), &second.GetSceneObject());
    EXPECT_EQ(bus->creations, 1);
}

TEST_F(HostedSingletonTest, DestroyingAStrayInstanceKeepsTheRegisteredOne) {
    LogicController& controller = MakeController("Logic");
    Bus* first = Bus::Instance();
    // Placed in the scene afterwards: the newest instance is the registered one.
    Bus& placed = Engine::SceneObject::Create("Placed").AddComponent<Bus>();
    EXPECT_EQ(Bus::Instance(), &placed);

    Engine::Object::DestroyImmediate(first);
    EXPECT_EQ(Bus::Instance(), &placed);

    Engine::Ref<Bus> placedRef(&placed);
    Engine::Object::DestroyImmediate(&placed);
    EXPECT_FALSE(placedRef.IsAlive());
    // With the placed instance gone nothing is registered, so this request adds a new one to the
    // controller's object.
    Bus* next = Bus::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(&next->GetSceneObject(), &controller.GetSceneObject());
}

struct Hub : Singleton<Hub> {
    static inline int made = 0;
    Hub() { ++made; }
};

TEST(Singleton, IsMadeOnFirstUseAndTheSameObjectAfterwards) {
    Hub::ResetInstance();
    Hub::made = 0;
    Hub& first = Hub::Instance();
    EXPECT_EQ(&Hub::Instance(), &first);
    EXPECT_EQ(Hub::made, 1);

    Hub::ResetInstance();
    Hub::Instance();
    EXPECT_EQ(Hub::made, 2);
    // Leaves no instance behind for tests that run later in the same process.
    Hub::ResetInstance();
}

} // namespace
} // namespace Quelmar
