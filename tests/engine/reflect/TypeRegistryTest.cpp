/*
 * Tests the registry that keeps run-time descriptions of C++ types: lookup, inheritance, fields,
 * methods, constructors and factories. A type lists its members to a TypeBuilder, in a static
 * Describe or a function passed to Register, and the tests work through the resulting TypeInfo.
 * Objects travel as untyped pointers: FromObject gives the address of the described class, Upcast
 * moves it to the class that declares a member, and then the field is accessed or the method
 * bound. A base class has to be registered before the classes derived from it.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/object/Object.h"
#include "engine/reflect/StoredName.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr const char* Lib = "Quelmar";

// Described as a struct, so a boxed Vec2 holds the value itself; PlainRecord below, without that
// kind, is boxed as a shared pointer.
struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
    static void Describe(TypeBuilder<Vec2>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("x", &Vec2::x);
        t.Field("y", &Vec2::y);
    }
};

// The gap between 1 and 5 leaves numbers without a constant, which the enum test asks for.
enum class Mode : std::int32_t { Off = 0, On = 1, Auto = 5 };

// An enum cannot carry a static Describe, so its description is a free function passed to
// Register.
void DescribeMode(TypeBuilder<Mode>& t) {
    t.Member("Off", Mode::Off).Member("On", Mode::On).Member("Auto", Mode::Auto);
}

class IPinSource {
public:
    virtual ~IPinSource() = default;
    virtual int PinCount() const = 0;
};

void DescribePinSource(TypeBuilder<IPinSource>& t) {
    t.SetKind(TypeKind::Interface);
    // A pure virtual can be described and bound; the call reaches the implementing class.
    t.Method("PinCount", &IPinSource::PinCount);
}

class Host : public Object {};

// Offers fields and methods of each access level, and virtual ones to override. Calls records
// which version of a hook really ran.
class BaseComponent : public Object {
public:
    // Starts at 1, so a default-built object can be told from a field that was reset to 0.
    int Speed = 1;
    std::vector<std::string> Calls;

    virtual void Start() { Calls.push_back("BaseComponent.Start"); }
    virtual void Pause(bool paused) { Calls.push_back(paused ? "paused" : "resumed"); }
    int Hidden() const { return _hidden; }
    Host* LogicHost() const { return _logicHost; }

    // As a member it may take pointers to the private and protected members. The access level is
    // passed along because a member pointer does not carry it; leaving it out means public.
    static void Describe(TypeBuilder<BaseComponent>& t) {
        t.Field("Speed", &BaseComponent::Speed);
        t.Field("_label", &BaseComponent::_label, MemberAccess::Protected);
        t.Field("_hidden", &BaseComponent::_hidden, MemberAccess::Private);
        t.Field("_logicHost", &BaseComponent::_logicHost, MemberAccess::Private);
        t.Method("Start", &BaseComponent::Start).Attribute("ExecuteOrder", -2);
        t.Method("Pause", &BaseComponent::Pause).Attribute("ExecuteOrder", 4);
        t.Method("Secret", &BaseComponent::Secret, MemberAccess::Private);
        t.Method("Shared", &BaseComponent::Shared, MemberAccess::Protected);
    }

protected:
    std::string _label = "base";
    void Shared() {}

private:
    void Secret() {}
    int _hidden = 7;
    Host* _logicHost = nullptr;
};

// The interface comes first, so the base component sits at an offset inside the object: a
// pointer reinterpreted as the base would miss its fields.
class Derived : public IPinSource, public BaseComponent {
public:
    double Ratio = 0.5;

    int PinCount() const override { return 3; }
    void Start() override { Calls.push_back("Derived.Start"); }
    void Pause(bool paused) override { Calls.push_back(paused ? "derived paused" : "derived"); }

    static void Describe(TypeBuilder<Derived>& t) {
        t.Base<BaseComponent>().Implements<IPinSource>();
        t.Field("Ratio", &Derived::Ratio);
        // Gives no marker of its own, so Start takes over the -2 of the base method, while Pause
        // replaces 4 with 9.
        t.Override("Start", &Derived::Start);
        t.Override("Pause", &Derived::Pause).Attribute("ExecuteOrder", 9);
    }
};

// Has a pure virtual method, so it can be described but not created.
class AbstractComponent : public Object {
public:
    virtual void Run() = 0;
    static void Describe(TypeBuilder<AbstractComponent>&) {}
};

// Neither an Object nor marked as a struct: CreateObject has nothing to return for it, and
// CreateBoxed gives a shared pointer.
class PlainRecord {
public:
    int Value = 11;
    static void Describe(TypeBuilder<PlainRecord>& t) { t.Field("Value", &PlainRecord::Value); }
};

class BaseMessage {
public:
    virtual ~BaseMessage() = default;
    int Stamp = 0;
    static void Describe(TypeBuilder<BaseMessage>&) {}
};

// Its two constructors differ in the first parameter alone, and neither can be called without
// arguments, so the type has no factory.
class Ping : public BaseMessage {
public:
    Ping(int id, Delegate<void()> done)
        : Id(id)
        , Done(std::move(done)) {}
    // Sets Id to -1, which tells a message built from a Mode from one built with an id.
    Ping(Mode mode, Delegate<void()> done)
        : Id(-1)
        , From(mode)
        , Done(std::move(done)) {}
    int Id;
    Mode From = Mode::Off;
    Delegate<void()> Done;

    static void Describe(TypeBuilder<Ping>& t) {
        t.Base<BaseMessage>();
        // The order of these calls is the order in Constructors(): index 0 takes the int, index 1
        // the Mode.
        t.Constructor<int, Delegate<void()>>();
        t.Constructor<Mode, Delegate<void()>>();
    }
};

// Takes a shared pointer to the base class, so a call with a shared Ping shows whether arguments
// are converted to the base.
class Relay {
public:
    explicit Relay(std::shared_ptr<BaseMessage> message)
        : Message(std::move(message)) {}
    std::shared_ptr<BaseMessage> Message;
    static void Describe(TypeBuilder<Relay>& t) { t.Constructor<std::shared_ptr<BaseMessage>>(); }
};

class Listener : public Object {
public:
    std::vector<int> Received;
    void OnPing(const Ping& ping) { Received.push_back(ping.Id); }
    static void Describe(TypeBuilder<Listener>& t) {
        // Public in C++ but described as private: the registry goes by the access passed here. The
        // marker carries no value, so the test asks just whether it is there.
        t.Method("OnPing", &Listener::OnPing, MemberAccess::Private).Attribute("HandlerEvent");
    }
};

template <class T>
class Variable : public Object {
public:
    T _value{};
    static void Describe(TypeBuilder<Variable>& t) {
        // The word template is required because the type of t depends on T; without it the < would
        // be read as less-than.
        t.template GenericArguments<T>();
        t.Field("_value", &Variable::_value, MemberAccess::Private).Serialize();
    }
};

// Classes registered by their own stored names; the last inherits its base's name only.
class NamedBase : public Object {
public:
    // The type argument repeats the class itself, so a name inherited by a derived class can be
    // told from one of its own.
    static constexpr StoredName<NamedBase> STORED_NAME{"Quelmar.Components.NamedBase"};
    static void Describe(TypeBuilder<NamedBase>&) {}
};

class NamedDerived : public NamedBase {
public:
    static constexpr StoredName<NamedDerived> STORED_NAME{"Quelmar.Components.NamedDerived"};
    static void Describe(TypeBuilder<NamedDerived>& t) { t.Base<NamedBase>(); }
};

// STORED_NAME looked up here finds the one of NamedBase, whose type argument is NamedBase and not
// this class.
class UnnamedDerived : public NamedBase {
public:
    static void Describe(TypeBuilder<UnnamedDerived>& t) { t.Base<NamedBase>(); }
};

// `Register<T>(library)` compiles only for a class that names itself, so a derived class cannot
// slip in under its base's name.
static_assert(detail::HasOwnStoredName<NamedDerived>);
static_assert(!detail::HasOwnStoredName<UnnamedDerived>);

class RegistryTest : public ::testing::Test {
protected:
    // Order matters where a description names a base: BaseComponent comes before Derived and
    // BaseMessage before Ping, because registering a class with an unknown base throws.
    RegistryTest() {
        registry.Register<Mode>(Lib, "Quelmar.Mode", &DescribeMode);
        registry.Register<IPinSource>(Lib, "Quelmar.Core.IPinSource", &DescribePinSource);
        // Host has no Describe, so a null describe function is passed and the type is registered
        // without members.
        registry.Register<Host>(Lib, "Quelmar.Host", nullptr);
        registry.Register<BaseComponent>(Lib, "Quelmar.Components.BaseComponent");
        registry.Register<Derived>(Lib, "Quelmar.Components.Derived");
        registry.Register<AbstractComponent>(Lib, "Quelmar.Components.AbstractComponent");
        registry.Register<PlainRecord>("Game", "Game.Data+PlainRecord");
        registry.Register<BaseMessage>("Game", "Game.BaseMessage");
        registry.Register<Ping>("Game", "Game.Messages.Ping");
        registry.Register<Relay>("Game", "Game.Messages.Relay");
        registry.Register<Listener>("Game", "Game.Listener");
        // Variable<Vec2> names Vec2 before it is registered: its argument resolves later.
        registry.Register<Variable<int>>(Lib, "Quelmar.Variable`1[[System.Int32]]");
        registry.Register<Variable<Vec2>>(Lib, "Quelmar.Variable`1[[Vector2]]");
        registry.Register<Vec2>("Engine", "Engine.Vector2");
    }

    const TypeInfo& Type(const char* library, const char* fullName) {
        // Both parts of the key must match; a failed lookup prints the full name.
        const TypeInfo* type = registry.Find(library, fullName);
        EXPECT_NE(type, nullptr) << fullName;
        return *type;
    }

    TypeRegistry registry;
};

TEST_F(RegistryTest, TypesAreFoundByLibraryAndFullNameAndByCppType) {
    const TypeInfo* derived = registry.Find(Lib, "Quelmar.Components.Derived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived, registry.Find<Derived>());
    EXPECT_EQ(derived->FullName(), "Quelmar.Components.Derived");
    EXPECT_EQ(derived->Name(), "Derived");
    EXPECT_EQ(derived->Library(), "Quelmar");
    EXPECT_EQ(derived->CppType(), typeid(Derived));

    // A correct full name under another library, a different letter case and an unknown library
    // all give null rather than an exception.
    EXPECT_EQ(registry.Find("Game", "Quelmar.Components.Derived"), nullptr);
    EXPECT_EQ(registry.Find("Quelmar", "Quelmar.Components.derived"), nullptr);
    EXPECT_EQ(registry.Find("Missing", "Quelmar.Components.Derived"), nullptr);
    EXPECT_EQ(registry.Find<std::string>(), nullptr);
}

TEST_F(RegistryTest, ShortNamesFollowTheLastDotOrPlus) {
    EXPECT_EQ(Type("Game", "Game.Data+PlainRecord").Name(), "PlainRecord");
    // The last dot of the whole text lies inside the brackets and would give "Int32]]"; the
    // generic arguments therefore must not take part in the search.
    EXPECT_EQ(Type(Lib, "Quelmar.Variable`1[[System.Int32]]").Name(), "Variable`1");
    EXPECT_EQ(Type(Lib, "Quelmar.Mode").Name(), "Mode");
}

TEST(Registry, StoredNamesAreComparedByteForByteCyrillicIncluded) {
    TypeRegistry registry;
    // "ClearCaсhe" with a Cyrillic "с" and the all-Latin spelling are two different names.
    registry.Register<PlainRecord>(Lib, "Quelmar.ClearCa\xD1\x81he");
    // \xD1\x81 is the UTF-8 form of the Cyrillic letter. A hex escape runs on over every hex digit
    // that follows, so it ends here because h is not one; an a to f in that place would be
    // swallowed.
    EXPECT_NE(registry.Find(Lib, "Quelmar.ClearCa\xD1\x81he"), nullptr);
    EXPECT_EQ(registry.Find(Lib, "Quelmar.ClearCache"), nullptr);
    EXPECT_EQ(registry.Find(Lib, "Quelmar.ClearCa\xD1\x81he")->Name(), "ClearCa\xD1\x81he");
}

TEST(Registry, AClassRegisteredByItsStoredNameIsFoundUnderIt) {
    TypeRegistry registry;
    // Register returns the stored description, so the lookups below can compare addresses. The
    // base goes first because NamedDerived names it.
    const TypeInfo& base = registry.Register<NamedBase>(Lib);
    const TypeInfo& derived = registry.Register<NamedDerived>(Lib);

    EXPECT_EQ(registry.Find(Lib, "Quelmar.Components.NamedBase"), &base);
    EXPECT_EQ(registry.Find(Lib, "Quelmar.Components.NamedDerived"), &derived);
    EXPECT_EQ(registry.Find<NamedDerived>(), &derived);
    EXPECT_EQ(derived.Name(), "NamedDerived");
    EXPECT_EQ(derived.Base(), &base);
}

TEST(Registry, RefusedRegistrationsThrowAndRegisterNothing) {
    TypeRegistry registry;
    registry.Register<Host>(Lib, "Quelmar.Host", nullptr);
    // A C++ type can be registered once, so a second name for Host is refused; the next line tries
    // the reverse, another type under a name already taken.
    EXPECT_THROW(registry.Register<Host>(Lib, "Quelmar.OtherHost", nullptr), ReflectError);
    EXPECT_THROW(registry.Register<PlainRecord>(Lib, "Quelmar.Host"), ReflectError);
    // The base class is not registered.
    EXPECT_THROW(registry.Register<Derived>(Lib, "Quelmar.Derived"), ReflectError);
    // An override with nothing to override.
    auto overridesNothing = [](TypeBuilder<BaseComponent>& t) {
        t.Override("Start", &BaseComponent::Start);
    };
    // The function passed here is used instead of the class's own Describe. It names no base, so
    // Override finds no method to replace.
    EXPECT_THROW(registry.Register<BaseComponent>(Lib, "Quelmar.Base", overridesNothing),
                 ReflectError);
    // Just Host remains. The refused class is found neither by name nor by C++ type, so a
    // description that fails halfway leaves no partial entry.
    EXPECT_EQ(registry.Count(), 1u);
    EXPECT_EQ(registry.Find(Lib, "Quelmar.Base"), nullptr);
    EXPECT_EQ(registry.Find<BaseComponent>(), nullptr);
}

TEST_F(RegistryTest, IsATestsFollowTheBaseChainAndTheInterfaces) {
    // Despite the variable's name this is the description of BaseComponent, not of Object.
    const TypeInfo& object = Type(Lib, "Quelmar.Components.BaseComponent");
    const TypeInfo& derived = Type(Lib, "Quelmar.Components.Derived");
    const TypeInfo& pins = Type(Lib, "Quelmar.Core.IPinSource");
    const TypeInfo& host = Type(Lib, "Quelmar.Host");

    // IsSubclassOf is strict and follows base classes alone: a type is not its own subclass, and
    // an implemented interface does not count. IsAssignableFrom asks whether a b can be used as an
    // a, so it accepts the type itself, its derived classes and, for an interface, its
    // implementers.
    struct Case {
        const TypeInfo& a;
        const TypeInfo& b;
        bool aSubclassOfB;
        bool aAssignableFromB;
    };
    const Case cases[] = {
        {derived, object, true, false},  {object, derived, false, true},
        {derived, derived, false, true}, {pins, derived, false, true},
        {derived, pins, false, false},   {host, derived, false, false},
        {pins, object, false, false},
    };
    for (const Case& c : cases) {
        // Adds the pair of names to a failure, as the loop's lines are the same for every case.
        SCOPED_TRACE(c.a.FullName() + " / " + c.b.FullName());
        EXPECT_EQ(c.a.IsSubclassOf(c.b), c.aSubclassOfB);
        EXPECT_EQ(c.a.IsAssignableFrom(c.b), c.aAssignableFromB);
    }
    EXPECT_EQ(derived.Base(), &object);
    ASSERT_EQ(derived.Interfaces().size(), 1u);
    EXPECT_EQ(derived.Interfaces()[0], &pins);
}

TEST_F(RegistryTest, BaseFieldsAreReachedThroughADerivedObjectWithAnInterfaceFirst) {
    const TypeInfo& type = Type(Lib, "Quelmar.Components.Derived");
    std::unique_ptr<Object> made = type.CreateObject();
    ASSERT_NE(made, nullptr);
    auto& derived = dynamic_cast<Derived&>(*made);
    // Precondition of the whole test: were the base at offset zero, a missing pointer adjustment
    // would go unnoticed.
    ASSERT_NE(static_cast<void*>(static_cast<BaseComponent*>(&derived)),
              static_cast<void*>(&derived))
        << "the fixture must put the base class at an offset";

    // The Object part lies inside BaseComponent, away from the start of Derived, so FromObject has
    // to move the pointer and not merely change its type.
    void* self = type.FromObject(made.get());
    EXPECT_EQ(self, static_cast<void*>(&derived));

    const FieldInfo* speed = type.FindField("Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(&speed->DeclaringType(), type.Base());
    // Speed belongs to BaseComponent, so its accessors need the address of that part. Passing self
    // would read the field at the wrong place in the object.
    void* owner = type.Upcast(self, speed->DeclaringType());
    EXPECT_EQ(speed->Address(owner), static_cast<void*>(&derived.Speed));
    speed->Set(owner, Value(42));
    EXPECT_EQ(derived.Speed, 42);
    EXPECT_EQ(speed->Get(owner), Value(42));

    const FieldInfo* ratio = type.FindField("Ratio");
    ASSERT_NE(ratio, nullptr);
    // Ratio is declared by Derived itself, so self is already the right address.
    EXPECT_EQ(ratio->Get(self), Value(0.5));

    const TypeInfo& pins = Type(Lib, "Quelmar.Core.IPinSource");
    void* asPins = type.Upcast(self, pins);
    EXPECT_EQ(asPins, static_cast<void*>(static_cast<IPinSource*>(&derived)));
    // IPinSource is not related to Object, so this conversion goes sideways through the whole
    // object and must meet the address reached by Upcast.
    EXPECT_EQ(pins.FromObject(made.get()), asPins);
    EXPECT_EQ(pins.FindMethod("PinCount")->Bind<int()>(asPins)(), 3);
    // Host is neither a base nor an interface of Derived, so there is no address to give and the
    // result is null.
    EXPECT_EQ(type.Upcast(self, Type(Lib, "Quelmar.Host")), nullptr);
}

TEST_F(RegistryTest, FieldLookupsFollowTheAccessRules) {
    const TypeInfo& base = Type(Lib, "Quelmar.Components.BaseComponent");
    const TypeInfo& derived = Type(Lib, "Quelmar.Components.Derived");

    // Own fields of any access; inherited public and protected ones; not inherited private ones.
    EXPECT_NE(base.FindField("_hidden"), nullptr);
    // Protected and inherited, so FindField sees it from the derived class, while FindPublicField
    // below does not.
    EXPECT_NE(derived.FindField("_label"), nullptr);
    EXPECT_EQ(derived.FindField("_hidden"), nullptr);
    EXPECT_EQ(derived.FindField("Nothing"), nullptr);

    EXPECT_NE(derived.FindPublicField("Speed"), nullptr);
    EXPECT_EQ(derived.FindPublicField("_label"), nullptr);

    // Non-public by name, starting at the base class.
    EXPECT_EQ(derived.FindNonPublicFieldFromBase("_hidden"), base.FindField("_hidden"));
    // Speed is public and therefore skipped. The next line starts from BaseComponent, which was
    // described without a base, so even its own _hidden is out of reach.
    EXPECT_EQ(derived.FindNonPublicFieldFromBase("Speed"), nullptr);
    EXPECT_EQ(base.FindNonPublicFieldFromBase("_hidden"), nullptr);
}

TEST_F(RegistryTest, APrivateFieldIsSetByNameAndRefusesTheWrongClass) {
    const TypeInfo& type = Type(Lib, "Quelmar.Components.Derived");
    Derived derived;
    Host host;
    const FieldInfo* field = type.FindNonPublicFieldFromBase("_logicHost");
    ASSERT_NE(field, nullptr);
    // The usual two steps: from the Object to the Derived, then up to the class declaring the
    // field, as _logicHost lives in BaseComponent.
    void* owner = type.Upcast(type.FromObject(&derived), field->DeclaringType());
    field->Set(owner, Value::From(&host));
    EXPECT_EQ(derived.LogicHost(), &host);

    // A Derived is an Object too, but not a Host. The type must be checked before the write, so
    // the old pointer survives the refusal.
    Derived notAHost;
    EXPECT_THROW(field->Set(owner, Value::From(&notAHost)), BadValueCast);
    EXPECT_EQ(derived.LogicHost(), &host);
    // An empty Value clears a pointer field.
    field->Set(owner, Value());
    EXPECT_EQ(derived.LogicHost(), nullptr);
}

TEST_F(RegistryTest, FieldSetWidensNumbersAndRefusesOtherKinds) {
    const TypeInfo& type = Type(Lib, "Quelmar.Components.BaseComponent");
    BaseComponent component;
    const FieldInfo* speed = type.FindField("Speed");
    // The component is itself of the declaring class, so its address can be passed without Upcast.
    speed->Set(&component, Value(std::int16_t{12}));
    EXPECT_EQ(component.Speed, 12);
    // 13 would fit an int, but the kind decides and not the number: 64 bits are not narrowed to
    // 32, and text is not parsed.
    EXPECT_THROW(speed->Set(&component, Value(std::int64_t{13})), BadValueCast);
    EXPECT_THROW(speed->Set(&component, Value("14")), BadValueCast);
    EXPECT_EQ(component.Speed, 12);
    // An empty Value writes the zero of the field's type, not the class's initial value of 1.
    speed->Set(&component, Value());
    EXPECT_EQ(component.Speed, 0);
}

TEST_F(RegistryTest, FactoriesMakeObjectsInstancesAndStructs) {
    std::unique_ptr<Object> component =
        Type(Lib, "Quelmar.Components.BaseComponent").CreateObject();
    ASSERT_NE(dynamic_cast<BaseComponent*>(component.get()), nullptr);
    // The initial value shows that the factory ran the real constructor.
    EXPECT_EQ(static_cast<BaseComponent&>(*component).Speed, 1);

    Value record = Type("Game", "Game.Data+PlainRecord").CreateBoxed();
    ASSERT_TRUE(record.Is<std::shared_ptr<PlainRecord>>());
    EXPECT_EQ(record.As<std::shared_ptr<PlainRecord>>()->Value, 11);
    // A PlainRecord is not an Object, so the Object factory returns null although the boxed one
    // works.
    EXPECT_EQ(Type("Game", "Game.Data+PlainRecord").CreateObject(), nullptr);

    Value vector = Type("Engine", "Engine.Vector2").CreateBoxed();
    EXPECT_EQ(vector.Kind(), ValueKind::Struct);
    EXPECT_EQ(vector.As<Vec2>(), Vec2{});

    const TypeInfo& abstract = Type(Lib, "Quelmar.Components.AbstractComponent");
    EXPECT_FALSE(abstract.CanCreate());
    EXPECT_EQ(abstract.CreateObject(), nullptr);
    // Ping has no parameterless constructor.
    EXPECT_FALSE(Type("Game", "Game.Messages.Ping").CanCreate());
    // Without a factory the boxed form is an empty Value, not an exception.
    EXPECT_TRUE(Type("Game", "Game.Messages.Ping").CreateBoxed().IsNull());
}

TEST_F(RegistryTest, OverridesTakeTheirBaseMethodsPlaceAndInheritItsMarkers) {
    const TypeInfo& base = Type(Lib, "Quelmar.Components.BaseComponent");
    const TypeInfo& derived = Type(Lib, "Quelmar.Components.Derived");

    std::vector<std::string> names;
    // Methods() is what a caller may use from Derived: an override stands in the place of the base
    // method it replaces and names Derived as declaring type, so the base's declaration order is
    // kept.
    for (const MethodInfo* method : derived.Methods()) {
        names.push_back(method->DeclaringType().Name() + "." + method->Name());
    }
    // The base's private method is not inherited; its protected one is.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Derived.Start", "Derived.Pause", "BaseComponent.Shared"}));
    EXPECT_EQ(derived.FindMethod("Secret"), nullptr);
    // The full list keeps the private one in its declaration place, overrides in theirs.
    names.clear();
    for (const MethodInfo* method : derived.AllMethods()) {
        names.push_back(method->DeclaringType().Name() + "." + method->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Derived.Start", "Derived.Pause",
                                               "BaseComponent.Secret", "BaseComponent.Shared"}));

    const MethodInfo* start = derived.FindMethod("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsOverride());
    ASSERT_NE(start->Attributes().Find("ExecuteOrder"), nullptr);
    // The override was described without a marker, so -2 comes from BaseComponent::Start.
    EXPECT_EQ(*start->Attributes().Find("ExecuteOrder"), Value(-2));
    EXPECT_EQ(*derived.FindMethod("Pause")->Attributes().Find("ExecuteOrder"), Value(9));
    // Overriding the marker in Derived leaves the base description at 4.
    EXPECT_EQ(*base.FindMethod("Pause")->Attributes().Find("ExecuteOrder"), Value(4));
    // Private methods are found on the class that declares them, though not from Derived.
    EXPECT_NE(base.FindMethod("Secret"), nullptr);
}

TEST_F(RegistryTest, BoundHooksCallTheObjectAndEqualADirectBinding) {
    const TypeInfo& type = Type(Lib, "Quelmar.Components.Derived");
    Derived derived;
    void* self = type.FromObject(&derived);

    const MethodInfo* start = type.FindMethod("Start");
    // The signature is stated by the caller and checked against the described one; the receiver is
    // the part of the object that declares the method.
    Delegate<void()> hook = start->Bind<void()>(type.Upcast(self, start->DeclaringType()));
    // Equality with a binding written by hand means a hook added through the registry can be
    // removed with an ordinary delegate.
    EXPECT_EQ(hook, Delegate<void()>(&derived, &Derived::Start));
    hook();

    const MethodInfo* pause = type.FindMethod("Pause");
    EXPECT_TRUE(pause->HasSignature<void(bool)>());
    pause->Bind<void(bool)>(type.Upcast(self, pause->DeclaringType()))(true);

    // The base's own description, bound on the derived object, dispatches virtually.
    const MethodInfo* baseStart = Type(Lib, "Quelmar.Components.BaseComponent").FindMethod("Start");
    // The pointer bound is &BaseComponent::Start, yet the call ends in Derived::Start as any
    // virtual call would; this is the third entry below.
    baseStart->Bind<void()>(type.Upcast(self, baseStart->DeclaringType()))();

    EXPECT_EQ(derived.Calls,
              (std::vector<std::string>{"Derived.Start", "derived paused", "Derived.Start"}));
    // A wrong signature is refused when binding, before anything is called.
    EXPECT_THROW(start->Bind<void(bool)>(self), ReflectError);
}

TEST_F(RegistryTest, DynamicBindingConvertsTheMessageArgument) {
    const TypeInfo& type = Type("Game", "Game.Listener");
    Listener listener;
    const MethodInfo* handler = type.FindMethod("OnPing");
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->Attributes().Has("HandlerEvent"));
    ASSERT_EQ(handler->Parameters().size(), 1u);
    // The handler takes const Ping&, but the parameter is described as plain Ping, so it can be
    // matched against registered types.
    EXPECT_EQ(handler->Parameters()[0].Info, registry.Find<Ping>());

    // Wraps the handler as a delegate over a span of Values, each converted to the parameter's
    // type at the call. Two separate bindings of the same handler must still be equal.
    DynamicDelegate wrap = handler->BindDynamic(type.FromObject(&listener));
    EXPECT_EQ(wrap, handler->BindDynamic(type.FromObject(&listener)));
    // The message travels as a shared pointer while the handler takes a reference, so the
    // conversion has to reach through to the Ping. The null gives an empty callback.
    Value message = Value::From(std::make_shared<Ping>(8, nullptr));
    wrap(std::span<const Value>(&message, 1));
    EXPECT_EQ(listener.Received, std::vector<int>{8});

    Value wrongKind("ping");
    // An argument of the wrong kind and a wrong number of arguments raise different exceptions,
    // and neither reaches the handler: Received still holds just the 8.
    EXPECT_THROW(wrap(std::span<const Value>(&wrongKind, 1)), BadValueCast);
    EXPECT_THROW(wrap(std::span<const Value>()), ReflectError);
    EXPECT_EQ(listener.Received, std::vector<int>{8});
}

TEST_F(RegistryTest, ConstructorsDescribeTheirParametersAndBuildFromValues) {
    const TypeInfo& ping = Type("Game", "Game.Messages.Ping");
    ASSERT_EQ(ping.Constructors().size(), 2u);
    std::span<const TypeRef> byId = ping.Constructors()[0].Parameters();
    std::span<const TypeRef> byMode = ping.Constructors()[1].Parameters();
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId[0].Kind, ValueKind::Int32);
    EXPECT_EQ(byId[1].Kind, ValueKind::Callback);
    EXPECT_EQ(byMode[0].Kind, ValueKind::Enum);
    // The kind says only that it is an enum; the C++ type and the Info pointer tell which one.
    EXPECT_EQ(byMode[0].Cpp, typeid(Mode));
    EXPECT_EQ(byMode[0].Info, registry.Find(Lib, "Quelmar.Mode"));

    int done = 0;
    Delegate<void()> callback([&done] { ++done; });
    // The int parameter accepts a 16-bit 5 by the same widening that a field allows.
    const Value arguments[] = {Value(std::int16_t{5}), Value::From(callback)};
    Value built = ping.Constructors()[0].Invoke(arguments);
    ASSERT_TRUE(built.Is<std::shared_ptr<Ping>>());
    auto message = built.As<std::shared_ptr<Ping>>();
    EXPECT_EQ(message->Id, 5);
    // The callback passes through the Value with its identity kept, so it equals the original
    // lambda delegate.
    EXPECT_EQ(message->Done, callback);

    // The empty Value stands for the callback and becomes an empty delegate.
    const Value byEnum[] = {Value::From(Mode::Auto), Value()};
    EXPECT_EQ(ping.Constructors()[1].Invoke(byEnum).As<std::shared_ptr<Ping>>()->From, Mode::Auto);

    const Value text[] = {Value("5"), Value()};
    EXPECT_THROW(ping.Constructors()[0].Invoke(text), BadValueCast);
    // An enum is not taken for an int, although its underlying type is one; a caller has to pick
    // the constructor that takes the Mode.
    const Value enumForInt[] = {Value::From(Mode::On), Value()};
    EXPECT_THROW(ping.Constructors()[0].Invoke(enumForInt), BadValueCast);
    // The span covers just the first of the two arguments. A missing one is an error and is not
    // filled with a default.
    EXPECT_THROW(ping.Constructors()[0].Invoke(std::span<const Value>(arguments, 1)), ReflectError);
}

TEST_F(RegistryTest, AConstructorTakesAnInstanceOfADerivedClass) {
    const TypeInfo& relay = Type("Game", "Game.Messages.Relay");
    auto ping = std::make_shared<Ping>(3, nullptr);
    const Value arguments[] = {Value::From(ping)};
    Value built = relay.Constructors()[0].Invoke(arguments);
    // The same address means the message was shared as its base class and not copied.
    EXPECT_EQ(built.As<std::shared_ptr<Relay>>()->Message.get(),
              static_cast<BaseMessage*>(ping.get()));

    // Also held by a shared pointer, but its class does not derive from BaseMessage.
    const Value notAMessage[] = {Value::From(std::make_shared<PlainRecord>())};
    EXPECT_THROW(relay.Constructors()[0].Invoke(notAMessage), BadValueCast);
}

TEST_F(RegistryTest, GenericArgumentsNameTheirTypesAlsoWhenRegisteredLater) {
    const TypeInfo& ints = Type(Lib, "Quelmar.Variable`1[[System.Int32]]");
    const TypeInfo& vectors = Type(Lib, "Quelmar.Variable`1[[Vector2]]");
    ASSERT_EQ(ints.GenericArguments().size(), 1u);
    EXPECT_EQ(ints.GenericArguments()[0].Cpp, typeid(int));
    EXPECT_EQ(ints.GenericArguments()[0].Kind, ValueKind::Int32);
    // int is a built-in kind without an entry in the registry, so the C++ type and Kind are known
    // while Info stays null.
    EXPECT_EQ(ints.GenericArguments()[0].Info, nullptr);
    ASSERT_EQ(vectors.GenericArguments().size(), 1u);
    EXPECT_EQ(vectors.GenericArguments()[0].Info, registry.Find<Vec2>());
    // The field's type finds Vec2 as well, though the field was described before Vec2 was
    // registered.
    EXPECT_EQ(vectors.FindField("_value")->Type().Info, registry.Find<Vec2>());
}

TEST_F(RegistryTest, EnumsListTheirConstants) {
    const TypeInfo& mode = Type(Lib, "Quelmar.Mode");
    EXPECT_EQ(mode.Kind(), TypeKind::Enum);
    EXPECT_EQ(mode.EnumName(5), "Auto");
    // 2 lies in the gap between On and Auto: a number without a constant gives an empty name and
    // no error.
    EXPECT_EQ(mode.EnumName(2), "");
    EXPECT_EQ(mode.CreateBoxed(), Value::From(Mode::Off));
    EXPECT_EQ(registry.TypeOf(Value::From(Mode::On)), &mode);
}

TEST_F(RegistryTest, TypeOfAnObjectIsItsDynamicClass) {
    Derived derived;
    Object& asObject = derived;
    // The reference is to Object, but the answer follows the object's real class; the next line
    // shows the same for a pointer inside a Value.
    EXPECT_EQ(registry.TypeOf(asObject), registry.Find<Derived>());
    EXPECT_EQ(registry.TypeOf(Value::From(&asObject)), registry.Find<Derived>());
    EXPECT_EQ(registry.TypeOf(Value()), nullptr);
    // A plain number has no registered type, so the result is null as it is for the empty Value.
    EXPECT_EQ(registry.TypeOf(Value(3)), nullptr);
}

} // namespace
} // namespace Engine
