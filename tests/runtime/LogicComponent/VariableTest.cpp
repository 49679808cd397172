/*
 * Checks which assignments a variable treats as a change and which callbacks it then calls.
 * Changes asks the rule for the value type directly, while the later tests go through SetValue,
 * which stores the value, raises OnChanged if the rule reports a change, and then raises OnSet in
 * either case. The tests record the calls in a list and compare it whole, so a missing, extra or
 * misplaced call fails them.
 */
#include "runtime/LogicComponent/Variable.h"

#include "engine/object/Object.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/VariableChangeRule.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using ::testing::ElementsAre;

template <class T>
bool Changes(const T& old, const T& value) {
    return VariableChangeRule<T>::IsChange(old, value);
}

TEST(VariableChangeRule, EachValueTypeDecidesWhatCountsAsAChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Engine::Object a;
    Engine::Object b;
    Engine::Object gone;
    // Destroys the object for the engine while its storage stays on the stack, so a Ref can still
    // point at it. Such a Ref has to count as equal to null.
    Engine::Object::DestroyImmediate(&gone);
    auto list = std::make_shared<std::vector<int>>();
    auto sameContent = std::make_shared<std::vector<int>>();
    using Triple = std::tuple<Engine::Ref<Engine::Object>, Engine::Ref<Engine::Object>,
                              Engine::Ref<Engine::Object>>;
    struct Case {
        const char* name;
        bool changed;
        bool expected;
    };
    // The types differ on purpose. Float and colour take NaN as equal to NaN and +0 as equal to
    // -0, but a Vector3 holding a NaN differs even from an identical one. Lists held by value
    // follow the rule of their items, so {NaN, 1} is unchanged as floats while a list of one
    // Vector3 with a NaN is a change. Shared lists are told apart by instance, whatever they
    // contain. A one ulp step counts as a change for floats, colours and vectors alike.
    const Case cases[] = {
        {"int equal", Changes(5, 5), false},
        {"int differs", Changes(5, 6), true},
        {"bool differs", Changes(true, false), true},
        {"float NaN to NaN", Changes(nan, nan), false},
        {"float +0 to -0", Changes(0.0f, -0.0f), false},
        {"float to NaN", Changes(1.0f, nan), true},
        {"float by one ulp", Changes(1.0f, std::nextafter(1.0f, 2.0f)), true},
        {"colour with a NaN channel, same",
         Changes(Engine::Color(nan, 0, 0), Engine::Color(nan, 0, 0)), false},
        {"colour +0 to -0", Changes(Engine::Color(0, 0, 0), Engine::Color(-0.0f, 0, 0)), false},
        {"colour by one ulp",
         Changes(Engine::Color(0.5f, 0, 0), Engine::Color(std::nextafter(0.5f, 1.0f), 0, 0)), true},
        {"vector3 with a NaN, same",
         Changes(Engine::Vector3(nan, 1, 2), Engine::Vector3(nan, 1, 2)), true},
        {"vector3 by one ulp",
         Changes(Engine::Vector3(1, 1, 1), Engine::Vector3(1, 1, std::nextafter(1.0f, 2.0f))),
         true},
        {"vector2 equal", Changes(Engine::Vector2(1, 2), Engine::Vector2(1, 2)), false},
        {"vector4 equal", Changes(Engine::Vector4(1, 2, 3, 4), Engine::Vector4(1, 2, 3, 4)), false},
        {"text of the same content", Changes(std::string("wheel"), std::string("wheel")), false},
        {"text differs", Changes(std::string("wheel"), std::string("door")), true},
        {"object null to null",
         Changes(Engine::Ref<Engine::Object>(), Engine::Ref<Engine::Object>()), false},
        {"object null to an object", Changes(Engine::Ref<Engine::Object>(), Engine::Ref(&a)), true},
        {"object the same", Changes(Engine::Ref(&a), Engine::Ref(&a)), false},
        {"object another", Changes(Engine::Ref(&a), Engine::Ref(&b)), true},
        {"destroyed object to null", Changes(Engine::Ref(&gone), Engine::Ref<Engine::Object>()),
         false},
        {"shared list, same instance", Changes(list, list), false},
        {"shared list, equal content", Changes(list, sameContent), true},
        {"any object NaN to NaN", Changes(Engine::Value(nan), Engine::Value(nan)), false},
        {"any object of another number type", Changes(Engine::Value(1), Engine::Value(1LL)), true},
        {"triple of nulls", Changes(Triple{}, Triple{}), false},
        {"triple with one item changed", Changes(Triple{}, Triple{nullptr, &a, nullptr}), true},
        {"list of vectors with a NaN",
         Changes(std::vector{Engine::Vector3(nan, 0, 0)}, std::vector{Engine::Vector3(nan, 0, 0)}),
         true},
        {"list of floats with a NaN", Changes(std::vector{nan, 1.0f}, std::vector{nan, 1.0f}),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.changed, c.expected) << c.name;
    }
}

struct IntVariable : Variable<int> {};
struct TextVariable : Variable<std::string> {};
struct IntArrayVariable : Variable<Engine::SharedArray<int>> {};

TEST(Variable, AnArrayVariableChangesForAnotherArrayEvenOfEqualItemsNotForTheSameArray) {
    using Array = Engine::SharedArray<int>;
    auto make = [](std::vector<int> items) {
        return std::make_shared<std::vector<int>>(std::move(items));
    };
    // Shared by several cases, so none of them may alter it; the case that adds an item brings an
    // array of its own.
    const Array wheels = make({1, 2});
    struct Case {
        const char* name;
        Array old;
        Array assigned;
        bool growInside; // an item is added to the held array before the assignment
        bool changed;
    };
    const Case cases[] = {
        {"null to null", nullptr, nullptr, false, false},
        {"null to an empty array", nullptr, make({}), false, true},
        {"an array to itself", wheels, wheels, false, false},
        {"an array to itself after an item was added", make({1, 2}), nullptr, true, false},
        {"an array to another of equal items", wheels, make({1, 2}), false, true},
        {"an empty array to another empty one", make({}), make({}), false, true},
        {"an array to null", wheels, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntArrayVariable variable;
        // Assigned before the callbacks are added, so this first assignment is not recorded.
        variable.SetValue(c.old);
        // With growInside the assigned field is ignored and the held array is assigned again.
        const Array assigned = c.growInside ? c.old : c.assigned;
        if (c.growInside) {
            // The variable holds this same array, so its content goes from {1, 2} to {1, 2, 3}
            // without any assignment. Assigning it afterwards is no change, because the instance
            // is the same.
            c.old->push_back(3);
        }
        std::vector<std::string> calls;
        variable.OnChanged.Add([&calls] { calls.push_back("changed"); });
        variable.OnSet.Add([&calls, &assigned](const Array& value) {
            calls.push_back(value == assigned ? "set the assigned array" : "set another");
        });
        variable.SetValue(assigned);
        EXPECT_EQ(variable.Value(), assigned);
        if (c.changed) {
            EXPECT_THAT(calls, ElementsAre("changed", "set the assigned array"));
        } else {
            EXPECT_THAT(calls, ElementsAre("set the assigned array"));
        }
    }
}

// Both callbacks read the variable when they run, so the recorded text shows what was already
// stored at that moment, next to the value passed to OnSet.
class VariableTest : public ::testing::Test {
protected:
    VariableTest() {
        number.OnChanged.Add(
            [this] { calls.push_back("changed " + std::to_string(number.Value())); });
        number.OnSet.Add([this](int value) {
            calls.push_back("set " + std::to_string(value) + " reads " +
                            std::to_string(number.Value()));
        });
    }
    IntVariable number;
    std::vector<std::string> calls;
};

TEST_F(VariableTest, AnEqualAssignmentRaisesOnlyOnSetAndAChangeRaisesOnChangedFirst) {
    number.SetValue(5);
    // Drops the calls made while bringing the variable to 5, leaving only those of the second
    // assignment.
    calls.clear();
    number.SetValue(5);
    EXPECT_THAT(calls, ElementsAre("set 5 reads 5"));

    calls.clear();
    number.SetValue(6);
    EXPECT_THAT(calls, ElementsAre("changed 6", "set 6 reads 6"));
}

TEST_F(VariableTest, ACallbackAddedDuringARaiseIsFirstCalledByTheNextAssignment) {
    // Without the flag every later raise would add one more callback, and the second assignment
    // could not be matched exactly.
    bool added = false;
    number.OnSet.Add([this, &added](int) {
        if (!added) {
            added = true;
            number.OnSet.Add(
                [this](int value) { calls.push_back("late " + std::to_string(value)); });
        }
    });
    number.SetValue(1);
    EXPECT_THAT(calls, ElementsAre("changed 1", "set 1 reads 1"));
    calls.clear();
    number.SetValue(2);
    EXPECT_THAT(calls, ElementsAre("changed 2", "set 2 reads 2", "late 2"));
}

// Assigning 6 records "changed 6", then the callback added here assigns 10. That nested call
// records "changed 10" and "set 10 reads 10" before it returns. Only then does the outer call
// raise OnSet, with the value held by now, so it reports 10 again and nobody hears "set 6". The
// check for 6 keeps the nested raise from assigning once more.
TEST_F(VariableTest, ANestedAssignmentRunsToItsEndBeforeTheOuterOnSetWhichPassesTheNestedValue) {
    number.OnChanged.Add([this] {
        if (number.Value() == 6) {
            number.SetValue(10);
        }
    });
    number.SetValue(6);
    EXPECT_THAT(calls,
                ElementsAre("changed 6", "changed 10", "set 10 reads 10", "set 10 reads 10"));
}

// The first callback assigns "second" in the middle of the raise for "first". The nested raise
// reaches the second callback first, and when the outer raise goes on it still passes "first",
// although the variable already holds "second". The text handed to the callbacks must therefore
// not be a reference to the stored value, which the nested assignment overwrites.
TEST(Variable, LaterCallbacksOfARaiseReceiveTheRaisedTextEvenWhenAnEarlierOneAssignsAgain) {
    TextVariable text;
    std::vector<std::string> seen;
    text.OnSet.Add([&text](const std::string& value) {
        if (value == "first") {
            text.SetValue("second");
        }
    });
    text.OnSet.Add([&seen](const std::string& value) { seen.push_back(value); });
    text.SetValue("first");
    EXPECT_THAT(seen, ElementsAre("second", "first"));
    EXPECT_EQ(text.Value(), "second");
}

// The exception leaves through SetValue, so OnSet is never raised. The value was stored before the
// callbacks ran and is not rolled back.
TEST_F(VariableTest, AFailingCallbackEndsTheRaiseAndTheNewValueStays) {
    IntVariable failing;
    failing.OnChanged.Add([] { throw std::runtime_error("callback failed"); });
    failing.OnSet.Add([this](int) { calls.push_back("set"); });
    EXPECT_THROW(failing.SetValue(3), std::runtime_error);
    EXPECT_EQ(failing.Value(), 3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VariableTest, AfterItsDestroyHookAVariableStoresAssignmentsAndCallsNobody) {
    // number is a member of the fixture, so its storage outlives the destroy hook and it can still
    // be assigned and read. The hook has emptied both callback lists, which is why nothing is
    // recorded.
    Engine::Object::DestroyImmediate(&number);
    number.SetValue(8);
    EXPECT_EQ(number.Value(), 8);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(number.OnSet.IsEmpty());
    EXPECT_TRUE(number.OnChanged.IsEmpty());
}

} // namespace
} // namespace Quelmar
