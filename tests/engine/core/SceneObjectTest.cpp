/*
 * Drives objects and behaviours through a real Player and checks which hooks run, in what order
 * and at which moment. Recorders append "tag.Hook" entries to one journal vector, player.Step()
 * advances a frame, and the journal is compared with the exact sequence expected. Tests clear the
 * journal after setting up, so that only the hooks of the step in question are compared.
 * SceneObject::Create is given no world, yet its objects turn up in player.GetWorld(), so the
 * fixture's player has to exist before the first Create.
 */
#include "engine/core/SceneObject.h"

#include "engine/log/Debug.h"
#include "engine/player/Player.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Writes every hook it receives, tagged with its name, into a shared journal.
class Recorder : public Behaviour {
public:
    // Holds the journal by reference, so the vector must outlive the recorder and its last
    // OnDestroy. The tag tells several recorders in one journal apart.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : _journal(journal)
        , _tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // Tag "r" and hook "Awake" become the entry "r.Awake".
    void Note(const char* hook) { _journal.push_back(_tag + "." + hook); }
    std::vector<std::string>& _journal;
    std::string _tag;
};

// GoogleTest builds a new fixture for each test, so journal and world start empty every time.
class SceneObjectTest : public ::testing::Test {
protected:
    SceneObjectTest()
        : player(Options()) {}
    // Static, because the constructor's initializer list calls it while the player is not built
    // yet. The exact journals below rely on one FixedUpdate entry per Step, so the two times have
    // to stay equal.
    static PlayerOptions Options() {
        PlayerOptions o;
        o.frameSeconds = 0.02f; // one fixed step per frame
        o.fixedDeltaTime = 0.02f;
        return o;
    }
    std::vector<std::string> journal; // before the player: the teardown hooks still write here
    Player player;
};

// No Step is taken: both hooks have run by the time AddComponent returns. Start is missing from
// the journal because it waits for the first frame.
TEST_F(SceneObjectTest, AddingABehaviourToAnActiveObjectRunsAwakeAndOnEnableInsideTheAdd) {
    SceneObject& object = SceneObject::Create("a");
    object.AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

// Start comes once, ahead of the first FixedUpdate, and the second frame shows that it is not
// repeated.
TEST_F(SceneObjectTest, AFrameRunsTheHooksInTheEngineOrder) {
    SceneObject::Create("a").AddComponent<Recorder>(journal, "r");
    journal.clear();
    player.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update",
                                                 "r.LateUpdate", "r.OnGUI"}));
    journal.clear();
    player.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnGUI"}));
}

TEST_F(SceneObjectTest, ABehaviourOnAnInactiveObjectAwakesOnlyWhenTheObjectIsActivated) {
    SceneObject& object = SceneObject::Create("a");
    // Has to come before AddComponent; on an active object Awake and OnEnable would run inside the
    // add.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "r");
    player.Step();
    EXPECT_TRUE(journal.empty());
    // The activation itself runs the hooks that the add held back, without waiting for a frame.
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

// A child inherits inactivity without losing its own flag: ActiveSelf stays true while
// ActiveInHierarchy turns false. Reactivating gives OnEnable but no second Awake.
TEST_F(SceneObjectTest, DeactivatingAParentDisablesTheChildrenAndReactivatingEnablesThem) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "c");
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneObjectTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject& object = SceneObject::Create("a");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
    // A Ref can be asked whether its target still lives. The plain references object and recorder
    // may not be used after the Step that destroys them, so later checks go through the Refs.
    Ref<SceneObject> objectRef(&object);
    Ref<Recorder> recorderRef(&recorder);
    // Only marks the object. It still gets a whole frame, even its first Start, before OnDisable
    // and OnDestroy close the journal.
    Object::Destroy(&object);
    EXPECT_TRUE(objectRef.IsAlive());
    EXPECT_TRUE(object.IsDestroyPending());
    journal.clear();
    player.Step();
    // Still alive through the frame's hooks; gone after them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate",
                                        "r.OnGUI", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_FALSE(recorderRef.IsAlive());
    // The destroyed behaviour must also have left the world's count of active behaviours, not just
    // its object.
    EXPECT_EQ(player.GetWorld().ActiveBehaviourCount(), 0);
}

TEST_F(SceneObjectTest, DestroyingAParentDestroysItsChildren) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "c");
    Ref<SceneObject> childRef(&child);
    // Only the parent is named here; the child has to follow by itself. A root count of zero then
    // shows that the parent went too and that the child was not left behind as a new root.
    Object::Destroy(&parent);
    player.Step();
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    EXPECT_EQ(player.GetWorld().Scenes().GetActiveScene().RootCount(), 0);
}

TEST_F(SceneObjectTest, DestroyingOneBehaviourLeavesTheObjectAndItsOtherBehaviours) {
    SceneObject& object = SceneObject::Create("a");
    Recorder& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    Object::Destroy(&first);
    // This frame carries out the destroy at its end, so "first" still writes entries during it.
    // They are cleared, and the next frame shows who is left.
    player.Step();
    journal.clear();
    player.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"second.FixedUpdate", "second.Update",
                                                 "second.LateUpdate", "second.OnGUI"}));
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
}

TEST_F(SceneObjectTest, ADelayedDestroyWaitsForItsScaledTime) {
    SceneObject& object = SceneObject::Create("a");
    Ref<SceneObject> ref(&object);
    // The delay lies between the second and third frame (0.04 < 0.05 < 0.06). A multiple of 0.02
    // would leave the outcome to float rounding.
    Object::Destroy(&object, 0.05f);
    player.Step(); // 0.02
    player.Step(); // 0.04
    EXPECT_TRUE(ref.IsAlive());
    player.Step(); // 0.06
    EXPECT_FALSE(ref.IsAlive());
}

// Removes a behaviour from the Update pass while that pass is running. The killer's object is
// created first, so its Update comes before those of the victim and the survivor.
TEST_F(SceneObjectTest, ABehaviourDestroyedInsideUpdateDoesNotDisturbTheOthers) {
    struct Killer : Behaviour {
        Object* victim = nullptr;
        // Unlike Destroy, this runs the victim's OnDisable and OnDestroy before it returns. The
        // pointer is dead afterwards, which is why the test takes a single Step.
        void Update() override { DestroyImmediate(victim); }
    };
    SceneObject& object = SceneObject::Create("a");
    Killer& killer = object.AddComponent<Killer>();
    SceneObject& other = SceneObject::Create("b");
    killer.victim = &other.AddComponent<Recorder>(journal, "victim");
    SceneObject::Create("c").AddComponent<Recorder>(journal, "survivor");
    journal.clear();
    player.Step();
    // The victim takes part in Start and FixedUpdate, then is torn down in the killer's Update, so
    // it has no Update entry. The survivor behind it must not be skipped and gets each of its
    // hooks once.
    std::vector<std::string> expected{
        "victim.Start",         "survivor.Start",      "victim.FixedUpdate",
        "survivor.FixedUpdate", "victim.OnDisable",    "victim.OnDestroy",
        "survivor.Update",      "survivor.LateUpdate", "survivor.OnGUI"};
    EXPECT_EQ(journal, expected);
}

// A pass does not pick up behaviours enabled while it runs, but a later pass of the same frame
// does. The title's "next frame" therefore holds for Update, not for LateUpdate.
TEST_F(SceneObjectTest, ABehaviourEnabledDuringAPassGetsThatHookFromTheNextFrameOn) {
    struct Enabler : Behaviour {
        Behaviour* target = nullptr;
        // When set, the target is enabled and disabled again within one Update, so it is off by
        // the time LateUpdate starts.
        bool flickerOnly = false;
        void Update() override {
            target->SetEnabled(true);
            if (flickerOnly) {
                target->SetEnabled(false);
            }
        }
    };
    Enabler& enabler = SceneObject::Create("a").AddComponent<Enabler>();
    Recorder& late = SceneObject::Create("b").AddComponent<Recorder>(journal, "late");
    enabler.target = &late;
    // Gets Start out of the way, so that no "late.Start" appears in the journals below.
    player.Step(); // both started
    late.SetEnabled(false);
    journal.clear();
    // FixedUpdate is already over when the enabler runs, and the Update pass is under way, so the
    // first regular hook of "late" is LateUpdate.
    player.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.OnEnable", "late.LateUpdate", "late.OnGUI"}));
    journal.clear();
    // "late" is enabled already, so the enabler's SetEnabled(true) adds no second OnEnable, and
    // "late" now gets the full set of hooks.
    player.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.FixedUpdate", "late.Update",
                                                 "late.LateUpdate", "late.OnGUI"}));
    late.SetEnabled(false);
    enabler.flickerOnly = true;
    journal.clear();
    player.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.OnEnable", "late.OnDisable"}));
    // The one left is the enabler; the flicker must not leave "late" counted as active.
    EXPECT_EQ(player.GetWorld().ActiveBehaviourCount(), 1);
}

// The thrower's object comes first, so the recorder's Update entry proves that the pass went on
// after the exception. The logged text is what the exception's what() returns.
TEST_F(SceneObjectTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("broken update"); }
    };
    SceneObject::Create("a").AddComponent<Thrower>();
    SceneObject::Create("b").AddComponent<Recorder>(journal, "r");
    LogCapture log;
    player.Step();
    EXPECT_EQ(log.Texts(LogType::Exception), (std::vector<std::string>{"broken update"}));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r.Update"), journal.end());
}

// Accepting the call would close a loop, parent to child to parent. SetParent reports the refusal
// by returning false and leaves the old link in place.
TEST_F(SceneObjectTest, ReparentingUnderOwnDescendantIsRefused) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    EXPECT_FALSE(parent.GetTransform().SetParent(&child.GetTransform()));
    EXPECT_EQ(child.GetTransform().GetParent(), &parent.GetTransform());
}

// A scene path starts with the name of a root object, while Transform::Find starts below the
// transform it is called on: "root/a/b" from the scene is "a/b" from root. A name that is not
// found gives null.
TEST_F(SceneObjectTest, FindWalksChildNamesByPath) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", &root.GetTransform());
    SceneObject& b = SceneObject::Create("b", &a.GetTransform());
    Scene& scene = player.GetWorld().Scenes().GetActiveScene();
    EXPECT_EQ(scene.FindByPath("root/a/b"), &b);
    EXPECT_EQ(scene.FindByPath("root"), &root);
    EXPECT_EQ(scene.FindByPath("root/x"), nullptr);
    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
}

TEST_F(SceneObjectTest, LoadingASceneReplacesTheOpenOneButKeepsPersistentObjects) {
    SceneManager& scenes = player.GetWorld().Scenes();
    // The loader gets the requested name and a scene to fill, and returns false for a name it does
    // not know.
    scenes.SetLoader([&](std::string_view name, Scene& scene) {
        if (name != "Next") {
            return false;
        }
        scene.CreateObject("fresh").AddComponent<Recorder>(journal, "fresh");
        return true;
    });
    SceneObject& old = SceneObject::Create("old");
    old.AddComponent<Recorder>(journal, "old");
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Recorder>(journal, "kept");
    // Must be called before the load, which would otherwise destroy "kept" together with "old".
    scenes.DontDestroyOnLoad(kept);
    Ref<SceneObject> oldRef(&old), keptRef(&kept);

    scenes.LoadScene("Next");
    EXPECT_TRUE(oldRef.IsAlive()); // the load waits for the next frame
    journal.clear();
    // After this Step the reference old is dead, so only oldRef is asked about it.
    player.Step();
    EXPECT_FALSE(oldRef.IsAlive());
    EXPECT_TRUE(keptRef.IsAlive());
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Next");
    // Stops the test before the indexed reads below if the journal is too short.
    ASSERT_GE(journal.size(), 4u);
    // The old scene is torn down completely before anything in the new one wakes, and "kept"
    // writes nothing in between.
    EXPECT_EQ(journal[0], "old.OnDisable");
    EXPECT_EQ(journal[1], "old.OnDestroy");
    EXPECT_EQ(journal[2], "fresh.Awake");
}

TEST_F(SceneObjectTest, ASceneLoadWakesBehavioursOnlyAfterEveryObjectExists) {
    struct Finder : Behaviour {
        bool sawSibling = false;
        void Awake() override {
            // True only if "second" exists when Awake runs, although the loader creates it after
            // this behaviour was added.
            sawSibling = GetSceneObject().GetScene()->FindByPath("second") != nullptr;
        }
    };
    Finder* finder = nullptr;
    SceneManager& scenes = player.GetWorld().Scenes();
    scenes.SetLoader([&](std::string_view, Scene& scene) {
        // Inside a loader AddComponent does not run Awake at once, as it does on an active object
        // elsewhere; the hook waits until the loader has returned.
        finder = &scene.CreateObject("first").AddComponent<Finder>();
        scene.CreateObject("second");
        return true;
    });
    // Loads within the call, so no Step is needed before looking at the result.
    ASSERT_TRUE(scenes.LoadSceneNow("Any"));
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->sawSibling);
}

// The loader makes an object and then gives up, so a partly filled scene has to be dropped. The
// open scene may be torn down only once the loader has succeeded, which the empty journal and the
// scene count of one confirm.
TEST_F(SceneObjectTest, LoadingAnUnknownSceneLogsAnErrorAndKeepsTheOpenScene) {
    SceneManager& scenes = player.GetWorld().Scenes();
    scenes.SetLoader([](std::string_view, Scene& scene) {
        scene.CreateObject("half made");
        return false;
    });
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Recorder>(journal, "kept");
    journal.clear();
    LogCapture log;
    EXPECT_FALSE(scenes.LoadSceneNow("Missing"));
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    EXPECT_TRUE(journal.empty()); // nothing of the open scene was torn down, nothing new woke
    EXPECT_EQ(scenes.GetActiveScene().FindByPath("kept"), &kept);
    EXPECT_EQ(scenes.SceneCount(), 1);
}

// The hook runs inside Quit, without a Step. The second call adds no entry, and the request stays
// set.
TEST_F(SceneObjectTest, QuitRunsTheQuitHooksOnce) {
    SceneObject::Create("a").AddComponent<Recorder>(journal, "r");
    journal.clear();
    player.Quit();
    player.Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnApplicationQuit"}));
    EXPECT_TRUE(player.QuitRequested());
}

} // namespace
} // namespace Engine
