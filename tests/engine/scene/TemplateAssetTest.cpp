/*
 * Checks that an object tree kept as an asset stays out of the running scenes, and that copies of
 * it are complete and separate. The fixture registers the types and the template loader, then
 * opens a folder of prepared files; tests take a template's root by name and copy it directly or
 * through a scene file. References within the tree must lead to the matching part of the copy,
 * while references to assets stay shared. A static counter on the test behaviour tells how many
 * objects woke. The last tests cover files that are refused in part or whole, with one error line
 * for each.
 */
#include "engine/scene/TemplateAsset.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Declared early because Aim refers to Probe while Probe holds an Aim by value, which needs Aim
// complete first.
class Probe;

// A plain value with a reference inside, to show that copying also follows references below the
// top level of a behaviour's fields.
struct Aim {
    Ref<Probe> Peer;

    static void Describe(TypeBuilder<Aim>& t) { t.Field("Peer", &Aim::Peer); }
};

// Counts its wakings: a template's behaviours must never wake.
class Probe : public Behaviour {
public:
    // Shared by all instances, so it counts templates and copies alike; the fixture sets it back
    // to zero for each test.
    inline static int awakened = 0;

    int Count = 0;
    // From here on the fields give each form a reference can take: to an object, to a component,
    // through the base type, in a list and inside a nested value.
    Ref<SceneObject> Target;
    Ref<Probe> Peer;
    Ref<Object> Sound;
    std::vector<Ref<Object>> Marks;
    Aim One;

    void Awake() override { ++awakened; }

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("Count", &Probe::Count);
        t.Field("Target", &Probe::Target);
        t.Field("Peer", &Probe::Peer);
        t.Field("Sound", &Probe::Sound);
        t.Field("Marks", &Probe::Marks);
        t.Field("One", &Probe::One);
    }
};

// The macro must be a string literal, since it is joined to the path after it at compile time.
const char* const FOLDER = QUEL_FIXTURES_DIR "/scenes/templates";

class TemplateAssetTest : public ::testing::Test {
protected:
    TemplateAssetTest() {
        RegisterEngineTypes(registry);
        registry.Register<Aim>("Tests", "Tests.Aim");
        registry.Register<Probe>("Tests", "Tests.Probe");
        RegisterTemplateLoader(loaders);
        assets.Open(FOLDER);
        Probe::awakened = 0;
    }

    // Gives the template's own root, not a copy; a test that wants a live object passes it to
    // Instantiate.
    SceneObject& Root(std::string_view name) {
        auto* found = assets.Find<TemplateAsset>(name);
        EXPECT_NE(found, nullptr) << name;
        return found->Root();
    }

    // Declared in the order of need: the loaders take the registry and the database takes the
    // loaders.
    TypeRegistry registry;
    Player player;
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
};

// The tree is inactive although its own flag is on, so copies can take the flag as it is and still
// wake once they are in a scene.
TEST_F(TemplateAssetTest, ATemplateHoldsItsTreeAsleepOutsideEveryScene) {
    SceneObject& wheel = Root("Wheel");
    EXPECT_EQ(wheel.GetName(), "Wheel");
    EXPECT_EQ(wheel.GetTag(), "Wheel");
    EXPECT_TRUE(wheel.ActiveSelf()); // the flag its copies get
    EXPECT_FALSE(wheel.ActiveInHierarchy());
    EXPECT_EQ(player.GetWorld().Scenes().GetSceneByName("Wheel"), nullptr);
    EXPECT_NE(wheel.GetScene(), &player.GetWorld().Scenes().GetActiveScene());
    ASSERT_NE(wheel.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(wheel.GetComponent<Probe>()->Count, 4);
    EXPECT_EQ(Probe::awakened, 0);
}

TEST_F(TemplateAssetTest, InstantiateCopiesIntoTheActiveSceneWithEveryReferenceOnTheCopy) {
    SceneObject& copy = Instantiate(Root("Wheel"), registry);

    EXPECT_EQ(copy.GetScene(), &player.GetWorld().Scenes().GetActiveScene());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    // One waking for the wheel and one for its hub; the template itself adds none.
    EXPECT_EQ(Probe::awakened, 2);
    SceneObject& hub = copy.GetTransform().GetChild(0)->GetSceneObject();
    const Probe* probe = copy.GetComponent<Probe>();
    EXPECT_EQ(probe->Target.Get(), &hub);
    // An asset is not part of the tree, so the copy refers to the same one rather than to a
    // duplicate.
    EXPECT_EQ(probe->Sound.Get(), assets.Find("Horn"));
    ASSERT_EQ(probe->Marks.size(), 2u);
    EXPECT_EQ(probe->Marks[0].Get(), &hub);
    EXPECT_EQ(probe->Marks[1].Get(), &copy);
    EXPECT_EQ(probe->One.Peer.Get(), hub.GetComponent<Probe>());
}

TEST_F(TemplateAssetTest, NestedTemplatesAreCopiedInPlaceAndTheirReferencesFollow) {
    SceneObject& car = Root("Car");
    ASSERT_EQ(car.GetTransform().ChildCount(), 2);
    SceneObject& front = car.GetTransform().GetChild(0)->GetSceneObject();
    // The place where a template is nested sets its own name and position: this wheel is called
    // "Front" here.
    EXPECT_EQ(front.GetName(), "Front");
    EXPECT_EQ(front.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(car.GetTransform().GetChild(1)->GetSceneObject().GetName(), "Back");
    EXPECT_EQ(Probe::awakened, 0);

    SceneObject& copy = Instantiate(car, registry);

    SceneObject& copiedFront = copy.GetTransform().GetChild(0)->GetSceneObject();
    SceneObject& copiedHub = copiedFront.GetTransform().GetChild(0)->GetSceneObject();
    const Probe* probe = copy.GetComponent<Probe>();
    EXPECT_EQ(probe->Target.Get(), &copiedFront);
    EXPECT_EQ(probe->Peer.Get(), copiedHub.GetComponent<Probe>());
    const Probe* frontProbe = copiedFront.GetComponent<Probe>();
    EXPECT_EQ(frontProbe->Target.Get(), &copiedHub);
    // Gathered as the common base type, because some of these refer to objects and others to
    // components.
    const std::vector<const Object*> targets = {
        probe->Target.Get(), probe->Peer.Get(), frontProbe->Marks[0].Get(),
        frontProbe->Marks[1].Get(), frontProbe->One.Peer.Get()};
    for (const Object* target : targets) {
        ASSERT_NE(target, nullptr);
        const auto* component = dynamic_cast<const Component*>(target);
        // A component is traced to the object that carries it, as the scene is asked of the
        // object. The template's tree is not in the copy's scene, so a reference left behind would
        // show.
        const SceneObject* object = component != nullptr ? &component->GetSceneObject()
                                                         : dynamic_cast<const SceneObject*>(target);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetScene(), copy.GetScene()) << "a reference into the template";
    }
}

TEST_F(TemplateAssetTest, ASceneFilePlacesTemplateCopiesThatItsReferencesReach) {
    SceneFileLoader loader(registry, assets, FOLDER);
    // The function refers to the local loader, so the player must load no scene after this test
    // ends.
    player.GetWorld().Scenes().SetLoader(
        [&](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    LogCapture log;
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Garage"));

    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    SceneObject* car = scene.FindByPath("RedCar");
    // A path reaches into the placed copy, so the scene file can refer to parts that only the
    // template's file lists.
    SceneObject* back = scene.FindByPath("RedCar/Back");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(car->GetTransform().Position(), Vector3(0, 0, 5));
    const Probe* driver = scene.FindByPath("Driver")->GetComponent<Probe>();
    EXPECT_EQ(driver->Target.Get(), back);
    EXPECT_EQ(driver->Peer.Get(), car->GetComponent<Probe>());
    ASSERT_EQ(driver->Marks.size(), 1u);
    EXPECT_EQ(driver->Marks[0].Get(), &Root("Wheel")); // a template stands for its root
    EXPECT_EQ(Probe::awakened, 6); // the car, two wheels with their hubs, the driver
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
}

// "Loop" nests itself directly. "PingA" nests "PingB", which nests "PingA" again, so the refusal
// comes one level down and "PingB" stays.
TEST_F(TemplateAssetTest, ATemplateNestedInItselfIsRefusedWithOneLineAndTheRestLoads) {
    struct Case {
        const char* name;
        std::vector<std::string> path; // names down to the object left where the nesting was
    };
    const Case cases[] = {
        {"Loop", {"Kept"}},
        {"PingA", {"PingB", "Kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the root is asked for, because a template is read when it is first looked
        // up, not when the folder is opened.
        LogCapture log;
        Transform* at = &Root(c.name).GetTransform();
        for (const std::string& name : c.path) {
            // The single child shows that a refused nesting leaves no empty object in its place.
            ASSERT_EQ(at->ChildCount(), 1);
            at = at->GetChild(0);
            EXPECT_EQ(at->GetSceneObject().GetName(), name);
        }
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is nested in itself"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(".template.json"), std::string::npos) << errors[0];
    }
}

// While a template is being read there is no finished asset to refer to. Only that field stays
// null; the count of 1 shows that the other fields are still filled in.
TEST_F(TemplateAssetTest, ATemplateReferringToItselfAsAnAssetGetsNullAndOneLine) {
    LogCapture log;
    const Probe* probe = Root("Spawner").GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 1);
    EXPECT_FALSE(probe->Target.IsAlive());
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Spawner' is still being read"), std::string::npos) << errors[0];
}

// Unlike a nesting error, this refuses the whole asset, so the lookup gives null.
TEST_F(TemplateAssetTest, ATemplateFileWithoutExactlyOneRootIsRefusedWithOneLine) {
    LogCapture log;
    EXPECT_EQ(assets.Find("TwoRoots"), nullptr);
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("exactly one root object"), std::string::npos) << errors[0];
}

} // namespace
} // namespace Engine
