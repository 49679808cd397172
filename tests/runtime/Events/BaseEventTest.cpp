/*
 * Checks how a message class turns a run-time argument list into one of its described
 * constructors, and what happens when none or several fit. The small message classes store a text
 * naming the constructor that ran; the fixture subscribes to each on a real bus and collects those
 * texts. A test therefore sees the overload choice through the delivered message, or sees an
 * exception and no delivery. The registry must hold a class before its call can find constructors.
 */
#include "runtime/Events/BaseEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/MessageConstructorError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::Delegate;
using Engine::TypeBuilder;
using Engine::Value;

// Shop is 3 although it is the second member, so the expected text "Source 3" shows that the
// enum's value arrives, not its position.
enum class Source { Menu = 0, Shop = 3 };
// Is not registered and matches no described parameter. Calm shares the value 0 with Source::Menu,
// so a match by number alone would wrongly let it through.
enum class Mood { Calm = 0 };

// Each message says which constructor built it and with what.
class Opened : public GlobalEvent::BaseEvent<Opened> {
public:
    Opened(int id, Delegate<void()> done)
        : Built("int " + std::to_string(id))
        , Done(std::move(done)) {}
    Opened(Source source, Delegate<void()> done)
        : Built("Source " + std::to_string(static_cast<int>(source)))
        , Done(std::move(done)) {}
    std::string Built;
    Delegate<void()> Done;
    // Constructor selection works on what is described here. The ambiguity error tested below
    // lists its candidates in this same order: int first, then Source.
    static void Describe(TypeBuilder<Opened>& t) {
        t.Base<GlobalEvent::BaseEvent<Opened>>();
        t.Constructor<int, Delegate<void()>>();
        t.Constructor<Source, Delegate<void()>>();
    }
};

// An int converts to all three parameter types, so this class tests the ranking. The float
// constructor is described first, yet an int is expected to pick the 64-bit one, which rules out
// "first described wins".
class Amount : public GlobalEvent::BaseEvent<Amount> {
public:
    explicit Amount(float value)
        : Built(Engine::Format("float {0}", value)) {}
    explicit Amount(std::int64_t value)
        : Built(Engine::Format("long {0}", value)) {}
    explicit Amount(double value)
        : Built(Engine::Format("double {0}", value)) {}
    std::string Built;
    static void Describe(TypeBuilder<Amount>& t) {
        t.Base<GlobalEvent::BaseEvent<Amount>>();
        t.Constructor<float>();
        t.Constructor<std::int64_t>();
        t.Constructor<double>();
    }
};

// With a single float parameter there is no competing overload, so its cases show which
// conversions are allowed at all: int and long go in, double and bool do not.
class Ratio : public GlobalEvent::BaseEvent<Ratio> {
public:
    explicit Ratio(float value)
        : Built(Engine::Format("float {0}", value)) {}
    std::string Built;
    static void Describe(TypeBuilder<Ratio>& t) {
        t.Base<GlobalEvent::BaseEvent<Ratio>>();
        t.Constructor<float>();
    }
};

class Total : public GlobalEvent::BaseEvent<Total> {
public:
    explicit Total(std::int64_t value)
        : Built(Engine::Format("long {0}", value)) {}
    std::string Built;
    static void Describe(TypeBuilder<Total>& t) {
        t.Base<GlobalEvent::BaseEvent<Total>>();
        t.Constructor<std::int64_t>();
    }
};

// The Value parameter accepts anything, so it competes with the text parameter for texts and for
// null. Text is the more specific of the two and wins both times; a number is left to the Value
// constructor.
class Label : public GlobalEvent::BaseEvent<Label> {
public:
    explicit Label(std::string text)
        : Built("text " + text) {}
    explicit Label(Value value)
        : Built("object " + std::string(Engine::ValueKindName(value.Kind()))) {}
    std::string Built;
    static void Describe(TypeBuilder<Label>& t) {
        t.Base<GlobalEvent::BaseEvent<Label>>();
        t.Constructor<std::string>();
        t.Constructor<Value>();
    }
};

class Record {
public:
    virtual ~Record() = default;
    // Virtual so that a message built from a derived object reports "gold record", which shows
    // that the object itself arrived and not a sliced base copy.
    virtual std::string Name() const { return "record"; }
    static void Describe(TypeBuilder<Record>&) {}
};

class GoldRecord : public Record {
public:
    std::string Name() const override { return "gold record"; }
    // Describes the link to Record that the derived-instance case relies on; Unrelated describes
    // no base and is refused for the same parameter.
    static void Describe(TypeBuilder<GoldRecord>& t) { t.Base<Record>(); }
};

class Unrelated {
public:
    static void Describe(TypeBuilder<Unrelated>&) {}
};

class Carried : public GlobalEvent::BaseEvent<Carried> {
public:
    // A null pointer reads as "no record" instead of being dereferenced.
    explicit Carried(std::shared_ptr<Record> record)
        : Built(record != nullptr ? record->Name() : "no record") {}
    std::string Built;
    static void Describe(TypeBuilder<Carried>& t) {
        t.Base<GlobalEvent::BaseEvent<Carried>>();
        t.Constructor<std::shared_ptr<Record>>();
    }
};

// Its constructor is the C++ default one, not described.
class Plain : public GlobalEvent::BaseEvent<Plain> {
public:
    std::string Built = "plain";
    static void Describe(TypeBuilder<Plain>& t) { t.Base<GlobalEvent::BaseEvent<Plain>>(); }
};

// Declaring the int constructor removes the implicit default one, so a call without arguments has
// nothing to fall back on, unlike Plain.
class NoDefault : public GlobalEvent::BaseEvent<NoDefault> {
public:
    explicit NoDefault(int)
        : Built("int") {}
    std::string Built;
    static void Describe(TypeBuilder<NoDefault>& t) {
        t.Base<GlobalEvent::BaseEvent<NoDefault>>();
        t.Constructor<int>();
    }
};

// Default-constructible just like Plain, but left out of the fixture's registrations, so the
// failing call comes from the missing registration and not from the class's shape.
class NotRegistered : public GlobalEvent::BaseEvent<NotRegistered> {
public:
    std::string Built = "not registered";
};

struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

class BaseEventTest : public ::testing::Test {
protected:
    // The bus already exists when this body runs, because members are initialized first; Track
    // relies on that to subscribe. Each message class is registered under the full name that the
    // error texts print.
    BaseEventTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        RegisterEventsTypes(registry);
        registry.Register<Source>("Game", "Game.Tests.Source", [](TypeBuilder<Source>& t) {
            t.Member("Menu", Source::Menu).Member("Shop", Source::Shop);
        });
        registry.Register<Record>("Game", "Game.Tests.Record");
        registry.Register<GoldRecord>("Game", "Game.Tests.GoldRecord");
        registry.Register<Unrelated>("Game", "Game.Tests.Unrelated");
        Track<Opened>(registry, "Game.Tests.Opened");
        Track<Amount>(registry, "Game.Tests.Amount");
        Track<Ratio>(registry, "Game.Tests.Ratio");
        Track<Total>(registry, "Game.Tests.Total");
        Track<Label>(registry, "Game.Tests.Label");
        Track<Carried>(registry, "Game.Tests.Carried");
        Track<Plain>(registry, "Game.Tests.Plain");
        Track<NoDefault>(registry, "Game.Tests.NoDefault");
    }

    // Registers the message class and writes what built each raised message.
    template <class M>
    void Track(Engine::TypeRegistry& registry, const char* name) {
        RegisterMessage<M>(registry, "Game", name);
        bus.Subscribe<M>(
            Delegate<void(const M&)>([this](const M& message) { built.push_back(message.Built); }));
    }

    // Declared first so that it is destroyed last, after the other members. The host and the bus
    // are references, so the fixture does not delete them itself.
    RegistryReset reset;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    GlobalEvent& bus = host.AddComponent<GlobalEvent>();
    std::vector<std::string> built;
};

enum class Outcome { Built, Missing, Ambiguous };

// The built text is compared only for Outcome::Built; the other outcomes leave it empty because no
// message may be delivered.
struct CallCase {
    const char* name;
    std::function<void()> call;
    Outcome outcome;
    const char* built;
};

TEST_F(BaseEventTest, AnArgumentArrayBuildsWithTheMostSpecificPublicConstructorThatTakesIt) {
    Delegate<void()> done([] {});
    const Value callback = Value::From(done);
    // The inner lambda keeps its own copy of the arguments, since the call happens in the loop
    // below, long after the parameter of this one is gone.
    auto opened = [](std::vector<Value> arguments) {
        return [arguments] { Opened::Call(arguments); };
    };
    // Null shows the difference between ranking and ambiguity: for Opened it fits int and Source
    // equally and throws, while for Label the text parameter outranks Value and the result is
    // "text " with nothing after it. The "typed" entries pass plain C++ arguments and are expected
    // to reach the same constructors as the Value lists.
    const CallCase cases[] = {
        {"an int picks the int overload", opened({Value(7), callback}), Outcome::Built, "int 7"},
        {"an enum picks the enum overload", opened({Value::From(Source::Shop), callback}),
         Outcome::Built, "Source 3"},
        {"a short widens to the int overload", opened({Value(std::int16_t{5}), callback}),
         Outcome::Built, "int 5"},
        {"a null callback is taken", opened({Value(7), Value()}), Outcome::Built, "int 7"},
        {"null fits int and enum equally", opened({Value(), callback}), Outcome::Ambiguous, ""},
        {"a text never fits a number", opened({Value("7"), callback}), Outcome::Missing, ""},
        {"another enum fits neither", opened({Value::From(Mood::Calm), callback}), Outcome::Missing,
         ""},
        {"a long does not narrow to int", opened({Value(std::int64_t{7}), callback}),
         Outcome::Missing, ""},
        {"the count must match", opened({Value(7)}), Outcome::Missing, ""},
        {"typed: an int", [&] { Opened::Call(7, done); }, Outcome::Built, "int 7"},
        {"typed: an enum", [&] { Opened::Call(Source::Menu, done); }, Outcome::Built, "Source 0"},
        {"typed: null callback", [] { Opened::Call(4, nullptr); }, Outcome::Built, "int 4"},
        {"an int widens to float", [] { Ratio::Call(3); }, Outcome::Built, "float 3"},
        {"a long widens to float", [] { Ratio::Call(std::int64_t{4}); }, Outcome::Built, "float 4"},
        {"a double does not narrow to float", [] { Ratio::Call(2.5); }, Outcome::Missing, ""},
        {"a bool is no number", [] { Ratio::Call(true); }, Outcome::Missing, ""},
        {"null gives a number parameter zero", [] { Ratio::Call(Value()); }, Outcome::Built,
         "float 0"},
        {"an int widens to long", [] { Total::Call(3); }, Outcome::Built, "long 3"},
        {"an int picks long over float and double", [] { Amount::Call(3); }, Outcome::Built,
         "long 3"},
        {"a float picks float over double", [] { Amount::Call(2.5f); }, Outcome::Built,
         "float 2.5"},
        {"a double picks double", [] { Amount::Call(2.5); }, Outcome::Built, "double 2.5"},
        {"a text picks text over object", [] { Label::Call("hi"); }, Outcome::Built, "text hi"},
        {"a number goes to the object parameter", [] { Label::Call(5); }, Outcome::Built,
         "object Int32"},
        {"null picks text over object", [] { Label::Call(Value()); }, Outcome::Built, "text "},
        {"a derived instance fits its base",
         [] { Carried::Call(Value::From(std::make_shared<GoldRecord>())); }, Outcome::Built,
         "gold record"},
        {"an unrelated instance does not fit",
         [] { Carried::Call(Value::From(std::make_shared<Unrelated>())); }, Outcome::Missing, ""},
        {"no arguments use the C++ default constructor", [] { Plain::Call(); }, Outcome::Built,
         "plain"},
        {"no arguments without a parameterless constructor", [] { NoDefault::Call(); },
         Outcome::Missing, ""},
        {"an unregistered class has no constructors", [] { NotRegistered::Call(); },
         Outcome::Missing, ""},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole table, so texts of the previous case must go first.
        built.clear();
        switch (c.outcome) {
        case Outcome::Built:
            c.call();
            // Comparing with a one-element list also checks that the message was delivered exactly
            // once.
            EXPECT_EQ(built, std::vector<std::string>{c.built});
            break;
        case Outcome::Missing:
            EXPECT_THROW(c.call(), MissingConstructorError);
            // Selection has to fail before anything is raised, so no handler may have run.
            EXPECT_TRUE(built.empty());
            break;
        case Outcome::Ambiguous:
            EXPECT_THROW(c.call(), AmbiguousConstructorError);
            EXPECT_TRUE(built.empty());
            break;
        }
    }
}

TEST_F(BaseEventTest, ConstructorErrorsNameTheClassTheArgumentsAndTheCandidates) {
    // The expected error names the argument types, not their values: the text "7" appears as
    // String and the empty Value as null.
    const Value text[] = {Value("7"), Value()};
    try {
        Opened::Call(text);
        // FAIL returns from the test at once, so the second half runs only if the first call
        // threw.
        FAIL() << "no error";
    } catch (const MissingConstructorError& error) {
        EXPECT_STREQ(error.what(), "[Quelmar]: Game.Tests.Opened has no public constructor that "
                                   "takes (String, null)");
    }
    const Value nulls[] = {Value(), Value()};
    try {
        Opened::Call(nulls);
        FAIL() << "no error";
    } catch (const AmbiguousConstructorError& error) {
        EXPECT_STREQ(error.what(),
                     "[Quelmar]: the arguments (null, null) fit several public constructors of "
                     "Game.Tests.Opened equally well: (Int32, Callback), (Game.Tests.Source, "
                     "Callback)");
    }
}

TEST_F(BaseEventTest, TheMessageReachesTheHandlerWithTheArgumentsItWasBuiltFrom) {
    int doneCalls = 0;
    // Counts through a reference, so any copy of the delegate inside the message still reaches
    // this local.
    Delegate<void()> done([&doneCalls] { ++doneCalls; });
    // The fixture's own subscription to Opened also receives the message but only records its
    // text, so Done runs once.
    bus.Subscribe<Opened>(Delegate<void(const Opened&)>([](const Opened& m) { m.Done(); }));
    Opened::Call(1, done);
    EXPECT_EQ(doneCalls, 1);
}

} // namespace
} // namespace Quelmar
