/*
 * Covers the operator components that work on variables, arrays and vectors, with the abstract
 * ones made concrete here. Most run without a graph: Constructor installs the pin handlers, Bind
 * attaches a variable, and calling a pin's Handler plays the part of a link. Output pins are noted
 * on a Tape whose Take returns the lines since the last Take, so each expectation covers just the
 * steps before it. Two kinds of missing input are kept apart: an unbound link logs an error, while
 * a bound variable with a null array throws.
 */
#include "components/BaseComponents/Operators/ArrayItemsAbstract.h"
#include "components/BaseComponents/Operators/ArraySamplingAbstract.h"
#include "components/BaseComponents/Operators/ForEachLoopAbstract.h"
#include "components/BaseComponents/Operators/HashtablePair.h"
#include "components/BaseComponents/Operators/SetGetVariableAbstract.h"
#include "components/BaseComponents/Operators/SubscriberVariableAbstract.h"
#include "components/BaseComponents/Operators/VectorMultiplyOperationAbstract.h"
#include "components/BaseComponents/Operators/VectorSingleOperationAbstract.h"
#include "components/BaseComponents/Variables/Array/ArrayVariables.h"
#include "components/BaseComponents/Variables/Base/BaseVariables.h"
#include "engine/random/Random.h"
#include "engine/reflect/ConstructorInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/Utility/NullReferenceError.h"
#include "tests/components/BaseComponents/Operators/OperatorTestKit.h"
#include "tests/components/ComponentFixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The operators are class templates meant as bases; these empty structs fix the item type to a
// 32-bit integer so that they can be created.
struct IntSetGet : SetGetVariableAbstract<std::int32_t> {};
struct IntSubscriber : SubscriberVariableAbstract<std::int32_t> {};
struct IntItems : ArrayItemsAbstract<std::int32_t> {};
struct IntSampler : ArraySamplingAbstract<std::int32_t> {};
struct IntForEach : ForEachLoopAbstract<std::int32_t> {};
struct Single : VectorSingleOperationAbstract {};

// Notes the arguments of each operation; the result is the text it noted.
struct Pairing : VectorMultiplyOperationAbstract {
    std::vector<std::string> results;
    Engine::Value Vector2Operation(Engine::Vector2 a, Engine::Vector2 b) override {
        return Engine::Value::From(Engine::Format("2: {0} {1} | {2} {3}", a.x, a.y, b.x, b.y));
    }
    Engine::Value Vector3Operation(Engine::Vector3 a, Engine::Vector3 b) override {
        return Engine::Value::From(Engine::Format("3: {0} {1} | {2} {3}", a.x, a.z, b.x, b.z));
    }
    Engine::Value Vector4Operation(Engine::Vector4 a, Engine::Vector4 b) override {
        return Engine::Value::From(Engine::Format("4: {0} {1} {2} {3} | {4} {5} {6} {7}", a.x, a.y,
                                                  a.z, a.w, b.x, b.y, b.z, b.w));
    }
    void HandlerResult(const Engine::Value& result) override {
        results.push_back(result.As<std::string>());
    }
};

// Wraps the items in a new shared array. Setting a variable to it replaces the variable's array
// and does not edit the old one, which the loop and shrinking tests rely on.
Engine::SharedArray<std::int32_t> Ints(std::vector<std::int32_t> items) {
    return std::make_shared<std::vector<std::int32_t>>(std::move(items));
}

class CollectionOperatorsTest : public ComponentTest {
protected:
    // The link in this text is the field's own name, which differs between operators: Variable for
    // items and samplers, ArrayVariable for the loop.
    std::string Unbound(const char* component, const char* link) {
        return Engine::Format("[Quelmar]: LogicComponent [{0}] error, variable link [{1}] is not "
                              "bound",
                              component, link);
    }
};

TEST_F(CollectionOperatorsTest, ASetGetVariableReadsAndWritesTheBoundVariable) {
    IntSetGet setGet;
    setGet.SetName("gauge");
    setGet.InternalValue = 9;
    setGet.Constructor();
    Tape tape;
    tape.Listen(setGet.CompleteSet, "CompleteSet");
    tape.Listen(setGet.ReturnValue, "ReturnValue");

    setGet.Get.Handler(); // unbound: the error, and the zero value
    EXPECT_THAT(tape.Take(), ElementsAre("ReturnValue 0"));
    EXPECT_THAT(log.Texts(Engine::LogType::Error), ElementsAre(Unbound("gauge", "Variable")));

    VariableInt fuel;
    Bind(setGet.Variable, fuel);
    setGet.SetExternal.Handler(4);
    EXPECT_EQ(fuel.Value(), 4);
    // The variable holds 4 at this point and 9 after SetInternal, so the two reads tell the two
    // writes apart.
    setGet.Get.Handler();
    setGet.SetInternal.Handler();
    setGet.Get.Handler();
    EXPECT_THAT(tape.Take(),
                ElementsAre("CompleteSet", "ReturnValue 4", "CompleteSet", "ReturnValue 9"));
}

TEST_F(CollectionOperatorsTest, ASubscriberFiresChangedBeforeSetAndOnlySetForAnEqualValue) {
    IntSubscriber subscriber;
    subscriber.Constructor(); // before the link is bound, as in a graph build
    Tape tape;
    tape.Listen(subscriber.OnChanged, "OnChanged");
    tape.Listen(subscriber.OnSet, "OnSet");
    VariableInt speed;
    Bind(subscriber.Variable, speed);
    // Fires OnChanged and then OnSet; the second call finds 3 already there and fires OnSet alone.
    speed.SetValue(3);
    speed.SetValue(3);
    EXPECT_THAT(tape.Take(), ElementsAre("OnChanged", "OnSet 3", "OnSet 3"));
}

TEST_F(CollectionOperatorsTest, ArrayItemsFireInsideTheArrayAndFindTheFirstEqualItem) {
    IntItems items;
    items.SetName("shelf");
    items.Constructor();
    Tape tape;
    tape.Listen(items.ItemValue, "ItemValue");
    tape.Listen(items.ContainsResult, "ContainsResult");
    // Unbound, each call logs its own error and fires nothing, unlike the Get of a SetGetVariable,
    // which still returns a zero.
    items.GetItem.Handler(0);
    items.ContainsItem.Handler(1);
    EXPECT_THAT(tape.Take(), IsEmpty());
    EXPECT_THAT(log.Texts(Engine::LogType::Error),
                ElementsAre(Unbound("shelf", "Variable"), Unbound("shelf", "Variable")));
    log.Clear();

    VariableArrayInt array;
    array.SetValue(Ints({10, 20, 30, 20}));
    Bind(items.Variable, array);
    // Indexes -1 and 4 lie outside the four items and are skipped silently; 1 and 3 both hold 20,
    // hence two equal lines.
    for (std::int32_t index : {1, -1, 4, 3}) {
        items.GetItem.Handler(index);
    }
    // 30 sits at index 2. 20 sits at 1 and 3, and the first is reported. 99 is absent, which gives
    // -1 and no error.
    for (std::int32_t value : {30, 20, 99}) {
        items.ContainsItem.Handler(value);
    }
    EXPECT_THAT(tape.Take(), ElementsAre("ItemValue 20", "ItemValue 20", "ContainsResult 2",
                                         "ContainsResult 1", "ContainsResult -1"));
    EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST_F(CollectionOperatorsTest, AForEachLoopFiresEveryItemOfTheArrayItStartedWithThenComplete) {
    IntForEach loop;
    loop.SetName("loop");
    loop.Constructor();
    Tape tape;
    tape.Listen(loop.ReturnValue, "ReturnValue");
    tape.Listen(loop.Complete, "Complete");
    loop.Do.Handler();
    EXPECT_THAT(tape.Take(), IsEmpty());
    EXPECT_THAT(log.Texts(Engine::LogType::Error), ElementsAre(Unbound("loop", "ArrayVariable")));

    VariableArrayInt array;
    // An empty array is a normal run with no items, so Complete still fires; with the link unbound
    // it did not.
    array.SetValue(Ints({}));
    Bind(loop.ArrayVariable, array);
    loop.Do.Handler();
    EXPECT_THAT(tape.Take(), ElementsAre("Complete"));

    // A handler that replaces the array does not change the running loop.
    array.SetValue(Ints({1, 2, 3}));
    INPUT_POINT<std::int32_t> replacer;
    // Runs on each item, so the variable is already empty after the first. The loop must keep its
    // own hold on the array it started with, or items 2 and 3 would be lost.
    replacer.Handler = [&array](std::int32_t) { array.SetValue(Ints({})); };
    OutputPointHandle(loop.ReturnValue).Link(InputPointHandle(replacer), nullptr);
    loop.Do.Handler();
    EXPECT_THAT(tape.Take(),
                ElementsAre("ReturnValue 1", "ReturnValue 2", "ReturnValue 3", "Complete"));
}

TEST_F(CollectionOperatorsTest, ASamplerOffersResetAndCompleteOnlyWhenItCanComplete) {
    struct Case {
        SamplingType sampling;
        bool loop;
        std::vector<std::string> inputs;
        std::vector<std::string> outputs;
    };
    // Only a pass that can end offers Complete, and Reset to begin again: Sequence or Shuffle
    // without Loop. A looping pass restarts by itself, and Random has no pass to finish, so it
    // lacks both pins even with Loop off.
    const Case cases[] = {
        {SamplingType::Sequence, false, {"DoStep", "Reset"}, {"Complete", "ItemValue"}},
        {SamplingType::Shuffle, false, {"DoStep", "Reset"}, {"Complete", "ItemValue"}},
        {SamplingType::Sequence, true, {"DoStep"}, {"ItemValue"}},
        {SamplingType::Shuffle, true, {"DoStep"}, {"ItemValue"}},
        {SamplingType::Random, false, {"DoStep"}, {"ItemValue"}},
    };
    for (const Case& c : cases) {
        IntSampler sampler;
        sampler.Sampling = c.sampling;
        sampler.Loop = c.loop;
        EXPECT_EQ(Names(sampler.GetInputPoints()), c.inputs);
        EXPECT_EQ(Names(sampler.GetOutputPoints()), c.outputs);
    }
}

struct SamplerFixture {
    IntSampler sampler;
    VariableArrayInt array;
    Tape tape;

    SamplerFixture(SamplingType sampling, bool loop, std::vector<std::int32_t> items) {
        sampler.SetName("sampler");
        sampler.Sampling = sampling;
        sampler.Loop = loop;
        // Sampling and Loop are set before Constructor, while the array is bound after it, so the
        // handlers must look the variable up when a step runs.
        sampler.Constructor();
        tape.Listen(sampler.ItemValue, "Item");
        tape.Listen(sampler.Complete, "Complete");
        array.SetValue(Ints(std::move(items)));
        Bind(sampler.Variable, array);
    }
    // Returns just the events of these steps, which may be fewer or more than count: a final step
    // can fire an item and Complete together, a finished sampler fires nothing.
    std::vector<std::string> Steps(int count) {
        for (int i = 0; i < count; ++i) {
            sampler.DoStep.Handler();
        }
        return tape.Take();
    }
};

TEST_F(CollectionOperatorsTest, ASequenceCompletesWithItsLastItemUntilReset) {
    SamplerFixture once(SamplingType::Sequence, false, {1, 2, 3});
    // Three steps give four lines: Complete comes with the last item, not on a step of its own.
    EXPECT_THAT(once.Steps(3), ElementsAre("Item 1", "Item 2", "Item 3", "Complete"));
    EXPECT_THAT(once.Steps(1), IsEmpty());
    once.sampler.Reset.Handler();
    EXPECT_THAT(once.Steps(1), ElementsAre("Item 1"));

    SamplerFixture looping(SamplingType::Sequence, true, {1, 2, 3});
    // The fourth step wraps to the first item, with no Complete between the passes.
    EXPECT_THAT(looping.Steps(4), ElementsAre("Item 1", "Item 2", "Item 3", "Item 1"));
}

TEST_F(CollectionOperatorsTest, AnEmptyArrayCompletesOnTheFirstStep) {
    for (SamplingType sampling : {SamplingType::Sequence, SamplingType::Shuffle}) {
        SamplerFixture empty(sampling, false, {});
        // Two steps, one Complete: the first step ends the pass and the second finds it over. With
        // Loop on there is no end to report, so nothing fires.
        EXPECT_THAT(empty.Steps(2), ElementsAre("Complete"));
    }
    SamplerFixture looping(SamplingType::Shuffle, true, {});
    EXPECT_THAT(looping.Steps(2), IsEmpty());
}

TEST_F(CollectionOperatorsTest, AShufflePassFiresEveryItemOnceAndTheNextPassDrawsAgain) {
    // Fixes the shared random sequence, so that the comparison of passes below does not depend on
    // chance from run to run.
    Engine::Random::SeedShared(7);
    SamplerFixture shuffle(SamplingType::Shuffle, true, {1, 2, 3, 4, 5});
    std::vector<std::vector<std::string>> passes;
    for (int pass = 0; pass < 6; ++pass) {
        passes.push_back(shuffle.Steps(5));
        EXPECT_THAT(passes.back(),
                    UnorderedElementsAre("Item 1", "Item 2", "Item 3", "Item 4", "Item 5"));
    }
    // Six passes of one kept order would all be equal.
    EXPECT_TRUE(std::any_of(passes.begin(), passes.end(),
                            [&passes](const auto& pass) { return pass != passes.front(); }));

    SamplerFixture once(SamplingType::Shuffle, false, {1, 2, 3});
    std::vector<std::string> lines = once.Steps(4);
    // Three items and one Complete. The order of the items is open, so the last line is checked
    // apart from the rest.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "Complete");
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.end() - 1),
                UnorderedElementsAre("Item 1", "Item 2", "Item 3"));
}

TEST_F(CollectionOperatorsTest, ASamplerSurvivesAnArrayThatShrinksDuringAPass) {
    for (SamplingType sampling : {SamplingType::Sequence, SamplingType::Shuffle}) {
        SamplerFixture shrinking(sampling, false, {1, 2, 3, 4});
        // Three of the four items are out, so the pass stands at position 3. The new array has one
        // item, so the next step ends the pass and the one after is silent; the 9 is never fired.
        EXPECT_EQ(shrinking.Steps(3).size(), 3u);
        shrinking.array.SetValue(Ints({9}));
        // Past the end of the shorter array: the pass is over.
        EXPECT_THAT(shrinking.Steps(2), ElementsAre("Complete"));
    }
}

TEST_F(CollectionOperatorsTest, RandomSamplingPicksItemsAndNeverCompletes) {
    Engine::Random::SeedShared(3);
    SamplerFixture random(SamplingType::Random, false, {4, 5});
    for (const std::string& line : random.Steps(20)) {
        EXPECT_TRUE(line == "Item 4" || line == "Item 5") << line;
    }
    SamplerFixture empty(SamplingType::Random, false, {});
    // With nothing to pick, Random fires the zero value on each step, where the other two modes
    // complete or stay silent.
    EXPECT_THAT(empty.Steps(2), ElementsAre("Item 0", "Item 0"));

    IntSampler unbound;
    unbound.SetName("sampler");
    unbound.Constructor();
    log.Clear();
    unbound.DoStep.Handler();
    EXPECT_THAT(log.Texts(Engine::LogType::Error), ElementsAre(Unbound("sampler", "Variable")));
}

TEST_F(CollectionOperatorsTest, EveryArrayOperatorFailsAsANullReferenceOnANullArray) {
    IntItems items;
    IntForEach loop;
    IntSampler sampler;
    VariableArrayInt array; // no "_value": null
    items.Constructor();
    loop.Constructor();
    sampler.Constructor();
    Bind(items.Variable, array);
    Bind(loop.ArrayVariable, array);
    Bind(sampler.Variable, array);
    Tape tape;
    tape.Listen(items.ItemValue, "ItemValue");
    tape.Listen(items.ContainsResult, "ContainsResult");
    tape.Listen(loop.Complete, "Complete");
    tape.Listen(sampler.Complete, "Complete");
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"GetItem", [&] { items.GetItem.Handler(0); }},
        {"ContainsItem", [&] { items.ContainsItem.Handler(1); }},
        {"Do", [&] { loop.Do.Handler(); }},
        {"Sequence DoStep", [&] { sampler.DoStep.Handler(); }},
        {"Shuffle DoStep",
         [&] {
             // The cases share one sampler and change its mode in place, so they must run in the
             // listed order.
             sampler.Sampling = SamplingType::Shuffle;
             sampler.DoStep.Handler();
         }},
        {"Random DoStep",
         [&] {
             sampler.Sampling = SamplingType::Random;
             sampler.DoStep.Handler();
         }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.act(), NullReferenceError) << c.name;
    }
    // The throw comes before any output: no item, result or Complete leaves the operators.
    EXPECT_THAT(tape.Take(), IsEmpty());
}

TEST_F(CollectionOperatorsTest, VectorOperatorsOfferThePinsOfTheirSize) {
    struct Case {
        std::int32_t vector;
        std::vector<std::string> single;
        std::vector<std::string> pair;
    };
    // Values 0, 1 and 2 select Vector2, Vector3 and Vector4. 5 selects none of them and gives
    // empty pin lists rather than an error.
    const Case cases[] = {
        {0, {"Vector2In"}, {"Vector2First", "Vector2Second"}},
        {1, {"Vector3In"}, {"Vector3First", "Vector3Second"}},
        {2, {"Vector4In"}, {"Vector4First", "Vector4Second"}},
        {5, {}, {}},
    };
    for (const Case& c : cases) {
        Single single;
        Pairing pairing;
        single.Vector = static_cast<VectorType>(c.vector);
        pairing.Vector = static_cast<VectorType>(c.vector);
        EXPECT_EQ(Names(single.GetInputPoints()), c.single) << c.vector;
        EXPECT_EQ(Names(pairing.GetInputPoints()), c.pair) << c.vector;
    }
    EXPECT_EQ(Single().Vector, VectorType::Vector2);
    EXPECT_EQ(Pairing().Vector, VectorType::Vector3);
    Single single;
    single.Constructor(); // the base leaves the handlers to the concrete class
    EXPECT_TRUE(single.Vector2In.Handler.IsEmpty());
}

TEST_F(CollectionOperatorsTest, AVectorPairPassesTheFirstPinsVectorFirstInEitherOrder) {
    Pairing pairing;
    pairing.Vector = VectorType::Vector4;
    pairing.Constructor();
    // The pair completes on its second vector, whichever pin that is. A completed pair is used up:
    // the next call on Second waits for a new First, which is why these four calls give two
    // results.
    pairing.Vector4First.Handler(Engine::Vector4(1, 2, 3, 4));
    pairing.Vector4Second.Handler(Engine::Vector4(5, 6, 7, 8));
    pairing.Vector4Second.Handler(Engine::Vector4(5, 6, 7, 8));
    pairing.Vector4First.Handler(Engine::Vector4(1, 2, 3, 4));
    // A waiting vector is replaced by the next on its pin.
    pairing.Vector2First.Handler(Engine::Vector2(1, 1));
    pairing.Vector2First.Handler(Engine::Vector2(2, 2));
    // Gives 2 2 with 3 3, as the 1 1 was overwritten. The Vector2 pins answer although Vector is
    // Vector4, so that setting decides which pins are offered, not which handlers are installed.
    pairing.Vector2Second.Handler(Engine::Vector2(3, 3));
    EXPECT_THAT(pairing.results,
                ElementsAre("4: 1 2 3 4 | 5 6 7 8", "4: 1 2 3 4 | 5 6 7 8", "2: 2 2 | 3 3"));
}

TEST_F(CollectionOperatorsTest, TheNonGenericTypesCarryTheirStoredNames) {
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    const Engine::TypeInfo* vectorType = registry.Find("Quelmar", "Quelmar.Components.VectorType");
    ASSERT_NE(vectorType, nullptr);
    // The stored name has a leading underscore that the C++ enumerator lacks, so a lookup by name
    // must use the stored form.
    EXPECT_EQ(vectorType->EnumName(1), "_Vector3");
    for (const char* base : {"Quelmar.Components.HashtableOperationAbstract",
                             "Quelmar.Components.ListOperationAbstract"}) {
        const Engine::TypeInfo* type = registry.Find("Quelmar", base);
        ASSERT_NE(type, nullptr) << base;
        EXPECT_NE(type->FindPublicField("Variable"), nullptr) << base;
    }
    const Engine::TypeInfo* pair = registry.Find("Quelmar", "Quelmar.Components.HashtablePair");
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->Constructors().size(), 1u);
    // The pair is built through reflection from two boxed values, a string and an integer, and
    // must equal one built directly from the same two.
    const Engine::Value arguments[] = {Engine::Value::From(std::string("wheel")),
                                       Engine::Value::From(4)};
    EXPECT_EQ(pair->Constructors()[0].Invoke(arguments).As<HashtablePair>(),
              HashtablePair(arguments[0], arguments[1]));
}

} // namespace
} // namespace Quelmar::Components::Testing
