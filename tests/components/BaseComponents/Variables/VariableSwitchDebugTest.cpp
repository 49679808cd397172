/*
 * Checks variables that take their value from JSON, a switch that sends a number to the output pin
 * named after it, and a debug component whose kind decides the level and text of its log lines.
 * The first test applies JSON to standalone variables through their registered types, the second
 * runs a joined graph with probes on the pins, and the third calls the component's handlers
 * directly and reads the fixture's log.
 */
#include "components/BaseComponents/Debug/DebugComponent.h"
#include "components/BaseComponents/Variables/Array/ArrayVariables.h"
#include "components/BaseComponents/Variables/Base/BaseVariables.h"
#include "components/CommonPack/Branching/Switch/SwitchInt.h"
#include "engine/json/JsonApply.h"
#include "engine/reflect/ValueContainers.h"
#include "tests/components/ComponentFixture.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;

class VariableSwitchDebugTest : public ComponentTest {};

TEST_F(VariableSwitchDebugTest, VariablesReadTheirJsonForms) {
    VariableColor color;
    VariableVector3 vector;
    VariableAnimationCurve curve;
    VariableArrayInt ints;
    // Each Find result below is dereferenced at once, so the four variable types must be
    // registered before this test runs.
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    EXPECT_TRUE(Engine::JsonApplyText(R"({"_value": {"r": 1, "g": 0.5, "b": 0, "a": 1}})", &color,
                                      *registry.Find<VariableColor>())
                    .empty());
    EXPECT_TRUE(Engine::JsonApplyText(R"({"_value": {"x": 1, "y": 2, "z": 3}})", &vector,
                                      *registry.Find<VariableVector3>())
                    .empty());
    EXPECT_TRUE(
        Engine::JsonApplyText(R"({"_value": [{"time": 1, "value": 4}, {"time": 0, "value": 2}]})",
                              &curve, *registry.Find<VariableAnimationCurve>())
            .empty());
    EXPECT_TRUE(
        Engine::JsonApplyText(R"({"_value": [3, 1, 2]})", &ints, *registry.Find<VariableArrayInt>())
            .empty());
    EXPECT_FLOAT_EQ(color.Value().g, 0.5f);
    EXPECT_FLOAT_EQ(vector.Value().z, 3.0f);
    // The JSON lists time 1 before time 0, so the value 2 at time 0 shows that the keys were put
    // in order.
    ASSERT_EQ(curve.Value().Length(), 2); // sorted on reading
    EXPECT_FLOAT_EQ(curve.Value().Evaluate(0.0f), 2.0f);
    // An array variable may hold null, so this is settled before the pointer is followed.
    ASSERT_NE(ints.Value(), nullptr);
    EXPECT_EQ(*ints.Value(), (std::vector<std::int32_t>{3, 1, 2}));

    // Arrays are shared: the same array is no change, another one of equal items is.
    int changes = 0;
    // Added after the first read, so the count starts from the SetValue calls below.
    ints.OnChanged.Add(Engine::Delegate<void()>([&changes] { ++changes; }));
    // A second owner of the array, which keeps 3, 1, 2 readable after the variable has moved on to
    // another one.
    Engine::SharedArray<std::int32_t> read = ints.Value();
    ints.SetValue(read);
    EXPECT_EQ(changes, 0);
    ints.SetValue(std::make_shared<std::vector<std::int32_t>>(*read));
    EXPECT_EQ(changes, 1);

    // Reading "_value" again makes a new array; whoever holds the old one keeps it.
    EXPECT_TRUE(
        Engine::JsonApplyText(R"({"_value": [7]})", &ints, *registry.Find<VariableArrayInt>())
            .empty());
    EXPECT_EQ(*ints.Value(), std::vector<std::int32_t>{7});
    EXPECT_EQ(*read, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_TRUE(
        Engine::JsonApplyText(R"({"_value": null})", &ints, *registry.Find<VariableArrayInt>())
            .empty());
    // A JSON null leaves a null pointer, not an empty array.
    EXPECT_EQ(ints.Value(), nullptr);
}

TEST_F(VariableSwitchDebugTest, TheSwitchRoutesToTheFirstPinOfItsValueAndKeepsTheFirstOfARepeat) {
    Graph graph;
    std::string lever = graph.Pulse("lever");
    // Four values but three different ones: the second 1 gets no pin of its own, only the warning
    // checked below.
    std::string sw = graph.Component("SwitchInt", "gearbox", R"({"SwitchValues": [1, -3, 1, 0]})");
    graph.Link(lever, "Int", sw, "ValueToBeChecked");
    for (const char* pin : {"1", "-3", "0"}) {
        graph.Link(sw, pin, graph.Probe(std::string("pin") + pin), "In");
    }
    Join(graph);
    EXPECT_TRUE(log.Contains("[Quelmar]: warning switch value [1] is listed twice, component "
                             "[gearbox]; the first pin is kept"));
    Trace().clear();
    // 5 is not among the switch values and fires nothing, so four inputs leave three trace lines.
    for (int value : {1, -3, 0, 5}) {
        Pulse::Find("lever").Int.Execute(value);
    }
    EXPECT_THAT(Trace(), ElementsAre("pin1.In", "pin-3.In", "pin0.In"));
}

struct DebugCase {
    int type;
    Engine::LogType level;
    const char* data;  // the line for LogExternalData with 3
    const char* plain; // the line for LogDebugStr, or null
};

TEST_F(VariableSwitchDebugTest, TheDebugComponentLogsByItsKind) {
    // Kinds 0 to 2 log the data by itself and DebugStr unformatted. Kinds 3 to 5 put the data in
    // place of {0}, and LogDebugStr then logs nothing.
    const DebugCase cases[] = {
        {0, Engine::LogType::Log, "3", "speed {0}"},
        {1, Engine::LogType::Warning, "3", "speed {0}"},
        {2, Engine::LogType::Error, "3", "speed {0}"},
        {3, Engine::LogType::Log, "speed 3", nullptr},
        {4, Engine::LogType::Warning, "speed 3", nullptr},
        {5, Engine::LogType::Error, "speed 3", nullptr},
    };
    for (const DebugCase& c : cases) {
        SCOPED_TRACE(c.type);
        DebugComponent debug;
        debug.DebugType = static_cast<DebugInfoType>(c.type);
        debug.DebugStr = "speed {0}";
        debug.Constructor();
        // Removes the lines of the case before, and any that Constructor wrote.
        log.Clear();
        debug.LogExternalData.Handler(Engine::Value::From(3));
        debug.LogDebugStr.Handler();
        // The data line comes first because its handler is called first.
        std::vector<std::string> expected{c.data};
        if (c.plain != nullptr) {
            expected.push_back(c.plain);
        }
        EXPECT_EQ(log.Texts(c.level), expected);
        // Counts the lines of all levels, so an extra line at a wrong level fails the case too.
        EXPECT_EQ(log.Texts().size(), expected.size());
    }
}

} // namespace
} // namespace Quelmar::Components::Testing
