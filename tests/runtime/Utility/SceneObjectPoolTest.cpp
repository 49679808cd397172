/*
 * Checks a pool that keeps scene objects for reuse in named groups. Create hands out a stored
 * object of the template's group or copies the template if there is none, Destroy puts an object
 * back instead of destroying it, and Clear destroys what is stored. The pool is a component on the
 * LogicController's scene object, so the fixture needs a player, the registered types and a
 * controller before it asks for the instance.
 */
#include "runtime/Utility/SceneObjectPool.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

class SceneObjectPoolTest : public ::testing::Test {
protected:
    SceneObjectPoolTest() {
        RegisterRuntimeTypes(Engine::TypeRegistry::Global());
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
        // Must exist before the call to Instance below, which places the pool on this object.
        controller = &SceneObject::Create("Logic").AddComponent<LogicController>();
        crate = &SceneObject::Create("Crate");
        crate->SetActive(false); // a template, never shown itself
        pool = SceneObjectPool::Instance();
    }
    ~SceneObjectPoolTest() override {
        // The global registry lasts beyond this test, so it is emptied here, and the helper is
        // reset to forget what it found in it.
        Engine::TypeRegistry::Global().Clear();
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    // A copy of the crate stored in the pool.
    SceneObject& Pooled() {
        SceneObject& object = pool->Create(*crate);
        // Create receives only the template and looks under its name, so the group given here has
        // to be that name.
        pool->Destroy("Crate", object);
        return object;
    }

    Engine::Player player;
    LogicController* controller = nullptr;
    SceneObject* crate = nullptr;
    SceneObjectPool* pool = nullptr;
};

TEST_F(SceneObjectPoolTest, LivesOnTheControllersObject) {
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(&pool->GetSceneObject(), &controller->GetSceneObject());
    EXPECT_EQ(SceneObjectPool::Instance(), pool);
}

TEST_F(SceneObjectPoolTest, CreateReusesPooledObjectsOldestFirstAndCopiesTheTemplateOtherwise) {
    SceneObject& first = pool->Create(*crate);
    SceneObject& second = pool->Create(*crate);
    EXPECT_NE(&first, crate);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GetName(), "Crate");

    // The order of these two calls decides the order of reuse: first comes back before second, and
    // the third Create finds the group empty and makes a copy.
    pool->Destroy("Crate", first);
    pool->Destroy("Crate", second);
    EXPECT_EQ(&pool->Create(*crate), &first);
    EXPECT_EQ(&pool->Create(*crate), &second);
    SceneObject& third = pool->Create(*crate);
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &second);
}

TEST_F(SceneObjectPoolTest, DestroyStoresTheObjectInactiveWithoutParentAndCreateHandsItBackSo) {
    SceneObject& holder = SceneObject::Create("Holder");
    SceneObject& object = pool->Create(*crate);
    // Made active and given a parent so that Destroy has both to undo.
    object.SetActive(true);
    object.GetTransform().SetParent(&holder.GetTransform());

    pool->Destroy("Crate", object);

    EXPECT_FALSE(object.IsDestroyPending());
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().GetParent(), nullptr);
    SceneObject& again = pool->Create(*crate);
    EXPECT_EQ(&again, &object);
    // Create does not activate a reused object; the caller has to do that.
    EXPECT_FALSE(again.ActiveSelf());
}

TEST_F(SceneObjectPoolTest, APooledObjectDestroyedMeanwhileIsDroppedForANewCopy) {
    SceneObject& gone = Pooled();
    Ref<SceneObject> goneRef(&gone);
    // Bypasses the pool, which still holds an entry for the object and must skip it on the next
    // Create.
    Engine::Object::DestroyImmediate(&gone);

    SceneObject& made = pool->Create(*crate);

    // Checks whether the objects are alive and not whether their addresses differ, since a new
    // object could be given the address of a freed one.
    EXPECT_TRUE(Ref<SceneObject>(&made).IsAlive());
    EXPECT_FALSE(goneRef.IsAlive());
    EXPECT_EQ(made.GetName(), "Crate");
}

TEST_F(SceneObjectPoolTest, PoseAndParentFormsPlaceTheObjectInTheWorld) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({0, 10, 0});
    const auto rotation = Engine::Quaternion::Euler(0, 90, 0);
    for (bool fromPool : {false, true}) {
        SCOPED_TRACE(fromPool ? "pooled" : "new copy");
        // Nothing made in the first pass is returned to the pool, so in the second pass this is
        // the only stored object. placed takes it, and attached is a new copy again.
        SceneObject* stored = fromPool ? &Pooled() : nullptr;

        SceneObject& placed = pool->Create(*crate, Vector3(1, 2, 3), rotation);
        SceneObject& attached =
            pool->Create(*crate, Vector3(4, 5, 6), rotation, &parent.GetTransform());

        if (stored != nullptr) {
            EXPECT_EQ(&placed, stored);
        }
        EXPECT_EQ(placed.GetTransform().GetParent(), nullptr);
        EXPECT_EQ(placed.GetTransform().Position(), Vector3(1, 2, 3));
        EXPECT_EQ(placed.GetTransform().EulerAngles(), Vector3(0, 90, 0));
        EXPECT_EQ(attached.GetTransform().GetParent(), &parent.GetTransform());
        // The position is meant in world space. The parent stands at y 10, so a position taken as
        // local would put the object at y 15.
        EXPECT_EQ(attached.GetTransform().Position(), Vector3(4, 5, 6));
        EXPECT_EQ(attached.GetTransform().EulerAngles(), Vector3(0, 90, 0));
    }
}

TEST_F(SceneObjectPoolTest, ClearDestroysEveryPooledObjectOfTheGroupOrOfAllGroups) {
    struct Case {
        const char* what;
        bool allGroups;
    };
    for (const Case& c : {Case{"one group", false}, Case{"all groups", true}}) {
        SCOPED_TRACE(c.what);
        SceneObject& barrel = SceneObject::Create("Barrel");
        std::vector<Ref<SceneObject>> crates{&Pooled(), &Pooled(), &Pooled()};
        // A stored object of a second group, which shows whether Clear with a name leaves the
        // other groups alone.
        SceneObject& barrelCopy = pool->Create(barrel);
        pool->Destroy("Barrel", barrelCopy);
        Ref<SceneObject> barrelRef(&barrelCopy);

        if (c.allGroups) {
            pool->Clear();
        } else {
            pool->Clear("Crate");
        }
        player.Step(); // destruction takes effect at the end of the frame

        for (const auto& pooled : crates) {
            EXPECT_FALSE(pooled.IsAlive());
        }
        EXPECT_EQ(barrelRef.IsAlive(), !c.allGroups);
        // The cleared groups are empty: the next Create makes a copy.
        EXPECT_TRUE(Ref<SceneObject>(&pool->Create(*crate)).IsAlive());
        // After clearing only "Crate", the stored barrel is handed out again and equals the old
        // reference. After clearing all groups, Create has to copy the template, so the two
        // differ.
        EXPECT_EQ(Ref<SceneObject>(&pool->Create(barrel)) == barrelRef, !c.allGroups);
        // Leaves the pool empty for the next pass.
        pool->Clear();
    }
}

TEST_F(SceneObjectPoolTest, DestroyingThePoolDestroysWhatItHolds) {
    Ref<SceneObject> pooled(&Pooled());
    Ref<SceneObjectPool> old(pool);

    // Only the pool component goes; the controller and its scene object stay, which is why
    // Instance can make a new pool below.
    Engine::Object::DestroyImmediate(pool);
    // The pool's objects are destroyed at the end of the frame, so they are gone only after this
    // step.
    player.Step();

    EXPECT_FALSE(pooled.IsAlive());
    SceneObjectPool* next = SceneObjectPool::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_TRUE(Ref<SceneObjectPool>(next).IsAlive());
}

} // namespace
} // namespace Quelmar
