/*
 * Checks the components that move control between and into graphs: messages by id, jumps by id
 * pair, RunLogic with StopLogic, and the hook relays. Each graph is built from named components
 * whose pins are linked to probes, then joined and driven by a pulse. Probes write "name.Pin
 * value" to one shared trace, so the expected lists check the order across graphs as well as the
 * content. Joining a graph can itself write to the trace through start hooks, so it is cleared
 * before a measured pulse.
 */
#include "components/BaseComponents/Logic/Utils/RunLogic.h"
#include "engine/random/Guid.h"
#include "runtime/Logic/Storage/Serialization.h"
#include "tests/components/ComponentFixture.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FlowTest : public ComponentTest {};

TEST_F(FlowTest, MessagesReachTheReceiversOfTheirIdInAnotherGraphInSubscriptionOrder) {
    Graph sender;
    std::string send = sender.Pulse("send");
    std::string message =
        sender.Component("SendMessageComponent", "sender", R"({"Message": {"Id": 7}})");
    std::string after = sender.Probe("after");
    sender.Link(send, "Any", message, "SendDataMessage");
    sender.Link(send, "Out", message, "SendEmptyMessage");
    sender.Link(message, "Complete", after, "In");
    Graph receivers;
    for (const char* name : {"first", "second"}) {
        std::string receive =
            receivers.Component("ReceiveMessageComponent", name, R"({"Message": {"Id": 7}})");
        std::string probe = receivers.Probe(std::string(name) + "Probe");
        receivers.Link(receive, "DataMessage", probe, "Any");
        receivers.Link(receive, "EmptyMessage", probe, "In");
    }
    std::string other =
        receivers.Component("ReceiveMessageComponent", "other", R"({"Message": {"Id": 8}})");
    receivers.Link(other, "EmptyMessage", receivers.Probe("otherProbe"), "In");
    Join(sender);
    Join(receivers);

    Trace().clear();
    // Delivery is synchronous: both receivers have run, in the order they were added, before
    // Complete fires. The receiver with id 8 stays silent.
    Pulse::Find("send").Any.Execute(Engine::Value::From(3));
    EXPECT_THAT(Trace(), ElementsAre("firstProbe.Any 3", "secondProbe.Any 3", "after.In"));
    Trace().clear();
    Pulse::Find("send").Any.Execute(Engine::Value()); // a null data message arrives empty
    EXPECT_THAT(Trace(), ElementsAre("firstProbe.In", "secondProbe.In", "after.In"));
    EXPECT_THAT(Fire("send"), ElementsAre("firstProbe.In", "secondProbe.In", "after.In"));
    controller->SetEnabled(false); // teardown unsubscribes
    // The pulse still runs and the sender still completes; with the receivers gone there is just
    // nobody to deliver to.
    EXPECT_THAT(Fire("send"), ElementsAre("after.In"));
}

TEST_F(FlowTest, AJumpLandsOnlyWhereBothGraphIdsPair) {
    Graph from;
    std::string go = from.Pulse("go");
    std::string jump =
        from.Component("GoToLogic", "jump", R"({"LogicId": {"ToId": "B", "FromId": "A"}})");
    from.Link(go, "Text", jump, "Data");
    from.Link(go, "Out", jump, "Empty");
    Graph to;
    struct Landing {
        const char* name;
        const char* json;
    };
    // A landing pairs when its FromId is the jump's ToId and its ToId is the jump's FromId. The
    // jump goes from A to B, so B/A pairs; B/C fails on the partner, and A/B, a copy of the jump's
    // own pair, fails on both.
    for (Landing landing : {Landing{"paired", R"({"LogicId": {"FromId": "B", "ToId": "A"}})"},
                            Landing{"otherPartner", R"({"LogicId": {"FromId": "B", "ToId": "C"}})"},
                            Landing{"reversed", R"({"LogicId": {"FromId": "A", "ToId": "B"}})"}}) {
        std::string come = to.Component("ComeFromLogic", landing.name, landing.json);
        std::string probe = to.Probe(landing.name);
        to.Link(come, "Data", probe, "Any");
        to.Link(come, "Empty", probe, "In");
    }
    Join(from);
    Join(to);
    Trace().clear();
    Pulse::Find("go").Text.Execute("wheels");
    EXPECT_THAT(Trace(), ElementsAre("paired.Any wheels"));
    EXPECT_THAT(Fire("go"), ElementsAre("paired.In"));
}

class RunLogicTest : public ComponentTest {
protected:
    // A graph whose entry notes its instance id ("guid") and data, and whose start hook relay
    // notes the start.
    std::unique_ptr<Engine::DataAsset> InstanceAsset(const std::string& name) {
        Graph instance;
        std::string entry = instance.Component("InstanceLogic", "entry");
        // Two entries are present but just the first is used: the second's id is wired to Text,
        // and no expected trace holds an inner.Text line.
        std::string second = instance.Component("InstanceLogic", "second");
        std::string start = instance.Component("StartHookComponent", "start");
        std::string probe = instance.Probe("inner");
        instance.Link(entry, "InstanceId", probe, "In");
        instance.Link(entry, "Data", probe, "Any");
        instance.Link(second, "InstanceId", probe, "Text");
        instance.Link(start, "DoStartHook", probe, "In");
        return std::make_unique<Engine::DataAsset>(
            name, Core::Serialization::SerializeToBytes(instance.Storage));
    }
    // A RunLogic with `json`, fed by the pulse "run", reporting to "outer"; a StopLogic fed by
    // the pulse "run"'s Text.
    void Runner(const std::string& json) {
        std::string run = graph.Pulse("run");
        std::string logic = graph.Component("RunLogic", "runner", json);
        std::string stop = graph.Component("StopLogic", "stopper");
        std::string outer = graph.Probe("outer");
        graph.Link(run, "Asset", logic, "Logic");
        graph.Link(run, "Any", logic, "Data");
        // The clear-cache pin exists only when instances and caching are both on, so it is linked
        // only if the settings mention caching.
        if (json.find("LogicData") != std::string::npos) {
            graph.Link(run, "Out", logic, CLEAR_CACHE_STR);
        }
        // A RunLogic offers either InstanceId or Complete, never both, so the outer line tells the
        // mode: Text with an id for an instance, In for a joined graph. StopLogic's Complete also
        // lands on In.
        graph.Link(logic, "InstanceId", outer, "Text");
        graph.Link(logic, "Complete", outer, "In");
        graph.Link(run, "Text", stop, "InstanceId");
        graph.Link(stop, "Complete", outer, "In");
        Join(graph);
    }
    std::vector<std::string> Run(Engine::DataAsset* asset) {
        Trace().clear();
        Pulse::Find("run").Asset.Execute(asset);
        std::vector<std::string> seen = Trace();
        // Instance ids cannot be predicted, so a valid id after the space is replaced by the word
        // guid; other values such as 5 stay as they are.
        for (std::string& line : seen) {
            std::size_t space = line.find(' ');
            if (space != std::string::npos && Engine::Guid::IsValid(line.substr(space + 1))) {
                line = line.substr(0, space) + " guid";
            }
        }
        return seen;
    }
    Graph graph;
};

TEST_F(RunLogicTest, AsAnInstanceEachLogicStartsAnInstanceWithTheDataGivenBefore) {
    Runner(R"({"RunAsInstance": true})");
    auto asset = InstanceAsset("instance");
    // The data only waits here; the asset pin starts the instance at once, so data sent after it
    // would come too late.
    Pulse::Find("run").Any.Execute(Engine::Value::From(5));
    // The two inner.In lines are the entry's id and the start hook, which share that pin.
    EXPECT_THAT(Run(asset.get()),
                ElementsAre("inner.In", "inner.Any 5", "inner.In", "outer.Text guid"));
    Pulse::Find("run").Any.Execute(Engine::Value::From(6));
    EXPECT_THAT(Run(asset.get()),
                ElementsAre("inner.In", "inner.Any 6", "inner.In", "outer.Text guid"));
}

TEST_F(RunLogicTest, WithoutInstancesTheFirstGraphJoinsOnceAndLaterLogicDoesNothing) {
    Runner("{}");
    auto asset = InstanceAsset("joined");
    auto other = InstanceAsset("other");
    // No entry line this time: the joined graph shows just its start hook, and RunLogic reports
    // Complete instead of an id.
    EXPECT_THAT(Run(asset.get()), ElementsAre("inner.In", "outer.In"));
    EXPECT_THAT(Run(other.get()), IsEmpty());
    // The second asset is ignored, not rejected: a failed load would have been logged under its
    // name.
    EXPECT_FALSE(
        log.Contains("Quelmar: error deserialization logic data from [other], component [runner]"));
}

TEST_F(RunLogicTest, AnAssetThatHoldsNoGraphIsLoggedAndExecutesNothing) {
    Runner(R"({"RunAsInstance": true})");
    EXPECT_THAT(Run(nullptr), IsEmpty());
    EXPECT_TRUE(
        log.Contains("Quelmar: error deserialization logic data from [null], component [runner]"));
}

TEST_F(RunLogicTest, StopLogicStopsTheInstanceAndThenCompletes) {
    Runner(R"({"RunAsInstance": true})");
    auto asset = InstanceAsset("instance");
    Trace().clear();
    Pulse::Find("run").Asset.Execute(asset.get());
    ASSERT_FALSE(Trace().empty());
    // The id is in the last line written; cutting off the 11 characters of "outer.Text " leaves
    // the bare id to hand to StopLogic. Run is not used here since it would replace the id.
    std::string id = Trace().back().substr(std::string("outer.Text ").size());
    EXPECT_TRUE(Engine::Guid::IsValid(id));
    Trace().clear();
    Pulse::Find("run").Text.Execute(id);
    EXPECT_THAT(Trace(), ElementsAre("outer.In"));
    Trace().clear();
    Pulse::Find("run").Text.Execute("no-such-instance"); // stops nothing
    EXPECT_THAT(Trace(), ElementsAre("outer.In"));
    Pulse::Find("run").Text.Execute(id); // already stopped
    // The trace was not cleared in between, so one line belongs to the unknown id and one to the
    // instance already stopped.
    EXPECT_THAT(Trace(), ElementsAre("outer.In", "outer.In"));
}

struct PinCase {
    bool runAsInstance;
    bool cache;
    std::vector<std::string> inputs; // in map order
    std::vector<std::string> outputs;
};

TEST_F(RunLogicTest, ThePinMapsFollowTheInstanceAndCacheSwitches) {
    // RunAsInstance adds Data and swaps Complete for InstanceId. Caching alone changes nothing, as
    // the first two rows show; its pin needs both switches.
    const PinCase cases[] = {
        {false, false, {"Logic"}, {"Complete"}},
        {false, true, {"Logic"}, {"Complete"}},
        {true, false, {"Data", "Logic"}, {"InstanceId"}},
        {true, true, {CLEAR_CACHE_STR, "Data", "Logic"}, {"InstanceId"}},
    };
    for (const PinCase& c : cases) {
        RunLogic logic;
        logic.RunAsInstance = c.runAsInstance;
        logic.CacheLogicData = c.cache;
        std::vector<std::string> inputs, outputs;
        for (const auto& entry : logic.GetInputPoints()) {
            inputs.push_back(entry.first);
        }
        for (const auto& entry : logic.GetOutputPoints()) {
            outputs.push_back(entry.first);
        }
        EXPECT_EQ(inputs, c.inputs) << c.runAsInstance << c.cache;
        EXPECT_EQ(outputs, c.outputs) << c.runAsInstance << c.cache;
    }
}

TEST_F(FlowTest, HookRelaysRunBeforeComponentsWithoutAnOrder) {
    Graph graph;
    std::string frame = graph.Component("FrameHookComponent", "frame");
    std::string late = graph.Component("LateFrameHookComponent", "late");
    std::string fixed = graph.Component("FixedStepHookComponent", "fixed");
    std::string start = graph.Component("StartHookComponent", "start");
    graph.Link(frame, "DoFrameHook", graph.Probe("frame"), "In");
    graph.Link(late, "DoLateFrameHook", graph.Probe("late"), "In");
    graph.Link(fixed, "DoFixedStepHook", graph.Probe("fixed"), "In");
    graph.Link(start, "DoStartHook", graph.Probe("start"), "In");
    Join(graph);
    // The start hook has already fired during Join, and it does not recur in the frame that
    // follows.
    EXPECT_THAT(Trace(), ElementsAre("start.In"));
    // The relays were added as frame, late, fixed; the trace follows the engine's phases instead.
    EXPECT_THAT(Frames(1), ElementsAre("fixed.In", "frame.In", "late.In"));
}

} // namespace
} // namespace Quelmar::Components::Testing
