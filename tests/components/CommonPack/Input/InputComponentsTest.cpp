/*
 * Runs the touch, touch phase, raycaster state and event trigger components inside small graphs
 * and compares the trace their outputs leave. Two components made for these tests close the gaps:
 * one feeds bools and touch phases into a graph, the other records positions. Simulated fingers
 * enter through the player's input, travel through a frame step into the components or the UI
 * event system, and end as trace entries. A graph must be complete before it is joined, and the
 * objects it needs must exist by then; only afterwards do the tests move fingers or fire inputs.
 */
#include "components/CommonPack/Input/EventSystem/EventTriggerComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/components/ComponentFixture.h"
#include "tests/components/ObjectTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sends a bool or a touch phase when a test asks.
struct Lever : LogicComponent {
    OUTPUT_POINT<bool> Flag;
    OUTPUT_POINT<Engine::TouchPhase> Phase;

    // Holds the lever whose Constructor ran last, which is how a test reaches the instance the
    // graph created from its description. A graph with two levers could reach only the later one
    // this way.
    static Lever*& Last() {
        static Lever* lever = nullptr;
        return lever;
    }
    void Constructor() override { Last() = this; }

    static void Describe(Engine::TypeBuilder<Lever>& t) {
        t.Base<LogicComponent>();
        t.Field("Flag", &Lever::Flag);
        t.Field("Phase", &Lever::Phase);
    }
};

// Writes each position it receives into the trace as "name.At (x, y)".
struct Spot : LogicComponent {
    INPUT_POINT<Engine::Vector2> At;

    void Constructor() override {
        At.Handler = [this](Engine::Vector2 at) {
            Trace().push_back(GetName() + Engine::Format(".At ({0}, {1})", at.x, at.y));
        };
    }
    static void Describe(Engine::TypeBuilder<Spot>& t) {
        t.Base<LogicComponent>();
        t.Field("At", &Spot::At);
    }
};

class InputComponentsTest : public ComponentTest {
protected:
    // Both test types are registered before the registry is handed to AssemblyHelper, so that
    // graphs can name them as "Lever" and "Spot". The fixed screen size gives the pixel
    // coordinates in the tests a known frame.
    InputComponentsTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        registry.Register<Lever>("Test", "Test.Lever");
        registry.Register<Spot>("Test", "Test.Spot");
        AssemblyHelper::Reset(registry);
        Engine::Canvas::SetScreenSize({1000.0f, 500.0f});
    }
    // The screen size is static and outlives the fixture, so it is set back for the tests that run
    // afterwards.
    ~InputComponentsTest() override { Engine::Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    void Fingers(std::vector<Engine::Input::Finger> fingers) {
        player.GetInput().SetTouches(std::move(fingers));
    }
    // A tap takes two frames: one with finger 0 down at the position and one with no finger, which
    // is the release that completes a click.
    void Tap(Engine::Vector2 at) {
        Fingers({{0, at}});
        player.Step();
        Fingers({});
        player.Step();
    }
    // A root canvas with a raycaster and an image (raycast target) covering `rect`.
    Engine::SceneObject& Canvas(const char* name, Engine::Rect rect) {
        // The result is the image, not the canvas root. A caller that wants the raycaster or wants
        // to hide the whole canvas has to go through the image's parent.
        Engine::SceneObject& root = Engine::SceneObject::Create(name);
        root.AddComponent<Engine::Canvas>();
        root.AddComponent<Engine::GraphicRaycaster>();
        Engine::SceneObject& image =
            Engine::SceneObject::Create(std::string(name) + " image", &root.GetTransform());
        auto& rt = image.AddComponent<Engine::RectTransform>();
        // With anchors and pivot all at (0, 0), anchoredPosition is the corner of the rectangle
        // and sizeDelta its plain size. {100, 100, 200, 100} thus covers x from 100 to 300 and y
        // from 100 to 200: a tap at (150, 150) lands on it, one at (600, 400) does not.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = rect.Position();
        rt.sizeDelta = rect.Size();
        image.AddComponent<Engine::Image>();
        return image;
    }

    std::vector<Graph> graphs;
    // As a member initializer this runs before the fixture's constructor body and before a test
    // creates its canvases, so an event system is there for every tap.
    Engine::EventSystem& events =
        Engine::SceneObject::Create("events").AddComponent<Engine::EventSystem>();
};

TEST_F(InputComponentsTest, TouchInputSendsUpToItsLimitOfTouchesEachFrame) {
    Graph graph;
    // The three limits stand for three cases: 2 passes the first two touches, 0 passes all of
    // them, and -1 passes none. The limit is part of each component's name, so the trace tells
    // them apart.
    for (const char* limit : {"2", "0", "-1"}) {
        std::string input =
            graph.Component("TouchInput", std::string("limit") + limit,
                            std::string(R"({"MultiTouch": true, "TouchLimit": )") + limit + "}");
        std::string parts = graph.Component("TouchComponent", std::string("parts") + limit);
        graph.Link(input, "TouchDone", parts, "TouchData");
        graph.Link(parts, "Position", graph.Add("Spot", std::string("pos") + limit), "At");
    }
    Join(graph);
    EXPECT_TRUE(player.GetInput().MultiTouchEnabled());
    Fingers({{0, {1, 1}}, {1, {2, 2}}, {2, {3, 3}}});
    // Three fingers are down. pos2 reports two of them, pos0 all three, and pos-1 has no entry;
    // each component sends its whole batch before the next one starts.
    EXPECT_THAT(Frames(1), ElementsAre("pos2.At (1, 1)", "pos2.At (2, 2)", "pos0.At (1, 1)",
                                       "pos0.At (2, 2)", "pos0.At (3, 3)"));
    Fingers({});
    // These two frames after the fingers lift are left unchecked; the silence is expected from the
    // third.
    Frames(2);
    EXPECT_THAT(Frames(1), IsEmpty()); // no touch, nothing sent
}

TEST_F(InputComponentsTest, SetStateFalseStopsTouchInputAndTheStartHookSetsMultiTouch) {
    Graph graph;
    std::string lever = graph.Add("Lever", "lever");
    std::string input = graph.Component("TouchInput", "input");
    std::string parts = graph.Component("TouchComponent", "parts");
    graph.Link(lever, "Flag", input, "SetState");
    graph.Link(input, "TouchDone", parts, "TouchData");
    graph.Link(parts, "Position", graph.Add("Spot", "pos"), "At");
    Join(graph);
    EXPECT_FALSE(player.GetInput().MultiTouchEnabled()); // its default
    Fingers({{0, {1, 1}}, {1, {2, 2}}});
    // Two fingers are down, but with default settings only the first touch is sent.
    EXPECT_THAT(Frames(1), ElementsAre("pos.At (1, 1)"));
    Lever::Last()->Flag.Execute(false);
    EXPECT_THAT(Frames(1), IsEmpty());
    // Switching the state back on resumes sending for fingers that stayed down the whole time.
    Lever::Last()->Flag.Execute(true);
    EXPECT_THAT(Frames(1), ElementsAre("pos.At (1, 1)"));
}

TEST_F(InputComponentsTest, TouchComponentReportsOnlyItsFingerInOrder) {
    Graph graph;
    std::string input =
        graph.Component("TouchInput", "input", R"({"MultiTouch": true, "TouchLimit": 0})");
    // Both fingers arrive through TouchDone, and the Finger value picks the one whose parts are
    // passed on. Finger 0 moves as well, but must leave nothing in the trace.
    std::string parts = graph.Component("TouchComponent", "finger1", R"({"Finger": 1})");
    std::string probe = graph.Probe("f1");
    std::string spot = graph.Add("Spot", "f1");
    graph.Link(input, "TouchDone", parts, "TouchData");
    graph.Link(parts, "Position", spot, "At");
    graph.Link(parts, "Phase", probe, "Any");
    graph.Link(parts, "DeltaTime", probe, "Float");
    // Position and DeltaPosition share one input of the spot, so only their place in the trace
    // distinguishes them: the position comes first, the delta last.
    graph.Link(parts, "DeltaPosition", spot, "At");
    Join(graph);
    Fingers({{0, {5, 5}}, {1, {10, 20}}});
    // The first step only gives finger 1 a starting point of (10, 20). In the next frame it stands
    // at (13, 24), which makes the phase Moved and the delta (3, 4); 0.25 is the length of the
    // frame in seconds.
    player.Step();
    Fingers({{0, {6, 6}}, {1, {13, 24}}});
    EXPECT_THAT(Frames(1),
                ElementsAre("f1.At (13, 24)", "f1.Any Moved", "f1.Float 0.25", "f1.At (3, 4)"));
}

TEST_F(InputComponentsTest, GetTouchPhaseFiresTheOutputOfThePhaseOnly) {
    Graph graph;
    std::string lever = graph.Add("Lever", "lever");
    std::string phase = graph.Component("GetTouchPhase", "phase");
    graph.Link(lever, "Phase", phase, "Phase");
    for (const char* pin : {"Began", "Moved", "Stationary", "Ended", "Canceled"}) {
        graph.Link(phase, pin, graph.Probe(pin), "In");
    }
    Join(graph);
    Trace().clear();
    // The values are sent out of order so that the trace follows the input and not the order of
    // the links. 2 gives Stationary, 0 Began, 3 Ended, 4 Canceled and 1 Moved; 9 is no known phase
    // and fires no output, which leaves five entries for six values.
    for (int value : {2, 0, 3, 4, 1, 9}) {
        Lever::Last()->Phase.Execute(static_cast<Engine::TouchPhase>(value));
    }
    EXPECT_THAT(Trace(),
                ElementsAre("Stationary.In", "Began.In", "Ended.In", "Canceled.In", "Moved.In"));
}

TEST_F(InputComponentsTest, EventSystemInputStateSwitchesTheRaycastersFoundAtConstruction) {
    Engine::SceneObject& button = Canvas("main", {100, 100, 200, 100});
    Engine::SceneObject& hiddenImage = Canvas("hidden", {0, 0, 10, 10});
    // The whole canvas is hidden, not just its image, and this happens before the graph is joined,
    // so its raycaster sits on an inactive object while the component looks for raycasters.
    Engine::SceneObject& hidden = hiddenImage.GetTransform().GetParent()->GetSceneObject();
    hidden.SetActive(false);
    int clicks = 0;
    // Counts clicks in a variable of the test, so the check covers the full path from finger
    // through raycaster to handler.
    struct Clicker : Engine::Behaviour, Engine::IPointerClickHandler {
        int* count = nullptr;
        void OnPointerClick(Engine::PointerEventData&) override { ++*count; }
    };
    button.AddComponent<Clicker>().count = &clicks;

    Graph graph;
    std::string lever = graph.Add("Lever", "lever");
    std::string pulse = graph.Pulse("internal");
    // SetInternal applies the stored State, here false, while SetExternal applies the bool the
    // lever sends.
    std::string state = graph.Component("EventSystemInputState", "state", R"({"State": false})");
    graph.Link(lever, "Flag", state, "SetExternal");
    graph.Link(pulse, "Out", state, "SetInternal");
    graph.Link(state, "Complete", graph.Probe("done"), "In");
    Join(graph);

    Engine::SceneObject& later = Canvas("later", {0, 0, 10, 10}); // not found: made afterwards
    EXPECT_THAT(Fire("internal"), ElementsAre("done.In"));
    auto enabled = [](Engine::SceneObject& image) {
        return image.GetTransform()
            .GetParent()
            ->GetSceneObject()
            .GetComponent<Engine::GraphicRaycaster>()
            ->IsEnabled();
    };
    EXPECT_FALSE(enabled(button));
    EXPECT_TRUE(enabled(hiddenImage)); // inactive at construction: not found
    EXPECT_TRUE(enabled(later));
    // The button itself is unchanged; with its canvas's raycaster off, the tap finds no target and
    // the count stays at 0.
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);

    Lever::Last()->Flag.Execute(true);
    EXPECT_TRUE(enabled(button));
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// No canvas is created here, so the component has an empty set to switch and must still report
// completion.
TEST_F(InputComponentsTest, EventSystemInputStateWithoutRaycastersStillCompletes) {
    Graph graph;
    std::string state = graph.Component("EventSystemInputState", "state");
    graph.Link(graph.Pulse("internal"), "Out", state, "SetInternal");
    graph.Link(state, "Complete", graph.Probe("done"), "In");
    Join(graph);
    EXPECT_THAT(Fire("internal"), ElementsAre("done.In"));
}

TEST_F(InputComponentsTest, EventTriggerOffersOneOutputPerNamedType) {
    EventTriggerComponent trigger;
    // Four entries give two outputs: the repeated PointerClick is offered once, and
    // InitializePotentialDrag gets no output. Cancel is listed last but comes out first.
    trigger.Events = {
        Engine::EventTriggerType::PointerClick, Engine::EventTriggerType::PointerClick,
        Engine::EventTriggerType::InitializePotentialDrag, Engine::EventTriggerType::Cancel};
    std::vector<std::string> names;
    for (const auto& [name, entry] : trigger.GetOutputPoints()) {
        EXPECT_TRUE(entry.IsFieldMarker());
        names.push_back(name);
    }
    EXPECT_THAT(names, ElementsAre("Cancel", "PointerClick"));
}

TEST_F(InputComponentsTest, EventTriggerFiresOncePerEntryAlsoAfterUpdates) {
    Engine::SceneObject& button = Canvas("main", {100, 100, 200, 100});
    // The table must be set before the join, because the variable component names the button only
    // by the id "button-id".
    SetObjectTable(*controller, {{"button-id", &button}});
    Graph graph;
    std::string target =
        graph.Component("VariableQuelObject", "target", R"({"_value": {"_id": "button-id"}})");
    // The value 4 appears twice, so one tap fires the single PointerClick output twice, once per
    // entry; 2 yields one PointerDown.
    std::string trigger =
        graph.Component("EventTriggerComponent", "trigger", R"({"Events": [4, 2, 4, 12]})");
    graph.VariableLink(trigger, "EngineObject", target);
    graph.Link(trigger, "PointerClick", graph.Probe("click"), "In");
    graph.Link(trigger, "PointerDown", graph.Probe("down"), "In");
    graph.Link(graph.Pulse("update"), "Out", trigger, "Update");
    Join(graph);

    Trace().clear();
    Tap({150, 150});
    EXPECT_THAT(Trace(), ElementsAre("down.In", "click.In", "click.In"));
    // Update must replace what was attached and not add to it. After two updates the button still
    // has one EventTrigger, and a tap leaves the same three entries as before.
    Fire("update");
    Fire("update");
    EXPECT_EQ(button.GetComponents<Engine::EventTrigger>().size(), 1u);
    Trace().clear();
    Tap({150, 150});
    EXPECT_THAT(Trace(), ElementsAre("down.In", "click.In", "click.In"));
    // The trace is deliberately not cleared here: an unchanged list shows that a tap beside the
    // button adds nothing.
    Tap({600, 400});
    EXPECT_THAT(Trace(), ElementsAre("down.In", "click.In", "click.In"));
}

// The EngineObject variable is left unlinked, so the component has no object to attach to when the
// graph is joined.
TEST_F(InputComponentsTest, EventTriggerWithoutItsObjectWarnsAndAttachesNothing) {
    Graph graph;
    graph.Component("EventTriggerComponent", "lonely", R"({"Events": [4]})");
    Join(graph);
    EXPECT_TRUE(log.Contains("[Quelmar]: engineObject [SceneObject] is null or was destroyed. "
                             "[LogicComponent: lonely]"));
}

} // namespace
} // namespace Quelmar::Components::Testing
