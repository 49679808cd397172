/*
 * Checks the message bus: who receives a raise, in what order, and what happens when handlers
 * change the bus while it runs. Objects subscribe through methods marked in their description,
 * callbacks through a delegate, and both kinds of entry share one list per message class.
 * Cancelling marks an entry, and a later raise takes it out of the list, so many tests look at
 * both the journal of calls and the entry count. The fixture owns the journal and registers the
 * classes before a test subscribes or raises.
 */
#include "runtime/Events/GlobalEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/HandlerEvent.h"
#include "runtime/Events/HandlerParameter.h"
#include "runtime/Events/ParameterEvent.h"
#include "tests/support/AllocationCounter.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::Delegate;
using Engine::MemberAccess;
using Engine::TypeBuilder;

// The number tells raises apart: handlers write it to the journal, and some act only on a certain
// number, which keeps nested raises finite.
class Tick : public GlobalEvent::BaseEvent<Tick> {
public:
    explicit Tick(int number)
        : Number(number) {}
    int Number;
    static void Describe(TypeBuilder<Tick>& t) {
        t.Base<GlobalEvent::BaseEvent<Tick>>();
        // Lets Tick::Call(1) build the message from its argument; the raise with a ready
        // shared_ptr does not need it.
        t.Constructor<int>();
    }
};

class Chime : public GlobalEvent::BaseEvent<Chime> {
public:
    // No constructor is described, so Chime::Call() builds the message with the C++ default one.
    static void Describe(TypeBuilder<Chime>& t) { t.Base<GlobalEvent::BaseEvent<Chime>>(); }
};

class Bell : public GlobalEvent::BaseEvent<Bell> {
public:
    static void Describe(TypeBuilder<Bell>& t) { t.Base<GlobalEvent::BaseEvent<Bell>>(); }
};

// The one message class that expects handlers.
class Alarm : public GlobalEvent::BaseEvent<Alarm> {
public:
    static void Describe(TypeBuilder<Alarm>& t) {
        t.Base<GlobalEvent::BaseEvent<Alarm>>();
        // Marks the class as one whose raise warns when no handler list exists. A raise of Tick in
        // the same situation stays silent.
        t.Attribute(GlobalEvent::ParameterEvent::NAME,
                    Engine::Value::From(GlobalEvent::HandlerRequirementType::Required));
    }
};

// A registered class that is no message class.
class Note {
public:
    static void Describe(TypeBuilder<Note>&) {}
};

using Journal = std::vector<std::string>;

// Writes "name:number" for each tick, then runs `OnTickAction` (what a test makes it do).
class Receiver {
public:
    // Keeps a reference to the journal, so the journal must outlive the receiver. Tests make
    // receivers as locals and pass the fixture's journal, which meets that.
    Receiver(std::string name, Journal& journal)
        : _name(std::move(name))
        , _journal(journal) {}
    virtual ~Receiver() = default;

    std::function<void(const Tick&)> OnTickAction;

    static void Describe(TypeBuilder<Receiver>& t) {
        // A method pointer carries no access level, so the description states it separately; the
        // bus decides by this value whether a method in a base class counts.
        t.Method("OnTick", &Receiver::OnTick, MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
    }

private:
    void OnTick(const Tick& tick) {
        // Written before the action runs, so the outer entry precedes those of a nested raise and
        // is present even when the action throws.
        _journal.push_back(_name + ":" + std::to_string(tick.Number));
        if (OnTickAction) {
            OnTickAction(tick);
        }
    }

    std::string _name;
    Journal& _journal;
};

// Its handler only increments an int. That keeps the allocation test exact, where a journal entry
// would itself allocate.
class Counter {
public:
    int Ticks = 0;
    static void Describe(TypeBuilder<Counter>& t) {
        t.Method("OnTick", &Counter::OnTick).Attribute(GlobalEvent::HandlerEvent::NAME);
    }

private:
    void OnTick(const Tick&) { ++Ticks; }
};

// Handler methods of every access in a base class, and marked methods that are no handlers.
class Panel {
public:
    virtual ~Panel() = default;
    Journal Received;

    static void Describe(TypeBuilder<Panel>& t) {
        // Private here, so it is a handler for an object whose own class is Panel but not for a
        // ShopPanel.
        t.Method("OnTick", &Panel::OnTick, MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
        t.Method("OnChime", &Panel::OnChime, MemberAccess::Protected)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
        // Described without the handler mark, so raising Bell must not reach it.
        t.Method("OnBell", &Panel::OnBell);
    }

protected:
    void OnChime(const Chime&) { Received.push_back("Panel.OnChime"); }
    void OnBell(const Bell&) { Received.push_back("Panel.OnBell"); }

private:
    void OnTick(const Tick&) { Received.push_back("Panel.OnTick"); }
};

// Of the methods described here only OnAlarm qualifies. OnTwo takes two parameters, OnNumber takes
// no class at all and OnNote takes a registered class that is no message; subscribing must pass
// over all three without failing.
class ShopPanel : public Panel {
public:
    static void Describe(TypeBuilder<ShopPanel>& t) {
        t.Base<Panel>();
        t.Method("OnAlarm", &ShopPanel::OnAlarm, MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
        t.Method("OnTwo", &ShopPanel::OnTwo, MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
        t.Method("OnNumber", &ShopPanel::OnNumber, MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
        t.Method("OnNote", &ShopPanel::OnNote, MemberAccess::Private)
            .Attribute(GlobalEvent::HandlerEvent::NAME);
    }

private:
    void OnAlarm(const Alarm&) { Received.push_back("ShopPanel.OnAlarm"); }
    void OnTwo(const Bell&, const Bell&) { Received.push_back("ShopPanel.OnTwo"); }
    void OnNumber(int) { Received.push_back("ShopPanel.OnNumber"); }
    void OnNote(const Note&) { Received.push_back("ShopPanel.OnNote"); }
};

// A subscriber that is an engine object, so a test can destroy it while its entry is still on the
// bus.
class TickBehaviour : public Engine::Behaviour {
public:
    int Ticks = 0;
    static void Describe(TypeBuilder<TickBehaviour>& t) {
        t.Method("OnTick", &TickBehaviour::OnTick).Attribute(GlobalEvent::HandlerEvent::NAME);
    }

private:
    void OnTick(const Tick&) { ++Ticks; }
};

// Clears the process registry after everything else of the fixture is gone.
struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

class GlobalEventTest : public ::testing::Test {
protected:
    GlobalEventTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        RegisterEventsTypes(registry);
        RegisterMessage<Tick>(registry, "Game", "Game.Tests.Tick");
        RegisterMessage<Chime>(registry, "Game", "Game.Tests.Chime");
        RegisterMessage<Bell>(registry, "Game", "Game.Tests.Bell");
        // The registered name has a nested part after the plus sign; the warning tested below is
        // expected to print just [Alarm].
        RegisterMessage<Alarm>(registry, "Game", "Game.Tests.Sirens+Alarm");
        registry.Register<Note>("Game", "Game.Tests.Note");
        registry.Register<Receiver>("Game", "Game.Tests.Receiver");
        registry.Register<Counter>("Game", "Game.Tests.Counter");
        registry.Register<Panel>("Game", "Game.Tests.Panel");
        registry.Register<ShopPanel>("Game", "Game.Tests.ShopPanel");
        registry.Register<TickBehaviour>("Game", "Game.Tests.TickBehaviour");
    }

    // A callback subscription that writes "name:number".
    Delegate<void(const Tick&)> Callback(std::string name) {
        // The name is copied into the lambda, so the delegate stays usable after this call
        // returns. Two calls with the same name give two different callbacks, so cancelling needs
        // the delegate that was subscribed or a copy of it.
        return Delegate<void(const Tick&)>([this, name](const Tick& tick) {
            journal.push_back(name + ":" + std::to_string(tick.Number));
        });
    }

    // Counts cancelled entries too while they are still in the list. Zero means either no list or
    // an empty one; tests that care about the difference ask FindHandlers directly.
    std::size_t EntryCount() const {
        const std::deque<GlobalEvent::HandlerParameter>* entries = bus.FindHandlers<Tick>();
        return entries != nullptr ? entries->size() : 0;
    }

    // Stands first so that it is destroyed last. The journal stands after the bus and is destroyed
    // before it, so nothing may be raised once a test body has ended.
    RegistryReset reset;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    GlobalEvent& bus = host.AddComponent<GlobalEvent>();
    Journal journal;
};

TEST_F(GlobalEventTest, HandlersRunInSubscriptionOrderAndOneAddedDuringARaiseWaitsForTheNext) {
    Receiver first("first", journal);
    Receiver third("third", journal);
    Delegate<void(const Tick&)> fourth = Callback("fourth");
    bool added = false;
    Delegate<void(const Tick&)> second([&](const Tick& tick) {
        journal.push_back("second:" + std::to_string(tick.Number));
        // Without this flag the second raise would subscribe the fourth callback once more.
        if (!added) {
            added = true;
            bus.Subscribe<Tick>(fourth);
        }
    });
    bus.Subscribe(&first);
    bus.Subscribe<Tick>(second);
    bus.Subscribe(&third);

    // The raise begins with three entries and ends with four in the list; the new one is first
    // called by the next raise, in last place.
    Tick::Call(1);
    EXPECT_EQ(journal, (Journal{"first:1", "second:1", "third:1"}));
    journal.clear();
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"first:2", "second:2", "third:2", "fourth:2"}));
}

TEST_F(GlobalEventTest, CancelledEntriesAreSkippedAndLeaveTheListWhenARaisePassesThem) {
    Receiver first("first", journal);
    Receiver second("second", journal);
    Receiver third("third", journal);
    Receiver fourth("fourth", journal);
    // Cancels an entry further down the list while the raise is on its way there, so the third
    // receiver must not be called.
    first.OnTickAction = [&](const Tick&) { bus.Unsubscribe(&third); };
    for (Receiver* receiver : {&first, &second, &third, &fourth}) {
        bus.Subscribe(receiver);
    }
    bus.Unsubscribe(&fourth);
    ASSERT_EQ(EntryCount(), 4u);
    // Cancelling outside a raise keeps the slot but drops its container at once, so the bus no
    // longer refers to an object that may soon be gone.
    EXPECT_TRUE((*bus.FindHandlers<Tick>())[3].IsRemoved());
    EXPECT_EQ((*bus.FindHandlers<Tick>())[3].Container(), nullptr);

    Tick::Call(1);
    EXPECT_EQ(journal, (Journal{"first:1", "second:1"}));
    // Four entries shrink to two: the fourth was cancelled before the raise and the third during
    // it. The survivors keep their order.
    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ((*bus.FindHandlers<Tick>())[0].Container(), &first);
    EXPECT_EQ((*bus.FindHandlers<Tick>())[1].Container(), &second);

    // Subscribing again after a cancellation appends at the end.
    bus.Subscribe(&fourth);
    journal.clear();
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"first:2", "second:2", "fourth:2"}));
}

TEST_F(GlobalEventTest, ANestedRaiseOfTheSameClassNeitherSkipsNorRepeatsAnEntry) {
    Receiver gone("gone", journal);
    Receiver first("first", journal);
    Receiver second("second", journal);
    Receiver third("third", journal);
    // Raises only for number 1; the nested Tick 2 passes through this handler again and stops
    // there.
    first.OnTickAction = [](const Tick& tick) {
        if (tick.Number == 1) {
            Tick::Call(2);
        }
    };
    // Inside the nested raise: cancels an entry the outer raise has not reached yet.
    third.OnTickAction = [&](const Tick& tick) {
        if (tick.Number == 2) {
            bus.Unsubscribe(&second);
        }
    };
    for (Receiver* receiver : {&gone, &first, &second, &third}) {
        bus.Subscribe(receiver);
    }
    // Both raises pass this cancelled entry; the inner one must not take it out under the outer.
    bus.Unsubscribe(&gone);

    // The outer raise stops inside the first receiver while the nested one calls first, second and
    // third, the last of which cancels the second. The outer raise then goes on behind the first,
    // skips the second and ends with "third:1". Removing an entry during the nested raise would
    // shift the positions the outer one still has to visit.
    Tick::Call(1);
    EXPECT_EQ(journal, (Journal{"first:1", "first:2", "second:2", "third:2", "third:1"}));
    // Once both raises are over, the two cancelled entries, gone and second, have left the list of
    // four.
    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ((*bus.FindHandlers<Tick>())[0].Container(), &first);
    EXPECT_EQ((*bus.FindHandlers<Tick>())[1].Container(), &third);
}

TEST_F(GlobalEventTest, DoubleSubscriptionsDeliverTwiceAndOneCancellationLeavesTheLaterEntry) {
    ShopPanel panel;
    ShopPanel otherPanel;
    // Same object, other static type, to show that the bus goes by the object and not by the
    // pointer's type.
    Panel* asBase = &panel;
    bus.Subscribe(&panel);
    bus.Subscribe(asBase);
    bus.Subscribe(&otherPanel);
    Delegate<void(const Tick&)> callback = Callback("callback");
    bus.Subscribe<Tick>(callback);
    bus.Subscribe<Tick>(callback);

    Chime::Call();
    Tick::Call(1);
    // The Tick raise adds nothing here. Had the base pointer been taken as a plain Panel, its
    // private OnTick would have been found and "Panel.OnTick" would appear as well.
    EXPECT_EQ(panel.Received, (Journal{"Panel.OnChime", "Panel.OnChime"}));
    EXPECT_EQ(journal, (Journal{"callback:1", "callback:1"}));

    // Through the base pointer the same object is found; the other panel is another object.
    bus.Unsubscribe(asBase);
    bus.Unsubscribe<Tick>(Callback("callback")); // an equal-looking lambda is another callback
    // The callback was subscribed twice and this takes away one of the two, so the next raise
    // still delivers "callback:2" once.
    bus.Unsubscribe<Tick>(callback);
    panel.Received.clear();
    otherPanel.Received.clear();
    journal.clear();
    Chime::Call();
    Tick::Call(2);
    EXPECT_EQ(panel.Received, (Journal{"Panel.OnChime"}));
    EXPECT_EQ(otherPanel.Received, (Journal{"Panel.OnChime"}));
    EXPECT_EQ(journal, (Journal{"callback:2"}));
}

TEST_F(GlobalEventTest, HandlerMethodsAreTheClassesOwnAndTheBasesPublicAndProtectedMarkedOnes) {
    ShopPanel panel;
    bus.Subscribe(&panel);

    Tick::Call(1); // private in the base class: not found
    Chime::Call(); // protected in the base class
    Bell::Call();  // not marked, and marked with two parameters
    Alarm::Call(); // private in the object's own class
    EXPECT_EQ(panel.Received, (Journal{"Panel.OnChime", "ShopPanel.OnAlarm"}));
    // A class for which subscribing found no handler has no list at all, which is why these are
    // null and not empty.
    EXPECT_EQ(bus.FindHandlers<Tick>(), nullptr);
    EXPECT_EQ(bus.FindHandlers<Bell>(), nullptr);
    EXPECT_EQ(bus.FindHandlers<Note>(), nullptr);
    EXPECT_EQ(bus.FindHandlers(typeid(int)), nullptr);

    // An object of an unregistered class has no handler methods.
    struct Unregistered {
        void OnTick(const Tick&) {}
    } unregistered;
    bus.Subscribe(&unregistered);
    EXPECT_EQ(bus.FindHandlers<Tick>(), nullptr);
}

TEST_F(GlobalEventTest, OnlyARequiredClassOrAMissingCallbackListWarnsThatHandlersWereNotFound) {
    Engine::LogCapture log;
    Receiver receiver("receiver", journal);
    // Neither a raise nor the cancelling of an object that was never subscribed warns for a class
    // without the Required mark.
    Tick::Call(1);
    bus.Unsubscribe(&receiver);
    EXPECT_TRUE(log.Texts().empty());

    Alarm::Call();
    // Cancelling a callback warns when its class has no list, even though Chime itself is not
    // marked Required.
    bus.Unsubscribe<Chime>(Delegate<void(const Chime&)>([](const Chime&) {}));
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              (std::vector<std::string>{"[Quelmar]: handlers for [Alarm] not found",
                                        "[Quelmar]: handlers for [Chime] not found"}));

    // A list that exists, though empty or only cancelled, counts as present.
    log.Clear();
    Delegate<void(const Alarm&)> onAlarm([](const Alarm&) {});
    bus.Subscribe<Alarm>(onAlarm);
    bus.Unsubscribe<Alarm>(onAlarm);
    // The first raise meets only the cancelled entry and clears it out; the second meets an empty
    // list. The list itself remains, so neither raise warns, nor does the cancellation after them.
    Alarm::Call();
    Alarm::Call();
    bus.Unsubscribe<Alarm>(onAlarm);
    EXPECT_TRUE(log.Texts().empty());
    ASSERT_NE(bus.FindHandlers<Alarm>(), nullptr);
    EXPECT_TRUE(bus.FindHandlers<Alarm>()->empty());
}

TEST_F(GlobalEventTest, AFailingHandlerEndsTheRaiseAndTheNextRaiseCallsEveryoneAgain) {
    Receiver cancelled("cancelled", journal);
    Receiver first("first", journal);
    Receiver failing("failing", journal);
    Receiver last("last", journal);
    // Throws for the first raise only, so the second can show that the bus has recovered.
    failing.OnTickAction = [](const Tick& tick) {
        if (tick.Number == 1) {
            throw std::runtime_error("handler failed");
        }
    };
    for (Receiver* receiver : {&cancelled, &first, &failing, &last}) {
        bus.Subscribe(receiver);
    }
    bus.Unsubscribe(&cancelled);

    // The exception reaches the caller and the last receiver is not called. The cancelled entry
    // stays as well, since the raise did not get to its end.
    EXPECT_THROW(Tick::Call(1), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"first:1", "failing:1"}));
    EXPECT_EQ(EntryCount(), 4u); // the failed raise took nothing out

    journal.clear();
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"first:2", "failing:2", "last:2"}));
    // The second raise runs to its end and removes the cancelled entry, so the failed one must not
    // leave the list marked as still in use.
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(GlobalEventTest, TheDisableHookDropsEverySubscriptionUntilObjectsSubscribeAgain) {
    Receiver receiver("receiver", journal);
    bus.Subscribe(&receiver);
    bus.Subscribe<Tick>(Callback("callback"));
    Delegate<void(const Chime&)> onChime([this](const Chime&) { journal.push_back("chime"); });
    bus.Subscribe<Chime>(onChime);

    // Disabling drops the lists themselves, hence null from FindHandlers below, and enabling does
    // not bring them back. The receiver has to subscribe again before Tick 2 reaches it.
    bus.SetEnabled(false);
    bus.SetEnabled(true);
    Tick::Call(1);
    Chime::Call();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(bus.FindHandlers<Tick>(), nullptr);
    EXPECT_EQ(bus.FindHandlers<Chime>(), nullptr);

    bus.Subscribe(&receiver);
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"receiver:2"}));
}

TEST_F(GlobalEventTest, AHandlerMayDisableOrDestroyTheBusInTheMiddleOfARaise) {
    Receiver after("after", journal);
    // The bus holds the only copies of this callback, and its capture is large enough to live on
    // the heap: emptying the lists must not free it while it runs.
    const std::string label = "a label too long for the small buffer of a delegate";
    bus.Subscribe<Tick>(Delegate<void(const Tick&)>([this, label](const Tick& tick) {
        // Disabling comes before the captured label is read, so the callback uses its capture
        // after its own entry has been dropped.
        bus.SetEnabled(false);
        journal.push_back(label + ":" + std::to_string(tick.Number));
    }));
    // Subscribed behind the disabling callback; the raise must stop there and not go on into the
    // emptied list.
    bus.Subscribe(&after);
    Tick::Call(1);
    EXPECT_EQ(journal, (Journal{label + ":1"}));

    // The first half left the bus disabled and without entries, so it is enabled again and the
    // receiver subscribes anew.
    bus.SetEnabled(true);
    Receiver destroying("destroying", journal);
    // From here on the fixture's bus reference must not be used; the test asks the static
    // Instance() instead.
    destroying.OnTickAction = [&](const Tick&) { Engine::Object::DestroyImmediate(&bus); };
    bus.Subscribe(&destroying);
    bus.Subscribe(&after);
    journal.clear();
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"destroying:2"}));
    EXPECT_EQ(GlobalEvent::Instance(), nullptr);
}

TEST_F(GlobalEventTest, ACallbackMayCancelItselfWhileItRuns) {
    Delegate<void(const Tick&)> self;
    // Captures the variable by reference, because the delegate does not exist yet when the lambda
    // is made. The variable must therefore outlive the raises.
    self = Delegate<void(const Tick&)>([this, &self](const Tick& tick) {
        bus.Unsubscribe<Tick>(self);
        // Still reads the captured fixture after the cancellation, so the running callback has to
        // stay alive until it returns.
        journal.push_back("self:" + std::to_string(tick.Number));
    });
    bus.Subscribe<Tick>(self);
    bus.Subscribe<Tick>(Callback("after"));
    Tick::Call(1);
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"self:1", "after:1", "after:2"}));
}

TEST_F(GlobalEventTest, ADestroyedEngineObjectSubscriberIsSkipped) {
    Engine::SceneObject& screen = Engine::SceneObject::Create("screen");
    TickBehaviour& staying = screen.AddComponent<TickBehaviour>();
    TickBehaviour& leaving = screen.AddComponent<TickBehaviour>();
    // The one to be destroyed subscribes first, so the raise has to step over its entry to reach
    // the other. Nothing cancels it by hand: the bus must notice the destruction itself.
    bus.Subscribe(&leaving);
    bus.Subscribe(&staying);
    Engine::Object::DestroyImmediate(&leaving);
    Tick::Call(1);
    EXPECT_EQ(staying.Ticks, 1);
}

TEST_F(GlobalEventTest, ACallbackOfADestroyedEngineObjectIsSkipped) {
    // Is not registered, which is fine for a callback: the message type is named at the
    // subscription and no marked methods are looked up.
    struct Listener : Engine::Behaviour {
        int Ticks = 0;
        void OnTick(const Tick&) { ++Ticks; }
    };
    Engine::SceneObject& screen = Engine::SceneObject::Create("screen");
    Listener& staying = screen.AddComponent<Listener>();
    Listener& leaving = screen.AddComponent<Listener>();
    bus.Subscribe<Tick>(Delegate<void(const Tick&)>(&leaving, &Listener::OnTick));
    bus.Subscribe<Tick>(Delegate<void(const Tick&)>(&staying, &Listener::OnTick));
    Engine::Object::DestroyImmediate(&leaving);
    // One raise with a ready message and one built from an argument; both must skip the destroyed
    // listener, so the other counts two.
    Tick::Call(std::make_shared<Tick>(1));
    Tick::Call(2);
    EXPECT_EQ(staying.Ticks, 2);
}

// `prefix` then `number`, appended (GCC 12 at -O3 warns falsely about "literal" + std::string).
std::string Named(const char* prefix, int number) {
    return std::string(prefix).append(std::to_string(number));
}

// Many entries appended by a handler, cancellations that shift the survivors, method and callback
// entries mixed: each raise still calls every live entry it began with once, in order.
TEST_F(GlobalEventTest, AListThatHandlersGrowAndShrinkKeepsItsOrderAcrossRaises) {
    constexpr int kOriginal = 40;
    constexpr int kAdded = 600; // enough to move the deque's block table several times
    Receiver method("method", journal);
    Journal expectedFirst;
    Journal expectedSecond;
    std::vector<Delegate<void(const Tick&)>> originals;
    for (int i = 0; i < kOriginal; ++i) {
        originals.push_back(Callback(Named("c", i)));
    }
    bool grown = false;
    Delegate<void(const Tick&)> grower([&](const Tick& tick) {
        journal.push_back(Named("grower:", tick.Number));
        if (!grown) {
            grown = true;
            for (int i = 0; i < kAdded; ++i) {
                // These entries are appended while the grower's own entry is being called.
                // Appending to a std::deque leaves references to its elements valid but not its
                // iterators, so a raise must not hold an iterator across a call.
                bus.Subscribe<Tick>(Callback(Named("a", i)));
            }
            bus.Unsubscribe<Tick>(originals[3]); // not reached yet: skipped by this raise
        }
    });
    bus.Subscribe<Tick>(grower);
    expectedFirst.push_back("grower:1");
    expectedSecond.push_back("grower:2");
    for (int i = 0; i < kOriginal; ++i) {
        bus.Subscribe<Tick>(originals[i]);
        // The grower stands first and cancels number 3 before the raise gets there, so neither
        // expected journal contains it.
        if (i != 3) {
            expectedFirst.push_back(Named("c", i) + ":1");
            expectedSecond.push_back(Named("c", i) + ":2");
        }
        // Puts the method entry right behind callback 10, in the middle of the callbacks, so the
        // order between both kinds is tested too.
        if (i == 10) {
            bus.Subscribe(&method);
            expectedFirst.push_back("method:1");
            expectedSecond.push_back("method:2");
        }
    }
    for (int i = 0; i < kAdded; ++i) {
        expectedSecond.push_back(Named("a", i) + ":2");
    }

    Tick::Call(1);
    EXPECT_EQ(journal, expectedFirst);
    // One grower, 40 originals, one method entry and 600 added ones, minus the cancelled one, make
    // 641.
    EXPECT_EQ(EntryCount(), static_cast<std::size_t>(1 + kOriginal + 1 + kAdded - 1));
    journal.clear();
    Tick::Call(std::make_shared<Tick>(2));
    EXPECT_EQ(journal, expectedSecond);
}

// A plain function cannot capture a local, so its count lives at namespace scope and the test sets
// it back to zero before use.
int functionTicks = 0;
void CountTick(const Tick&) {
    ++functionTicks;
}

// The list closes up behind cancelled entries by moving the later ones: every kind of callback
// (member, free function, lambda held inline, lambda held on the heap) and a method entry keep
// delivering, and each can still be cancelled afterwards.
TEST_F(GlobalEventTest, EntriesThatMoveUpBehindCancelledOnesKeepTheirHandlers) {
    struct Listener {
        int Ticks = 0;
        void OnTick(const Tick&) { ++Ticks; }
    };
    Listener listener;
    int lambdaTicks = 0;
    functionTicks = 0;
    Receiver gone("gone", journal);
    Receiver method("method", journal);
    const Delegate<void(const Tick&)> cancelled = Callback("cancelled");
    // The boxed callback captures a string and the fixture pointer, while the counting lambda
    // captures one reference. Their different sizes cover both ways a delegate can hold its
    // target.
    const std::vector<Delegate<void(const Tick&)>> callbacks = {
        Delegate<void(const Tick&)>(&listener, &Listener::OnTick),
        Delegate<void(const Tick&)>(&CountTick),
        Delegate<void(const Tick&)>([&lambdaTicks](const Tick&) { ++lambdaTicks; }),
        Callback("boxed"),
    };
    bus.Subscribe(&gone);
    bus.Subscribe<Tick>(cancelled);
    for (const Delegate<void(const Tick&)>& callback : callbacks) {
        bus.Subscribe<Tick>(callback);
    }
    bus.Subscribe(&method);
    // The two cancelled entries are the first of seven, so all five survivors have to move up when
    // the first raise closes the gap.
    bus.Unsubscribe(&gone);
    bus.Unsubscribe<Tick>(cancelled);

    Tick::Call(1);
    ASSERT_EQ(EntryCount(), callbacks.size() + 1);
    // Runs from the moved entries, which is where a handler lost in the move would show.
    Tick::Call(2);
    EXPECT_EQ(journal, (Journal{"boxed:1", "method:1", "boxed:2", "method:2"}));
    EXPECT_EQ(listener.Ticks, 2);
    EXPECT_EQ(functionTicks, 2);
    EXPECT_EQ(lambdaTicks, 2);

    for (const Delegate<void(const Tick&)>& callback : callbacks) {
        bus.Unsubscribe<Tick>(callback);
    }
    bus.Unsubscribe(&method);
    Tick::Call(3);
    // The third raise calls nobody and empties the list; the counts stay at two for each of the
    // three counters, six in all.
    EXPECT_EQ(EntryCount(), 0u);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(listener.Ticks + functionTicks + lambdaTicks, 6);
}

TEST_F(GlobalEventTest, ARaiseOfAReadyMessageAllocatesNothingInTheSteadyState) {
    Counter counter;
    int callbackTicks = 0;
    Delegate<void(const Tick&)> callback([&callbackTicks](const Tick&) { ++callbackTicks; });
    bus.Subscribe(&counter);
    bus.Subscribe<Tick>(callback);
    auto message = std::make_shared<Tick>(1);
    // A first raise before counting starts, so that one-time allocations are not held against the
    // steady state. It also makes the totals below 11 rather than 10.
    Tick::Call(message);

    TestSupport::AllocationCounter allocations;
    // The same message object is raised each time, because making a new one would allocate.
    for (int i = 0; i < 10; ++i) {
        Tick::Call(message);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(counter.Ticks, 11);
    EXPECT_EQ(callbackTicks, 11);
}

TEST_F(GlobalEventTest, TheNewestBusIsTheInstanceAndOnlyItsDestructionClearsIt) {
    EXPECT_EQ(GlobalEvent::Instance(), &bus);
    Engine::SceneObject& other = Engine::SceneObject::Create("other controller");
    GlobalEvent& second = other.AddComponent<GlobalEvent>();
    EXPECT_EQ(GlobalEvent::Instance(), &second);
    Engine::Object::DestroyImmediate(&bus); // a stray older bus: the registered one stays
    EXPECT_EQ(GlobalEvent::Instance(), &second);

    // Without a bus a raise reaches nobody and fails only on bad input.
    Engine::Object::DestroyImmediate(&second);
    EXPECT_NO_THROW(Tick::Call(1));
    // A null message is refused even though no bus is there to deliver it, while a valid one is
    // simply dropped.
    EXPECT_THROW(Tick::Call(std::shared_ptr<Tick>()), std::invalid_argument);
    EXPECT_THROW(Tick::Call(nullptr), std::invalid_argument);
}

TEST_F(GlobalEventTest, NullContainersAndCallbacksAreRefused) {
    Receiver* none = nullptr;
    EXPECT_THROW(bus.Subscribe(none), std::invalid_argument);
    EXPECT_THROW(bus.Unsubscribe(none), std::invalid_argument);
    // The refusal has to come before a list is created, which the null from FindHandlers confirms.
    EXPECT_THROW(bus.Subscribe<Tick>(Delegate<void(const Tick&)>()), std::invalid_argument);
    EXPECT_EQ(bus.FindHandlers<Tick>(), nullptr);
}

TEST_F(GlobalEventTest, ARunTimeSubscriptionSharesTheClassListAndOrderAndGetsTheBoxedMessage) {
    using ValueHandler = Delegate<void(const Engine::Value&)>;
    Receiver first("first", journal);
    ValueHandler boxed([this](const Engine::Value& message) {
        // The handler gets the message wrapped in a Value and asks for the typed pointer back; the
        // number shows that it is the raised message.
        journal.push_back("boxed:" + std::to_string(message.InstancePointer<Tick>()->Number));
    });
    bus.Subscribe(&first);
    // Names the message class at run time, yet its entry takes its place between the two others in
    // the same list.
    bus.Subscribe(typeid(Tick), boxed);
    bus.Subscribe<Tick>(Callback("typed"));

    Tick::Call(std::make_shared<Tick>(1)); // the typed raise
    Tick::Call(2);                         // the argument form
    EXPECT_EQ(journal, (Journal{"first:1", "boxed:1", "typed:1", "first:2", "boxed:2", "typed:2"}));

    // Only an equal delegate cancels it; a typed cancellation of the class leaves it alone.
    bus.Unsubscribe(typeid(Tick), ValueHandler([](const Engine::Value&) {}));
    bus.Unsubscribe<Tick>(Callback("boxed"));
    journal.clear();
    Tick::Call(3);
    EXPECT_EQ(journal, (Journal{"first:3", "boxed:3", "typed:3"}));
    // A copy of the delegate counts as equal to the one subscribed, so it is enough to cancel the
    // entry.
    ValueHandler copy = boxed;
    bus.Unsubscribe(typeid(Tick), copy);
    journal.clear();
    Tick::Call(4);
    EXPECT_EQ(journal, (Journal{"first:4", "typed:4"}));
}

TEST_F(GlobalEventTest, ARunTimeSubscriptionRefusesAnEmptyHandlerAndClassesThatAreNoMessages) {
    const Delegate<void(const Engine::Value&)> handler([](const Engine::Value&) {});
    struct Case {
        const char* what;
        // May be a reference because the object that typeid yields lives until the program ends.
        const std::type_info& type;
        bool emptyHandler;
    };
    // The first case pairs a valid message class with an empty handler; the others pair a valid
    // handler with a class that is refused. Each case thus has a single reason to throw.
    const Case cases[] = {
        {"an empty handler", typeid(Tick), true},
        {"a registered class that is no message", typeid(Note), false},
        {"an unregistered class", typeid(Journal), false},
        {"the base of a message class", typeid(GlobalEvent::BaseEvent<Tick>), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(bus.Subscribe(c.type, c.emptyHandler ? Delegate<void(const Engine::Value&)>()
                                                          : handler),
                     std::invalid_argument);
        // A refused subscription leaves no list behind, not even for Tick, which is a proper
        // message class.
        EXPECT_EQ(bus.FindHandlers(c.type), nullptr);
    }
}

} // namespace
} // namespace Quelmar
