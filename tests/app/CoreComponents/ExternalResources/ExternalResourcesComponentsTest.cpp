/*
 * Runs the external resource components inside a logic graph and checks what they send out. A
 * driver component stands at both ends: its output points feed the components under test, and its
 * input points append lines to a shared journal. A test opens the graph, fires the outputs through
 * the static pointer to the driver and compares the journal, while manager, server and player come
 * from the base fixture. The graph has to be open before the driver is used, and closing it
 * destroys the host object that carries the controller.
 */
#include "engine/describe/TypeBuilder.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/LibraryNames.h"
#include "tests/app/Core/ExternalResourceManager/ExternalResourceManagerFixture.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"

namespace ExternalResourcesTests {
namespace {

// Outlives a single test, so the fixture's constructor empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Fires the graph's inputs for the test and notes what reaches it.
struct Driver : Quelmar::LogicComponent {
    Quelmar::OUTPUT_POINT<> Prepare;
    Quelmar::OUTPUT_POINT<> Start;
    Quelmar::OUTPUT_POINT<float> Progress;
    Quelmar::OUTPUT_POINT<> Stop;
    Quelmar::INPUT_POINT<> Done;
    Quelmar::INPUT_POINT<> Started;
    Quelmar::INPUT_POINT<float> Progressed;
    Quelmar::INPUT_POINT<> Stopped;
    // The graph creates the driver, so tests reach it through this pointer. Use it between
    // OpenGraph and CloseGraph: constructing the driver sets it, and closing the graph does not
    // reset it.
    inline static Driver* current = nullptr;

    void Constructor() override {
        current = this;
        Done.Handler = [] { Journal().push_back("Complete"); };
        Started.Handler = [] { Journal().push_back("Start"); };
        // std::to_string writes six decimals, so 0.5f is noted as "Progress 0.500000".
        Progressed.Handler = [](float p) { Journal().push_back("Progress " + std::to_string(p)); };
        Stopped.Handler = [] { Journal().push_back("Stop"); };
    }
    static constexpr Engine::StoredName<Driver> STORED_NAME{"Test.Driver"};
    static void Describe(Engine::TypeBuilder<Driver>& t) {
        t.Base<Quelmar::LogicComponent>();
        // The links in OpenGraph find the points by these names, so a rename has to be made in
        // both places.
        t.Field("Prepare", &Driver::Prepare);
        t.Field("Start", &Driver::Start);
        t.Field("Progress", &Driver::Progress);
        t.Field("Stop", &Driver::Stop);
        t.Field("Done", &Driver::Done);
        t.Field("Started", &Driver::Started);
        t.Field("Progressed", &Driver::Progressed);
        t.Field("Stopped", &Driver::Stopped);
    }
};

class ExternalResourcesComponentsTest : public ManagerTest {
protected:
    ExternalResourcesComponentsTest() {
        Engine::TypeRegistry::Global().Register<Driver>("Test");
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
        Journal().clear();
        Driver::current = nullptr;
    }
    ~ExternalResourcesComponentsTest() override {
        // Destroys the graph while the manager and player still exist; the base fixture is torn
        // down after this body.
        CloseGraph();
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    // The three components joined to the driver on a controller of their own.
    void OpenGraph() {
        Engine::SceneObject& logic = Engine::SceneObject::Create("Logic");
        graphHost = &logic;
        Quelmar::LogicController& controller = logic.AddComponent<Quelmar::LogicController>();
        Quelmar::Testing::GraphMaker graph;
        // Stores a component of the game library with empty settings and returns its id, which the
        // links below need.
        auto add = [&graph](const std::string& type, const std::string& name) {
            auto& data =
                graph.Storage.Components.AddComponent(Quelmar::GAME_LIBRARY_STR, type, {}, "{}");
            data.InstanceName = name;
            return data.Id();
        };
        const std::string resources = add("ExternalResourcesComponent", "Resources");
        const std::string send = add("SendLoadingExternalResourceMessage", "Send");
        const std::string receive = add("LoadingExternalResourceMessage", "Receive");
        const std::string driver = graph.Add("Driver", "Driver");
        graph.Link(driver, "Prepare", resources, "Prepare");
        graph.Link(resources, "Complete", driver, "Done");
        for (const char* pin : {"Start", "Progress", "Stop"}) {
            graph.Link(driver, pin, send, pin);
        }
        graph.Link(receive, "Start", driver, "Started");
        graph.Link(receive, "Progress", driver, "Progressed");
        graph.Link(receive, "Stop", driver, "Stopped");
        controller.RunLogicExternal(&graph.Storage);
        player.Step();
        ASSERT_NE(Driver::current, nullptr);
    }
    void CloseGraph() {
        // The null check lets the disposal test close the graph itself and the destructor call
        // this again.
        if (graphHost != nullptr) {
            Engine::Object::DestroyImmediate(graphHost);
            graphHost = nullptr;
        }
    }

    Engine::SceneObject* graphHost = nullptr;
};

TEST_F(ExternalResourcesComponentsTest, PrepareInitializesTheManagerThenCompletes) {
    OpenGraph();
    EXPECT_FALSE(Manager().IsInitialized());
    Driver::current->Prepare.Execute();
    StepUntil([] { return !Journal().empty(); });
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Journal(), std::vector<std::string>{"Complete"});
    EXPECT_TRUE(log.Contains("[ExternalResources]: initialization complete"));

    // Already initialised: completes again, at once.
    Journal().clear();
    Driver::current->Prepare.Execute();
    player.Step();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Complete"});
}

TEST_F(ExternalResourcesComponentsTest, TheLoadingMessageGoesOutAndComesBackAsOutputs) {
    OpenGraph();
    // No frame is stepped before the comparison, so the message and the outputs it causes have to
    // run inside these Execute calls.
    Driver::current->Start.Execute();
    Driver::current->Progress.Execute(0.5f);
    Driver::current->Progress.Execute(0.0f);  // nothing
    Driver::current->Progress.Execute(-1.0f); // nothing
    Driver::current->Stop.Execute();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Start", "Progress " + std::to_string(0.5f), "Stop"}));
}

TEST_F(ExternalResourcesComponentsTest, DisposalCancelsTheManagersRunningPack) {
    OpenGraph();
    Initialize();
    served.Set("p/a.txt", "a");
    blockedHead = "p/a.txt";
    Engine::Task<std::optional<ExternalResourceManager::PackResult>> pack =
        Manager().GetPack({{Url("p/a.txt"), ResourceEnumType::Text}}, nullptr);
    // Waiting until the HEAD request is counted makes sure the pack is under way when the graph is
    // closed.
    StepUntil([&] { return served.Hits("HEAD", "p/a.txt") == 1; });
    CloseGraph();
    server.Release();
    std::optional<ExternalResourceManager::PackResult> result = Run(pack);
    // A cancelled pack still delivers a result, but an empty one, and the file itself is not
    // requested.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(served.Hits("GET", "p/a.txt"), 0);
}

} // namespace
} // namespace ExternalResourcesTests
