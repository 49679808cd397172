/*
 * Drives a scene load that is spread over several player frames and checks what each frame leaves
 * behind. The fixture writes its asset index and scene files to a temporary folder and gives the
 * scene manager a loader that wraps the file loader's steps in a recorder. A player step then runs
 * one build step, and the recorder adds the outcome to a list shared with the test. The tests
 * compare that list with the expected frames, then let the scene activate and follow its
 * references. Files that cannot be read are expected to fail before any step exists.
 */
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Refers to another object of the file and to an asset; notes whether they were set at Awake.
class Pointer : public Behaviour {
public:
    Ref<SceneObject> Target;
    Ref<TextAsset> Note;
    bool targetAtAwake = false;

    // Keeps the answer as it was at waking, since a reference filled in later would look the same
    // once the test gets to it.
    void Awake() override { targetAtAwake = Target.IsAlive(); }

    static void Describe(TypeBuilder<Pointer>& t) {
        t.Field("Target", &Pointer::Target);
        t.Field("Note", &Pointer::Note);
    }
};

// An output stream does not create folders, so they are made first. The stream is a temporary: it
// closes at the end of its statement, and the text is on disk before a loader opens the file.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A root object named `name`, with `children` (object entries) when given.
std::string Root(const std::string& name, const std::string& children = "") {
    // The name goes in unescaped, so it must hold no quotes or backslashes. Root("Car",
    // Root("Seat")) gives {"name": "Car", "children": [{"name": "Seat"}]}.
    std::string entry = R"({"name": ")" + name + R"(")";
    if (!children.empty()) {
        entry += R"(, "children": [)" + children + "]";
    }
    return entry + "}";
}

// The first root, "First", points at the root "Last" and the asset "Hello".
std::string SceneText(const std::vector<std::string>& middle) {
    // The target is written after the object that refers to it, so the reference cannot be
    // resolved when "First" is built. The list stays open here for the middle entries; a scene has
    // the middle objects plus two.
    std::string text = R"({"objects": [{"name": "First", "components": [
        {"library": "Tests", "type": "Tests.Pointer",
         "fields": {"Target": {"scene": "Last"}, "Note": {"asset": "Hello"}}}]})";
    for (const std::string& entry : middle) {
        text += ", " + entry;
    }
    return text + ", " + Root("Last") + "]}";
}

// Watches a stepped build from outside: the scene it fills and what each step left.
struct Frame {
    // Roots only: children use up the budget and count towards progress, but do not show here.
    int roots;
    float progress;
    bool done;
};

// Owns the real steps but only borrows the scene and the list, so both must outlive it.
class WatchedSteps : public SceneBuildSteps {
public:
    WatchedSteps(std::unique_ptr<SceneBuildSteps> inner, Scene& scene, std::vector<Frame>& frames)
        : _inner(std::move(inner))
        , _scene(scene)
        , _frames(frames) {}
    bool Step(int objectBudget) override {
        // The inner step runs first, so the record shows the scene and progress as they are after
        // it.
        const bool done = _inner->Step(objectBudget);
        _frames.push_back(Frame{_scene.RootCount(), _inner->Progress(), done});
        return done;
    }
    float Progress() const override { return _inner->Progress(); }

private:
    std::unique_ptr<SceneBuildSteps> _inner;
    Scene& _scene;
    std::vector<Frame>& _frames;
};

class SteppedLoadTest : public ::testing::Test {
protected:
    SteppedLoadTest() {
        RegisterEngineTypes(registry);
        registry.Register<Pointer>("Tests", "Tests.Pointer");
        Write(folder.Path() / "assets.json",
              R"({"assets": [{"name": "Hello", "type": "Text", "file": "hello.txt"}]})");
        Write(folder.Path() / "hello.txt", "hello");
        assets.Open(folder.Path());
        // Stands between the manager and the file loader, so that the manager drives the recorder
        // as if it were the real steps.
        scenes.SetSteppedLoader(
            [this](std::string_view name, Scene& scene) -> std::unique_ptr<SceneBuildSteps> {
                std::unique_ptr<SceneBuildSteps> steps = loader.Begin(name, scene);
                // A refusal is passed on as null; a wrapper around nothing would look like a load
                // that had started.
                if (!steps) {
                    return nullptr;
                }
                // The manager makes this scene, and it is not the active one yet, so this is where
                // the tests get hold of it.
                building = &scene;
                return std::make_unique<WatchedSteps>(std::move(steps), scene, frames);
            });
    }

    // The name and suffix must match what the loader looks for: "Big" becomes
    // scenes/Big.scene.json.
    void WriteScene(const std::string& name, const std::string& text) {
        Write(folder.Path() / "scenes" / (name + ".scene.json"), text);
    }

    // The order of the members matters: the loader is built from the folder, registry and assets
    // above it. The player comes after the frames and the loader, so it is destroyed before the
    // things its stepped loader refers to.
    TestSupport::TempFolder folder;
    TypeRegistry registry;
    AssetDatabase assets;
    SceneFileLoader loader{registry, assets, folder.Path() / "scenes"};
    std::vector<Frame> frames;
    Scene* building = nullptr;
    Player player; // fixed steps
    SceneManager& scenes = player.GetWorld().Scenes();
};

// Each case goes through a whole load: built frame by frame with activation held back, one idle
// frame, then activation.
TEST_F(SteppedLoadTest, EachFrameBuildsWholeRootsUpToTheBudgetAndTheLastAppliesTheReferences) {
    struct Case {
        const char* what;
        std::string text;
        int budget;
        std::vector<int> roots; // after each frame
        std::vector<float> progress;
    };
    // In the third case "First" counts 1, "Car" with its three descendants 4, "Tree" and "Last" 1
    // each: 7 objects. With a budget of 2, "First" leaves room for one more, so "Car" is started
    // and built whole, giving 5/7 after two roots. The next frame builds the other two.
    const Case cases[] = {
        {"seven objects, three a frame: ceil(7/3) frames",
         SceneText({Root("A"), Root("B"), Root("C"), Root("D"), Root("E")}),
         3,
         {3, 6, 7},
         {3.0f / 7, 6.0f / 7, 1.0f}},
        {"six objects, three a frame: the last full frame finishes",
         SceneText({Root("A"), Root("B"), Root("C"), Root("D")}),
         3,
         {3, 6},
         {0.5f, 1.0f}},
        {"children count, and a root is never split",
         SceneText({Root("Car", Root("Wheel", Root("Hub")) + ", " + Root("Seat")), Root("Tree")}),
         2,
         {2, 4},
         {5.0f / 7, 1.0f}},
        {"a budget above the whole scene", SceneText({Root("A")}), 64, {3}, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture, so the frames of the case before would be counted
        // again.
        frames.clear();
        WriteScene("Big", c.text);
        scenes.SetAsyncObjectBudget(c.budget);
        LogCapture log;
        std::shared_ptr<SceneLoadOperation> operation = scenes.LoadSceneAsync("Big");
        ASSERT_NE(operation, nullptr);
        // Without this the scene would activate as soon as it is built, and the held state could
        // not be examined.
        operation->SetAllowActivation(false);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->RootCount(), 0); // nothing is built when it is asked for

        std::vector<float> reported;
        for (std::size_t frame = 0; frame < c.progress.size(); ++frame) {
            player.Step();
            reported.push_back(operation->Progress());
            SceneObject* first = building->FindByPath("First");
            ASSERT_NE(first, nullptr);
            // Fields wait for the last step: the target may not be built before it.
            EXPECT_EQ(first->GetComponent<Pointer>()->Target.IsAlive(),
                      frame + 1 == c.progress.size())
                << "frame " << frame;
        }
        ASSERT_EQ(frames.size(), c.progress.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].roots, c.roots[i]) << "frame " << i;
            EXPECT_FLOAT_EQ(frames[i].progress, c.progress[i]) << "frame " << i;
            EXPECT_EQ(frames[i].done, i + 1 == frames.size()) << "frame " << i;
        }
        // The steps report 1.0 when the build is complete, but the operation stops at 0.9 until
        // activation is allowed.
        EXPECT_FLOAT_EQ(reported.back(), 0.9f);

        player.Step(); // held back: built, nothing more happens
        EXPECT_EQ(frames.size(), c.progress.size());
        EXPECT_FALSE(operation->IsDone());
        // Allowing activation does not finish the load by itself; the next frame does.
        operation->SetAllowActivation(true);
        player.Step();
        ASSERT_TRUE(operation->IsDone());
        Scene& scene = scenes.GetActiveScene();
        // The scene that was filled becomes the active one itself, not a copy, so pointers into it
        // stay good.
        EXPECT_EQ(&scene, building);
        Pointer* pointer = scene.FindByPath("First")->GetComponent<Pointer>();
        EXPECT_TRUE(pointer->targetAtAwake);
        EXPECT_EQ(pointer->Target.Get(), scene.FindByPath("Last"));
        ASSERT_NE(pointer->Note.Get(), nullptr);
        EXPECT_EQ(pointer->Note->GetText(), "hello");
        EXPECT_TRUE(log.Texts(LogType::Error).empty());
        // Cleared so that the check for a started build cannot pass on the scene of an earlier
        // case.
        building = nullptr;
    }
}

// With no objects there is no share of the total to report, so progress must still go from 0 to 1,
// and the first step must say it is done. The steps come straight from the loader, with no manager
// or recorder.
TEST_F(SteppedLoadTest, AnEmptySceneIsBuiltInOneStep) {
    Scene scene("Empty");
    WriteScene("Empty", R"({"objects": []})");
    std::unique_ptr<SceneBuildSteps> steps = loader.Begin("Empty", scene);
    ASSERT_NE(steps, nullptr);
    EXPECT_FLOAT_EQ(steps->Progress(), 0.0f);
    EXPECT_TRUE(steps->Step(1));
    EXPECT_FLOAT_EQ(steps->Progress(), 1.0f);
}

TEST_F(SteppedLoadTest, AFileThatDoesNotReadOrIsNotASceneFailsAtBeginWithOneLineNamingIt) {
    struct Case {
        const char* name;
        const char* text; // null: no file
        const char* reason;
    };
    // For broken JSON the reason is only the file name and colon that come before the parser's own
    // words, so those words may change.
    const Case cases[] = {
        {"Missing", nullptr, "No such file"},
        {"Broken", "{", "Broken.scene.json: "},
        {"List", "[]", "expected an object"},
        {"Numbers", R"({"objects": 3})", "objects: expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) {
            WriteScene(c.name, c.text);
        }
        Scene scene(c.name);
        LogCapture log;
        EXPECT_EQ(loader.Begin(c.name, scene), nullptr);
        EXPECT_EQ(scene.RootCount(), 0);
        auto errors = log.Texts(LogType::Error);
        // Exactly one line: a failure must not be reported again further up.
        ASSERT_EQ(errors.size(), 1u);
        const std::string path = (folder.Path() / "scenes" / c.name).string() + ".scene.json";
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    // Through the scene manager nothing starts.
    LogCapture log;
    // Uses the "{" file that the loop above left in the folder.
    EXPECT_EQ(scenes.LoadSceneAsync("Broken"), nullptr);
    EXPECT_EQ(scenes.AsyncLoadCount(), 0);
}

} // namespace
} // namespace Engine
