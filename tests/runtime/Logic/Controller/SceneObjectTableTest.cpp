/*
 * Loads a scene file whose object table has one entry for a scene object and one for a component,
 * then checks what a QuelObject reference returns for each requested type. The fixture registers
 * the types before loading, and references are built from an id alone, so their targets come from
 * the loaded scene.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneFile.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/QuelObject.h"

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

struct Horn : Engine::Behaviour {
    static void Describe(Engine::TypeBuilder<Horn>&) {}
};

// The scene object table as a scene file gives it: one entry names a scene object, one a
// component on it.
class SceneObjectTableTest : public ::testing::Test {
protected:
    SceneObjectTableTest() {
        RegisterRuntimeTypes(registry);
        registry.Register<Horn>("Tests", "Tests.Horn");
        // The lambda captures the fixture and runs when LoadSceneNow is called, by which time the
        // type registration is complete.
        player.GetWorld().Scenes().SetLoader([this](std::string_view name, Engine::Scene& scene) {
            return loader.Load(name, scene);
        });
    }
    // Applies the id as JSON, the way stored data would set it. Each call returns a fresh
    // reference, so no result carries over between checks.
    QuelObject Reference(const char* id) {
        QuelObject reference;
        EXPECT_TRUE(
            Engine::JsonApply({{"_id", id}}, &reference, *registry.Find<QuelObject>()).empty());
        return reference;
    }

    Engine::TypeRegistry registry;
    Engine::AssetDatabase assets;
    Engine::SceneFileLoader loader{registry, assets, QUEL_FIXTURES_DIR "/scenes"};
    Engine::Player player;
};

TEST_F(SceneObjectTableTest, AnEntryNamingAComponentGivesThatComponentAndTheObjectGivesOnlyItself) {
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("ObjectTable"));
    Engine::SceneObject* car = player.GetWorld().Scenes().GetActiveScene().FindByPath("Car");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(LogicController::Instance(), nullptr);

    // The requested type must fit the entry itself: "horn" does not lead to its scene object, nor
    // "car" to its component.
    EXPECT_EQ(Reference("horn").Get<Horn>(), car->GetComponent<Horn>());
    EXPECT_EQ(Reference("horn").Get<Engine::SceneObject>(), nullptr);
    EXPECT_EQ(Reference("car").Get<Engine::SceneObject>(), car);
    EXPECT_EQ(Reference("car").Get<Horn>(), nullptr);

    Engine::Object::DestroyImmediate(car->GetComponent<Horn>());
    EXPECT_EQ(Reference("horn").Get<Horn>(), nullptr); // a destroyed component reads null
}

} // namespace
} // namespace Quelmar
