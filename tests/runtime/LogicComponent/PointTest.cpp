/*
 * Wires output points to input points and checks what happens when an output fires. Linking
 * compares value types, using a type registry for class relations, and takes up the handler the
 * input has at that moment; firing then calls the linked handlers in wiring order. Handlers must
 * therefore be assigned before wiring, and whatever they capture must outlive the firing. The last
 * tests cover the maps that list a component's points and the lookup of a point from a field's
 * address and type.
 */
#include "engine/describe/TypeBuilder.h"
#include "engine/object/Object.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "tests/support/AllocationCounter.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

template <class O, class I>
PointLinkResult Wire(O& output, const I& input, const Engine::TypeRegistry* registry = nullptr) {
    // Wraps both points in type-erased handles, as linking works on those. Without a registry,
    // related but different classes cannot be joined.
    return OutputPointHandle(output).Link(InputPointHandle(input), registry);
}

// Records which of its inputs ran, and with what.
struct Recorder {
    std::vector<std::string> calls;
    INPUT_POINT<> A;
    INPUT_POINT<> B;
    INPUT_POINT<> C;
    INPUT_POINT<int> Number;
    INPUT_POINT<Engine::Value> Any;

    Recorder() {
        // The handlers capture this, so a Recorder has to stay at its address and outlive the
        // outputs wired to it.
        A.Handler = [this] { calls.push_back("A"); };
        B.Handler = [this] { calls.push_back("B"); };
        C.Handler = [this] { calls.push_back("C"); };
        Number.Handler = [this](int value) { calls.push_back("Number " + std::to_string(value)); };
        Any.Handler = [this](const Engine::Value& value) {
            calls.push_back(value.Is<int>() ? "Any int " + std::to_string(value.As<int>())
                                            : "Any other");
        };
    }
};

TEST(OutputPoint, ExecuteCallsLinkedInputsInWiringOrder) {
    Recorder recorder;
    OUTPUT_POINT<> fire;
    // Firing with nothing linked is allowed and does nothing.
    fire.Execute();
    EXPECT_TRUE(recorder.calls.empty());

    ASSERT_EQ(Wire(fire, recorder.A), PointLinkResult::Linked);
    ASSERT_EQ(Wire(fire, recorder.B), PointLinkResult::Linked);
    ASSERT_EQ(Wire(fire, recorder.C), PointLinkResult::Linked);
    fire.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(OutputPoint, AFailingHandlerEndsTheFiringAndReachesTheFiringCode) {
    Recorder recorder;
    bool fail = true;
    // Replaced before wiring, since a later assignment would not reach the output. The flag is
    // captured by reference, so changing it below alters the handler that is already linked.
    recorder.B.Handler = [&recorder, &fail] {
        recorder.calls.push_back("B");
        if (fail) {
            throw std::runtime_error("B failed");
        }
    };
    OUTPUT_POINT<> fire;
    Wire(fire, recorder.A);
    Wire(fire, recorder.B);
    Wire(fire, recorder.C);

    EXPECT_THROW(fire.Execute(), std::runtime_error);
    // B was recorded before it threw, and C never ran: the exception leaves Execute at once and
    // skips the remaining inputs.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "B"}));

    // The list is unchanged: the next firing starts from the first callback again.
    fail = false;
    recorder.calls.clear();
    fire.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(OutputPoint, ATypedOutputFeedsUntypedInputsWithoutAndObjectInputsWithItsValue) {
    Recorder recorder;
    OUTPUT_POINT<int> value;
    ASSERT_EQ(Wire(value, recorder.A), PointLinkResult::Linked);
    ASSERT_EQ(Wire(value, recorder.Any), PointLinkResult::Linked);
    ASSERT_EQ(Wire(value, recorder.Number), PointLinkResult::Linked);
    // One int reaches three kinds of input: A runs without a value, Any receives it wrapped in a
    // Value that still knows it is an int, and Number receives it directly.
    value.Execute(7);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "Any int 7", "Number 7"}));
}

TEST(OutputPoint, AnInputLinkedTwiceRunsTwicePerFiring) {
    Recorder recorder;
    OUTPUT_POINT<> fire;
    // Duplicate links are kept, not merged, so both calls count.
    Wire(fire, recorder.A);
    Wire(fire, recorder.A);
    fire.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A", "A"}));
}

TEST(OutputPoint, AHandlerAssignedAfterWiringDoesNotChangeWhatTheOutputCalls) {
    Recorder recorder;
    OUTPUT_POINT<> fire;
    Wire(fire, recorder.A);
    recorder.A.Handler = [&recorder] { recorder.calls.push_back("replacement"); };
    fire.Execute();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"A"}));
}

TEST(OutputPoint, EachHandlerReceivesTheFiredTextUnchanged) {
    std::vector<std::string> seen;
    INPUT_POINT<std::string> first;
    INPUT_POINT<std::string> second;
    first.Handler = [&seen](const std::string& text) { seen.push_back(text); };
    second.Handler = [&seen](const std::string& text) { seen.push_back(text); };
    OUTPUT_POINT<std::string> text;
    Wire(text, first);
    Wire(text, second);
    std::string source = "wheel";
    text.Execute(source);
    // The text is changed only after firing, and the handlers have already run by then. Both
    // inputs see "wheel", so the first did not use up the value.
    source = "changed";
    EXPECT_EQ(seen, (std::vector<std::string>{"wheel", "wheel"}));
}

// Engine objects for the "is a" rule: a crate is a thing; a lamp is not.
struct Thing : Engine::Object {};
struct Crate : Thing {};
struct Lamp : Engine::Object {};

// Gives each test a new registry in which Crate is declared to have Thing as its base. C++
// inheritance alone is not consulted when linking, so this declaration is what makes a crate
// acceptable as a thing.
class PointTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Register<Thing>("Test", "Test.Thing", nullptr);
        registry.Register<Crate>("Test", "Test.Crate",
                                 [](Engine::TypeBuilder<Crate>& t) { t.Base<Thing>(); });
        registry.Register<Lamp>("Test", "Test.Lamp", nullptr);
    }
    Engine::TypeRegistry registry;
};

TEST_F(PointTypesTest, AnObjectOutputFeedsInputsOfAClassEveryValueIs) {
    Crate crate;
    std::vector<Engine::Object*> seen;
    INPUT_POINT<Thing*> thing;
    INPUT_POINT<Engine::Ref<Thing>> thingRef;
    INPUT_POINT<Engine::Object*> object;
    thing.Handler = [&seen](Thing* value) { seen.push_back(value); };
    thingRef.Handler = [&seen](Engine::Ref<Thing> value) { seen.push_back(value.Get()); };
    object.Handler = [&seen](Engine::Object* value) { seen.push_back(value); };

    OUTPUT_POINT<Crate*> output;
    ASSERT_EQ(Wire(output, thing, &registry), PointLinkResult::Linked);
    ASSERT_EQ(Wire(output, thingRef, &registry), PointLinkResult::Linked);
    ASSERT_EQ(Wire(output, object, &registry), PointLinkResult::Linked);
    output.Execute(&crate);
    // Null is passed on like any other object value. Two firings into three inputs give six
    // entries, grouped by firing and in wiring order within each.
    output.Execute(nullptr);
    EXPECT_EQ(seen,
              (std::vector<Engine::Object*>{&crate, &crate, &crate, nullptr, nullptr, nullptr}));
}

TEST_F(PointTypesTest, ValueTypesThatCannotBeJoinedAreRefused) {
    INPUT_POINT<int> number;
    INPUT_POINT<float> decimal;
    INPUT_POINT<Crate*> crate;
    INPUT_POINT<Lamp*> lamp;
    // Each input has a handler, so a missing one cannot be the cause of the refusals below.
    number.Handler = [](int) {};
    decimal.Handler = [](float) {};
    crate.Handler = [](Crate*) {};
    lamp.Handler = [](Lamp*) {};
    OUTPUT_POINT<> signal;
    OUTPUT_POINT<int> integer;
    OUTPUT_POINT<Engine::Value> any;
    OUTPUT_POINT<Thing*> thing;
    OUTPUT_POINT<Crate*> crates;

    // An untyped output has no value to give a typed input, and an int is not converted to a
    // float. A Value may hold something other than an int, so that direction is refused although
    // an int output may feed a Value input.
    EXPECT_EQ(Wire(signal, number, &registry), PointLinkResult::TypesDoNotMatch);
    EXPECT_EQ(Wire(integer, decimal, &registry), PointLinkResult::TypesDoNotMatch);
    EXPECT_EQ(Wire(any, number, &registry), PointLinkResult::TypesDoNotMatch);
    // Not every thing is a crate, and no crate is a lamp.
    EXPECT_EQ(Wire(thing, crate, &registry), PointLinkResult::TypesDoNotMatch);
    EXPECT_EQ(Wire(crates, lamp, &registry), PointLinkResult::TypesDoNotMatch);
    // Without a registry a base class cannot be told from a stranger.
    INPUT_POINT<Thing*> base;
    base.Handler = [](Thing*) {};
    // The same pair of classes links when the registry is given, as the test above shows.
    EXPECT_EQ(Wire(crates, base, nullptr), PointLinkResult::TypesDoNotMatch);
}

TEST(OutputPoint, ExecuteAllocatesNothing) {
    // Counts in plain integers, because a handler that filled a vector, as Recorder does, would
    // allocate by itself.
    struct Sink {
        int signals = 0;
        int sum = 0;
        void Signal() { ++signals; }
        void Add(int value) { sum += value; }
        void AddAny(const Engine::Value& value) { sum += value.As<int>(); }
    } sink;
    INPUT_POINT<> signal;
    INPUT_POINT<int> add;
    INPUT_POINT<Engine::Value> any;
    // Binds an object and a member function instead of a lambda; the sink must stay alive while
    // the points are linked.
    signal.Handler = {&sink, &Sink::Signal};
    add.Handler = {&sink, &Sink::Add};
    any.Handler = {&sink, &Sink::AddAny};
    OUTPUT_POINT<> untyped;
    OUTPUT_POINT<int> typed;
    for (int i = 0; i < 100; ++i) {
        Wire(untyped, signal);
        Wire(typed, signal);
        Wire(typed, add);
        Wire(typed, any);
    }

    // Counting starts after the wiring, whose growing lists may allocate; only the two firings are
    // measured.
    TestSupport::AllocationCounter allocations;
    untyped.Execute();
    typed.Execute(2);
    EXPECT_EQ(allocations.Count(), 0u);
    // Each of the 100 rounds links the signal to both outputs, giving 200 calls. The sum is 100 ×
    // 2 from Add plus 100 × 2 from AddAny, so wrapping the int in a Value must also stay off the
    // heap.
    EXPECT_EQ(sink.signals, 200);
    EXPECT_EQ(sink.sum, 400);
}

TEST(PointMap, EntriesAreEitherPointsOrFieldMarkers) {
    OUTPUT_POINT<int> value;
    INPUT_POINT<> start;
    OutputPointMap outputs;
    outputs.emplace("Value", value);
    outputs.emplace("Complete", FieldMarker{});
    InputPointMap inputs;
    inputs.emplace("Start", start);
    inputs.emplace("Get", FieldMarker{});

    EXPECT_FALSE(outputs.at("Value").IsFieldMarker());
    EXPECT_EQ(outputs.at("Value").Point().Type().ValueType, &typeid(int));
    EXPECT_TRUE(outputs.at("Complete").IsFieldMarker());
    // The entry refers to the point itself and not to a copy, so the point must outlive the map.
    // Code using a map has to check IsFieldMarker before asking for the point.
    EXPECT_EQ(inputs.at("Start").Point().Point(), &start);
    EXPECT_TRUE(inputs.at("Get").IsFieldMarker());
}

TEST(PointMap, APointFieldIsFoundByItsCppType) {
    OUTPUT_POINT<float> output;
    INPUT_POINT<float> input;
    int notAPoint = 0;
    // The address carries no type, so the type_info passed beside it must describe the real field.
    // A match yields a handle that tests true; a point of the other direction or an ordinary field
    // yields one that tests false.
    EXPECT_TRUE(OutputPointHandle::FromField(&output, typeid(OUTPUT_POINT<float>)));
    EXPECT_TRUE(InputPointHandle::FromField(&input, typeid(INPUT_POINT<float>)));
    EXPECT_FALSE(OutputPointHandle::FromField(&input, typeid(INPUT_POINT<float>)));
    EXPECT_FALSE(InputPointHandle::FromField(&output, typeid(OUTPUT_POINT<float>)));
    EXPECT_FALSE(OutputPointHandle::FromField(&notAPoint, typeid(int)));
}

} // namespace
} // namespace Quelmar
