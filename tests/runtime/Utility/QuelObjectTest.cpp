/*
 * Checks how a reference holding an id finds its object through the table of the scene's
 * LogicController, and what it remembers afterwards. The fixture fills the table and the
 * references through JsonApply, with a resolver that maps object names to the fixture's objects. A
 * reference looks its id up on first use and then keeps the hit or the miss, so the tests change
 * the table in between to see whether an answer is kept or fetched anew.
 */
#include "runtime/Utility/QuelObject.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/player/Player.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "tests/support/NameResolver.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

struct Crate : Engine::Object {
    using Engine::Object::Object;
    static void Describe(Engine::TypeBuilder<Crate>&) {}
};
// Not registered, unlike Crate, yet Get and ToString have to work with it too.
struct Lamp : Engine::Object {
    using Engine::Object::Object;
};
struct Wheel : Engine::Behaviour {};

class QuelObjectTest : public ::testing::Test {
protected:
    QuelObjectTest() {
        RegisterRuntimeTypes(registry);
        registry.Register<Crate>("Test", "Test.Crate");
        AssemblyHelper::Reset(registry);
        resolver.objects = {{"Door", &door}, {"Other", &other}, {"Lamp", &lamp}, {"Car", &car}};
    }
    ~QuelObjectTest() override { AssemblyHelper::Reset(Engine::TypeRegistry::Global()); }

    // A controller whose scene object table is `table` (id to object name), as a scene file
    // gives it.
    LogicController& MakeController(const std::map<std::string, std::string>& table) {
        // The controller is not handed to the references; they find the one present in the scene
        // by themselves.
        LogicController& controller =
            Engine::SceneObject::Create("Logic").AddComponent<LogicController>();
        SetTable(controller, table);
        return controller;
    }
    // Replaces the whole table. It returns void because ASSERT_TRUE leaves the function with a
    // plain return, which MakeController, returning a reference, could not use.
    void SetTable(LogicController& controller, const std::map<std::string, std::string>& table) {
        // Made an array explicitly, so that an empty table is given as an empty list and not as
        // null.
        nlohmann::ordered_json links = nlohmann::ordered_json::array();
        for (const auto& [id, name] : table) {
            links.push_back({{"_id", id}, {"_obj", name}});
        }
        const Engine::TypeInfo& type = *registry.Find<LogicController>();
        ASSERT_TRUE(Engine::JsonApply({{"_objectLinks", links}}, type.FromObject(&controller), type,
                                      resolver)
                        .empty());
    }
    // A reference as component parameters give it.
    QuelObject Reference(const std::string& id) {
        // Every call builds a new reference with no kept answer, so a test can set it against an
        // older one that has already been resolved.
        QuelObject reference;
        EXPECT_TRUE(
            Engine::JsonApply({{"_id", id}}, &reference, *registry.Find<QuelObject>()).empty());
        EXPECT_EQ(reference.Id(), id);
        return reference;
    }

    Engine::TypeRegistry registry;
    // Declared before car, whose initializer already creates a scene object, since members are
    // constructed in this order.
    Engine::Player player;
    Crate door{"Door"};
    Crate other{"Other"};
    Lamp lamp{"Lamp"};
    Engine::SceneObject& car = Engine::SceneObject::Create("Car");
    TestSupport::NameResolver resolver;
};

TEST_F(QuelObjectTest, AnIdInTheTableResolvesOnceAndTheHitIsKept) {
    LogicController& controller = MakeController({{"door", "Door"}});
    QuelObject reference = Reference("door");
    EXPECT_EQ(reference.Obj(), &door);

    // The same id now leads to another object. The old reference keeps its hit, while a new one
    // reads the changed table.
    SetTable(controller, {{"door", "Other"}});
    EXPECT_EQ(reference.Obj(), &door);
    EXPECT_EQ(Reference("door").Obj(), &other);
}

TEST_F(QuelObjectTest, AMissIsRememberedForGoodEvenByALaterController) {
    LogicController& controller = MakeController({});
    QuelObject reference = Reference("late");
    EXPECT_EQ(reference.Obj(), nullptr);
    SetTable(controller, {{"late", "Door"}});
    EXPECT_EQ(reference.Obj(), nullptr);

    // The miss is kept in the reference and not in the controller, so even a new controller whose
    // table has the id does not help it.
    Engine::Object::DestroyImmediate(&controller.GetSceneObject());
    MakeController({{"late", "Door"}});
    EXPECT_EQ(reference.Obj(), nullptr);
}

// Having no controller is not a miss: the reference stays unresolved and succeeds as soon as a
// controller with the id exists.
TEST_F(QuelObjectTest, WithoutAControllerNothingIsFoundAndNothingRemembered) {
    QuelObject reference = Reference("door");
    EXPECT_EQ(reference.Obj(), nullptr);
    MakeController({{"door", "Door"}});
    EXPECT_EQ(reference.Obj(), &door);
}

TEST_F(QuelObjectTest, AKeptObjectThatWasDestroyedIsLookedUpOnceMore) {
    auto doomed = std::make_unique<Crate>("Doomed");
    resolver.objects["Doomed"] = doomed.get();
    LogicController& controller = MakeController({{"door", "Doomed"}});
    QuelObject reference = Reference("door");
    EXPECT_EQ(reference.Obj(), doomed.get());

    // The unique_ptr still owns the memory, so the kept pointer leads to an object that is
    // destroyed but not yet freed. The reference must notice this and look the id up again, which
    // now gives door.
    Engine::Object::DestroyImmediate(doomed.get());
    SetTable(controller, {{"door", "Door"}});
    EXPECT_EQ(reference.Obj(), &door);

    QuelObject stale = Reference("door");
    EXPECT_EQ(stale.Obj(), &door);
    Engine::Object::DestroyImmediate(&door);
    EXPECT_EQ(stale.Obj(), nullptr); // the table holds only the destroyed object: a miss
}

TEST_F(QuelObjectTest, GetGivesTheObjectIfItIsOfThatClassAndNothingOtherwise) {
    Wheel& wheel = car.AddComponent<Wheel>();
    resolver.objects["CarWheel"] = &wheel;
    MakeController({{"door", "Door"}, {"car", "Car"}, {"wheel", "CarWheel"}});
    EXPECT_EQ(Reference("door").Get<Crate>(), &door);
    EXPECT_EQ(Reference("door").Get<Lamp>(), nullptr);
    EXPECT_EQ(Reference("car").Get<Engine::SceneObject>(), &car);
    // A scene object does not stand for its components: the table names the component.
    EXPECT_EQ(Reference("car").Get<Wheel>(), nullptr);
    EXPECT_EQ(Reference("wheel").Get<Wheel>(), &wheel);
    // It does not work the other way round either: a component does not stand for the scene object
    // it sits on.
    EXPECT_EQ(Reference("wheel").Get<Engine::SceneObject>(), nullptr);
    EXPECT_EQ(Reference("car").Get<Crate>(), nullptr);
    EXPECT_EQ(Reference("missing").Get<Crate>(), nullptr);
}

TEST_F(QuelObjectTest, ToStringNamesTheObjectAndItsClassOrNull) {
    MakeController({{"door", "Door"}, {"lamp", "Lamp"}});
    // The space at the end is part of the text.
    EXPECT_EQ(Reference("door").ToString(), "QuelObject: [Name] = Door, [Type] = Crate ");
    EXPECT_EQ(Reference("lamp").ToString(), "QuelObject: [Name] = Lamp, [Type] = Lamp ");
    EXPECT_EQ(Reference("missing").ToString(), "QuelObject: [Name] = Null, [Type] = Null ");
    // A reference with neither id nor object gives the same text as an id that is not in the
    // table.
    EXPECT_EQ(QuelObject().ToString(), "QuelObject: [Name] = Null, [Type] = Null ");
}

TEST_F(QuelObjectTest, AReferenceMadeFromAnObjectNeedsNoTable) {
    QuelObject reference(&door);
    EXPECT_TRUE(reference.Id().empty());
    EXPECT_EQ(reference.Get<Crate>(), &door);
    EXPECT_EQ(reference, QuelObject(&door));
    EXPECT_FALSE(reference == QuelObject(&other));
    // There is no controller in this test, so these two can only be compared by their ids.
    EXPECT_EQ(Reference("a"), Reference("a"));
    EXPECT_FALSE(Reference("a") == Reference("b"));
}

} // namespace
} // namespace Quelmar
