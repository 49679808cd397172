/*
 * Drives operator components pin by pin and checks which outputs fire and with what values. The
 * small structs give each abstract operator a concrete type, some of them recording the arguments
 * they receive. Most tests set the public fields, call Constructor so that the fields take effect,
 * attach a Tape to the outputs and then call the Handler of the input pins directly. Take empties
 * the tape, so each expectation covers the firings since the one before. Two tests instead
 * register their types, join a Graph and read the trace of its probes, which covers linking by pin
 * name.
 */
#include "components/BaseComponents/Operators/CastToTypeAbstract.h"
#include "components/BaseComponents/Operators/IfConditionAbstract.h"
#include "components/BaseComponents/Operators/IfEqualAbstract.h"
#include "components/BaseComponents/Operators/MathInterpolationAbstract.h"
#include "components/BaseComponents/Operators/MathMinMaxAbstract.h"
#include "components/BaseComponents/Operators/MathMultiplyOperationAbstract.h"
#include "components/BaseComponents/Operators/MathSingleOperationAbstract.h"
#include "components/BaseComponents/Operators/OperatorsDescribe.h"
#include "components/BaseComponents/Operators/RandomRangeAbstract.h"
#include "components/BaseComponents/Operators/SendAbstract.h"
#include "components/BaseComponents/Operators/StringToAbstract.h"
#include "components/BaseComponents/Variables/Base/BaseVariables.h"
#include "engine/describe/TypeBuilder.h"
#include "tests/components/BaseComponents/Operators/OperatorTestKit.h"
#include "tests/components/ComponentFixture.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Small concrete operators over whole numbers; each notes what its operation was given.

struct IntEqual : IfEqualAbstract<std::int32_t> {
    // Names the base so that a graph can set HideFlag and ValueForCompare from JSON, as neither is
    // declared in this struct.
    static void Describe(Engine::TypeBuilder<IntEqual>& t) {
        t.Base<IfEqualAbstract<std::int32_t>>();
    }
};

// Overrides nothing, so the equality under test is the one the base supplies.
struct VectorEqual : IfEqualAbstract<Engine::Vector3> {};

struct IntCondition : IfConditionAbstract<std::int32_t> {
    std::vector<std::string> calls;
    // Notes the operands before comparing them, which lets a test see which pin's value became
    // which argument: "2,3" means 2 came as the first and 3 as the second.
    bool Compare(const std::int32_t& first, const std::int32_t& second) override {
        calls.push_back(std::to_string(first) + "," + std::to_string(second));
        switch (Condition) {
        case BranchingConditionType::Equal:
            return first == second;
        case BranchingConditionType::Less:
            return first < second;
        case BranchingConditionType::More:
            return first > second;
        case BranchingConditionType::MoreEqual:
            return first >= second;
        case BranchingConditionType::LessEqual:
            return first <= second;
        }
        // Reached when Condition holds a value other than the five above, which an enum can do
        // after a cast.
        return false;
    }
};

struct Negate : MathSingleOperationAbstract<std::int32_t> {
    // The operand must not be the smallest int32, whose negation does not fit the type.
    std::int32_t Operation(std::int32_t operand) override { return -operand; }
};

struct Clamp : MathMinMaxAbstract<std::int32_t> {
    // Reads the bounds at each call, so a bound set between two operands counts from the next one.
    // std::clamp needs min to be no greater than max. With -2 and 5, an operand of 15 gives 5 and
    // -7 gives -2.
    std::int32_t Operation(std::int32_t operand) override { return std::clamp(operand, min, max); }
};

struct Sum : MathMultiplyOperationAbstract<std::int32_t> {
    // One entry for each call of Operation, showing both how many sets were completed and the
    // order of the values in them.
    std::vector<std::vector<std::int32_t>> sets;
    std::int32_t Operation(const std::vector<std::int32_t>& values) override {
        sets.push_back(values);
        // The stored operand takes part in each sum: 100 with the values 1, 2 and 3 gives 106.
        std::int32_t sum = InternalOperand;
        for (std::int32_t value : values) {
            sum += value;
        }
        return sum;
    }
    // NumberOperands lives in the base, so the base must be described for a graph's JSON to reach
    // it.
    static void Describe(Engine::TypeBuilder<Sum>& t) {
        t.Base<MathMultiplyOperationAbstract<std::int32_t>>();
    }
};

struct Lerp : MathInterpolationAbstract<float> {
    // Time is not limited here, so a value outside 0 to 1 runs past the ends. From 10 to 20, a
    // time of 0.25 gives 10 + 10 * 0.25 = 12.5.
    float Interpolate(float from, float to, float time) override {
        return from + (to - from) * time;
    }
};

// Shows the bounds it was given: min × 100 + max.
struct Bounds : RandomRangeAbstract<std::int32_t> {
    std::int32_t RandomOperation(std::int32_t min, std::int32_t max) override {
        // A fixed formula in place of a draw makes the test repeatable. The two bounds can be read
        // off the result while max lies between 0 and 99: 3 and 9 give 309.
        return min * 100 + max;
    }
};

struct SendInt : SendAbstract<std::int32_t> {};

// Passes on whole numbers, refuses everything else.
struct ToInt : CastToTypeAbstract<Engine::Value> {
    OUTPUT_POINT<std::int32_t> Int;
    // Fires the typed output itself and tells the base by the return value whether the cast
    // worked; after false the base logs the value and its type. The type is tested before As is
    // called, so As is used only on a value that holds an int32.
    bool CastValue(const Engine::Value& value) override {
        if (!value.Is<std::int32_t>()) {
            return false;
        }
        Int.Execute(value.As<std::int32_t>());
        return true;
    }
};

struct ParseInt : StringToAbstract<std::int32_t> {
    // Result may be written even when the parse is refused: "1x" leaves 1 in it and returns false,
    // so a caller must go by the return value.
    bool TryParse(const std::string& text, std::int32_t& result) override {
        const char* end = text.data() + text.size();
        auto [rest, error] = std::from_chars(text.data(), end, result);
        // from_chars stops at the first character that does not belong to the number and still
        // reports success. Comparing rest with end is what refuses "1x", where rest points at the
        // x.
        return error == std::errc() && rest == end && !text.empty();
    }
};

class ValueOperatorsTest : public ComponentTest {};

// Asks for the pins without calling Constructor, so the flag alone must decide which of them are
// offered.
template <class Component>
std::vector<std::string> InputNames(HideBranchingFlag flag) {
    Component component;
    component.HideFlag = flag;
    return Names(component.GetInputPoints());
}

TEST_F(ValueOperatorsTest, ComparisonsOfferTheirInputsByHideFlag) {
    struct Case {
        std::int32_t flag;
        std::vector<std::string> inputs; // in map order
    };
    // Flag 1 takes away the internal comparison and 2 the pair; 7 contains both bits and leaves no
    // input.
    const Case cases[] = {
        {0, {"CompareWithInternal", "FirstCompareValue", "SecondCompareValue"}},
        {1, {"FirstCompareValue", "SecondCompareValue"}},
        {2, {"CompareWithInternal"}},
        {7, {}},
    };
    for (const Case& c : cases) {
        auto flag = static_cast<HideBranchingFlag>(c.flag);
        EXPECT_EQ(InputNames<IntEqual>(flag), c.inputs) << c.flag;
        EXPECT_EQ(InputNames<IntCondition>(flag), c.inputs) << c.flag;
    }
}

TEST_F(ValueOperatorsTest, AStoredLinkToAHiddenComparisonPinIsRefused) {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    // IntEqual's Describe refers to this base, so the base is registered as well, and first.
    registry.Register<IfEqualAbstract<std::int32_t>>("Test",
                                                     "Test.IfEqualAbstract`1[System.Int32]");
    registry.Register<IntEqual>("Test", "Test.IntEqual");
    Graph graph;
    std::string lever = graph.Pulse("lever");
    // With HideFlag 2 only CompareWithInternal is offered, so of the two links from the lever just
    // the second finds its pin.
    std::string equal = graph.Add("IntEqual", "equal", R"({"HideFlag": 2, "ValueForCompare": 4})");
    graph.Link(lever, "Int", equal, "FirstCompareValue");
    graph.Link(lever, "Int", equal, "CompareWithInternal");
    graph.Link(equal, "True", graph.Probe("yes"), "In");
    graph.Link(equal, "False", graph.Probe("no"), "In");
    Join(graph);
    // The refused link is logged and the rest of the graph is still built, as the firings below
    // show.
    EXPECT_TRUE(log.Contains("[Quelmar]: error parsing input point [FirstCompareValue]"));
    // Drops whatever was traced while joining, so that the final check sees the two lever values
    // alone.
    Trace().clear();
    // 4 equals ValueForCompare and 5 does not. One firing for each value shows that the hidden pin
    // takes no part.
    Pulse::Find("lever").Int.Execute(4);
    Pulse::Find("lever").Int.Execute(5);
    EXPECT_THAT(Trace(), ElementsAre("yes.In", "no.In"));
}

TEST_F(ValueOperatorsTest, AnEqualityPairFiresOnceEachPinHasAValue) {
    IntEqual equal;
    equal.ValueForCompare = 5;
    equal.Constructor();
    Tape tape;
    tape.Listen(equal.True, "True");
    tape.Listen(equal.False, "False");

    // The internal comparison has its second value already and fires at once, without waiting for
    // a partner.
    equal.CompareWithInternal.Handler(5);
    equal.CompareWithInternal.Handler(4);
    EXPECT_THAT(tape.Take(), ElementsAre("True", "False"));

    // 3 alone fires nothing; the 4 completes the pair, which is compared once and then used up.
    equal.FirstCompareValue.Handler(3);
    equal.SecondCompareValue.Handler(4);
    EXPECT_THAT(tape.Take(), ElementsAre("False"));
    equal.SecondCompareValue.Handler(5); // a new pair: waits for its first value
    EXPECT_THAT(tape.Take(), IsEmpty());
    equal.FirstCompareValue.Handler(5);
    EXPECT_THAT(tape.Take(), ElementsAre("True"));

    // A second value on one pin replaces the first.
    equal.FirstCompareValue.Handler(1);
    equal.FirstCompareValue.Handler(2);
    // The pair is now 2 and 2. Had the earlier 1 been kept, the result would be False.
    equal.SecondCompareValue.Handler(2);
    EXPECT_THAT(tape.Take(), ElementsAre("True"));
}

TEST_F(ValueOperatorsTest, TheDefaultEqualityIsTheValuesOwnExactTest) {
    VectorEqual equal;
    equal.ValueForCompare = Engine::Vector3(1.0f, 2.0f, 3.0f);
    equal.Constructor();
    Tape tape;
    tape.Listen(equal.True, "True");
    tape.Listen(equal.False, "False");
    equal.CompareWithInternal.Handler(Engine::Vector3(1.0f, 2.0f, 3.0f));
    // Within the engine's approximate `==`, yet not equal.
    equal.CompareWithInternal.Handler(Engine::Vector3(1.0f, 2.0f, 3.000001f));
    // Near 3 a float step is about 0.00000024, so 3.000001f is a distinct number about four steps
    // away, and an exact test must tell it from 3.
    EXPECT_THAT(tape.Take(), ElementsAre("True", "False"));
}

TEST_F(ValueOperatorsTest, AConditionComparesTheFirstPinsValueFirstInEitherOrder) {
    IntCondition less;
    less.Condition = BranchingConditionType::Less;
    less.ValueForCompare = 10;
    less.Constructor();
    Tape tape;
    tape.Listen(less.True, "True");
    tape.Listen(less.False, "False");
    // The 3 arrives first but on the second pin, so it has to become the second argument: 2 < 3 is
    // True, while comparing in order of arrival would give False.
    less.SecondCompareValue.Handler(3);
    less.FirstCompareValue.Handler(2);
    less.FirstCompareValue.Handler(7);
    less.SecondCompareValue.Handler(6);
    // The incoming value is the first argument and ValueForCompare the second: 9 < 10 is True, and
    // the reverse would be False.
    less.CompareWithInternal.Handler(9);
    EXPECT_THAT(tape.Take(), ElementsAre("True", "False", "True"));
    EXPECT_THAT(less.calls, ElementsAre("2,3", "7,6", "9,10"));
}

TEST_F(ValueOperatorsTest, OneOperandOperatorsFireTheirResultAndKeepTheirBoundsSilently) {
    Negate negate;
    negate.Constructor();
    Clamp clamp;
    clamp.DefaultMin = 0;
    clamp.DefaultMax = 10;
    clamp.Constructor();
    clamp.DefaultMax = 100; // copied once: later changes count for nothing
    Tape tape;
    tape.Listen(negate.Result, "Negate");
    tape.Listen(clamp.Result, "Clamp");

    negate.Operand.Handler(3);
    clamp.Operand.Handler(15);
    // Setting a bound stores it and fires nothing, not even for the 15 clamped just before; that
    // is why the tape below holds only two lines.
    clamp.SetMax.Handler(5);
    clamp.SetMin.Handler(-2);
    EXPECT_THAT(tape.Take(), ElementsAre("Negate -3", "Clamp 10"));
    clamp.Operand.Handler(15);
    clamp.Operand.Handler(-7);
    EXPECT_THAT(tape.Take(), ElementsAre("Clamp 5", "Clamp -2"));
}

TEST_F(ValueOperatorsTest, ManyOperandsMakeNumberedPinsThatCountValuesInArrivalOrder) {
    struct Case {
        std::int32_t operands;
        std::vector<std::string> pins;
    };
    // A count of zero or less makes no pins and is not an error.
    const Case cases[] = {
        {3, {"Operand 1", "Operand 2", "Operand 3"}},
        {0, {}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        Sum sum;
        sum.NumberOperands = c.operands;
        sum.Constructor();
        EXPECT_EQ(Names(sum.GetInputPoints()), c.pins) << c.operands;
    }

    Sum sum;
    sum.NumberOperands = 3;
    sum.InternalOperand = 100;
    sum.Constructor();
    sum.Constructor(); // a second hook makes the pins anew, not three more
    // Fetched after the second Constructor, because that call replaces the pins.
    InputPointMap pins = sum.GetInputPoints();
    ASSERT_EQ(pins.size(), 3u);
    Tape tape;
    tape.Listen(sum.Result, "Result");
    auto operand = [&pins](const char* name) {
        // The map holds untyped handles, so the cast is unchecked; it is right because the
        // operands of Sum are int32.
        return static_cast<const INPUT_POINT<std::int32_t>*>(pins.at(name).Point().Point());
    };
    // A set is complete when as many values have come as there are operands, whichever pins they
    // came through. Two from Operand 1 and one from Operand 3 make three: 100 + 1 + 2 + 3 = 106.
    operand("Operand 1")->Handler(1);
    operand("Operand 1")->Handler(2);
    EXPECT_THAT(tape.Take(), IsEmpty());
    operand("Operand 3")->Handler(3);
    EXPECT_THAT(tape.Take(), ElementsAre("Result 106"));
    operand("Operand 2")->Handler(4); // starts the next set
    EXPECT_THAT(tape.Take(), IsEmpty());
    // The lone 4 is still waiting, so Operation has run just once.
    EXPECT_THAT(sum.sets, ElementsAre(ElementsAre(1, 2, 3)));
}

TEST_F(ValueOperatorsTest, TheBuilderLinksTheMadeOperandPins) {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Register<MathMultiplyOperationAbstract<std::int32_t>>(
        "Test", "Test.MathMultiplyOperationAbstract`1[System.Int32]");
    registry.Register<Sum>("Test", "Test.Sum");
    Graph graph;
    std::string lever = graph.Pulse("lever");
    // Two operands make "Operand 1" and "Operand 2", so the link to "Operand 3" below has no pin
    // to find.
    std::string sum = graph.Add("Sum", "sum", R"({"NumberOperands": 2})");
    graph.Link(lever, "Int", sum, "Operand 2");
    graph.Link(lever, "Int", sum, "Operand 3");
    graph.Link(sum, "Result", graph.Probe("total"), "Int");
    Join(graph);
    EXPECT_TRUE(log.Contains("[Quelmar]: error parsing input point [Operand 3]"));
    Trace().clear();
    // Both values enter through Operand 2: the 20 waits and the 22 completes the set, giving 42.
    Pulse::Find("lever").Int.Execute(20);
    Pulse::Find("lever").Int.Execute(22);
    EXPECT_THAT(Trace(), ElementsAre("total.Int 42"));
}

TEST_F(ValueOperatorsTest, AnInterpolationUsesItsEndsAndItsCurveOnceBound) {
    Lerp lerp;
    lerp.DefaultFrom = 0.0f;
    lerp.DefaultTo = 10.0f;
    lerp.Constructor();
    Tape tape;
    tape.Listen(lerp.Result, "Result");
    // 0 + (10 - 0) * 0.5 = 5. The two setters after it change the ends without firing.
    lerp.Tt.Handler(0.5f);
    lerp.SetFrom.Handler(10.0f);
    lerp.SetTo.Handler(20.0f);
    EXPECT_THAT(tape.Take(), ElementsAre("Result 5"));
    lerp.Tt.Handler(0.25f);
    VariableAnimationCurve curve;
    // The curve gives 0.75 for whatever time it is asked, so the same input of 0.25 now yields 10
    // + 10 * 0.75 = 17.5 instead of 12.5.
    curve.SetValue(Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.75f));
    Bind(lerp.Curve, curve);
    lerp.Tt.Handler(0.25f);
    EXPECT_THAT(tape.Take(), ElementsAre("Result 12.5", "Result 17.5"));
}

TEST_F(ValueOperatorsTest, ARandomRangeDrawsFromItsCurrentBounds) {
    Bounds random;
    random.DefaultMin = 1;
    random.DefaultMax = 2;
    random.Constructor();
    Tape tape;
    tape.Listen(random.Result, "Result");
    // Drawn from the defaults 1 and 2: 1 * 100 + 2 = 102. New bounds alone do not cause a draw.
    random.Random.Handler();
    random.SetMin.Handler(3);
    random.SetMax.Handler(9);
    EXPECT_THAT(tape.Take(), ElementsAre("Result 102"));
    random.Random.Handler();
    EXPECT_THAT(tape.Take(), ElementsAre("Result 309"));
}

TEST_F(ValueOperatorsTest, SendFiresItsStoredValue) {
    SendInt send;
    send.Value = 7;
    send.Constructor();
    Tape tape;
    tape.Listen(send.Data, "Data");
    // Sending does not use the value up, so a second call fires the same 7.
    send.Send.Handler();
    send.Send.Handler();
    EXPECT_THAT(tape.Take(), ElementsAre("Data 7", "Data 7"));
}

TEST_F(ValueOperatorsTest, AFailedCastLogsTheValueAndItsClass) {
    struct Case {
        Engine::Value value;
        const char* fired; // or null
        const char* error; // or null
    };
    // In each case either fired or error is set. An empty Value prints as no text with the type
    // null.
    const Case cases[] = {
        {Engine::Value::From(5), "Int 5", nullptr},
        {Engine::Value::From(std::string("abc")), nullptr,
         "[Quelmar]: LogicComponent [caster] error cast [value = abc, type = System.String]]"},
        {Engine::Value::From(2.5f), nullptr,
         "[Quelmar]: LogicComponent [caster] error cast [value = 2.5, type = System.Single]]"},
        {Engine::Value(), nullptr,
         "[Quelmar]: LogicComponent [caster] error cast [value = , type = null]]"},
    };
    for (const Case& c : cases) {
        ToInt cast;
        cast.SetName("caster");
        cast.Constructor();
        Tape tape;
        tape.Listen(cast.Int, "Int");
        // The log is shared by all the cases, so it is emptied before each one.
        log.Clear();
        cast.Value.Handler(c.value);
        // Comparing with an empty list when fired is null also proves that a failed cast fires
        // nothing.
        EXPECT_EQ(tape.Take(),
                  c.fired ? std::vector<std::string>{c.fired} : std::vector<std::string>{});
        EXPECT_EQ(log.Texts(Engine::LogType::Error),
                  c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

TEST_F(ValueOperatorsTest, AParseFiresTheValueOrLogsTheTextAndTheTypeName) {
    ParseInt parse;
    parse.SetName("parser");
    parse.Constructor();
    Tape tape;
    tape.Listen(parse.ParsingValue, "ParsingValue");
    parse.String.Handler("12");
    parse.String.Handler("1x");
    parse.String.Handler("{0}"); // outside text stays text, never a format
    EXPECT_THAT(tape.Take(), ElementsAre("ParsingValue 12"));
    // The target type appears by its short name, Int32, unlike the full System names in the cast
    // errors. Both bad texts are quoted unchanged.
    EXPECT_THAT(
        log.Texts(Engine::LogType::Error),
        ElementsAre("[Quelmar]: LogicComponent [parser] error parsing string [1x] to [Int32]",
                    "[Quelmar]: LogicComponent [parser] error parsing string [{0}] to "
                    "[Int32]"));
}

} // namespace
} // namespace Quelmar::Components::Testing
