#include "engine/scene/SceneFile.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#include <fstream>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A behaviour with a field of each kind a scene gives, recording what Awake saw.
class Probe : public Behaviour {
public:
    int Count = 0;
    Vector3 Speed;
    Ref<SceneObject> Target;
    Ref<TextAsset> Note;

    int countAtAwake = -1;
    bool targetAtAwake = false;

    void Awake() override {
        countAtAwake = Count;
        targetAtAwake = Target.IsAlive();
    }

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("Count", &Probe::Count);
        t.Field("Speed", &Probe::Speed);
        t.Field("Target", &Probe::Target);
        t.Field("Note", &Probe::Note);
    }
};

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        RegisterEngineTypes(registry);
        registry.Register<Probe>("Tests", "Tests.Probe");
        Write(folder.Path() / "assets.json",
              R"({"assets": [{"name": "Hello", "type": "Text", "file": "hello.txt"}]})");
        Write(folder.Path() / "hello.txt", "hello");
        assets.Open(folder.Path());
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    bool LoadScene(const std::string& text) {
        Write(folder.Path() / "scenes" / "Test.scene.json", text);
        return player.GetWorld().Scenes().LoadSceneNow("Test");
    }

    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetDatabase assets;
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    Player player;
};

TEST_F(SceneFileTest, ObjectsComponentsFieldsAndReferencesAreAllInPlaceBeforeAwake) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Root", "position": {"x": 1, "y": 2, "z": 3},
         "components": [{"library": "Tests", "type": "Tests.Probe",
                         "fields": {"Count": 7, "Speed": {"x": 0.5},
                                    "Target": {"scene": "Root/Child"},
                                    "Note": {"asset": "Hello"}}}],
         "children": [{"name": "Child", "active": false, "rotation": {"y": 90}}]}
    ]})"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    SceneObject* root = scene.FindByPath("Root");
    SceneObject* child = scene.FindByPath("Root/Child");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_NEAR(root->GetTransform().Position().z, 3.0f, 1e-6f);
    EXPECT_NEAR(child->GetTransform().Forward().x, 1.0f, 1e-5f);

    Probe* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->countAtAwake, 7);
    EXPECT_TRUE(probe->targetAtAwake);
    EXPECT_EQ(probe->Target.Get(), child);
    EXPECT_EQ(probe->Speed.x, 0.5f);
    ASSERT_NE(probe->Note.Get(), nullptr);
    EXPECT_EQ(probe->Note->GetText(), "hello");
}

TEST_F(SceneFileTest, BadComponentsAndReferencesAreLoggedAndTheRestLoads) {
    LogCapture log;
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "A", "components": [{"library": "Tests", "type": "Tests.Missing"},
                                     {"library": "Tests", "type": "Tests.Probe",
                                      "fields": {"Count": 2, "Target": {"scene": "Nowhere"},
                                                 "Note": {"asset": "Hello"}}}]},
        {"name": "B"}
    ]})"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    ASSERT_NE(scene.FindByPath("B"), nullptr);
    Probe* probe = scene.FindByPath("A")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 2);
    EXPECT_FALSE(probe->Target.IsAlive());
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Tests.Missing"), std::string::npos);
    EXPECT_NE(errors[1].find("Nowhere"), std::string::npos);
}

TEST_F(SceneFileTest, AFileThatIsNotASceneLoadsNothing) {
    struct Case {
        const char* text;
    };
    for (Case c : {Case{"{"}, Case{"[]"}, Case{R"({"objects": 3})"}}) {
        LogCapture log;
        EXPECT_FALSE(LoadScene(c.text)) << c.text;
        EXPECT_GE(log.Texts(LogType::Error).size(), 1u) << c.text;
    }
}

TEST_F(SceneFileTest, SceneNamesCannotLeaveTheScenesFolder) {
    Write(folder.Path() / "Outside.scene.json", R"({"objects": [{"name": "X"}]})");
    Scene scene("probe");
    LogCapture log;
    EXPECT_FALSE(loader.Load("../Outside", scene));
    EXPECT_EQ(scene.RootCount(), 0);
}

} // namespace
} // namespace Engine
