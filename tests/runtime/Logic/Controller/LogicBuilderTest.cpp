/*
 * Tests how a stored graph is turned into live components, wired pins, bound variables and ordered
 * hooks. A test fills the fixture's graph through GraphMaker, calls Build, and then drives the
 * result by firing an Emitter, calling the collected hooks or setting a variable. What the
 * components did is read from the shared journal, and what the builder refused from the captured
 * log. The journal also holds lines from construction hooks, so tests clear it after Build when
 * only later calls matter.
 */
#include "runtime/Logic/Controller/LogicBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "runtime/Logic/Controller/HookMethodMap.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

struct Host : Engine::Behaviour {};

class LogicBuilderTest : public GraphTest {
protected:
    // Gives the hook kinds a list before anything is built, so that Find can be dereferenced even
    // for a kind that no component uses, such as LateFrameHook in a test below.
    LogicBuilderTest() {
        hookMethods.AddEmptyLists();
        host.SetName("Host");
    }

    // The builder returns nothing; its results land in the fixture's containers through the
    // pointers of the target.
    void Build() {
        LogicBuilder::Build(graph.Storage,
                            LogicBuildTarget{&host, &components, &disposables, &hookMethods});
    }

    // Returns null both when no component has the name and when the first one with that name is
    // not a T. Tests that dereference the result rely on the component having been built.
    template <class T = LogicComponent>
    T* Find(const std::string& name) {
        for (const auto& component : components) {
            if (component->GetName() == name) {
                return dynamic_cast<T*>(component.get());
            }
        }
        return nullptr;
    }

    // Clears the journal before calling the hooks, so the returned lines come from them alone.
    // Hooks of a kind that takes a bool get true, which is why the pause test expects "Paused
    // true".
    std::vector<std::string> CallHooks(HookKind kind) {
        Journal().clear();
        for (const HookMethodData& method : *hookMethods.Find(kind)) {
            if (TakesBool(kind)) {
                method.Call(true);
            } else {
                method.Call();
            }
        }
        return Journal();
    }

    // Declared before the host and the components: the player exists before the scene object is
    // created and, as members are destroyed in reverse, outlives the components.
    Engine::Player player;
    Host& host = Engine::SceneObject::Create("Logic").AddComponent<Host>();
    // Owns the built components. The disposables below are plain pointers and must not be used
    // once the components are cleared.
    std::vector<std::unique_ptr<LogicComponent>> components;
    std::vector<IDisposable*> disposables;
    HookMethodMap hookMethods;
};

TEST_F(LogicBuilderTest, LinksAreWiredInCallOrderWithNegativeOrdersLast) {
    std::string emitter = graph.Add("Emitter", "E");
    // Stored in an order that differs from the expected one, so wiring links simply as they come
    // would fail: 0 must fire before 5 although it is added later.
    const std::int32_t orders[] = {5, -1, 0, std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t order : orders) {
        std::string receiver = graph.Add("Receiver", "R" + std::to_string(order));
        graph.Link(emitter, "Fire", receiver, "In", order);
    }
    Build();
    Journal().clear();
    Find<Emitter>("E")->OnTrigger();

    ASSERT_EQ(Journal().size(), 4u);
    EXPECT_EQ(Journal()[0], "R0.In");
    EXPECT_EQ(Journal()[1], "R5.In");
    // The order -1 ranks with the largest int32 value, after 0 and 5. Which of these two comes
    // first is left open, so they are compared without order.
    EXPECT_THAT(std::vector<std::string>(Journal().begin() + 2, Journal().end()),
                UnorderedElementsAre("R-1.In", "R2147483647.In"));
    EXPECT_TRUE(log.Entries().empty());
}

// Graphs name components by GUID texts, but any text is an id, matched exactly: case and
// every character count.
TEST_F(LogicBuilderTest, IdsOfEveryFormAreMatchedExactly) {
    // Writes the item directly because GraphMaker::Add lets the storage make the id, while this
    // test needs ids of its own choosing.
    auto add = [this](const std::string& type, const std::string& name, const std::string& id) {
        auto& data = graph.Storage.Components.Items.emplace_back(Identifier::StoredId{id});
        data.Assembly = "Test";
        data.Type = "Test." + type;
        data.InstanceName = name;
    };
    add("Emitter", "E", "e");
    // The first two ids differ only in letter case and the third only in its separators, yet each
    // must name a separate component. The loop index serves as call order, which fixes the journal
    // as R0 to R3.
    const std::string ids[] = {"3f2504e0-4f89-11d3-9a0c-0305e82c3301",
                               "3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                               "3f2504e0+4f89+11d3+9a0c+0305e82c3301", ""};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        add("Receiver", "R" + std::to_string(i), ids[i]);
        graph.Link("e", "Fire", ids[i], "In", static_cast<std::int32_t>(i));
    }
    // Near misses of the ids above name nothing and are skipped silently.
    for (const char* stranger : {"3F2504E0-4f89-11d3-9a0c-0305e82c3301",
                                 "3f2504e0-4f89-11d3-9a0c-0305e82c3302", "E", " e"}) {
        graph.Link("e", "Fire", stranger, "In", 0);
    }
    Build();
    Journal().clear();
    Find<Emitter>("E")->OnTrigger();

    EXPECT_THAT(Journal(), ElementsAre("R0.In", "R1.In", "R2.In", "R3.In"));
    EXPECT_TRUE(log.Entries().empty());
}

// Emitter fires both outputs inside its construction hook. Had the links been wired by then, R
// would have written to the journal, so the single constructor line proves that parameters and
// host come first and links later.
TEST_F(LogicBuilderTest, TheConstructionHookSeesParametersAndHostButNoLinks) {
    std::string emitter = graph.Add("Emitter", "E", R"({"Count": 3, "Label": "wheel"})");
    std::string receiver = graph.Add("Receiver", "R");
    graph.Link(emitter, "Fire", receiver, "In");
    graph.Link(emitter, "Number", receiver, "Value");
    Build();
    EXPECT_THAT(Journal(), ElementsAre("E.Constructor count=3 label=wheel host=Host"));

    Journal().clear();
    Find<Emitter>("E")->OnTrigger();
    // Both links have the default call order, but they hang on different outputs: the sequence
    // comes from OnTrigger, which fires Fire before Number. The 3 is the stored Count.
    EXPECT_THAT(Journal(), ElementsAre("R.In", "R.Value 3"));
}

// Unlike a faulty component, an inactive one is a normal state of a graph: neither it nor the link
// that points to it may leave a log entry.
TEST_F(LogicBuilderTest, AnInactiveComponentMakesNothingAndItsLinksAreSkippedSilently) {
    std::string emitter = graph.Add("Emitter", "E");
    std::string receiver = graph.Add("Receiver", "R");
    graph.Storage.Components.ModifyComponentActive(receiver, false);
    graph.Link(emitter, "Fire", receiver, "In");
    Build();

    EXPECT_EQ(components.size(), 1u);
    EXPECT_EQ(Find("R"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

// Covers an unknown type, a known type name under the wrong library, a registered class that is no
// component, and the runtime's own "Quelmar.Variable". A registered class such as Stranger is
// logged by its short name, an unknown one by the stored text.
TEST_F(LogicBuilderTest, AComponentThatIsNoLogicComponentIsLoggedAndTheRestIsBuilt) {
    struct Case {
        const char* library;
        const char* type;
        const char* logged;
    };
    const Case cases[] = {
        {"Test", "Test.Missing",
         "[Quelmar]: error create component, component is not LogicComponent [type = "
         "Test.Missing]"},
        {"Elsewhere", "Test.Emitter",
         "[Quelmar]: error create component, component is not LogicComponent [type = "
         "Test.Emitter]"},
        {"Test", "Test.Stranger",
         "[Quelmar]: error create component, component is not LogicComponent [type = Stranger]"},
        {"Quelmar", "Quelmar.Variable",
         "[Quelmar]: error create component, component is not LogicComponent [type = Variable]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        graph = GraphMaker();
        // Needed because the fixture is reused for each case. The disposables are not cleared,
        // which works as long as the cases use no Disposer; one would leave a pointer to a
        // destroyed component there.
        components.clear();
        log.Clear();
        std::string broken = graph.Add("", "broken", "{}", c.library);
        // Replaces the type name that Add composed from the library, so that a case can pair any
        // library with any type.
        graph.Storage.Components.Items.back().Type = c.type;
        std::string receiver = graph.Add("Receiver", "R");
        graph.Link(broken, "Fire", receiver, "In");
        Build();

        // Exactly one error is expected, so the link that starts at the refused component must be
        // skipped without a message of its own.
        EXPECT_THAT(Errors(), ElementsAre(c.logged));
        ASSERT_EQ(components.size(), 1u);
        EXPECT_NE(Find("R"), nullptr);
    }
}

// A fault in a link costs only that link: both components must still be built. In the last case
// Fire carries no value while Value needs an int; the reverse, a typed output into an input
// without value, is allowed and tested further down.
TEST_F(LogicBuilderTest, PinFaultsAreLoggedAndTheLinkIsSkipped) {
    struct Case {
        const char* name;
        const char* sourceType;
        const char* output;
        const char* targetType;
        const char* input;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"output pin names no field",
         "Emitter",
         "Nothing",
         "Receiver",
         "In",
         {"[Quelmar]: error create link, output point is null. Component [target], Point "
          "[Nothing]"}},
        {"output pin names a field that is no output point",
         "Emitter",
         "Count",
         "Receiver",
         "In",
         {"[Quelmar]: error create link, output point is null. Component [target], Point "
          "[Count]"}},
        {"input pin names no field",
         "Emitter",
         "Fire",
         "Receiver",
         "Nothing",
         {"[Quelmar]: error create link, input point is null. Component [source], Point "
          "[Nothing]"}},
        {"input point without handler",
         "Emitter",
         "Fire",
         "Receiver",
         "Silent",
         {"[Quelmar]: error create link, input point handler is null.  Component [source], "
          "Point [Silent], "}},
        {"output pin missing from the pin map",
         "Pinned",
         "Hidden",
         "Receiver",
         "In",
         {"[Quelmar]: error parsing output point [Hidden]"}},
        {"input pin missing from the pin map",
         "Emitter",
         "Fire",
         "Pinned",
         "Closed",
         {"[Quelmar]: error parsing input point [Closed]"}},
        {"value types that cannot be joined",
         "Emitter",
         "Fire",
         "Receiver",
         "Value",
         {"[Quelmar]: error create link, point value types do not match. Component [source], "
          "Point [Fire] -> Component [target], Point [Value]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graph = GraphMaker();
        components.clear();
        log.Clear();
        std::string source = graph.Add(c.sourceType, "source");
        std::string target = graph.Add(c.targetType, "target");
        graph.Link(source, c.output, target, c.input);
        Build();

        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(components.size(), 2u);
        Journal().clear();
        // Find casts to Emitter, so for the case with a Pinned source it gives null and nothing is
        // fired; there the logged error is the check that counts.
        if (auto* emitter = Find<Emitter>("source")) {
            emitter->OnTrigger();
        }
        EXPECT_TRUE(Journal().empty());
    }
}

// Shown is offered by a marker and resolved to the field of that name, while Made is handed over
// as a point and is not described as a field at all. Firing E calls Open, whose handler fires
// Shown and then Made.
TEST_F(LogicBuilderTest, PinMapsOfferTheirPointsAndFieldMarkersTheFieldsOfThatName) {
    std::string emitter = graph.Add("Emitter", "E");
    std::string pinned = graph.Add("Pinned", "P");
    std::string shown = graph.Add("Receiver", "Shown");
    std::string made = graph.Add("Receiver", "Made");
    graph.Link(emitter, "Fire", pinned, "Open", 0);
    graph.Link(pinned, "Shown", shown, "In", 1);
    graph.Link(pinned, "Made", made, "In", 2);
    Build();

    EXPECT_TRUE(Errors().empty());
    // Exactly one plain log line is expected, for the output resolved through a marker; the input
    // marker Open and the direct point Made add none.
    EXPECT_THAT(log.Texts(Engine::LogType::Log), ElementsAre("P (Test.Pinned)/Shown"));
    Journal().clear();
    Find<Emitter>("E")->OnTrigger();
    EXPECT_THAT(Journal(), ElementsAre("Shown.In", "Made.In"));
}

// The int 7 is dropped for In, which takes no value, and arrives at Any wrapped in an
// Engine::Value that still holds an int; otherwise the journal would read "Any ?".
TEST_F(LogicBuilderTest, ATypedOutputFeedsUntypedAndObjectInputs) {
    std::string emitter = graph.Add("Emitter", "E", R"({"Count": 7})");
    std::string receiver = graph.Add("Receiver", "R");
    graph.Link(emitter, "Number", receiver, "In", 0);
    graph.Link(emitter, "Number", receiver, "Any", 1);
    Build();
    Journal().clear();
    Find<Emitter>("E")->OnTrigger();
    EXPECT_THAT(Journal(), ElementsAre("R.In", "R.Any 7"));
}

// The orders are -2 for model and reordered, -1 for presenter and 0 for view. The two at -2 are
// expected in their stored order, and the hook without an order goes last although it was added
// first.
TEST_F(LogicBuilderTest, StartHooksAreOrderedByExecuteOrderWhateverTheStoredOrder) {
    graph.Add("Hooked", "unmarked");
    graph.Add("ViewLike", "view");
    graph.Add("PresenterLike", "presenter");
    graph.Add("ModelLike", "model");
    graph.Add("Reordered", "reordered");
    Build();
    EXPECT_THAT(CallHooks(HookKind::StartHook),
                ElementsAre("model.Start", "reordered.Start", "presenter.Start", "view.Start",
                            "unmarked.Start"));
    EXPECT_EQ(hookMethods.Find(HookKind::StartHook)->back().Order,
              ExecuteOrderAttribute::DEFAULT_ORDER);
}

// ModelLike describes only Start itself, so the lines of "second" show that Tick and Paused are
// collected from its base for each component.
TEST_F(LogicBuilderTest, EveryComponentOfAClassRegistersItsOwnAndInheritedHooks) {
    graph.Add("Hooked", "first");
    graph.Add("ModelLike", "second");
    Build();
    EXPECT_THAT(CallHooks(HookKind::FrameHook), ElementsAre("first.Tick", "second.Tick"));
    EXPECT_THAT(CallHooks(HookKind::PauseHook),
                ElementsAre("first.Paused true", "second.Paused true"));
    EXPECT_TRUE(hookMethods.Find(HookKind::LateFrameHook)->empty());
}

// Hooks are gathered per component: car contributes Polish from its base and then its own Tick
// before trailer follows. Sorting by method or by class would break this sequence.
TEST_F(LogicBuilderTest, ABasesPrivateHookIsFoundAndComesBeforeTheClasssOwnHookOfItsKind) {
    graph.Add("PubliclyHooked", "car");
    graph.Add("PrivatelyHooked", "trailer");
    Build();
    EXPECT_THAT(CallHooks(HookKind::FrameHook),
                ElementsAre("car.Polish", "car.Tick", "trailer.Polish"));
}

TEST_F(LogicBuilderTest, DisposableComponentsAreCollectedInCreationOrder) {
    graph.Add("Disposer", "first");
    graph.Add("Receiver", "plain");
    graph.Add("Disposer", "second");
    Build();
    ASSERT_EQ(disposables.size(), 2u);
    for (IDisposable* disposable : disposables) {
        disposable->Dispose();
    }
    // No clearing is needed before this check, since neither Disposer nor Receiver writes to the
    // journal while being built.
    EXPECT_THAT(Journal(), ElementsAre("first.Dispose", "second.Dispose"));
}

// Three faults with different costs. A parameter of the wrong type loses only that field, so E is
// built with Count 0 and its Label kept; a repeated id drops the later item; parameters that do
// not parse drop the whole component.
TEST_F(LogicBuilderTest, AStoredGraphThatBreaksTheDataModelIsReportedItemByItem) {
    std::string emitter = graph.Add("Emitter", "E", R"({"Count": "three", "Label": "kept"})");
    std::string twin = graph.Add("Receiver", "twin");
    // At this point the last item is twin, so the copy carries twin's id and only the instance
    // name tells them apart. The link below must reach the first of the two.
    graph.Storage.Components.Items.push_back(graph.Storage.Components.Items.back());
    graph.Storage.Components.Items.back().InstanceName = "copy"; // the same id twice
    graph.Add("Receiver", "garbled", R"({"In": )");
    graph.Link(emitter, "Fire", twin, "In");
    Build();

    // The errors follow the stored order of the items, which lets each be checked by its index.
    ASSERT_EQ(Errors().size(), 3u);
    EXPECT_EQ(Errors()[0], "[Quelmar]: error component parameters [E, type = Test.Emitter]: "
                           "Count: expected an integer");
    EXPECT_EQ(Errors()[1], "[Quelmar]: error create component, duplicate component id [" + twin +
                               "], component [copy] is skipped");
    EXPECT_THAT(Errors()[2], ::testing::StartsWith("[Quelmar]: error create component, parameters "
                                                   "do not parse [type = Test.Receiver, id = "));
    EXPECT_EQ(components.size(), 2u);
    EXPECT_EQ(Find("copy"), nullptr);
    EXPECT_EQ(Find("garbled"), nullptr);
    EXPECT_THAT(Journal(), ElementsAre("E.Constructor count=0 label=kept host=Host"));

    Journal().clear();
    Find<Emitter>("E")->OnTrigger();
    EXPECT_THAT(Journal(), ElementsAre("twin.In"));
}

TEST_F(LogicBuilderTest, AComponentWhoseConstructionHookFailsIsLoggedAndLeftOutOfTheGraph) {
    std::string broken = graph.Add("Broken", "broken");
    std::string emitter = graph.Add("Emitter", "E");
    std::string receiver = graph.Add("Receiver", "R");
    graph.Link(broken, "Fire", receiver, "In");
    graph.Link(emitter, "Fire", receiver, "In");
    Build();

    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::StartsWith("[Quelmar]: error create component, "
                                                   "construction hook failed [type = Test.Broken"));
    EXPECT_THAT(Errors()[0], ::testing::EndsWith(": no wheels"));
    // The failed component still counts among the built ones, and Find returns it; being left out
    // means that its links are not wired. Firing both emitters must therefore give a single
    // "R.In", the one from E.
    EXPECT_EQ(components.size(), 3u);
    Journal().clear();
    Find<Emitter>("broken")->OnTrigger();
    Find<Emitter>("E")->OnTrigger();
    EXPECT_THAT(Journal(), ElementsAre("R.In"));
}

// Tries a field that does not exist, a plain int field, and a link field of type int with a float
// variable. The first gives a warning and the other two errors, and none of them may leave Shared
// bound.
TEST_F(LogicBuilderTest, VariableLinksBindOnlyAVariableLinkFieldToAVariableOfItsType) {
    std::string watcher = graph.Add("Watcher", "W");
    std::string number = graph.Add("IntVariable", "number");
    std::string decimal = graph.Add("FloatVariable", "decimal");
    graph.VariableLink(watcher, "Missing", number);
    graph.VariableLink(watcher, "Plain", number);
    graph.VariableLink(watcher, "Shared", decimal);
    Build();

    EXPECT_THAT(log.Texts(Engine::LogType::Warning),
                ElementsAre("[Quelmar]: warning for variable link set, variable not found. [W, "
                            "number]"));
    EXPECT_THAT(Errors(),
                ElementsAre("[Quelmar]: error for variable link set, field [Plain] is not a "
                            "variable link. [W, number]",
                            "[Quelmar]: error for variable link set, [decimal "
                            "(Test.FloatVariable)] is no variable of the type of field [Shared]. "
                            "[W, decimal]"));
    EXPECT_FALSE(Find<Watcher>("W")->Shared.VariableWasSet());
}

// Watcher adds its handler in the construction hook, before the link is bound, so the handler has
// to wait and be subscribed on binding.
TEST_F(LogicBuilderTest, AVariableLinkBindsTheFieldAndSubscribesItsPendingCallback) {
    std::string watcher = graph.Add("Watcher", "W");
    std::string number = graph.Add("IntVariable", "number", R"({"_value": 4})");
    graph.VariableLink(watcher, "Shared", number);
    Build();

    auto* link = &Find<Watcher>("W")->Shared;
    ASSERT_TRUE(link->VariableWasSet());
    EXPECT_EQ(link->Value(), 4);
    Find<IntVariable>("number")->SetValue(9);
    // The journal was not cleared after Build, so this also shows that binding to a variable that
    // already holds 4 does not call the handler; only SetValue(9) does.
    EXPECT_THAT(Journal(), ElementsAre("W.Set 9"));
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace Quelmar::Testing
