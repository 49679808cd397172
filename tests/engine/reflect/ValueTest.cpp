/*
 * Exercises Value, a holder for one number, string, enum, struct, object reference, shared
 * container or delegate, through construction, typed reads, equality, hashing and conversion.
 * Values are made by a constructor or by Value::From and read back with As, Is or TryGet, which
 * never turn one number type into another, while ConvertValue also accepts null and widens
 * numbers. The small types declared first tell these paths apart: pairs that share a layout or an
 * integer but not a type, and structs of different sizes for the allocation test. The tests share
 * no state.
 */
#include "engine/reflect/Value.h"

#include "engine/object/Object.h"
#include "engine/reflect/ValueContainers.h"
#include "engine/reflect/ValueConvert.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Four floats, the largest struct that the allocation test expects to be stored without a box, so
// adding members here can make that test fail.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    // Exact comparison, which Value equality prefers to ==; this == says every colour is equal.
    bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator==(const Color&) const { return true; }
};

// Has == but no Equals, so comparing two boxed points has to fall back on the operator.
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Same layout as Point, another type.
struct Size {
    int x = 0, y = 0;
    bool operator==(const Size&) const = default;
};

// Sixteen floats, four times the size of Color, which puts it past what a Value keeps inside
// itself and forces a box.
struct Matrix {
    float m[16] = {};
    bool operator==(const Matrix&) const = default;
};

enum class Phase : std::int32_t { Began = 0, Moved = 1 };
// Right and Phase::Moved are both 1, so only the enum type can tell the two apart once they are
// boxed.
enum class Side : std::int32_t { Left = 0, Right = 1 };

class Thing : public Object {};
// A sibling of Thing: both are Objects but neither is the other, so a read as the wrong one has to
// fail.
class OtherThing : public Object {};

// A named function gives two separately built delegates the same target, which two lambdas would
// not have.
void Noop() {}

TEST(Value, EqualityFollowsTheOriginalObjectEquals) {
    Thing thing;
    Thing another;
    auto list = std::make_shared<ValueList>();
    auto sameContent = std::make_shared<ValueList>();
    // Plain float comparison says NaN differs from itself; Value equality says it is equal, which
    // lets a NaN be found again as a table key.
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case {
        const char* what;
        Value a;
        Value b;
        bool equal;
    };
    const Case cases[] = {
        {"null and null", Value(), Value(nullptr), true},
        {"null and false", Value(), Value(false), false},
        {"same ints", Value(1), Value(1), true},
        {"different ints", Value(1), Value(2), false},
        {"Int32 and Int64 of one number", Value(1), Value(std::int64_t{1}), false},
        {"Int32 and Double of one number", Value(1), Value(1.0), false},
        {"Int32 and UInt32 of one number", Value(1), Value(1u), false},
        {"Float and Double of one number", Value(0.5f), Value(0.5), false},
        {"NaN and NaN", Value(nan), Value(nan), true},
        {"plus and minus zero", Value(0.0), Value(-0.0), true},
        {"chars", Value(u'x'), Value(u'x'), true},
        {"strings by content", Value(std::string("ab")), Value("ab"), true},
        {"different strings", Value("ab"), Value("abc"), false},
        {"same enum", Value::From(Phase::Moved), Value::From(Phase::Moved), true},
        {"enums of two types", Value::From(Phase::Moved), Value::From(Side::Right), false},
        {"enum and its integer", Value::From(Phase::Moved), Value(1), false},
        {"equal structs", Value::From(Point{1, 2}), Value::From(Point{1, 2}), true},
        {"unequal structs", Value::From(Point{1, 2}), Value::From(Point{2, 1}), false},
        {"structs of two types", Value::From(Point{1, 2}), Value::From(Size{1, 2}), false},
        {"struct uses Equals", Value::From(Color{1, 0, 0, 1}), Value::From(Color{0, 0, 0, 1}),
         false},
        {"large structs", Value::From(Matrix{{1}}), Value::From(Matrix{{1}}), true},
        {"same object", Value::From(&thing), Value::From(&thing), true},
        {"two objects", Value::From(&thing), Value::From(&another), false},
        {"object and null", Value::From(&thing), Value(), false},
        {"same instance", Value::From(list), Value::From(list), true},
        {"instances with equal content", Value::From(list), Value::From(sameContent), false},
        {"same free function", Value::From(Delegate<void()>(&Noop)),
         Value::From(Delegate<void()>(&Noop)), true},
        {"empty delegate is null", Value::From(Delegate<void()>()), Value(), true},
    };
    // Equality is checked in both directions because the two sides may hold different kinds, as
    // with a delegate and null. Equal values must also hash alike, or a hashed lookup would miss
    // them: 0.0 and -0.0 have different bits but need one hash, and so do an empty delegate and
    // null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a.Hash(), c.b.Hash());
        }
    }
}

// The value keeps its reference after the object is destroyed and finds out on each read that the
// object is gone. The unique_ptr still holds the pointer at that point, so a non-null address says
// nothing about whether the object is alive.
TEST(Value, AReferenceToADestroyedObjectReadsAsNull) {
    auto thing = std::make_unique<Thing>();
    Value value = Value::From(thing.get());
    EXPECT_EQ(value.Kind(), ValueKind::Object);
    Object::DestroyImmediate(thing.get());
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value, Value());
    // A dead object reads as a null pointer without throwing, yet Is reports false, just as a null
    // Value holds no Thing.
    EXPECT_EQ(value.As<Thing*>(), nullptr);
    EXPECT_FALSE(value.Is<Thing*>());
}

TEST(Value, TypedReadsCheckTheHeldType) {
    Thing thing;
    Value number(7);
    EXPECT_TRUE(number.Is<int>());
    EXPECT_FALSE(number.Is<std::int64_t>());
    EXPECT_EQ(number.As<int>(), 7);
    // The number 7 would fit in 64 bits, but As does not widen; ConvertValue is the call that
    // does.
    EXPECT_THROW(number.As<std::int64_t>(), BadValueCast);
    EXPECT_THROW(number.As<std::string>(), BadValueCast);
    EXPECT_THROW(Value().As<int>(), BadValueCast);

    int out = 0;
    EXPECT_TRUE(number.TryGet(out));
    EXPECT_EQ(out, 7);
    // A failed TryGet must leave its output alone, so the 2 set here has to survive the call.
    float notRead = 2;
    EXPECT_FALSE(number.TryGet(notRead));
    EXPECT_EQ(notRead, 2);

    // Object reads follow the class hierarchy: the held Thing passes as Object and as Thing, but
    // not as its sibling. Null reads as a null pointer of the asked type, while a number throws.
    Value object = Value::From(&thing);
    EXPECT_TRUE(object.Is<Object*>());
    EXPECT_TRUE(object.Is<Thing*>());
    EXPECT_FALSE(object.Is<OtherThing*>());
    EXPECT_EQ(object.As<Thing*>(), &thing);
    EXPECT_EQ(object.As<Ref<Thing>>().Get(), &thing);
    EXPECT_THROW(object.As<OtherThing*>(), BadValueCast);
    EXPECT_EQ(Value().As<Thing*>(), nullptr);
    EXPECT_THROW(number.As<Thing*>(), BadValueCast);

    // An enum keeps both its integer and its C++ type. The value 1 is also Side::Right, and the
    // read as Side still throws.
    Value phase = Value::From(Phase::Moved);
    EXPECT_EQ(phase.As<Phase>(), Phase::Moved);
    EXPECT_EQ(phase.EnumValue(), 1);
    EXPECT_EQ(phase.CppType(), typeid(Phase));
    EXPECT_THROW(phase.As<Side>(), BadValueCast);

    Value point = Value::From(Point{3, 4});
    EXPECT_EQ(point.As<Point>(), (Point{3, 4}));
    EXPECT_THROW(point.As<Size>(), BadValueCast);

    EXPECT_EQ(Value::From("literal"), Value(std::string("literal")));
    // Text outside ASCII must come back unchanged, both as an owned string and as a view.
    Value text("héllo");
    EXPECT_EQ(text.As<std::string>(), "héllo");
    EXPECT_EQ(text.As<std::string_view>(), "héllo");
}

TEST(Value, InstancesAreSharedByEveryCopy) {
    Value list = Value::From(std::make_shared<ValueList>());
    Value copy = list;
    // The push goes through the copy's pointer and shows up in the first value, since copying a
    // Value copies the shared pointer and not the list.
    copy.As<std::shared_ptr<ValueList>>()->push_back(Value(1));
    EXPECT_EQ(list.As<std::shared_ptr<ValueList>>()->size(), 1u);
    EXPECT_FALSE(list.Is<std::shared_ptr<ValueTable>>());
    EXPECT_THROW(list.As<std::shared_ptr<ValueTable>>(), BadValueCast);
    EXPECT_EQ(Value().As<std::shared_ptr<ValueList>>(), nullptr);

    // Keys follow Value equality, so the Int32 1 and the Int64 1 are separate entries and the size
    // is 3. A key stored from a literal is found again with a std::string.
    ValueTable table;
    table[Value("key")] = Value(1);
    table[Value(1)] = Value(2);
    table[Value(std::int64_t{1})] = Value(3);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(Value(std::string("key"))), Value(1));
    EXPECT_EQ(table.at(Value(1)), Value(2));
}

TEST(Value, CallbacksCarryDelegateIdentity) {
    int calls = 0;
    Delegate<void()> callback([&calls] { ++calls; });
    Value boxed = Value::From(callback);
    EXPECT_EQ(boxed.Kind(), ValueKind::Callback);
    EXPECT_EQ(boxed, Value::From(callback));
    // The lambda has the same text as the first one but is another target, so the delegates
    // differ. Boxing the same delegate twice keeps them equal.
    EXPECT_NE(boxed, Value::From(Delegate<void()>([&calls] { ++calls; })));
    boxed.As<Delegate<void()>>()();
    EXPECT_EQ(calls, 1);
    // The signature is part of the held type: a delegate without parameters cannot be read as one
    // taking an int. Null reads as an empty delegate.
    EXPECT_THROW(boxed.As<Delegate<void(int)>>(), BadValueCast);
    EXPECT_TRUE(Value().As<Delegate<void()>>().IsEmpty());
}

TEST(Value, SmallValuesAllocateNothing) {
    Thing thing;
    // Counting starts after the Thing exists, so whatever its construction allocates stays out of
    // the total.
    TestSupport::AllocationCounter allocations;
    Value values[] = {Value(true),
                      Value(u'a'),
                      Value(std::int8_t{1}),
                      Value(std::uint64_t{2}),
                      Value(3.5f),
                      Value(4.5),
                      Value::From(Phase::Moved),
                      Value::From(Color{1, 2, 3, 4}),
                      Value::From(&thing),
                      Value::From(Point{1, 2})};
    // Copying and moving are inside the counted stretch too, so neither may allocate for these
    // values.
    for (const Value& value : values) {
        Value copy = value;
        Value moved = std::move(copy);
        EXPECT_EQ(moved, value);
    }
    EXPECT_EQ(allocations.Count(), 0u);

    // A larger struct is boxed once; copies of it and of strings share their box.
    TestSupport::AllocationCounter boxed;
    // The count is read before the long text is made, so the 1 belongs to the matrix alone. The
    // third counter starts after both exist and sees only the copying.
    Value matrix = Value::From(Matrix{});
    EXPECT_EQ(boxed.Count(), 1u);
    Value text("a text longer than any small-string buffer");
    TestSupport::AllocationCounter copies;
    Value matrixCopy = matrix;
    Value textCopy = text;
    EXPECT_EQ(copies.Count(), 0u);
    EXPECT_EQ(matrixCopy, matrix);
    EXPECT_EQ(textCopy, text);
}

TEST(Value, NumbersWidenOnlyTheWayTheOriginalPlatformDoesImplicitly) {
    struct Case {
        ValueKind from;
        ValueKind to;
        bool widens;
    };
    using K = ValueKind;
    // Widening may lose precision, as Int32 to Float does, but may not lose range or sign: Int8 to
    // UInt16 is refused. Char goes to UInt16 but nothing here goes to Char, and a kind maps to
    // itself only when it is numeric, so String to String is false.
    const Case cases[] = {
        {K::Int32, K::Int32, true},   {K::Int32, K::Int64, true},  {K::Int32, K::Float, true},
        {K::Int32, K::Double, true},  {K::Int32, K::Int16, false}, {K::Int32, K::UInt32, false},
        {K::Int8, K::Int16, true},    {K::Int8, K::UInt16, false}, {K::UInt8, K::UInt64, true},
        {K::UInt8, K::Char, false},   {K::UInt16, K::Int32, true}, {K::UInt32, K::Int32, false},
        {K::UInt64, K::Int64, false}, {K::Int64, K::Double, true}, {K::Char, K::UInt16, true},
        {K::Char, K::Int16, false},   {K::Float, K::Double, true}, {K::Double, K::Float, false},
        {K::Bool, K::Int32, false},   {K::Int32, K::Bool, false},  {K::String, K::String, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ValueKindName(c.from)) + " to " +
                     std::string(ValueKindName(c.to)));
        EXPECT_EQ(WidensTo(c.from, c.to), c.widens);
    }

    // Value equality compares kinds as well, so a match with -3.0 also proves that the result
    // became a Double. A refused widening gives an empty optional.
    EXPECT_EQ(Widen(Value(std::int16_t{-3}), K::Double), Value(-3.0));
    EXPECT_EQ(Widen(Value(u'A'), K::Int32), Value(65));
    EXPECT_FALSE(Widen(Value(3.5), K::Int64).has_value());
    EXPECT_FALSE(Widen(Value("3"), K::Int32).has_value());
}

TEST(Value, ConversionForParametersGivesZeroForNullAndRefusesOtherKinds) {
    EXPECT_EQ(ConvertValue<int>(Value()), 0);
    EXPECT_EQ(ConvertValue<std::string>(Value()), "");
    EXPECT_EQ(ConvertValue<Point>(Value()), (Point{}));
    EXPECT_EQ(ConvertValue<Phase>(Value()), Phase::Began);
    EXPECT_EQ(ConvertValue<Thing*>(Value()), nullptr);
    // An Int32 2 widens to 2.0 here, where As would throw. The reverse throws even though 2.0 is
    // whole, because the kinds decide and not the number.
    EXPECT_EQ(ConvertValue<double>(Value(2)), 2.0);
    EXPECT_EQ(ConvertValue<Point>(Value::From(Point{5, 6})), (Point{5, 6}));
    EXPECT_THROW(ConvertValue<int>(Value(2.0)), BadValueCast);
    EXPECT_THROW(ConvertValue<bool>(Value(1)), BadValueCast);
    EXPECT_THROW(ConvertValue<Phase>(Value(1)), BadValueCast);
    EXPECT_THROW(ConvertValue<Point>(Value::From(Size{5, 6})), BadValueCast);
}

} // namespace
} // namespace Engine
