/*
 * Drives a LogicController through an Engine::Player and checks which hook methods of its graphs
 * run, and in what order. Small component types write a line to a shared journal from their hooks,
 * and the tests compare that journal with exact lists. A GraphMaker's storage reaches the
 * controller in three ways: serialized into the scene list, run as an instance, or joined to the
 * scene. The scene list has to be filled while the host object is inactive, because activating it
 * builds the graphs. Frames are then stepped by hand, and the journal is cleared between phases so
 * that each expectation covers one phase.
 */
#include "runtime/Logic/Controller/LogicController.h"

#include "engine/assets/DataAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/player/Player.h"
#include "engine/random/Guid.h"
#include "runtime/Logic/Storage/Serialization.h"
#include "tests/engine/nrbf/FixtureBytes.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"
#include "tests/support/NameResolver.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the scenario components of a test act on.
struct Scenario {
    // The controller creates the components, so a test cannot hand them its local graphs; these
    // statics carry the pointers instead. They point at storage owned by a GraphMaker in the
    // running test, which must outlive the frame that uses it.
    static inline Core::LogicStorage* InstanceGraph = nullptr;
    static inline Core::LogicStorage* JoinGraph = nullptr;
    static inline std::vector<std::string> StartedIds;
};

// Notes every engine hook it receives.
struct AllHooks : LogicComponent {
    void OnStart() { Note(*this, "Start"); }
    void OnFrame() { Note(*this, "Frame"); }
    void OnLateFrame() { Note(*this, "LateFrame"); }
    void OnFixedStep() { Note(*this, "FixedStep"); }
    void OnGui() { Note(*this, "Gui"); }
    void OnQuit() { Note(*this, "Quit"); }
    // The argument is part of the note, so an expectation checks the value passed as well as the
    // call.
    void OnPause(bool paused) { Note(*this, paused ? "Pause true" : "Pause false"); }
    void OnFocus(bool focused) { Note(*this, focused ? "Focus true" : "Focus false"); }

    // The attribute binds a method to an engine hook, not its name: OnFrame here and Tick in the
    // components below both carry FrameHook.
    static void Describe(Engine::TypeBuilder<AllHooks>& t) {
        t.Base<LogicComponent>();
        t.Method("OnStart", &AllHooks::OnStart)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::StartHook));
        t.Method("OnFrame", &AllHooks::OnFrame)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook));
        t.Method("OnLateFrame", &AllHooks::OnLateFrame)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::LateFrameHook));
        t.Method("OnFixedStep", &AllHooks::OnFixedStep)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FixedStepHook));
        t.Method("OnGui", &AllHooks::OnGui).Attribute(HOOK_KIND_STR, HookValue(HookKind::GuiHook));
        t.Method("OnQuit", &AllHooks::OnQuit)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::QuitHook));
        t.Method("OnPause", &AllHooks::OnPause)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::PauseHook));
        t.Method("OnFocus", &AllHooks::OnFocus)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FocusHook));
    }
};

// A frame hook of execute order N.
template <int N>
struct Ticker : LogicComponent {
    // The order is a template parameter so that each value gives a distinct type, which can be
    // registered under its own name and used side by side in one graph.
    void Tick() { Note(*this, "Tick"); }

    static void Describe(Engine::TypeBuilder<Ticker>& t) {
        // The type of `t` depends on N, so `template` is needed for the compiler to parse
        // Base<...> as a template call.
        t.template Base<LogicComponent>();
        t.Method("Tick", &Ticker::Tick)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook))
            .Attribute(ExecuteOrderAttribute::ATTRIBUTE_STR, N);
    }
};

// Joins `Scenario::JoinGraph` from its first frame hook (order 0).
struct Joiner : LogicComponent {
    // Keeps the join to a single time although the hook runs on each frame. It is set before the
    // call, so a nested call of Tick could not join again.
    bool joined = false;
    void Tick() {
        Note(*this, "Tick");
        if (!joined) {
            joined = true;
            LogicController::Instance()->RunLogicExternal(Scenario::JoinGraph);
        }
    }

    static void Describe(Engine::TypeBuilder<Joiner>& t) {
        t.Base<LogicComponent>();
        // Order 0 lies between the -5 and 5 of the joined tickers, so the join happens with
        // methods on both sides of the walk's position.
        t.Method("Tick", &Joiner::Tick)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook))
            .Attribute(ExecuteOrderAttribute::ATTRIBUTE_STR, 0);
    }
};

// Runs `Scenario::InstanceGraph` as an instance from its start hook.
struct Starter : LogicComponent {
    // The two notes bracket the call: whatever the instance writes between them ran inside
    // RunLogicInstance, not after it returned.
    void OnStart() {
        Note(*this, "Start begins");
        Scenario::StartedIds.push_back(
            LogicController::Instance()->RunLogicInstance(Scenario::InstanceGraph));
        Note(*this, "Start ends");
    }

    static void Describe(Engine::TypeBuilder<Starter>& t) {
        t.Base<LogicComponent>();
        t.Method("OnStart", &Starter::OnStart)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::StartHook));
    }
};

// The instance entry: registered as "Quelmar.Components.InstanceLogic".
struct InstanceEntry : LogicComponent {
    // Nothing in this type fires the outputs. RunLogicInstance does, first with the new instance's
    // id and then with the data passed to it.
    OUTPUT_POINT<std::string> InstanceId;
    OUTPUT_POINT<Engine::Value> Data;

    static void Describe(Engine::TypeBuilder<InstanceEntry>& t) {
        t.Base<LogicComponent>();
        t.Field("InstanceId", &InstanceEntry::InstanceId);
        t.Field("Data", &InstanceEntry::Data);
    }
};

// Receives an instance's id and data; stops that instance from its frame hook when `Stop` is
// set, or at once when the id arrives when `StopAtOnce` is set.
struct InstanceWatcher : LogicComponent {
    INPUT_POINT<std::string> Id;
    INPUT_POINT<Engine::Value> Data;
    bool Stop = false;
    bool StopAtOnce = false;
    bool StopOnStart = false;
    // Filled by the Id handler. The id arrives before the instance's start hooks, so OnStart and
    // Tick can use it, provided the graph links an entry's InstanceId to Id.
    std::string instanceId;

    void Constructor() override {
        Id.Handler = [this](const std::string& id) {
            instanceId = id;
            // The id is new on each run, so a valid one is written as the word "guid" to keep the
            // expected text fixed. An invalid one would show up as itself.
            Note(*this, "Id " + std::string(Engine::Guid::IsValid(id) ? "guid" : id));
            if (StopAtOnce) {
                LogicController::Instance()->StopLogicInstance(id);
            }
        };
        Data.Handler = [this](const Engine::Value& value) {
            // The type is tested before As<int>, so a value of another type is noted as "Data ?"
            // instead of being read as an int.
            Note(*this, value.Is<int>() ? "Data " + std::to_string(value.As<int>()) : "Data ?");
        };
    }
    // Notes before stopping, so the journal shows the tick that caused the stop ahead of the
    // Dispose lines that the stop produces.
    void Tick() {
        Note(*this, "Tick");
        if (Stop) {
            LogicController::Instance()->StopLogicInstance(instanceId);
        }
    }
    void OnStart() {
        Note(*this, "Start");
        if (StopOnStart) {
            LogicController::Instance()->StopLogicInstance(instanceId);
        }
    }

    static void Describe(Engine::TypeBuilder<InstanceWatcher>& t) {
        t.Base<LogicComponent>();
        t.Field("Id", &InstanceWatcher::Id);
        t.Field("Data", &InstanceWatcher::Data);
        t.Field("Stop", &InstanceWatcher::Stop);
        t.Field("StopAtOnce", &InstanceWatcher::StopAtOnce);
        t.Field("StopOnStart", &InstanceWatcher::StopOnStart);
        t.Method("OnStart", &InstanceWatcher::OnStart)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::StartHook));
        t.Method("Tick", &InstanceWatcher::Tick)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook))
            .Attribute(ExecuteOrderAttribute::ATTRIBUTE_STR, 0);
    }
};

// Disposable, and notes its destroy hook.
struct Mortal : LogicComponent, IDisposable {
    // The two notes mark two moments of a stop: Dispose runs inside StopLogicInstance, while
    // Destroyed comes at the end of the frame.
    void Dispose() override { Note(*this, "Dispose"); }
    // A virtual override, so unlike Tick it needs no entry in Describe to be reached.
    void OnDestroy() override { Note(*this, "Destroyed"); }
    void Tick() { Note(*this, "Tick"); }

    static void Describe(Engine::TypeBuilder<Mortal>& t) {
        t.Base<LogicComponent>();
        t.Method("Tick", &Mortal::Tick).Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook));
    }
};

// Throws from its first frame hook.
struct Failing : LogicComponent {
    // Set before the throw, so the second frame gets through this method and shows whether the
    // dispatch recovered.
    bool failed = false;
    void Tick() {
        Note(*this, "Tick");
        if (!failed) {
            failed = true;
            throw std::runtime_error("frame hook failed");
        }
    }

    static void Describe(Engine::TypeBuilder<Failing>& t) {
        t.Base<LogicComponent>();
        t.Method("Tick", &Failing::Tick)
            .Attribute(HOOK_KIND_STR, HookValue(HookKind::FrameHook))
            .Attribute(ExecuteOrderAttribute::ATTRIBUTE_STR, 0);
    }
};

// Holds a player, an inactive host object with the controller on it, and the stored assets. A test
// adds its graphs, wakes the object and then steps frames.
class LogicControllerTest : public GraphTest {
protected:
    LogicControllerTest() {
        registry.Register<AllHooks>("Test", "Test.AllHooks");
        registry.Register<Ticker<-5>>("Test", "Test.TickerM5");
        registry.Register<Ticker<5>>("Test", "Test.Ticker5");
        registry.Register<Ticker<10>>("Test", "Test.Ticker10");
        registry.Register<Ticker<20>>("Test", "Test.Ticker20");
        registry.Register<Joiner>("Test", "Test.Joiner");
        registry.Register<Starter>("Test", "Test.Starter");
        // A graph item has to match both this assembly and this full name, so the tests set
        // Assembly to "Quelmar" on the item they have just added.
        registry.Register<InstanceEntry>("Quelmar", "Quelmar.Components.InstanceLogic");
        registry.Register<InstanceWatcher>("Test", "Test.InstanceWatcher");
        registry.Register<Mortal>("Test", "Test.Mortal");
        registry.Register<Failing>("Test", "Test.Failing");
        // Statics outlive a single test, so they are reset here; otherwise a pointer could still
        // lead to the storage of a test that has ended.
        Scenario::InstanceGraph = nullptr;
        Scenario::JoinGraph = nullptr;
        Scenario::StartedIds.clear();
        // The object is made inactive before the component is added. Otherwise the creation hook
        // would run at once, with SceneLogicList still empty.
        object.SetActive(false);
        controller = &object.AddComponent<LogicController>();
        controller->SetName("Logic");
    }

    // Adds `maker`'s graph to the scene list as a stored data asset.
    void AddSceneGraph(const GraphMaker& maker) {
        AddSceneAsset(Core::Serialization::SerializeToBytes(maker.Storage));
    }
    void AddSceneAsset(std::vector<std::uint8_t> bytes) {
        // The scene entry gets a raw pointer and `assets` owns the object. Holding it by
        // unique_ptr keeps that address valid when the vector grows.
        assets.push_back(std::make_unique<Engine::DataAsset>("graph", std::move(bytes)));
        controller->SceneLogicList.emplace_back(Engine::Guid::NewGuid(), assets.back().get());
    }
    // Wakes the scene: the creation hook builds the scene's graphs.
    void Wake() {
        // Building the graphs writes constructor notes for some components. Clearing here leaves
        // the journal to what happens after the wake; tests about construction call SetActive
        // themselves.
        object.SetActive(true);
        Journal().clear();
    }
    // One frame with exactly one fixed step.
    std::vector<std::string> Frame() {
        // Clearing first limits the result to this frame, so anything noted earlier must be
        // checked before calling Frame. The result is a copy, which later clears do not touch.
        Journal().clear();
        player.Step(0.025f);
        return Journal();
    }

    Engine::Player player;
    Engine::SceneObject& object = Engine::SceneObject::Create("Logic");
    LogicController* controller = nullptr;
    std::vector<std::unique_ptr<Engine::DataAsset>> assets;
};

TEST_F(LogicControllerTest, TheCreationHookBuildsTheSceneGraphsInListOrderAndLogsTheLoadingTime) {
    GraphMaker first;
    first.Add("Emitter", "first");
    GraphMaker second;
    second.Add("Emitter", "second");
    AddSceneGraph(first);
    AddSceneGraph(second);
    EXPECT_EQ(LogicController::Instance(), nullptr);
    object.SetActive(true);

    EXPECT_EQ(LogicController::Instance(), controller);
    EXPECT_THAT(Journal(), ElementsAre("first.Constructor count=0 label= host=Logic",
                                       "second.Constructor count=0 label= host=Logic"));
    // The time differs from run to run, so only its form is matched. ElementsAre also demands a
    // single line, though two graphs were built.
    EXPECT_THAT(
        log.Texts(Engine::LogType::Log),
        ElementsAre(::testing::MatchesRegex(R"(\[Quelmar\]: logic loading time = [0-9]+ ms)")));
}

TEST_F(LogicControllerTest, ASceneEntryThatDoesNotLoadIsSkippedAndTheOthersAreBuilt) {
    // Three entries that give no graph stand before the good one, so the good graph is built only
    // if the loop goes on after each of them. The null asset gives the warning. The two byte
    // assets add one error between them, which means one of them is passed over without an error.
    controller->SceneLogicList.emplace_back("no-asset", nullptr);
    AddSceneAsset({1, 2, 3});
    AddSceneAsset(TestSupport::NrbfFixture("components_storage_root.bytes"));
    GraphMaker good;
    good.Add("Emitter", "good");
    AddSceneGraph(good);
    object.SetActive(true);

    EXPECT_THAT(Journal(), ElementsAre("good.Constructor count=0 label= host=Logic"));
    EXPECT_THAT(
        log.Texts(Engine::LogType::Warning),
        ElementsAre("[Quelmar]: warning scene logic [no-asset] has no data asset, skipped"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::StartsWith("[Quelmar]: error loading scene logic ["));
    EXPECT_EQ(log.Texts(Engine::LogType::Log).size(), 1u); // the loading time
}

TEST_F(LogicControllerTest, EachEngineHookReachesTheMethodsOfItsKind) {
    GraphMaker graph;
    graph.Add("AllHooks", "hooks");
    AddSceneGraph(graph);
    Wake();

    // The first frame runs Start ahead of the fixed step and the frame passes. Pause, focus and
    // quit below reach the component straight from the player calls, with no frame stepped.
    EXPECT_THAT(Frame(), ElementsAre("hooks.Start", "hooks.FixedStep", "hooks.Frame",
                                     "hooks.LateFrame", "hooks.Gui"));
    Journal().clear();
    player.SetPaused(true);
    player.SetFocused(false);
    player.Quit();
    EXPECT_THAT(Journal(), ElementsAre("hooks.Pause true", "hooks.Focus false", "hooks.Quit"));
}

TEST_F(LogicControllerTest, TheStartHooksOfAllSceneGraphsRunOnceInExecuteOrder) {
    GraphMaker first;
    first.Add("Hooked", "unmarked");
    GraphMaker second;
    second.Add("ModelLike", "model");
    AddSceneGraph(first);
    AddSceneGraph(second);
    Wake();

    std::vector<std::string> frame = Frame();
    // The graph holding "unmarked" is first in the list, yet "model" starts first: start hooks are
    // ordered across the graphs, not graph by graph. Only the first two notes are compared, since
    // the frame's ticks follow them.
    EXPECT_THAT(std::vector<std::string>(frame.begin(), frame.begin() + 2),
                ElementsAre("model.Start", "unmarked.Start"));
    Journal().clear();
    // A second Start by hand must find no start hooks left to run.
    controller->Start();
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_THAT(Frame(), ElementsAre("unmarked.Tick", "model.Tick"));
}

TEST_F(LogicControllerTest, RunningInstancesReceiveEveryHookBeforeTheScene) {
    GraphMaker scene;
    scene.Add("AllHooks", "scene");
    AddSceneGraph(scene);
    Wake();
    GraphMaker instance;
    instance.Add("AllHooks", "instance");
    // The instance's start hooks run inside this call, while the scene's wait for the first frame.
    // That is why the frame below opens with scene.Start and has no instance.Start.
    controller->RunLogicInstance(&instance.Storage);
    EXPECT_THAT(Journal(), ElementsAre("instance.Start"));

    EXPECT_THAT(Frame(), ElementsAre("scene.Start", "instance.FixedStep", "scene.FixedStep",
                                     "instance.Frame", "scene.Frame", "instance.LateFrame",
                                     "scene.LateFrame", "instance.Gui", "scene.Gui"));
    Journal().clear();
    player.SetPaused(true);
    EXPECT_THAT(Journal(), ElementsAre("instance.Pause true", "scene.Pause true"));
}

TEST_F(LogicControllerTest, RunLogicInstanceFiresTheFirstEntryWithIdThenDataBeforeItsStartHooks) {
    Wake();
    GraphMaker graph;
    std::string entry = graph.Add("InstanceLogic", "entry", "{}", "Quelmar.Components");
    // back() is the item just added, so Assembly has to be set before the next Add.
    graph.Storage.Components.Items.back().Assembly = "Quelmar";
    std::string later = graph.Add("InstanceLogic", "later", "{}", "Quelmar.Components");
    graph.Storage.Components.Items.back().Assembly = "Quelmar";
    std::string watcher = graph.Add("InstanceWatcher", "watcher");
    std::string other = graph.Add("InstanceWatcher", "other");
    graph.Add("Hooked", "hooked");
    graph.Link(entry, "InstanceId", watcher, "Id");
    graph.Link(entry, "Data", watcher, "Data");
    // The second entry feeds a watcher of its own. That watcher's journal shows other.Start but no
    // "other.Id", so the second entry was not fired.
    graph.Link(later, "InstanceId", other, "Id");

    std::string id = controller->RunLogicInstance(&graph.Storage, Engine::Value(42));
    EXPECT_TRUE(Engine::Guid::IsValid(id));
    // A guid in text form has 32 hex digits and 4 hyphens, which gives 36 characters.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_THAT(Journal(), ElementsAre("watcher.Id guid", "watcher.Data 42", "watcher.Start",
                                       "other.Start", "hooked.Start"));
    // The same storage can be run again, and each run gets its own id.
    EXPECT_NE(controller->RunLogicInstance(&graph.Storage), id);

    Journal().clear();
    // Start hooks have already run inside RunLogicInstance for both instances, so a later frame
    // must not repeat them.
    player.Step(0.001f);
    EXPECT_THAT(Journal(), ::testing::Not(::testing::Contains("hooked.Start")));
}

TEST_F(LogicControllerTest, AnInstanceStartedFromASceneStartHookStartsInsideRunLogicInstance) {
    GraphMaker instance;
    instance.Add("Hooked", "inner");
    Scenario::InstanceGraph = &instance.Storage;
    GraphMaker scene;
    scene.Add("Starter", "starter");
    AddSceneGraph(scene);
    Wake();

    std::vector<std::string> frame = Frame();
    EXPECT_THAT(std::vector<std::string>(frame.begin(), frame.begin() + 3),
                ElementsAre("starter.Start begins", "inner.Start", "starter.Start ends"));
    // The instance is started during the scene's start pass, early enough for its Tick to run in
    // that same frame. The second frame has the tick alone, as neither start hook repeats.
    EXPECT_THAT(frame, ElementsAre("starter.Start begins", "inner.Start", "starter.Start ends",
                                   "inner.Tick"));
    EXPECT_THAT(Frame(), ElementsAre("inner.Tick"));
}

TEST_F(LogicControllerTest,
       StoppingAnInstanceDisposesItAndDestroysItsComponentsAtTheEndOfTheFrame) {
    Wake();
    GraphMaker graph;
    graph.Add("Mortal", "a");
    graph.Add("Mortal", "b");
    std::string id = controller->RunLogicInstance(&graph.Storage);
    Frame();

    Journal().clear();
    controller->StopLogicInstance(id);
    EXPECT_THAT(Journal(), ElementsAre("a.Dispose", "b.Dispose"));
    // Stopping the same id again, or an id that was not handed out, leaves the journal unchanged:
    // no second Dispose is made.
    controller->StopLogicInstance(id);
    controller->StopLogicInstance("not running");
    EXPECT_THAT(Journal(), ElementsAre("a.Dispose", "b.Dispose"));

    // The destroy takes effect at the end of the frame; no hook reaches the stopped components.
    EXPECT_THAT(Frame(), ElementsAre("a.Destroyed", "b.Destroyed"));
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(LogicControllerTest, AnInstanceThatStopsItselfFromItsFrameHookIsNotCalledAnyMore) {
    Wake();
    GraphMaker graph;
    std::string entry = graph.Add("InstanceLogic", "entry", "{}", "Quelmar.Components");
    graph.Storage.Components.Items.back().Assembly = "Quelmar";
    std::string watcher = graph.Add("InstanceWatcher", "stopper", R"({"Stop": true})");
    graph.Add("Mortal", "after");
    graph.Link(entry, "InstanceId", watcher, "Id");
    GraphMaker other;
    other.Add("Mortal", "bystander");
    controller->RunLogicInstance(&graph.Storage);
    controller->RunLogicInstance(&other.Storage);

    // The stop happens in the middle of the frame pass. "after" belongs to the stopped instance,
    // so it is disposed and its Tick is skipped, while the other instance still gets its Tick in
    // the same pass. Destroyed comes last, at the end of the frame.
    EXPECT_THAT(Frame(),
                ElementsAre("stopper.Tick", "after.Dispose", "bystander.Tick", "after.Destroyed"));
    EXPECT_THAT(Frame(), ElementsAre("bystander.Tick"));
}

TEST_F(LogicControllerTest, AnInstanceStoppedByItsEntryRunsNoStartHooks) {
    Wake();
    GraphMaker graph;
    std::string entry = graph.Add("InstanceLogic", "entry", "{}", "Quelmar.Components");
    graph.Storage.Components.Items.back().Assembly = "Quelmar";
    std::string watcher = graph.Add("InstanceWatcher", "stopper", R"({"StopAtOnce": true})");
    graph.Add("Hooked", "hooked");
    graph.Link(entry, "InstanceId", watcher, "Id");
    graph.Link(entry, "Data", watcher, "Data");

    controller->RunLogicInstance(&graph.Storage, Engine::Value(1));
    // The instance is stopped while the id is being delivered, yet the data still arrives. The
    // stop takes away what comes next: neither component notes a start, and the following frame is
    // empty.
    EXPECT_THAT(Journal(), ElementsAre("stopper.Id guid", "stopper.Data 1"));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(LogicControllerTest, AStartHookThatStopsItsInstanceEndsThatInstancesStartHooks) {
    Wake();
    GraphMaker graph;
    std::string entry = graph.Add("InstanceLogic", "entry", "{}", "Quelmar.Components");
    graph.Storage.Components.Items.back().Assembly = "Quelmar";
    std::string watcher = graph.Add("InstanceWatcher", "stopper", R"({"StopOnStart": true})");
    graph.Add("Hooked", "later");
    graph.Link(entry, "InstanceId", watcher, "Id");

    controller->RunLogicInstance(&graph.Storage);
    // "stopper" was added first and its start hook runs first. By the time "later" would be
    // reached its instance is gone, so later.Start is missing.
    EXPECT_THAT(Journal(), ElementsAre("stopper.Id guid", "stopper.Start"));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(LogicControllerTest, AGraphJoinedDuringAFramePassCallsItsLaterMethodsInThatPass) {
    GraphMaker joined;
    joined.Add("TickerM5", "before");
    joined.Add("Ticker5", "between");
    joined.Add("Ticker20", "last");
    joined.Add("Hooked", "joinedStart");
    Scenario::JoinGraph = &joined.Storage;
    GraphMaker scene;
    scene.Add("Ticker10", "ten");
    scene.Add("Joiner", "joiner");
    AddSceneGraph(scene);
    Wake();

    // Methods placed before the walk's position wait for the next pass; none runs twice.
    EXPECT_THAT(Frame(), ElementsAre("joiner.Tick", "joinedStart.Start", "between.Tick", "ten.Tick",
                                     "last.Tick", "joinedStart.Tick"));
    EXPECT_THAT(Frame(), ElementsAre("before.Tick", "joiner.Tick", "between.Tick", "ten.Tick",
                                     "last.Tick", "joinedStart.Tick"));
}

TEST_F(LogicControllerTest, AFailingHookMethodEndsThatDispatchAndTheNextOneStartsAfresh) {
    GraphMaker scene;
    scene.Add("Failing", "failing");
    scene.Add("Ticker5", "after");
    AddSceneGraph(scene);
    Wake();
    // Order 0 throws, so order 5 is not reached in this frame. The exception is logged instead of
    // leaving player.Step, and the next frame runs both methods.
    EXPECT_THAT(Frame(), ElementsAre("failing.Tick"));
    EXPECT_THAT(log.Texts(Engine::LogType::Exception), ElementsAre("frame hook failed"));
    EXPECT_THAT(Frame(), ElementsAre("failing.Tick", "after.Tick"));
}

TEST_F(LogicControllerTest, TheDisableHookDisposesEverythingOnceAndDropsEveryHook) {
    GraphMaker scene;
    scene.Add("Mortal", "scene");
    AddSceneGraph(scene);
    Wake();
    GraphMaker joined;
    joined.Add("Mortal", "joined");
    controller->RunLogicExternal(&joined.Storage);
    GraphMaker instance;
    instance.Add("Mortal", "instance");
    std::string id = controller->RunLogicInstance(&instance.Storage);
    Frame();

    Journal().clear();
    // Disabling disposes the scene graph, the joined graph and the running instance in that order,
    // and clears the static instance pointer.
    object.SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("scene.Dispose", "joined.Dispose", "instance.Dispose"));
    EXPECT_EQ(LogicController::Instance(), nullptr);

    controller->StopLogicInstance(id);
    // Enabling and disabling again adds no notes, so the graphs are neither rebuilt nor disposed
    // twice. The frame after the last enabling is empty as well, which shows that the tick hooks
    // are gone.
    object.SetActive(true);
    object.SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("scene.Dispose", "joined.Dispose", "instance.Dispose"));
    object.SetActive(true);
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(LogicControllerTest, ReleasingTheControllerRunsTheDestroyHooksOfItsComponentsOnce) {
    GraphMaker scene;
    scene.Add("Mortal", "scene");
    AddSceneGraph(scene);
    Wake();
    GraphMaker instance;
    instance.Add("Mortal", "stopped");
    // The inner call returns the new id, which is stopped at once. Its Dispose note is cleared
    // below, so the final list has a Dispose for the scene component alone.
    controller->StopLogicInstance(controller->RunLogicInstance(&instance.Storage));

    // Released before the end of the frame that carries the stopped component's destroy.
    Journal().clear();
    // This ends the host object and the controller on it, so neither `object` nor `controller` may
    // be used after this line.
    Engine::Object::DestroyImmediate(&object);
    player.Step();
    // One Destroyed note is expected for each component, even though the stopped one had a destroy
    // pending when its controller was released. The order between the graphs is left open.
    EXPECT_THAT(Journal(), ::testing::UnorderedElementsAre("scene.Dispose", "scene.Destroyed",
                                                           "stopped.Destroyed"));
}

TEST_F(LogicControllerTest, TheSceneObjectTableComesFromTheSceneFileAndAnswersByExactId) {
    Engine::Object door("Door");
    Engine::Object gone("Gone");
    TestSupport::NameResolver resolver;
    resolver.objects = {{"Door", &door}, {"Gone", &gone}};
    // "door-id" appears twice with different objects, and the lookup below expects the first entry
    // to win.
    auto json = nlohmann::ordered_json::parse(R"({
        "LastOpenedLogic": 2,
        "_objectLinks": [{"_id": "door-id", "_obj": "Door"}, {"_id": "door-id", "_obj": "Gone"},
                         {"_id": "gone-id", "_obj": "Gone"}]
    })");
    const Engine::TypeInfo& type = *registry.Find<LogicController>();
    EXPECT_TRUE(Engine::JsonApply(json, type.FromObject(controller), type, resolver).empty());
    // Destroyed after the table was filled, so "gone-id" still has an entry but its object must
    // read as null.
    Engine::Object::DestroyImmediate(&gone);

    EXPECT_EQ(controller->LastOpenedLogic, 2);
    EXPECT_EQ(controller->GetObject("door-id"), &door);
    // The id differs from the stored one only in letter case, so the match is case-sensitive.
    EXPECT_EQ(controller->GetObject("DOOR-ID"), nullptr);
    EXPECT_EQ(controller->GetObject("gone-id"), nullptr);
    EXPECT_EQ(controller->GetObject("missing"), nullptr);
}

TEST_F(LogicControllerTest, TheSceneGraphListComesFromTheSceneFile) {
    GraphMaker graph;
    graph.Add("Emitter", "stored");
    Engine::DataAsset asset("Main graph", Core::Serialization::SerializeToBytes(graph.Storage));
    TestSupport::NameResolver resolver;
    resolver.objects = {{"Main graph", &asset}};
    auto json = nlohmann::ordered_json::parse(
        R"({"SceneLogicList": [{"_id": "graph-id", "_data": "Main graph"}]})");
    const Engine::TypeInfo& type = *registry.Find<LogicController>();
    // Applied while the host object is inactive, so the list is filled before the activation below
    // builds the graph from it.
    EXPECT_TRUE(Engine::JsonApply(json, type.FromObject(controller), type, resolver).empty());
    ASSERT_EQ(controller->SceneLogicList.size(), 1u);
    EXPECT_EQ(controller->SceneLogicList[0].Id(), "graph-id");
    EXPECT_EQ(controller->SceneLogicList[0].Name(), "Main graph");

    object.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("stored.Constructor count=0 label= host=Logic"));
}

} // namespace
} // namespace Quelmar::Testing
