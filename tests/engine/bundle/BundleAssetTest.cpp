/*
 * Checks that assets packed in a bundle work from scenes, are released and report faults through
 * the same asset database as loose files. The fixture packs one folder into a bundle file, lists
 * that file in a second folder and opens the second folder as the database. A scene load then runs
 * from the scene file through the database into the bundle, where a name such as "Parts/Horn"
 * means the asset "Horn" inside the listed bundle "Parts". A test that needs a scene writes its
 * file first and then loads it by name.
 */
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReferences.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Component whose fields show what a load filled in. Count starts at 0, so the 4 read later must
// come from the template, and Sound is a plain Object reference that these tests point at text
// assets.
class Probe : public Behaviour {
public:
    int Count = 0;
    Ref<Object> Sound;

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("Count", &Probe::Count);
        t.Field("Sound", &Probe::Sound);
    }
};

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed when this statement ends and the next
    // step finds the whole text on disk.
    std::ofstream(file) << text;
}

// A content folder listing the bundle "Parts" (a template "Wheel" whose sound is the bundle's
// "Horn") and a "Bundle" entry whose file is no bundle.
class BundleAssetTest : public ::testing::Test {
protected:
    // Types and asset kinds are registered, and the files written, before `Open` reads the
    // listing. The unpacked source lies beside the content folder, not in it, so "Wheel" and
    // "Horn" can be reached only through the bundle.
    BundleAssetTest() {
        RegisterEngineTypes(registry);
        registry.Register<Probe>("Tests", "Tests.Probe");
        RegisterEngineAssetKinds(loaders);
        const std::filesystem::path source = folder.Path() / "parts";
        Write(source / "assets.json", R"({"assets": [
            {"name": "Wheel", "type": "Template", "file": "Wheel.template.json"},
            {"name": "Horn", "type": "Text", "file": "horn.txt"}]})");
        Write(source / "horn.txt", "honk");
        Write(source / "Wheel.template.json", R"({"objects": [
            {"name": "Wheel", "components": [{"library": "Tests", "type": "Tests.Probe",
                "fields": {"Count": 4, "Sound": {"asset": "Horn"}}}]}]})");
        PackBundle(source, content / "bundles" / "parts.bundle");
        Write(content / "bundles" / "broken.bundle", "not a zip");
        // "Note" and "Spare" share one file but are separate assets, so one can be freed while the
        // other stays. `Open` succeeds although "Broken" is listed, as its file is not judged
        // until somebody asks for it.
        Write(content / "assets.json", R"({"assets": [
            {"name": "Parts", "type": "Bundle", "file": "bundles/parts.bundle"},
            {"name": "Broken", "type": "Bundle", "file": "bundles/broken.bundle"},
            {"name": "Note", "type": "Text", "file": "note.txt"},
            {"name": "Spare", "type": "Text", "file": "note.txt"}]})");
        Write(content / "note.txt", "a note");
        EXPECT_TRUE(assets.Open(content));
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    // The order of declaration matters: the content path needs the folder, the loaders need the
    // registry and the database needs the loaders. Destruction runs in reverse, so the player and
    // its scenes go before the assets they refer to.
    TestSupport::TempFolder folder;
    std::filesystem::path content = folder.Path() / "content";
    TypeRegistry registry;
    AssetLoaders loaders{registry};
    AssetDatabase assets{loaders};
    SceneFileLoader loader{registry, assets, content / "scenes"};
    Player player;
};

TEST_F(BundleAssetTest, ASceneCopiesABundledTemplateAndRefersToABundledAssetByBundleSlashName) {
    Write(content / "scenes" / "Garage.scene.json", R"({"objects": [
        {"template": "Parts/Wheel", "name": "Front"},
        {"template": "Parts/Wheel", "name": "Back"},
        {"name": "Car", "components": [{"library": "Tests", "type": "Tests.Probe",
            "fields": {"Sound": {"asset": "Parts/Horn"}}}]},
        {"name": "Ghost", "components": [{"library": "Tests", "type": "Tests.Probe",
            "fields": {"Sound": {"asset": "Parts/Siren"}}}]}
    ]})");
    // Started before the load, so that the one error of the unknown "Parts/Siren" is captured and
    // would be counted together with any unexpected one.
    LogCapture log;
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Garage"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();

    auto* bundle = assets.Find<ContentBundle>("Parts");
    ASSERT_NE(bundle, nullptr);
    std::shared_ptr<TextAsset> horn = bundle->LoadAsset<TextAsset>("Horn");
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->GetText(), "honk");
    // Compares addresses, not texts: the database path and the bundle's own lookup must lead to
    // one shared object.
    EXPECT_EQ(assets.Find("Parts/Horn"), horn.get());

    std::vector<Probe*> wheels;
    for (const char* name : {"Front", "Back"}) {
        SceneObject* wheel = scene.FindByPath(name);
        ASSERT_NE(wheel, nullptr) << name;
        ASSERT_NE(wheel->GetComponent<Probe>(), nullptr) << name;
        wheels.push_back(wheel->GetComponent<Probe>());
        EXPECT_EQ(wheels.back()->Count, 4) << name;
        EXPECT_EQ(wheels.back()->Sound.Get(), horn.get()) << name;
    }
    // Each copy has its own component although both point at the same horn. The template says just
    // "Horn", which is looked up in its own bundle, without the "Parts/" a scene needs.
    EXPECT_NE(wheels[0], wheels[1]);
    ASSERT_NE(scene.FindByPath("Car"), nullptr);
    EXPECT_EQ(scene.FindByPath("Car")->GetComponent<Probe>()->Sound.Get(), horn.get());
    ASSERT_NE(scene.FindByPath("Ghost"), nullptr);
    EXPECT_FALSE(scene.FindByPath("Ghost")->GetComponent<Probe>()->Sound.IsAlive());

    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Ghost"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no asset called 'Parts/Siren'"), std::string::npos) << errors[0];
}

TEST_F(BundleAssetTest, AReleaseFreesOnlyTheAssetsNoSceneFieldRefersTo) {
    Write(content / "scenes" / "Garage.scene.json", R"({"objects": [
        {"template": "Parts/Wheel", "name": "Front"},
        {"name": "Car", "components": [{"library": "Tests", "type": "Tests.Probe",
            "fields": {"Sound": {"asset": "Note"}}}]}
    ]})");
    SceneManager& scenes = player.GetWorld().Scenes();
    // The references are gathered once per release and then asked about each asset. The lambda
    // returns the number unloaded, which ends up in the logged line.
    scenes.SetUnusedAssetRelease([&] {
        SceneReferences used(scenes, registry);
        return assets.UnloadUnused([&used](const Object& asset) { return used.Uses(asset); });
    });
    ASSERT_TRUE(scenes.LoadSceneNow("Garage"));
    Scene& scene = scenes.GetActiveScene();
    Probe* car = scene.FindByPath("Car")->GetComponent<Probe>();
    Probe* wheel = scene.FindByPath("Front")->GetComponent<Probe>();
    // These references only watch: they turn dead when an asset is freed and do not keep it.
    // Finding "Spare" also loads it, which gives the release something to free.
    Ref<Object> spare = assets.Find("Spare");
    Ref<Object> note = car->Sound;
    Ref<Object> bundle = assets.Find("Parts");
    ASSERT_TRUE(spare.IsAlive());
    ASSERT_TRUE(note.IsAlive());
    ASSERT_TRUE(wheel->Sound.IsAlive());

    // The car's field keeps the note; the copy's field keeps the bundle through its part.
    LogCapture log;
    // This only requests a release, so the results are checked after the player has taken a step.
    scenes.UnloadUnusedAssets();
    player.Step();
    EXPECT_FALSE(spare.IsAlive());
    EXPECT_TRUE(note.IsAlive());
    EXPECT_TRUE(bundle.IsAlive());
    EXPECT_TRUE(wheel->Sound.IsAlive());
    EXPECT_EQ(log.Texts(LogType::Log),
              std::vector<std::string>{"[Memory]: release requested; 1 unused assets unloaded"});

    // With both fields cleared nothing in the scene uses "Note" or "Parts", hence 2. The horn
    // inside the bundle is not counted on its own.
    car->Sound = nullptr;
    wheel->Sound = nullptr;
    EXPECT_EQ(assets.UnloadUnused([&](const Object& asset) {
        return SceneReferences(scenes, registry).Uses(asset);
    }),
              2);
    EXPECT_FALSE(note.IsAlive());
    EXPECT_FALSE(bundle.IsAlive());
    // Whatever was let go of loads again when asked for.
    ASSERT_NE(assets.Find<TextAsset>("Note"), nullptr);
    EXPECT_EQ(assets.Find<TextAsset>("Note")->GetText(), "a note");
}

TEST_F(BundleAssetTest, ABundleFileThatDoesNotOpenIsOneLineAndNoAssetNorParts) {
    LogCapture log;
    // Asking for a part has to open the bundle first, so this lookup already meets the fault. The
    // second lookup fails too but adds no line, which is why one error is expected for two calls.
    EXPECT_EQ(assets.Find("Broken/Wheel"), nullptr);
    EXPECT_EQ(assets.Find("Broken"), nullptr);
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // `rfind` with position 0 matches only at the start, so the reason is fixed up to this point
    // and whatever follows it is left open.
    EXPECT_EQ(errors[0].rfind("[Assets]: cannot load 'Broken' from " +
                                  (content / "bundles" / "broken.bundle").string() +
                                  ": bundle 'Broken' is not a readable zip archive",
                              0),
              0u)
        << errors[0];
}

} // namespace
} // namespace Engine
