/*
 * Checks how a link to an int variable behaves before it is bound, while bound and after binding
 * again. Callbacks added to an unbound link wait inside it and are subscribed when Bind succeeds;
 * on a bound link, adding, removing and assigning act on the variable at once. The callbacks
 * append to one list held by the fixture, so the tests check both who was called and in what
 * order.
 */
#include "runtime/LogicComponent/VariableLink.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using ::testing::ElementsAre;

struct IntVariable : Variable<int> {};
struct FloatVariable : Variable<float> {};

class VariableLinkTest : public ::testing::Test {
protected:
    // What the graph builder does for a variable link.
    static bool Bind(VARIABLE_LINK<int>& link, LogicComponent& variable) {
        return VARIABLE_LINK<int>::LinkType().Bind(&link, variable);
    }

    Variable<int>::Set Recording(std::string name) {
        return [this, name = std::move(name)](int value) {
            calls.push_back(name + " " + std::to_string(value));
        };
    }

    VARIABLE_LINK<int> link;
    IntVariable first;
    IntVariable second;
    std::vector<std::string> calls;
};

TEST_F(VariableLinkTest, AnUnboundLinkHasNoVariableToReadOrAssign) {
    EXPECT_FALSE(link.VariableWasSet());
    EXPECT_THROW((void)link.Value(), NullReferenceError);
    EXPECT_THROW(link.SetValue(1), NullReferenceError);
}

TEST_F(VariableLinkTest, BindingSubscribesOnlyTheLatestPendingCallbackOfEachKind) {
    // Each kind has one pending slot, so "later" replaces "earlier", while the changed callback
    // waits in a slot of its own.
    link.AddSetEventHandler(Recording("earlier"));
    link.AddSetEventHandler(Recording("later"));
    link.AddChangedEventHandler([this] { calls.push_back("changed"); });
    ASSERT_TRUE(Bind(link, first));
    EXPECT_TRUE(link.VariableWasSet());

    link.SetValue(4);
    EXPECT_THAT(calls, ElementsAre("changed", "later 4"));
    EXPECT_EQ(first.Value(), 4);
}

TEST_F(VariableLinkTest, RemovingWhileUnboundKeepsThePendingCallback) {
    Variable<int>::Set pending = Recording("pending");
    link.AddSetEventHandler(pending);
    link.RemoveSetEventHandler(pending);
    Bind(link, first);
    first.SetValue(2);
    EXPECT_THAT(calls, ElementsAre("pending 2"));

    // Bound, removing cancels at once.
    link.RemoveSetEventHandler(pending);
    first.SetValue(3);
    EXPECT_THAT(calls, ElementsAre("pending 2"));
}

TEST_F(VariableLinkTest, ALinkBoundTwiceFollowsTheSecondVariableAndItsPendingCallbackHearsBoth) {
    link.AddSetEventHandler(Recording("pending"));
    Bind(link, first);
    link.AddSetEventHandler(Recording("direct"));
    Bind(link, second);
    second.SetValue(7);
    link.SetValue(8);

    // Binding again does not unsubscribe from first, which still has the pending callback from its
    // Bind and the direct one added while it was the target. second received only the pending one,
    // so 7 and 8 never reach "direct".
    first.SetValue(1);
    EXPECT_THAT(calls, ElementsAre("pending 7", "pending 8", "pending 1", "direct 1"));
    EXPECT_EQ(link.Value(), 8);
}

TEST_F(VariableLinkTest, AVariableOfAnotherValueTypeIsNotBound) {
    FloatVariable decimal;
    EXPECT_FALSE(Bind(link, decimal));
    EXPECT_FALSE(link.VariableWasSet());
}

} // namespace
} // namespace Quelmar
