/*
 * Tests the single-target delegate: what makes two delegates equal, what a call does once its
 * receiver is gone, and when binding allocates. Member and free-function bindings compare by
 * target, while a lambda gets its identity when it is wrapped and passes it on to copies. Calling
 * an empty delegate throws, but calling one whose engine object was destroyed is skipped quietly.
 */
#include "engine/reflect/Delegate.h"

#include "engine/object/Object.h"
#include "tests/support/AllocationCounter.h"

#include <array>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class Counter {
public:
    int calls = 0;
    void Hit() { ++calls; }
    // Shares the signature of Hit, so two bindings of one object can differ in nothing but the
    // member.
    void Other() {}
    int Get() const { return calls; }
};

class IReceiver {
public:
    virtual ~IReceiver() = default;
    virtual int Receive(int value) = 0;
};

// An engine object reached through an interface: the binding finds the object by itself.
class ReceiverObject : public Object, public IReceiver {
public:
    int received = 0;
    int Receive(int value) override {
        received += value;
        return received;
    }
};

int Twice(int value) {
    return value * 2;
}
int Thrice(int value) {
    return value * 3;
}

TEST(Delegate, BindingsOfTheSameMemberOfTheSameObjectAreEqual) {
    Counter a;
    Counter b;
    Delegate<void()> hit(&a, &Counter::Hit);
    EXPECT_EQ(hit, Delegate<void()>(&a, &Counter::Hit));
    EXPECT_NE(hit, Delegate<void()>(&b, &Counter::Hit));
    EXPECT_NE(hit, Delegate<void()>(&a, &Counter::Other));
    // The left side leaves the signature to deduction: a const member returning int must give
    // Delegate<int()>.
    EXPECT_EQ(Delegate(&a, &Counter::Get), Delegate<int()>(&a, &Counter::Get));
    EXPECT_NE(hit, Delegate<void()>());
    hit();
    EXPECT_EQ(a.calls, 1);
}

TEST(Delegate, LambdasAreDistinctAndCopiesEqualTheirOriginal) {
    int calls = 0;
    auto body = [&calls] { ++calls; };
    Delegate<void()> first(body);
    Delegate<void()> second(body);
    // Both wrap the same closure, yet each wrapping creates a new identity; captures are not
    // compared.
    EXPECT_NE(first, second);

    Delegate<void()> copy = first;
    EXPECT_EQ(copy, first);
    Delegate<void()> moved = std::move(copy);
    EXPECT_EQ(moved, first);
    // A moved-from delegate is required to be empty, which is more than the standard promises for
    // std::function.
    EXPECT_TRUE(copy.IsEmpty());

    // A callable too large to sit inside the delegate keeps the same identity rules.
    std::array<int, 16> payload{};
    payload[3] = 1;
    Delegate<void()> big([payload, &calls] { calls += payload[3]; });
    Delegate<void()> bigCopy = big;
    EXPECT_EQ(big, bigCopy);
    EXPECT_NE(big, Delegate<void()>([payload, &calls] { calls += payload[3]; }));

    first();
    moved();
    bigCopy();
    // One call each through first and moved, plus payload[3], which is 1, through bigCopy.
    EXPECT_EQ(calls, 3);
}

TEST(Delegate, FreeFunctionsCompareByFunction) {
    Delegate<int(int)> twice(&Twice);
    EXPECT_EQ(twice, Delegate<int(int)>(Twice));
    EXPECT_NE(twice, Delegate<int(int)>(&Thrice));
    EXPECT_EQ(twice(4), 8);
    // The cast gives the null a function pointer type; wrapping it yields an empty delegate, not
    // one that would jump to null.
    EXPECT_TRUE(Delegate<int(int)>(static_cast<int (*)(int)>(nullptr)).IsEmpty());
}

TEST(Delegate, ACallAfterTheReceiverWasDestroyedIsSkipped) {
    auto receiver = std::make_unique<ReceiverObject>();
    IReceiver* asInterface = receiver.get();
    Delegate<int(int)> direct(receiver.get(), &ReceiverObject::Receive);
    Delegate<int(int)> throughInterface(asInterface, &IReceiver::Receive);
    EXPECT_EQ(direct(2), 2);
    // The running total shows that both bindings reach the same object: 2, then 2 + 3 = 5.
    EXPECT_EQ(throughInterface(3), 5);

    Delegate<int(int)> keep = direct;
    // Ends the object's engine life while the unique_ptr still owns its memory, so received can be
    // read below to prove that no call got through.
    Object::DestroyImmediate(receiver.get());
    EXPECT_FALSE(direct.IsReceiverAlive());
    EXPECT_FALSE(throughInterface.IsReceiverAlive());
    // A skipped call still has to return something: a zero value of the result type.
    EXPECT_EQ(direct(7), 0);
    EXPECT_EQ(throughInterface(7), 0);
    EXPECT_EQ(receiver->received, 5);
    // Identity does not depend on liveness, so a dead subscriber can still be removed.
    EXPECT_EQ(keep, direct);

    receiver.reset();
    // The memory is gone now while the delegate keeps its binding, so the liveness check has to
    // work without reading the receiver.
    EXPECT_EQ(direct(7), 0);
}

TEST(Delegate, EmptyDelegatesAndNullReceiversAreRefused) {
    Delegate<void()> empty;
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_THROW(empty(), std::bad_function_call);
    // A typed null, so that the class of the receiver is still known to the constructor.
    Counter* none = nullptr;
    EXPECT_THROW((Delegate<void()>(none, &Counter::Hit)), std::invalid_argument);
}

TEST(Delegate, MemberBindingsAndSmallLambdasAllocateNothing) {
    Counter counter;
    int calls = 0;
    // Counting starts after the receiver exists and covers binding, copying into the array and
    // calling.
    TestSupport::AllocationCounter allocations;
    Delegate<void()> member(&counter, &Counter::Hit);
    Delegate<void()> lambda([&calls] { ++calls; });
    Delegate<void()> copies[] = {member, lambda};
    for (const auto& d : copies) {
        d();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(calls, 1);

    // A large callable is boxed once; its copies share the box.
    std::array<int, 16> payload{};
    TestSupport::AllocationCounter boxed;
    Delegate<void()> big([payload, &calls] { calls += payload[0] + 1; });
    Delegate<void()> bigCopy = big;
    bigCopy();
    EXPECT_EQ(boxed.Count(), 1u);
    // The lambda above brought calls to 1, and the large one adds payload[0] + 1 = 1.
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace Engine
