/*
 * Tests the event list built from delegates: call order, removal by equality, and changes made
 * while a raise is running. A raise works on the list as it stood when it began, so callbacks may
 * add, remove, raise again or even destroy the event without disturbing it. The fixture's
 * recorders write to one shared log, and the tests compare that log with the expected order of
 * calls.
 */
#include "engine/reflect/MulticastDelegate.h"

#include "engine/object/Object.h"
#include "tests/support/AllocationCounter.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Event = MulticastDelegate<void(int)>;
using Callback = Delegate<void(int)>;

class Recorder {
public:
    Recorder(std::vector<std::string>& log, std::string name)
        : _log(log)
        , _name(std::move(name)) {}
    // Writes name and value as one entry: recorder a raised with 1 logs "a1".
    void On(int value) { _log.push_back(_name + std::to_string(value)); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

class RecorderObject : public Object {
public:
    int calls = 0;
    void On(int) { ++calls; }
};

class MulticastTest : public ::testing::Test {
protected:
    // Declared before the recorders that refer to it, as they are before the callbacks bound to
    // them; members are destroyed in reverse, so nothing outlives what it points to.
    std::vector<std::string> log;
    Recorder a{log, "a"};
    Recorder b{log, "b"};
    Recorder c{log, "c"};
    Callback A{&a, &Recorder::On};
    Callback B{&b, &Recorder::On};
    Callback C{&c, &Recorder::On};
    Event event;
};

TEST_F(MulticastTest, ARaiseCallsInAddOrderAndTwiceAddedCallbacksTwice) {
    event.Add(A);
    event.Add(B);
    event.Add(A);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST_F(MulticastTest, RemoveTakesOutTheMostRecentlyAddedEqualCallback) {
    event.Add(A);
    event.Add(B);
    event.Add(A);
    // A newly built callback equals A and removes the later of the two. Taking the first instead
    // would leave b1 before a1.
    EXPECT_TRUE(event.Remove(Callback(&a, &Recorder::On)));
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));

    EXPECT_FALSE(event.Remove(C));
    EXPECT_FALSE(event.Remove(Callback()));
    // Adding an empty callback is ignored, so the count below stays at 2.
    event.Add(Callback());
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(MulticastTest, ACallbackAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Callback adder([this](int) { event.Add(C); });
    event.Add(A);
    event.Add(adder);
    event.Add(B);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    event.Raise(2);
    // The second raise calls the first C and adds another, which waits for a third raise; hence a
    // single c2.
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "c2"}));
}

TEST_F(MulticastTest, ACallbackRemovedDuringARaiseIsStillCalledByThatRaise) {
    Callback remover([this](int) { event.Remove(B); });
    event.Add(A);
    event.Add(remover);
    event.Add(B);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

TEST_F(MulticastTest, NestedRaisesDeliverCompletelyBeforeTheOuterGoesOn) {
    Callback nester([this](int value) {
        // The nested raise passes 2, so this branch is not entered again and the recursion ends.
        if (value == 1) {
            event.Add(C); // changes the list from the next raise on, also for the nested one
            event.Raise(2);
        }
    });
    event.Add(A);
    event.Add(nester);
    event.Add(B);
    event.Raise(1);
    // The outer raise runs over A, nester, B; the nested one also sees the new C and logs a2, b2,
    // c2 before the outer one reaches B.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "c2", "b1"}));
}

TEST_F(MulticastTest, ACallbackMayDestroyTheObjectHoldingTheList) {
    auto owned = std::make_unique<Event>();
    owned->Add(A);
    // Resetting the pointer destroys the event in the middle of its own Raise. B is still called,
    // so the raise has to keep its callbacks alive independently of the event.
    owned->Add(Callback([&owned](int) { owned.reset(); }));
    owned->Add(B);
    owned->Raise(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(MulticastTest, AFailingCallbackEndsTheRaiseAndKeepsTheList) {
    event.Add(A);
    event.Add(Callback([](int) { throw std::runtime_error("handler failed"); }));
    event.Add(B);
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    // The exception leaves Raise at once: B is not reached, and the failed callback stays
    // registered.
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(MulticastTest, CallbacksOfDestroyedObjectsAreSkipped) {
    auto gone = std::make_unique<RecorderObject>();
    RecorderObject kept;
    event.Add(Callback(gone.get(), &RecorderObject::On));
    event.Add(Callback(&kept, &RecorderObject::On));
    Object::DestroyImmediate(gone.get());
    event.Raise(1);
    // The unique_ptr still holds the memory after DestroyImmediate, so the untouched counter can
    // be read.
    EXPECT_EQ(gone->calls, 0);
    EXPECT_EQ(kept.calls, 1);
}

TEST_F(MulticastTest, CopiesAreIndependentLists) {
    event.Add(A);
    Event copy = event;
    copy.Add(B);
    event.Remove(A);
    copy.Raise(1);
    event.Raise(2);
    // The raise with 2 logs nothing: the copy took A and B, and the original lost its only entry.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(MulticastTest, ARaiseAllocatesNothing) {
    event.Add(A);
    event.Add(B);
    event.Add(C);
    // Reserved before counting starts, so growth of the log is not charged to the raise; entries
    // as short as "a1" fit the string's own buffer in the common standard libraries.
    log.reserve(16);
    TestSupport::AllocationCounter allocations;
    event.Raise(1);
    event(2);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(log.size(), 6u);
}

} // namespace
} // namespace Engine
