// The example of engine/reflect/README.md, word for word between the markers, compiled and run:
// the README shows only code that builds and registers what it says.
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonSerialized.h"
#include "engine/object/Object.h"
#include "engine/reflect/TypeRegistry.h"

#include <memory>

#include <gtest/gtest.h>

namespace Engine::ReadmeExample {

// README example begins.
class Timer : public Object {
public:
    virtual void Start() {}

    static void Describe(TypeBuilder<Timer>& t) {
        t.Method("Start", &Timer::Start).Attribute("ExecuteOrder", -2);
    }
};

class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void Reset() = 0;
};

class DelayTimer : public Timer, public IResettable {
public:
    float Delay = 1.0f; // public, with a JSON form: serialized
    float Elapsed() const { return _elapsed; }
    void Start() override { _elapsed = 0.0f; }
    void Reset() override { _elapsed = 0.0f; }

    static void Describe(TypeBuilder<DelayTimer>& t) {
        t.Base<Timer>().Implements<IResettable>();
        t.Field("Delay", &DelayTimer::Delay);
        t.Field("_elapsed", &DelayTimer::_elapsed, MemberAccess::Private).Serialize();
        t.Override("Start", &DelayTimer::Start).Attribute("ExecuteOrder", 1);
    }

private:
    float _elapsed = 0.0f;
};

enum class Phase { Began, Ended };

void RegisterTimerTypes(TypeRegistry& registry) {
    registry.Register<Timer>("Example", "Example.Timer");
    registry.Register<IResettable>(
        "Example", "Example.IResettable",
        [](TypeBuilder<IResettable>& t) { t.SetKind(TypeKind::Interface); });
    registry.Register<DelayTimer>("Example", "Example.DelayTimer");
    // Enums, and types that cannot carry a member, pass a describe function.
    registry.Register<Phase>("Example", "Example.Phase", [](TypeBuilder<Phase>& t) {
        t.Member("Began", Phase::Began).Member("Ended", Phase::Ended);
    });
}
// README example ends.

class ReadmeExampleTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the example's registration runs against an
    // empty registry every time. Timer and IResettable are registered before DelayTimer, which
    // names both in its description.
    ReadmeExampleTest() { RegisterTimerTypes(registry); }
    const TypeInfo& Type(const char* fullName) {
        const TypeInfo* type = registry.Find("Example", fullName);
        // An ASSERT macro does a plain return and so cannot stand in a function that returns a
        // reference; the name is printed to show which lookup failed.
        EXPECT_NE(type, nullptr) << fullName;
        return *type;
    }
    TypeRegistry registry;
};

TEST_F(ReadmeExampleTest, TheClassIsFoundByNameWithItsBaseAndInterface) {
    const TypeInfo& timer = Type("Example.Timer");
    const TypeInfo& delay = Type("Example.DelayTimer");
    const TypeInfo& resettable = Type("Example.IResettable");
    // Lookup by C++ type and by name must lead to the same description, so comparing addresses is
    // enough here and for the base below.
    EXPECT_EQ(registry.Find<DelayTimer>(), &delay);
    EXPECT_EQ(delay.Base(), &timer);
    EXPECT_EQ(resettable.Kind(), TypeKind::Interface);
    // The two questions read in opposite directions: the derived class stands on the left of
    // IsSubclassOf, the more general type on the left of IsAssignableFrom.
    EXPECT_TRUE(delay.IsSubclassOf(timer));
    EXPECT_TRUE(resettable.IsAssignableFrom(delay));
    EXPECT_EQ(delay.Name(), "DelayTimer");
}

TEST_F(ReadmeExampleTest, JsonWritesThePublicFieldAndTheSerializedPrivateOne) {
    DelayTimer timer;
    // Both numbers are exact in binary, so the double values arrive as floats without rounding and
    // can be compared with ==.
    EXPECT_TRUE(JsonApply({{"Delay", 2.5}, {"_elapsed", 0.75}}, timer, registry).empty());
    EXPECT_EQ(timer.Delay, 2.5f);
    EXPECT_EQ(timer.Elapsed(), 0.75f);
    const FieldInfo* elapsed = Type("Example.DelayTimer").FindField("_elapsed");
    ASSERT_NE(elapsed, nullptr);
    EXPECT_EQ(elapsed->Access(), MemberAccess::Private);
    // Delay takes part in JSON by being public; _elapsed is described as private and takes part
    // because its description calls Serialize.
    EXPECT_TRUE(IsSerialized(*elapsed));
}

TEST_F(ReadmeExampleTest, TheOverrideKeepsItsOwnMarkerAndIsWhatABindingCalls) {
    const TypeInfo& delay = Type("Example.DelayTimer");
    const MethodInfo* start = delay.FindMethod("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsOverride());
    // DelayTimer gives its override the marker 1, while Timer's own Start must keep -2: describing
    // the override may not write through to the base.
    EXPECT_EQ(*start->Attributes().Find("ExecuteOrder"), Value(1));
    EXPECT_EQ(*Type("Example.Timer").FindMethod("Start")->Attributes().Find("ExecuteOrder"),
              Value(-2));

    // The factory returns the general Object pointer, so the test first casts down to reach the
    // timer's members.
    std::unique_ptr<Object> made = delay.CreateObject();
    auto* timer = dynamic_cast<DelayTimer*>(made.get());
    ASSERT_NE(timer, nullptr);
    // Sets a value other than zero first; otherwise the zero at the end would not show that Start
    // ran.
    EXPECT_TRUE(JsonApply({{"_elapsed", 3.0}}, *timer, registry).empty());
    // FromObject turns the Object pointer into the address of the DelayTimer, which Bind takes
    // untyped; the last pair of parentheses calls the bound delegate.
    start->Bind<void()>(delay.FromObject(timer))();
    EXPECT_EQ(timer->Elapsed(), 0.0f);
}

TEST_F(ReadmeExampleTest, TheEnumListsItsMembersInOrder) {
    const TypeInfo& phase = Type("Example.Phase");
    ASSERT_EQ(phase.EnumMembers().size(), 2u);
    EXPECT_EQ(phase.EnumMembers()[0].Name, "Began");
    EXPECT_EQ(phase.EnumMembers()[1].Name, "Ended");
    // The enum gives no explicit numbers, so Began is 0 and Ended 1.
    EXPECT_EQ(phase.EnumMembers()[1].Number, 1);
}

} // namespace Engine::ReadmeExample
