/*
 * Checks how model, presenter and view components find each other, start in order, pass states on
 * and fade a window in and out. Spy subclasses write their calls to a shared journal and then,
 * where the base behaviour matters, run the base version. The fixture builds the windows and a
 * controller; a test stores triples in the graph, joins them, and then moves time forward frame by
 * frame with the player. Triples have to be added before the join, because the views can be looked
 * up by name only once the graph has created them.
 */
#include "app/CoreComponents/GUI/MVPCore/MVPCoreTypes.h"
#include "app/CoreComponents/GUI/MVPCore/MVPModelComponent.h"
#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"
#include "app/CoreComponents/GUI/MVPCore/MVPViewComponent.h"
#include "engine/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "tests/components/ObjectTable.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace GameApp::GUI {
namespace {

// Shared by all spies and emptied by the fixture's constructor. Tests clear it again after joining
// when the notes of the start hooks would get in the way.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Entries have the form "AView.Start": the instance name, a dot and the call.
void Note(const Engine::Object& who, const std::string& what) {
    Journal().push_back(who.GetName() + "." + what);
}

// The bases with their start hooks and view calls noted; found by instance name.
struct SpyModel : MVPModelComponent {
    void Start() override {
        Note(*this, "Start");
        MVPModelComponent::Start();
    }
    static constexpr Engine::StoredName<SpyModel> STORED_NAME{"Test.SpyModel"};
    static void Describe(Engine::TypeBuilder<SpyModel>& t) {
        t.Base<MVPModelComponent>();
        t.Override("Start", &SpyModel::Start);
    }
};

struct SpyPresenter : MVPPresenterComponent {
    void Start() override {
        // Noted before the base start runs, so the localization subscription that the base makes
        // shows up after "Start" in the journal.
        Note(*this, "Start");
        MVPPresenterComponent::Start();
    }
    // Replaces the base version without calling it, so a subscription leaves a note and does
    // nothing else.
    void LocalizationSubscribe() override { Note(*this, "LocalizationSubscribe"); }
    void LocalizationUnsubscribe() override { Note(*this, "LocalizationUnsubscribe"); }
    static constexpr Engine::StoredName<SpyPresenter> STORED_NAME{"Test.SpyPresenter"};
    static void Describe(Engine::TypeBuilder<SpyPresenter>& t) {
        t.Base<MVPPresenterComponent>();
        t.Override("Start", &SpyPresenter::Start);
    }
};

struct SpyView : MVPViewComponent {
    // Views by instance name, for example "AView". The pointers do not own the views, and an entry
    // stays after its view is destroyed, so take a view from here only while it lives. A second
    // view of the same name would replace the first.
    static std::map<std::string, SpyView*>& All() {
        static std::map<std::string, SpyView*> views;
        return views;
    }
    void Constructor() override {
        MVPViewComponent::Constructor();
        // Uses the name as the key, so the instance name has to be set before the graph calls this
        // hook.
        All()[GetName()] = this;
    }
    void Start() override {
        Note(*this, "Start");
        MVPViewComponent::Start();
    }
    void PrepareViewWidgets() override { Note(*this, "PrepareViewWidgets"); }
    // Ends here without the base version; a finished opening calls it, which is how the fade tests
    // see the end.
    void UpdateView() override { Note(*this, "UpdateView"); }
    // Notes the state first and then lets the base act on it, so this entry comes before whatever
    // the base notes. The state cases depend on the base call.
    void UpdateView(int state) override {
        Note(*this, "UpdateView " + std::to_string(state));
        MVPViewComponent::UpdateView(state);
    }
    static constexpr Engine::StoredName<SpyView> STORED_NAME{"Test.SpyView"};
    static void Describe(Engine::TypeBuilder<SpyView>& t) {
        t.Base<MVPViewComponent>();
        t.Override("Start", &SpyView::Start);
    }
};

// One frame of a window as the player would draw it.
struct Look {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool active;
    bool visible;
    // Compares alpha exactly. That works because the expected values 0, 0.5 and 1 have exact
    // binary forms: a frame of 0.125 is half of a fade of 0.25.
    bool operator==(const Look&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows readable fields
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{alpha " << look.alpha << ", interactable " << look.interactable << ", blocks "
               << look.blocksRaycasts << ", active " << look.active << ", visible " << look.visible
               << "}";
}

// A controller on an active object, windows "Window1" and "Window2" (canvas groups, hidden and
// not interactable as authored) and a button "Outside"; frames of an eighth of a second, fades
// of a quarter (two frames).
class MVPCoreTest : public ::testing::Test {
protected:
    MVPCoreTest()
        : player(Options()) {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        // Starts from an empty registry, whatever an earlier test left there, and fills it from
        // the engine types up to the spies that derive from the MVP components.
        registry.Clear();
        Engine::RegisterEngineTypes(registry);
        Quelmar::RegisterRuntimeTypes(registry);
        RegisterMVPCoreTypes(registry);
        registry.Register<SpyModel>("Test");
        registry.Register<SpyPresenter>("Test");
        registry.Register<SpyView>("Test");
        Quelmar::AssemblyHelper::Reset(registry);
        Journal().clear();
        SpyView::All().clear();
        controller = &Engine::SceneObject::Create("Logic").AddComponent<Quelmar::LogicController>();
        std::map<std::string, Engine::Object*> table;
        for (const char* name : {"Window1", "Window2"}) {
            // The table holds the canvas group, not its scene object, so "_id": "Window1" in a
            // view's settings leads to the group itself.
            auto& group = Engine::SceneObject::Create(name).AddComponent<Engine::CanvasGroup>();
            group.alpha = 0.0f;
            group.interactable = false;
            group.blocksRaycasts = false;
            group.GetSceneObject().SetActive(false);
            table[name] = &group;
        }
        outside = &Engine::SceneObject::Create("Outside").AddComponent<Engine::Button>();
        // Serves two tests: as the area button that closes a view, and as a container that has no
        // canvas group.
        table["Outside"] = outside;
        Quelmar::Components::Testing::SetObjectTable(*controller, table);
        player.Step(); // the clock has a frame step from here on
    }
    ~MVPCoreTest() override {
        Engine::TypeRegistry::Global().Clear();
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    // Static because it is called while the player member is still being constructed.
    static Engine::PlayerOptions Options() {
        Engine::PlayerOptions options;
        options.frameSeconds = 0.125f;
        return options;
    }

    // Adds a triple "<name>Model", "<name>Presenter", "<name>View" on `container`, linked as
    // the editor links them; the view is stored first and the model last, so only the execute
    // orders put the model's start first.
    void AddTriple(const std::string& name, const std::string& container,
                   const std::string& viewJson = "") {
        // A given viewJson replaces the default settings completely, and `container` is then not
        // used. Such a text has to name its own viewContainer.
        std::string json =
            viewJson.empty() ? R"({"viewContainer": {"_id": ")" + container + R"("}})" : viewJson;
        std::string v = graph.Add("SpyView", name + "View", json);
        std::string p = graph.Add("SpyPresenter", name + "Presenter");
        std::string m = graph.Add("SpyModel", name + "Model");
        // Model and presenter are linked in both directions, and so are presenter and view. Model
        // and view have no direct link; they reach each other through the presenter.
        graph.Link(m, "Model", p, "SetModel");
        graph.Link(p, "Presenter", m, "SetPresenter");
        graph.Link(p, "Presenter", v, "SetPresenter");
        graph.Link(v, "View", p, "SetView");
    }
    // The start hooks run inside this call: the first test reads their notes without stepping a
    // frame.
    void Join() { controller->RunLogicExternal(&graph.Storage); }

    // Takes the name of the triple, so "A" finds "AView". An unknown name throws from at().
    static SpyView& View(const std::string& name) { return *SpyView::All().at(name + "View"); }
    // Needs a view whose container is a living canvas group, since the pointer is dereferenced
    // unchecked. Tests that destroy the container ask viewCanvasGroup() directly afterwards.
    static Engine::CanvasGroup& Group(SpyView& view) { return *view.viewCanvasGroup(); }
    static Look LookOf(SpyView& view) {
        Engine::CanvasGroup& group = Group(view);
        return {group.alpha, group.interactable, group.blocksRaycasts,
                group.GetSceneObject().ActiveSelf(), view.IsVisible()};
    }
    // Opens `view` and runs the frames until the opening has ended.
    void OpenFully(SpyView& view) {
        view.OpenView();
        // One frame more than needed. The call itself does the first fade step (alpha 0.5), the
        // first frame reaches 1.0 and the second ends the opening.
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step();
        }
    }
    // Runs `frames` frames and gives the look after the call (first entry) and after each frame.
    std::vector<Look> Track(SpyView& view, int frames) {
        // The look is taken before any frame is stepped, so the result has frames + 1 entries; two
        // frames give three looks.
        std::vector<Look> looks{LookOf(view)};
        for (int i = 0; i < frames; ++i) {
            player.Step();
            looks.push_back(LookOf(view));
        }
        return looks;
    }

    // Declared before the player, so it is already capturing while the player is constructed and
    // is destroyed after it.
    Engine::LogCapture log;
    Engine::Player player;
    Quelmar::LogicController* controller = nullptr;
    Engine::Button* outside = nullptr;
    Quelmar::Testing::GraphMaker graph;
};

TEST_F(MVPCoreTest, TwoTriplesBindEachMemberToTheOtherTwoOfItsOwnTriple) {
    AddTriple("A", "Window1");
    AddTriple("B", "Window2");
    Join();

    // Grouped by kind, not by triple: both models, then both presenters, then both views. Within a
    // kind the triple added first starts first.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"AModel.Start", "BModel.Start", "APresenter.Start",
                                        "APresenter.LocalizationSubscribe", "BPresenter.Start",
                                        "BPresenter.LocalizationSubscribe", "AView.Start",
                                        "AView.PrepareViewWidgets", "BView.Start",
                                        "BView.PrepareViewWidgets"}))
        << "models start before presenters, presenters before views";
    for (const std::string name : {"A", "B"}) {
        SCOPED_TRACE(name);
        SpyView& view = View(name);
        MVPPresenterComponent* presenter = view.presenter();
        // Stops the test here, because the following lines dereference the presenter.
        ASSERT_NE(presenter, nullptr);
        EXPECT_EQ(presenter->GetName(), name + "Presenter");
        EXPECT_EQ(presenter->view(), &view);
        ASSERT_NE(presenter->model(), nullptr);
        EXPECT_EQ(presenter->model()->GetName(), name + "Model");
        EXPECT_EQ(presenter->model()->presenter(), presenter);
        EXPECT_EQ(presenter->CurrentState(), MVPPresenterComponent::DEACTIVE_STATE);
        EXPECT_FALSE(presenter->ViewIsVisible());
    }
    EXPECT_EQ(Group(View("A")).GetSceneObject().GetName(), "Window1");
    EXPECT_EQ(Group(View("B")).GetSceneObject().GetName(), "Window2");
    EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty());

    Journal().clear();
    // The update travels from the model through its presenter to its view. The single entry also
    // proves that triple B hears nothing of it.
    View("A").presenter()->model()->UpdateModel();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"AView.UpdateView"}));
}

// One state handed to the presenter and what has to follow from it. `currentState` differs from
// `state` on purpose: the presenter reports 1 after DEACTIVE and CLOSE, and 0 after the other
// states listed.
struct StateCase {
    int state;
    int currentState;
    // After the call and the frames a fade needs, from an open view that was deactivated.
    Look after;
    // Runs of the view's opened and closed actions caused by the state alone; the test zeroes its
    // counters after the setup.
    int opened;
    int closed;
};

// Adds the parameter to the same fixture, so the state cases get the windows, the spies and the
// frame length used by the other tests.
class MVPStateTest : public MVPCoreTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MVPStateTest, UpdatePresentSetsTheCurrentStateAndPassesTheStateToTheView) {
    const StateCase& c = GetParam();
    AddTriple("A", "Window1");
    Join();
    SpyView& view = View("A");
    int opened = 0;
    int closed = 0;
    view.viewHasOpen = [&opened] { ++opened; };
    view.viewHasClose = [&closed] { ++closed; };
    OpenFully(view);
    // Starting from a shown view that is not interactable separates the cases: ACTIVE has to turn
    // interactivity back on, while states the base ignores have to leave it off.
    view.presenter()->UpdatePresent(MVPPresenterComponent::DEACTIVE_STATE);
    ASSERT_EQ(LookOf(view), (Look{1.0f, false, true, true, true}));
    // The setup opening has already run the opened action once.
    opened = closed = 0;
    Journal().clear();

    view.presenter()->UpdatePresent(c.state);
    EXPECT_EQ(view.presenter()->CurrentState(), c.currentState);
    ASSERT_FALSE(Journal().empty());
    // Read before any frame is stepped, and only the first entry, since a state such as OPEN adds
    // a further "UpdateView" when its fade ends.
    EXPECT_EQ(Journal().front(), "AView.UpdateView " + std::to_string(c.state));
    // Enough for a complete fade; states that do not fade have to keep their look over these
    // frames.
    Frames(3);
    EXPECT_EQ(LookOf(view), c.after);
    EXPECT_EQ(view.presenter()->ViewIsVisible(), c.after.visible);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(closed, c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    States, MVPStateTest,
    ::testing::Values(
        // ACTIVE: shown and interactable again.
        StateCase{0, 0, {1.0f, true, true, true, true}, 0, 0},
        // DEACTIVE: stays shown, not interactable.
        StateCase{1, 1, {1.0f, false, true, true, true}, 0, 0},
        // PREPARE, DOWNLOADING, COMPLETE: the base view leaves everything as it is.
        StateCase{2, 0, {1.0f, false, true, true, true}, 0, 0},
        StateCase{3, 0, {1.0f, false, true, true, true}, 0, 0},
        StateCase{4, 0, {1.0f, false, true, true, true}, 0, 0},
        // CLOSE: fades out and runs the closed action.
        StateCase{5, 1, {0.0f, false, false, false, false}, 0, 1},
        // UPDATE: nothing in the base.
        StateCase{6, 0, {1.0f, false, true, true, true}, 0, 0},
        // HIDE: inactive at once; alpha, interactivity and visibility stay.
        StateCase{7, 0, {1.0f, false, true, false, true}, 0, 0},
        // OPEN: fades in again and ends interactable, running the opened action.
        StateCase{8, 0, {1.0f, true, true, true, true}, 1, 0}),
    [](const ::testing::TestParamInfo<StateCase>& info) {
        // GoogleTest allows only letters, digits and underscores here and needs unique names. The
        // state number gives both, as in "State5".
        return "State" + std::to_string(info.param.state);
    });

TEST_F(MVPCoreTest, OpeningAndClosingFadeFrameByFrameAndEndOneFrameAfterTheFullTime) {
    AddTriple("A", "Window1");
    Join();
    SpyView& view = View("A");
    std::vector<std::string> events;
    // Asks the view at the moment the action runs, which pins down that opening raises it before
    // the view counts as visible.
    view.viewHasOpen = [&events, &view] {
        events.push_back(view.IsVisible() ? "opened while visible" : "opened");
    };
    view.viewHasClose = [&events] { events.push_back("closed"); };
    // Drops the notes of the start hooks, so that the one UpdateView at the end of the opening
    // stands alone.
    Journal().clear();

    view.OpenView([&events] { events.push_back("open complete"); });
    EXPECT_EQ(events, (std::vector<std::string>{"opened"})) << "runs before the view is visible";
    EXPECT_EQ(Track(view, 2), (std::vector<Look>{
                                  {0.5f, false, false, true, true}, // the first eighth second
                                  {1.0f, false, false, true, true}, // full time reached
                                  {1.0f, true, true, true, true},   // the frame after
                              }));
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "open complete"}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"AView.UpdateView"}));

    events.clear();
    // Interactivity goes off in the call itself, but the group keeps blocking raycasts until the
    // last step, which also deactivates the window and ends visibility.
    view.CloseView([&events] { events.push_back("close complete"); });
    EXPECT_EQ(Track(view, 2), (std::vector<Look>{
                                  {0.5f, false, true, true, true},
                                  {0.0f, false, true, true, true},
                                  {0.0f, false, false, false, false},
                              }));
    // The action given to the call runs before the view's own closed action.
    EXPECT_EQ(events, (std::vector<std::string>{"close complete", "closed"}));
    Frames(2);
    EXPECT_EQ(events.size(), 2u) << "each action runs once";
}

TEST_F(MVPCoreTest, AClosedViewStaysNotInteractableUntilTheNextOpeningHasEnded) {
    AddTriple("A", "Window1");
    Join();
    SpyView& view = View("A");
    OpenFully(view);
    view.CloseView();
    Frames(3);

    view.OpenView();
    // The looks match those of a first opening, so closing has put the group back to where it
    // began: neither interactable nor blocking raycasts until the fade is over.
    EXPECT_EQ(Track(view, 2), (std::vector<Look>{
                                  {0.5f, false, false, true, true},
                                  {1.0f, false, false, true, true},
                                  {1.0f, true, true, true, true},
                              }));
}

TEST_F(MVPCoreTest, ACloseDuringTheOpeningRunsAlongsideItAndBothFinish) {
    AddTriple("A", "Window1");
    Join();
    SpyView& view = View("A");
    int opens = 0;
    int closes = 0;
    view.OpenView([&opens] { ++opens; });
    // No frame is stepped between the two calls, so both fades are running at once and each still
    // has to report its own end.
    view.CloseView([&closes] { ++closes; });
    Frames(3);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
    // The opening ended first (it started first) and made the group interactable; the closing
    // ended in the same frame and hid it.
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(Group(view).GetSceneObject().ActiveSelf());
}

TEST_F(MVPCoreTest, ASecondShowWhileOpeningOrOpenIsIgnored) {
    AddTriple("A", "Window1");
    Join();
    SpyView& view = View("A");
    std::vector<std::string> events;
    // Makes an action that appends `what` to the events. The pointer is copied, which is fine for
    // the string literals passed here.
    auto note = [&events](const char* what) { return [&events, what] { events.push_back(what); }; };

    EXPECT_TRUE(view.OpenOnShow(note("opened 1"), note("closed 1")));
    // Alpha has reached 1.0 after this frame, but the opening ends one frame later, so the view
    // still counts as opening.
    player.Step();
    EXPECT_FALSE(view.OpenOnShow(note("opened 2"), note("closed 2"))) << "while opening";
    Frames(2);
    EXPECT_FALSE(view.OpenOnShow(note("opened 3"), note("closed 3"))) << "while open";
    view.CloseView();
    Frames(3);
    // The refused calls returned false; their actions neither ran nor replaced the ones stored by
    // the first call.
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1", "closed 1"}));

    // The stored actions stay: a later close of the view runs the same closed action again.
    view.OpenView();
    Frames(3);
    view.CloseView();
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1", "closed 1", "opened 1", "closed 1"}));
}

TEST_F(MVPCoreTest, TheOutsideAreaButtonClosesTheView) {
    AddTriple("A", "Window1",
              R"({"viewContainer": {"_id": "Window1"}, "areaButton": {"_id": "Outside"}})");
    Join();
    SpyView& view = View("A");
    OpenFully(view);
    // The click only starts the closing; the frames after it complete the fade.
    outside->onClick.Invoke();
    Frames(3);
    EXPECT_FALSE(view.IsVisible());
}

TEST_F(MVPCoreTest, AViewWithoutCanvasGroupIsLoggedAndItsFadesDoNothing) {
    // The id leads to a button, so the container is found but is not the canvas group that the
    // view needs.
    AddTriple("A", "Window1", R"({"viewContainer": {"_id": "Outside"}})");
    Join();
    SpyView& view = View("A");
    EXPECT_EQ(log.Texts(Engine::LogType::Error),
              (std::vector<std::string>{"[MVPViewComponent]: view container of [AView] is no "
                                        "canvas group, the view cannot be shown"}));
    int completes = 0;
    view.OpenView([&completes] { ++completes; });
    Frames(3);
    // The completion is dropped rather than run early, so a caller cannot wait for it on such a
    // view.
    EXPECT_EQ(completes, 0);
    view.UpdateView(MVPPresenterComponent::ACTIVE_STATE); // nothing to act on
}

// What is left when something goes away mid-fade: the fade stops without its final steps.
TEST_F(MVPCoreTest, AContainerDestroyedMidFadeEndsTheFadeWithoutItsFinalSteps) {
    AddTriple("A", "Window1");
    AddTriple("B", "Window2");
    Join();
    SpyView& a = View("A");
    SpyView& b = View("B");
    // Opened fully first, so that its closing starts from a visible view and the check at the end
    // can tell whether it finished.
    OpenFully(b);
    int done = 0;
    // All four actions share one counter, so zero means that none of them ran. The opened action
    // of A is not counted, because it would run in the OpenView call itself.
    a.viewHasClose = [&done] { ++done; };
    b.viewHasClose = [&done] { ++done; };
    Journal().clear();

    a.OpenView([&done] { ++done; });
    b.CloseView([&done] { ++done; });
    // Takes effect later, not in this call, so both fades have already begun when their containers
    // disappear.
    Engine::Object::Destroy(&Group(a).GetSceneObject());
    Engine::Object::Destroy(&Group(b).GetSceneObject());
    Frames(4);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Journal().empty()) << "no UpdateView after an opening that lost its container";
    EXPECT_TRUE(b.IsVisible()) << "the closing did not reach its end";
    EXPECT_EQ(a.viewCanvasGroup(), nullptr);
}

TEST_F(MVPCoreTest, AViewOrHostDestroyedMidFadeRunsNothingMore) {
    AddTriple("A", "Window1");
    AddTriple("B", "Window2");
    Join();
    SpyView& a = View("A");
    SpyView& b = View("B");
    // Taken while the view exists, because the group is looked up through it. The window is an
    // object of its own and survives the view.
    Engine::CanvasGroup& group = Group(a);
    int done = 0;
    a.OpenView([&done] { ++done; });
    Engine::Object::Destroy(&a);
    Frames(3);
    EXPECT_EQ(done, 0);
    // The destroy takes effect at the end of the frame that still fades to full alpha; the
    // frame that would end the opening never comes.
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_FALSE(group.interactable);

    // The logic host goes away mid-fade (its scene is unloaded).
    Engine::CanvasGroup& bGroup = Group(b);
    b.OpenView([&done] { ++done; });
    // The fixture's destructor does not use the controller, so a test may destroy its host.
    Engine::Object::Destroy(&controller->GetSceneObject()); // frees the views too
    Frames(3);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(bGroup.interactable);
}

} // namespace
} // namespace GameApp::GUI
