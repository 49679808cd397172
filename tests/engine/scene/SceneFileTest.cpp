/*
 * Checks how JSON scene files turn into scene objects with components, field values and
 * references, and what is logged when parts of a file are wrong. Most tests write a file into a
 * temporary content folder, load it by name through the player's scenes and the fixture's loader,
 * and then look at the active scene, its probes and the captured error lines. The registry
 * supplies the classes a file names and the asset database the assets. Later tests put another
 * loader in place, for stored fixture files and for a scene inside a bundle.
 */
#include "engine/scene/SceneFile.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <numeric>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Declared ahead because Aim holds references to Probe, while Probe holds Aim by value and so
// needs Aim complete first.
class Probe;

// A record of references, held by value and in lists.
struct Aim {
    Ref<Probe> Peer;
    Ref<SceneObject> Mark;

    static void Describe(TypeBuilder<Aim>& t) {
        t.Field("Peer", &Aim::Peer);
        t.Field("Mark", &Aim::Mark);
    }
};

// A behaviour with a field of each kind a scene gives, recording what Awake saw.
class Probe : public Behaviour {
public:
    int Count = 0;
    Vector3 Speed;
    Ref<SceneObject> Target;
    // Typed more narrowly than Marks: a scene object or a component named here has the wrong class
    // and must be refused.
    Ref<TextAsset> Note;
    Ref<Probe> Peer;
    std::vector<Ref<Object>> Marks;
    Aim One;
    std::vector<Aim> Many;

    // Stays -1 if Awake never ran, which tells that apart from a Count of 0.
    int countAtAwake = -1;
    // Turns true only if the reference was already resolved when Awake ran. Resolving it later
    // would leave this false, even though Target itself looks right by the time a test reads it.
    bool targetAtAwake = false;

    void Awake() override {
        countAtAwake = Count;
        targetAtAwake = Target.IsAlive();
    }

    // The names given here are the keys that a scene file uses under "fields".
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("Count", &Probe::Count);
        t.Field("Speed", &Probe::Speed);
        t.Field("Target", &Probe::Target);
        t.Field("Note", &Probe::Note);
        t.Field("Peer", &Probe::Peer);
        t.Field("Marks", &Probe::Marks);
        t.Field("One", &Probe::One);
        t.Field("Many", &Probe::Many);
    }
};

// Creates the parent folders and replaces an existing file. The stream is a temporary, so it is
// flushed and closed at the end of its statement, and the text can be read right after the call.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        RegisterEngineTypes(registry);
        registry.Register<Aim>("Tests", "Tests.Aim");
        registry.Register<Probe>("Tests", "Tests.Probe");
        // The index and the file it lists are both written before the database opens the folder.
        Write(folder.Path() / "assets.json",
              R"({"assets": [{"name": "Hello", "type": "Text", "file": "hello.txt"}]})");
        Write(folder.Path() / "hello.txt", "hello");
        assets.Open(folder.Path());
        // Loading a scene by name ends up in the fixture's own loader. The lambda reaches it
        // through this, so the loader must live at least as long as the player.
        player.GetWorld().Scenes().SetLoader(
            [this](std::string_view name, Scene& scene) { return loader.Load(name, scene); });
    }

    // Writes to the same file each time, so a test can call this repeatedly and load the newest
    // text. The scene's name is the file name without ".scene.json".
    bool LoadScene(const std::string& text) {
        Write(folder.Path() / "scenes" / "Test.scene.json", text);
        return player.GetWorld().Scenes().LoadSceneNow("Test");
    }

    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetDatabase assets;
    // Built from the registry, the assets and the folder, so those members must stay declared
    // above it.
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    // Declared last and so destroyed first, while the loader, the assets and the classes its
    // scenes use still exist.
    Player player;
};

TEST_F(SceneFileTest, ObjectsComponentsFieldsAndReferencesAreAllInPlaceBeforeAwake) {
    // Root's probe refers to Root/Child, which the file lists only after the probe. The reference
    // can be resolved only once the child exists, and Awake must wait for both.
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
    // The path lookup finds the child although it is inactive.
    SceneObject* child = scene.FindByPath("Root/Child");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_NEAR(root->GetTransform().Position().z, 3.0f, 1e-6f);
    // A turn of 90 degrees about y takes forward from (0, 0, 1) to (1, 0, 0); the tolerance allows
    // for rounding in the rotation.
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
    // Holds two separate faults, an unknown class and a path that leads nowhere. The load still
    // counts as a success.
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
    // Count and the broken Target belong to the same component, so a bad reference must cost only
    // its own field.
    EXPECT_EQ(probe->Count, 2);
    EXPECT_FALSE(probe->Target.IsAlive());
    auto errors = log.Texts(LogType::Error);
    // One line for each fault, the unknown class first.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Tests.Missing"), std::string::npos);
    EXPECT_NE(errors[1].find("Nowhere"), std::string::npos);
}

TEST_F(SceneFileTest, ReferencesNameObjectsComponentsAndAssetsAlsoInListsAndRecords) {
    // Shows the forms a reference can take: a scene path alone names an object, a path with
    // component and library names a component on it, an asset name refers to the database, and
    // null leaves the reference empty.
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Root", "components": [{"library": "Tests", "type": "Tests.Probe", "fields": {
            "Peer": {"scene": "Root/Arm", "component": "Tests.Probe", "library": "Tests"},
            "Marks": [{"scene": "Root/Arm"}, {"asset": "Hello"}, null,
                      {"scene": "Root/Arm", "component": "Tests.Probe", "library": "Tests"}],
            "One": {"Peer": {"scene": "Root/Arm", "component": "Tests.Probe", "library": "Tests"},
                    "Mark": {"scene": "Root"}},
            "Many": [{"Mark": {"scene": "Root/Arm"}}]}}],
         "children": [{"name": "Arm", "components": [{"library": "Tests", "type": "Tests.Probe"}]}]}
    ]})"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    SceneObject* root = scene.FindByPath("Root");
    SceneObject* arm = scene.FindByPath("Root/Arm");
    ASSERT_NE(arm, nullptr);
    Probe* probe = root->GetComponent<Probe>();
    Probe* armProbe = arm->GetComponent<Probe>();
    EXPECT_EQ(probe->Peer.Get(), armProbe);
    ASSERT_EQ(probe->Marks.size(), 4u);
    EXPECT_EQ(probe->Marks[0].Get(), arm);
    // Compares pointers: the field must hold the same object that the database hands out, not a
    // second one loaded from the file.
    EXPECT_EQ(probe->Marks[1].Get(), assets.Find("Hello"));
    // The null entry keeps its slot, so the component behind it is still found at index 3.
    EXPECT_FALSE(probe->Marks[2].IsAlive());
    EXPECT_EQ(probe->Marks[3].Get(), armProbe);
    EXPECT_EQ(probe->One.Peer.Get(), armProbe);
    EXPECT_EQ(probe->One.Mark.Get(), root);
    ASSERT_EQ(probe->Many.size(), 1u);
    EXPECT_EQ(probe->Many[0].Mark.Get(), arm);

    // A reference to a destroyed object reads null.
    Object::DestroyImmediate(arm);
    // Peer names a component and Marks[0] the object that carried it; destroying the object takes
    // both away.
    EXPECT_EQ(probe->Peer.Get(), nullptr);
    EXPECT_EQ(probe->Marks[0].Get(), nullptr);
}

TEST_F(SceneFileTest,
       AReferenceToNothingOrToAnotherClassIsNullWithOneLineNamingFileObjectAndField) {
    struct Case {
        const char* what;
        // Raw JSON for one member, name and value, which is pasted into the scene text below.
        const char* field;
        const char* expected; // in the error line
    };
    const Case cases[] = {
        {"no object", R"("Target": {"scene": "Root/Nowhere"})", "Root/Nowhere"},
        {"no asset", R"("Note": {"asset": "Missing"})", "Missing"},
        {"an object of another class", R"("Note": {"scene": "Root/Arm"})",
         "the object 'Arm' is a Engine::SceneObject, not a Engine::TextAsset"},
        {"a component of another class",
         R"("Target": {"scene": "Root/Arm", "component": "Tests.Probe", "library": "Tests"})",
         "the reference is a Tests.Probe, not a Engine::SceneObject"},
        {"an object without that component",
         R"("Peer": {"scene": "Root", "component": "Tests.Probe", "library": "Tests"})",
         "no component Tests.Probe"},
        {"an unknown class", R"("Peer": {"scene": "Root/Arm", "component": "Tests.Nothing"})",
         "no class 'Tests.Nothing'"},
        {"a malformed reference", R"("Target": {"scene": "Root/Arm", "colour": "red"})",
         "a reference is"},
    };
    // Each round overwrites and reloads the Test scene. The log is captured afresh, so the count
    // of one error covers this case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [
            {"name": "Root", "children": [
                {"name": "Arm", "components": [{"library": "Tests", "type": "Tests.Probe"}]},
                {"name": "Hand", "components": [{"library": "Tests", "type": "Tests.Probe",
                                                 "fields": {"Count": 3, )") +
                              c.field + R"(}}]}]}]})"));
        Scene& scene = player.GetWorld().Scenes().GetActiveScene();
        SceneObject* hand = scene.FindByPath("Root/Hand");
        ASSERT_NE(hand, nullptr);
        Probe* probe = hand->GetComponent<Probe>();
        // Count stands before the bad member in the same fields object and must survive it.
        EXPECT_EQ(probe->Count, 3);
        // A case sets just one of these three fields and the others start empty, so all three can
        // be checked without knowing which one was set.
        EXPECT_FALSE(probe->Target.IsAlive());
        EXPECT_FALSE(probe->Note.IsAlive());
        EXPECT_FALSE(probe->Peer.IsAlive());
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Test.scene.json"), std::string::npos) << errors[0];
        // This is the path of the object that holds the field, not of the one the reference names.
        EXPECT_NE(errors[0].find("Root/Hand"), std::string::npos) << errors[0];
        // Cuts the field's name out of its JSON text. For "Target" the opening quote is at 0 and
        // the closing one at 7, so substr(1, 6) gives Target without quotes.
        const std::string field =
            std::string(c.field).substr(1, std::string(c.field).find('"', 1) - 1);
        EXPECT_NE(errors[0].find(field), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(SceneFileTest, AScenePathTakesTheFirstRootOfThatNameThatHasTheRest) {
    // Two roots share a name and only the second has a child, so the two probes below must end up
    // at different twins.
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Twin"},
        {"name": "Twin", "children": [{"name": "Child"}]},
        {"name": "Probe", "components": [{"library": "Tests", "type": "Tests.Probe",
                                          "fields": {"Target": {"scene": "Twin/Child"}}}]},
        {"name": "Probe2", "components": [{"library": "Tests", "type": "Tests.Probe",
                                           "fields": {"Target": {"scene": "Twin"}}}]}
    ]})"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    std::vector<SceneObject*> roots = scene.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 4u);
    // The first Twin has no Child, so the search has to go on to the next root of that name and
    // not give up there.
    EXPECT_EQ(roots[2]->GetComponent<Probe>()->Target.Get(),
              &roots[1]->GetTransform().GetChild(0)->GetSceneObject());
    // With no further path to satisfy, the first Twin is the match.
    EXPECT_EQ(roots[3]->GetComponent<Probe>()->Target.Get(), roots[0]);
}

TEST_F(SceneFileTest, AFileThatIsNotASceneLoadsNothing) {
    struct Case {
        const char* text;
    };
    // Three ways to fail: text that is not complete JSON, a list where an object belongs, and an
    // objects member of the wrong type.
    for (Case c : {Case{"{"}, Case{"[]"}, Case{R"({"objects": 3})"}}) {
        LogCapture log;
        EXPECT_FALSE(LoadScene(c.text)) << c.text;
        // Only a lower bound, since this test does not fix how many lines a failed load writes.
        EXPECT_GE(log.Texts(LogType::Error).size(), 1u) << c.text;
    }
}

TEST_F(SceneFileTest, SceneNamesCannotLeaveTheScenesFolder) {
    // A valid scene that really exists one level above the scenes folder. The load below can
    // therefore fail only because of the name, not because the file is missing or bad.
    Write(folder.Path() / "Outside.scene.json", R"({"objects": [{"name": "X"}]})");
    Scene scene("probe");
    LogCapture log;
    // Calls the loader directly with a scene of its own, so that scene can be checked for
    // leftovers afterwards.
    EXPECT_FALSE(loader.Load("../Outside", scene));
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST_F(SceneFileTest, WrongTypedMembersAreOneLineEachNamingFileAndPathAndTheRestLoads) {
    // The folder and the suffix are joined as adjacent string literals, so the macro has to expand
    // to a literal.
    SceneFileLoader fixtures{registry, assets, QUEL_FIXTURES_DIR "/scenes"};
    // Replaces the fixture's loader. The lambda holds the local one by reference, so it must not
    // be called after this test returns.
    player.GetWorld().Scenes().SetLoader(
        [&](std::string_view name, Scene& scene) { return fixtures.Load(name, scene); });
    LogCapture log;
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("WrongTypes"));
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();

    // A name of the wrong type refuses its object and subtree; the other members are reported
    // and keep their defaults.
    ASSERT_EQ(scene.RootCount(), 2);
    // The refused object's child must not turn up as a root in its place.
    EXPECT_EQ(scene.FindByPath("UnderTheNumber"), nullptr);
    SceneObject* kept = scene.FindByPath("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_EQ(kept->GetLayer(), 0);
    EXPECT_EQ(kept->GetTag(), "Untagged");
    EXPECT_EQ(kept->GetTransform().ChildCount(), 0);
    // Of the two component entries, the one without a usable library is dropped. The other has
    // only a wrong enabled flag, so it is kept and stays enabled.
    ASSERT_EQ(kept->GetComponents<Probe>().size(), 1u);
    EXPECT_TRUE(kept->GetComponent<Probe>()->IsEnabled());
    SceneObject* loose = scene.FindByPath("Loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(loose->GetTransform().LocalPosition().x, 0.0f);

    auto errors = log.Texts(LogType::Error);
    // The nine problems listed below fall into three lines, because those of one object share a
    // line: one for the first object, six for the second and two for the third.
    ASSERT_EQ(errors.size(), 3u); // one per object
    for (const std::string& error : errors) {
        EXPECT_NE(error.find("WrongTypes.scene.json: objects["), std::string::npos) << error;
    }
    // Joined into one text so that the search does not depend on which line holds which problem.
    const std::string all = std::accumulate(errors.begin(), errors.end(), std::string());
    for (const char* problem : {
             "objects[0].name: expected a text, not an integer",
             "objects[1].active: expected true or false, not a text",
             "objects[1].layer: expected an integer, not a text",
             "objects[1].tag: expected a text, not an integer",
             "objects[1].components[0].library: expected a text, not an object",
             "objects[1].components[1].enabled: expected true or false, not a text",
             "objects[1].children: expected a list, not an object",
             "objects[2].components: expected a list, not an object",
             "objects[2].position.x: ",
         }) {
        EXPECT_NE(all.find(problem), std::string::npos) << problem;
    }
}

TEST_F(SceneFileTest, ASceneFileThatCannotBeReadIsAnErrorNamingItsPath) {
    const std::filesystem::path scenes = folder.Path() / "scenes";
    // A folder with the name of a scene file: the path exists but has no text to read.
    std::filesystem::create_directories(scenes / "Folder.scene.json");
    // The link's target is its own name in the same folder, so following it never ends.
    std::filesystem::create_symlink("Loop.scene.json", scenes / "Loop.scene.json");
    Write(folder.Path() / "Elsewhere.json", R"({"objects": [{"name": "Outside"}]})");
    // The target is resolved from the link's folder and so lies just outside the scenes folder. It
    // is a valid scene, which leaves its place as the only reason to refuse it.
    std::filesystem::create_symlink("../Elsewhere.json", scenes / "Escape.scene.json");
    struct Case {
        const char* name;
        const char* reason;
    };
    // Each reason is a fragment of the message. Those for Missing and Loop match the system's own
    // error texts.
    for (Case c : {Case{"Missing", "No such file"}, Case{"Folder", "is a folder"},
                   Case{"Loop", "symbolic links"}, Case{"Escape", "outside the content folder"}}) {
        LogCapture log;
        EXPECT_FALSE(player.GetWorld().Scenes().LoadSceneNow(c.name)) << c.name;
        auto errors = log.Texts(LogType::Error);
        ASSERT_FALSE(errors.empty()) << c.name;
        // For a link, this is the path of the link itself, not of the file it points to.
        const std::string path = (scenes / (std::string(c.name) + ".scene.json")).string();
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

TEST_F(SceneFileTest, ABundledSceneFindsItsAssetsInItsBundleAndNamesItsPathInErrorLines) {
    const std::filesystem::path source = folder.Path() / "bundle";
    // The bundle is packed from a folder with its own index, separate from the one the fixture's
    // database opened.
    Write(source / "assets.json", R"({"assets": [
        {"name": "Garage", "type": "Scene", "file": "scenes/Garage.scene.json"},
        {"name": "Sign", "type": "Text", "file": "sign.txt"}]})");
    Write(source / "sign.txt", "open");
    // "Hello" is only in the content folder's database, not in the bundle.
    Write(source / "scenes/Garage.scene.json", R"({"objects": [
        {"name": "Door", "components": [
            {"library": "Tests", "type": "Tests.Probe",
             "fields": {"Count": 4, "Note": {"asset": "Sign"}, "Target": {"scene": "Door"}}},
            {"library": "Tests", "type": "Tests.Probe", "fields": {"Note": {"asset": "Hello"}}}]}
    ]})");
    PackedBundle packed = PackBundle(source, folder.Path() / "garage.bundle");
    AssetLoaders loaders(registry);
    std::unique_ptr<ContentBundle> bundle =
        ContentBundle::OpenFile("garage", packed.bundleFile, {}, loaders);
    // Held for the rest of the test, because the loader lambda below reads the scene through it.
    std::shared_ptr<SceneAsset> garage = bundle->LoadAsset<SceneAsset>("Garage");
    ASSERT_NE(garage, nullptr);
    // Hands out a raw pointer while the shared pointer it came from ends with the call, so the
    // asset must be kept alive elsewhere for the Note references to stay valid.
    auto inBundle = [&bundle](std::string_view name) { return bundle->LoadAsset(name).get(); };
    // Ignores the requested name and loads the garage whatever is asked for.
    player.GetWorld().Scenes().SetLoader([&](std::string_view, Scene& scene) {
        return LoadSceneAsset(*garage, scene, registry, inBundle);
    });

    LogCapture log;
    ASSERT_TRUE(player.GetWorld().Scenes().LoadSceneNow("Garage"));
    SceneObject* door = player.GetWorld().Scenes().GetActiveScene().FindByPath("Door");
    ASSERT_NE(door, nullptr);
    std::vector<Probe*> probes = door->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->countAtAwake, 4);
    EXPECT_EQ(probes[0]->Target.Get(), door);
    // A second request for the same name must give the same object, or this comparison would fail.
    EXPECT_EQ(probes[0]->Note.Get(), bundle->LoadAsset("Sign").get());
    ASSERT_NE(probes[0]->Note.Get(), nullptr);
    EXPECT_EQ(probes[0]->Note->GetText(), "open");
    // There is no fallback to the content folder: its database knows Hello, but a bundled scene
    // asks only the lookup it was given.
    EXPECT_FALSE(probes[1]->Note.IsAlive());
    auto errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The line gives the scene's path as the bundle's index has it, followed by the object's path
    // in the scene.
    EXPECT_NE(errors[0].find("scenes/Garage.scene.json: Door"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no asset called 'Hello'"), std::string::npos) << errors[0];

    // A scene asset that is not a scene loads nothing, with one line naming its path.
    SceneAsset broken("Broken", "scenes/Broken.scene.json", R"({"objects": 3})");
    Scene scene("Broken");
    // A second capture, so the error already in the first log does not count here.
    LogCapture brokenLog;
    EXPECT_FALSE(LoadSceneAsset(broken, scene, registry, inBundle));
    EXPECT_EQ(scene.RootCount(), 0);
    // Compares the complete line, so a change to the message's wording has to be made here as
    // well.
    EXPECT_EQ(brokenLog.Texts(LogType::Error),
              std::vector<std::string>{
                  "[Scene]: scenes/Broken.scene.json: objects: expected a list, not an integer"});
}

} // namespace
} // namespace Engine
