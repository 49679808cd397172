/*
 * Checks how scenes are loaded, activated and unloaded, and how the build list limits what may be
 * loaded. Fake loaders stand in for scene files: a stepped one builds a few objects per call, a
 * plain one builds everything in one call. Tests ask the scene manager for a load, advance the
 * player frame by frame, and compare the operation's progress, the logged errors and the hooks
 * noted in a journal. Activation happens at a frame's start, so a request shows its effect only
 * after a later Step.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/player/Player.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Notes its hooks, tagged with its object's name, in a shared journal.
class Noter : public Behaviour {
public:
    explicit Noter(std::vector<std::string>& journal)
        : _journal(journal) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The name is read when the hook runs, so the object must still be reachable even in
    // OnDestroy.
    void Note(const char* hook) { _journal.push_back(GetSceneObject().GetName() + "." + hook); }
    std::vector<std::string>& _journal;
};

// Builds the objects "n0".."n<count-1>", each with a noter and a box collider around (0, 0, 10),
// at most `budget` per step, as a scene file reader that builds in steps would.
class CountedBuild : public SceneBuildSteps {
public:
    CountedBuild(Scene& scene, int count, std::vector<std::string>& journal,
                 std::vector<int>& budgets)
        : _scene(scene)
        , _count(count)
        , _journal(journal)
        , _budgets(budgets) {}

    // The budget is recorded before any work, so the list shows one entry per call even when fewer
    // objects remain. With five objects and a budget of 2, the calls build n0 and n1, then n2 and
    // n3, then n4, and only the third returns true.
    bool Step(int objectBudget) override {
        _budgets.push_back(objectBudget);
        for (int i = 0; i < objectBudget && _built < _count; ++i, ++_built) {
            SceneObject& object = _scene.CreateObject("n" + std::to_string(_built));
            object.AddComponent<Noter>(_journal);
            object.AddComponent<BoxCollider>();
            // Puts the box on the ray that the tests cast from the origin along +z, so a hit tells
            // whether this scene's colliders take part in physics.
            object.GetTransform().SetPosition(Vector3(0, 0, 10));
        }
        return _built == _count;
    }
    // The share of objects built, from 0 to 1; the count must not be zero, as it is the divisor.
    // The operation scales it to its 0.9 ceiling: after two of five it is 0.4, and the operation
    // reports 0.36.
    float Progress() const override {
        return static_cast<float>(_built) / static_cast<float>(_count);
    }

private:
    Scene& _scene;
    int _count;
    int _built = 0;
    std::vector<std::string>& _journal;
    std::vector<int>& _budgets;
};

// What the open scene's hooks see of the world while another scene is built.
struct Sight {
    int sceneCount;
    bool nextByName;
    bool rayHits;
};

class Watcher : public Behaviour {
public:
    explicit Watcher(std::vector<Sight>& sights)
        : _sights(sights) {}
    // Takes one sample per frame from inside a hook, where game code would look, rather than
    // between frames.
    void Update() override {
        SceneManager& scenes = World::Current()->Scenes();
        RaycastHit hit;
        _sights.push_back(Sight{scenes.SceneCount(), scenes.GetSceneByName("Next") != nullptr,
                                Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit)});
    }

private:
    std::vector<Sight>& _sights;
};

// The play screen's wait for a scene: asks for the load with activation held, then once per
// frame (the first time in the same frame) takes the progress, and allows activation once it
// reaches 0.9.
class LoadAndWait : public Behaviour {
public:
    LoadAndWait(std::vector<float>& progress, std::shared_ptr<SceneLoadOperation>& operation)
        : _progress(progress)
        , _operation(operation) {}
    void Start() override {
        _operation = World::Current()->Scenes().LoadSceneAsync("Next");
        ASSERT_NE(_operation, nullptr);
        // Held back before the first look, so the scene cannot activate by itself as soon as it is
        // built.
        _operation->SetAllowActivation(false);
        Look();
        // Start and the first Update fall in the same frame; remembering the frame number keeps
        // Update from recording a second value for it.
        _askedInFrame = Clock::Current().FrameCount();
    }
    void Update() override {
        if (Clock::Current().FrameCount() != _askedInFrame) {
            Look();
        }
    }

private:
    // Falls silent once activation is allowed, so the list ends with the first value that reached
    // 0.9.
    void Look() {
        if (_operation->IsDone() || _operation->AllowActivation()) {
            return;
        }
        _progress.push_back(_operation->Progress());
        if (_operation->Progress() >= 0.9f) {
            _operation->SetAllowActivation(true);
        }
    }
    std::vector<float>& _progress;
    std::shared_ptr<SceneLoadOperation>& _operation;
    std::int64_t _askedInFrame = -1;
};

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        // Small enough that the five objects need three steps, which makes the progress in between
        // visible.
        scenes.SetAsyncObjectBudget(2);
        scenes.SetSteppedLoader(
            [this](std::string_view name, Scene& scene) -> std::unique_ptr<SceneBuildSteps> {
                // Returning null tells the manager that the scene does not exist; the loader logs
                // its own reason first.
                if (name != "Next") {
                    Debug::LogError("[Scene]: no file for " + std::string(name));
                    return nullptr;
                }
                return std::make_unique<CountedBuild>(scene, 5, journal, budgets);
            });
    }

    // Before the player: the objects' destroy hooks write to them when it goes.
    std::vector<std::string> journal;
    std::vector<int> budgets;
    Player player;
    // Bound to the player's world, so it must stay declared after the player.
    SceneManager& scenes = player.GetWorld().Scenes();
};

TEST_F(SceneLoadTest, ProgressClimbsToNineTenthsHoldsThereAndTheSceneActivatesAtTheNextFrameStart) {
    std::vector<float> progress;
    std::shared_ptr<SceneLoadOperation> operation;
    SceneObject& menu = SceneObject::Create("menu");
    menu.AddComponent<LoadAndWait>(progress, operation);
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Noter>(journal);
    scenes.DontDestroyOnLoad(kept);
    // Activation destroys the menu, after which its plain reference must not be used; the refs can
    // still be asked whether their objects live.
    Ref<SceneObject> menuRef(&menu), keptRef(&kept);

    for (int frame = 0; frame < 4; ++frame) {
        player.Step();
    }
    // Frame 1 asks (0) and builds nothing yet; each later frame start builds two of five.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_FLOAT_EQ(progress[0], 0.0f);
    EXPECT_FLOAT_EQ(progress[1], 0.36f);
    EXPECT_FLOAT_EQ(progress[2], 0.72f);
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    // The last step is offered 2 as well, though only one object is left.
    EXPECT_EQ(budgets, (std::vector<int>{2, 2, 2}));
    // Allowed during frame 4: still the menu scene until the next frame starts.
    EXPECT_TRUE(operation->AllowActivation());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(menuRef.IsAlive());

    // Drops what "kept" noted during the earlier frames, so the entries below belong to the
    // activating frame alone.
    journal.clear();
    player.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_FALSE(menuRef.IsAlive());
    EXPECT_TRUE(keptRef.IsAlive());
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Next");
    EXPECT_EQ(scenes.AsyncLoadCount(), 0);
    // Woken at the frame's start, so the new objects run their whole first frame.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "n0.Awake");
    // Searched for rather than indexed, because the kept object's notes share the journal. The
    // last built object reaching Update shows that the scene ran past Awake in this frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "n4.Update"), journal.end());
}

TEST_F(SceneLoadTest, ASceneBeingBuiltIsInvisibleToTheOpenScenesUntilItActivates) {
    std::vector<Sight> sights;
    SceneObject::Create("watcher").AddComponent<Watcher>(sights);
    std::shared_ptr<SceneLoadOperation> operation = scenes.LoadSceneAsync("Next");
    ASSERT_NE(operation, nullptr);
    operation->SetAllowActivation(false);

    // More frames than the build needs, so the samples cover both a half-built scene and a
    // finished one that is held.
    for (int frame = 0; frame < 5; ++frame) {
        player.Step();
    }
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_TRUE(journal.empty()); // no hook of a built object ran
    ASSERT_EQ(sights.size(), 5u);
    for (const Sight& sight : sights) {
        // Only the open scene counts; the one being built is missing from the count, the name
        // lookup and the ray cast alike.
        EXPECT_EQ(sight.sceneCount, 1);
        EXPECT_FALSE(sight.nextByName);
        EXPECT_FALSE(sight.rayHits);
    }
    // An object made meanwhile goes to the open scene, not the one being built.
    EXPECT_EQ(SceneObject::Create("fresh").GetScene()->GetName(),
              scenes.GetActiveScene().GetName());
    EXPECT_NE(scenes.GetActiveScene().GetName(), "Next");

    operation->SetAllowActivation(true);
    player.Step();
    RaycastHit hit;
    // The same ray missed in each sample above, so the hit comes from the colliders joining with
    // the activation.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(scenes.GetSceneByName("Next"), &scenes.GetActiveScene());
}

TEST_F(SceneLoadTest, AnUnknownSceneIsOneErrorLineAndNothingLoads) {
    SceneObject& open = SceneObject::Create("open");
    LogCapture log;
    EXPECT_EQ(scenes.LoadSceneAsync("Missing"), nullptr);
    // The first line is the loader's own, the second the manager's.
    EXPECT_EQ(
        log.Texts(LogType::Error),
        (std::vector<std::string>{"[Scene]: no file for Missing",
                                  "Scene 'Missing' couldn't be loaded; the open scenes stay"}));
    player.Step();
    EXPECT_EQ(scenes.AsyncLoadCount(), 0);
    // Comparing addresses shows that the open scene kept its very object, not a rebuilt one of the
    // same name.
    EXPECT_EQ(scenes.GetActiveScene().FindByPath("open"), &open);
}

TEST_F(SceneLoadTest, WithoutASteppedLoaderTheWholeSceneIsBuiltAtOnceAndReadyAtTheNextFrame) {
    // An empty function removes the fixture's stepped loader, so that the plain loader set next is
    // the one used.
    scenes.SetSteppedLoader({});
    int builds = 0;
    scenes.SetLoader([&](std::string_view, Scene& scene) {
        ++builds;
        scene.CreateObject("whole").AddComponent<Noter>(journal);
        return true;
    });
    std::shared_ptr<SceneLoadOperation> operation = scenes.LoadSceneAsync("Next");
    ASSERT_NE(operation, nullptr);
    // The build ran inside LoadSceneAsync itself, yet progress reads 0 and no hook has run until
    // the next frame starts.
    EXPECT_EQ(builds, 1);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    EXPECT_TRUE(journal.empty());
    player.Step(); // activation was never held: in at this frame's start
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Next");
    EXPECT_EQ(journal.front(), "whole.Awake");
}

TEST_F(SceneLoadTest, LoadsAskedOneAfterAnotherActivateInThatOrder) {
    scenes.SetSteppedLoader({});
    scenes.SetLoader([](std::string_view name, Scene& scene) {
        scene.CreateObject(std::string(name));
        return true;
    });
    std::shared_ptr<SceneLoadOperation> first = scenes.LoadSceneAsync("A");
    std::shared_ptr<SceneLoadOperation> second = scenes.LoadSceneAsync("B");
    // One frame activates one load: "A" becomes the active scene now and "B" has to wait for the
    // following frame, even though both were asked for together.
    player.Step();
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "A");
    player.Step();
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "B");
}

TEST_F(SceneLoadTest, TheEndOfTheRunDestroysAHeldSceneWithoutWakingIt) {
    std::shared_ptr<SceneLoadOperation> operation = scenes.LoadSceneAsync("Next");
    operation->SetAllowActivation(false);
    // Five objects at two per frame take three frames (2, 2, 1), so there are built objects to
    // throw away.
    for (int frame = 0; frame < 3; ++frame) {
        player.Step();
    }
    scenes.UnloadAll();
    EXPECT_EQ(scenes.AsyncLoadCount(), 0);
    // A dropped load never counts as done, so code waiting on the operation must not take IsDone
    // as the only way it can end.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "n0.Awake"), 0);
}

TEST_F(SceneLoadTest, AMemoryReleaseRunsAtTheNextFrameAfterTheDestroyedObjectsWentAndLogsIt) {
    SceneObject& container = scenes.GetActiveScene().CreateObject("Phase");
    int releases = 0;
    bool containerGone = false;
    // Looks for the container from inside the release, which proves the order: the destroyed
    // object must have left the scene before unused assets are gathered. The returned 3 is the
    // number the log line reports.
    scenes.SetUnusedAssetRelease([&] {
        ++releases;
        containerGone = scenes.GetActiveScene().FindByPath("Phase") == nullptr;
        return 3;
    });
    LogCapture log;
    // As a phase ends: its container goes, then memory is released, twice in a hurry.
    Object::Destroy(&container);
    scenes.UnloadUnusedAssets();
    scenes.UnloadUnusedAssets();
    // The requests are only noted here; the release waits for the frame.
    EXPECT_EQ(releases, 0);
    player.Step();
    EXPECT_EQ(releases, 1);
    // A second frame shows that the two requests were merged into one release and none was left
    // over.
    player.Step();
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(containerGone);
    EXPECT_TRUE(log.Contains("[Memory]: release requested; 3 unused assets unloaded"));
}

class BuildListTest : public ::testing::Test {
protected:
    BuildListTest() {
        scenes.SetLoader([this](std::string_view name, Scene& scene) {
            // Noted only when a load gets as far as the loader, so an empty list proves that a
            // request was refused or is still waiting.
            loaded.emplace_back(name);
            scene.CreateObject("in " + std::string(name));
            return true;
        });
        // The position is the build index: "Menu" is 0 and "Gameplay" is 1.
        scenes.SetBuildList({"Menu", "Gameplay"});
    }

    Player player;
    SceneManager& scenes = player.GetWorld().Scenes();
    std::vector<std::string> loaded;
};

TEST_F(BuildListTest, AnIndexLoadsItsSceneAtTheNextFrameWithThatBuildIndex) {
    scenes.LoadScene(1);
    // LoadScene only queues the request; the loader is not called before the next frame.
    EXPECT_TRUE(loaded.empty());
    player.Step();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Gameplay"}));
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Gameplay");
    EXPECT_EQ(scenes.GetActiveScene().GetBuildIndex(), 1);
}

TEST_F(BuildListTest, AnIndexOutsideTheListIsOneErrorLineAndNothingLoads) {
    // The nearest values on either side of the valid indices 0 and 1.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        LogCapture log;
        scenes.LoadScene(index);
        EXPECT_EQ(log.Texts(LogType::Error),
                  (std::vector<std::string>{"Scene with build index " + std::to_string(index) +
                                            " couldn't be loaded: the build list has 2 scenes"}));
        // A refused index must not stay queued, or the Step below would try to load it.
        EXPECT_FALSE(scenes.HasPendingLoad());
        player.Step();
        EXPECT_TRUE(loaded.empty());
    }
}

TEST_F(BuildListTest, ASceneTheListDoesNotNameIsRefusedByEveryKindOfLoad) {
    LogCapture log;
    EXPECT_FALSE(scenes.LoadSceneNow("Secret"));
    EXPECT_EQ(scenes.LoadSceneAsync("Secret"), nullptr);
    // One error for each of the two calls, both refused before the loader is reached.
    EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);
    EXPECT_EQ(log.Texts(LogType::Error)[0],
              "Scene 'Secret' couldn't be loaded: it is not in the build list");
    EXPECT_TRUE(loaded.empty());
}

TEST_F(BuildListTest, TheListIsReadFromItsFileAndABadFileLeavesItAsItWas) {
    TestSupport::TempFolder folder;
    // The stream is a temporary, so the file is closed and its text written out by the end of the
    // statement, before the list is read. Each call replaces the earlier text.
    auto write = [&](const char* text) { std::ofstream(folder.Path() / "build.json") << text; };

    write(R"({"scenes": ["Loading", "Main", "Gameplay"]})");
    ASSERT_TRUE(scenes.ReadBuildList(folder.Path()));
    EXPECT_EQ(scenes.BuildList(), (std::vector<std::string>{"Loading", "Main", "Gameplay"}));
    EXPECT_EQ(scenes.BuildIndexOf("Gameplay"), 2);
    // The file replaces the fixture's list instead of adding to it, so "Menu" no longer has an
    // index.
    EXPECT_EQ(scenes.BuildIndexOf("Menu"), -1);

    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text breaks one rule: a wrong type, a repeated name, an empty name, a missing key and
    // broken JSON. For the last one only the file's name is looked for in the message.
    for (const Case& c : {Case{R"({"scenes": ["Main", 3]})", "scenes[1]: expected a text"},
                          Case{R"({"scenes": ["Main", "Main"]})", "listed twice"},
                          Case{R"({"scenes": [""]})", "empty text"},
                          Case{R"({"list": []})", "scenes: missing"}, Case{"[", "build.json"}}) {
        SCOPED_TRACE(c.text);
        write(c.text);
        // Made anew for each case, so the count of one error is not raised by the cases before it.
        LogCapture log;
        EXPECT_FALSE(scenes.ReadBuildList(folder.Path()));
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogType::Error)[0].find(c.problem), std::string::npos)
            << log.Texts(LogType::Error)[0];
        // Still the three names read at the start: a file is taken whole or not at all, even when
        // its first entry is valid.
        EXPECT_EQ(scenes.BuildList().size(), 3u);
    }
}

TEST(SceneBuildListContent, TheShippedBuildListNamesTheShippedScenes) {
    // Reading the list needs no player or world, so a bare manager is enough.
    SceneManager scenes;
    // The macro must expand to a string literal, since it is joined to the next one at compile
    // time.
    ASSERT_TRUE(scenes.ReadBuildList(QUEL_CONTENT_DIR "/scenes"));
    ASSERT_FALSE(scenes.BuildList().empty());
    for (const std::string& name : scenes.BuildList()) {
        // A listed name stands for the file "<name>.scene.json" in the scenes folder, so renaming
        // a scene file means changing the list as well.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QUEL_CONTENT_DIR) /
                                                     "scenes" / (name + ".scene.json")))
            << name;
    }
}

} // namespace
} // namespace Engine
