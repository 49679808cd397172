/*
 * Feeds byte streams to ReadNrbf and checks either the object graph it returns or the NrbfError it
 * throws. The streams come from committed fixtures or are assembled record by record with
 * NrbfBytes, which writes what it is told and so can also produce broken input. Tests of good
 * input start at the graph's root and walk its values, comparing object addresses where the stream
 * shares an object or a class description. Tests of bad input cut a fixture short or alter one
 * detail of a small stream and look for the matching message. The nesting limit is checked from
 * both sides with the same stream builder.
 */
#include "engine/nrbf/NrbfReader.h"

#include "engine/nrbf/NrbfError.h"
#include "tests/engine/nrbf/FixtureBytes.h"
#include "tests/engine/nrbf/NrbfBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using TestSupport::NrbfBytes;
using TestSupport::NrbfFixture;

// Leading byte of a record, given to NrbfBytes::Byte or ClassHead. Header, library, string,
// reference, null and end records have their own builder methods, so their codes are not repeated
// here.
constexpr std::uint8_t ClassWithId = 1;
constexpr std::uint8_t SystemClassWithMembers = 2;
constexpr std::uint8_t ClassWithMembers = 3;
constexpr std::uint8_t SystemClassWithMembersAndTypes = 4;
constexpr std::uint8_t ClassWithMembersAndTypes = 5;
constexpr std::uint8_t BinaryArray = 7;
constexpr std::uint8_t MemberPrimitiveTyped = 8;
constexpr std::uint8_t ObjectNullMultiple256 = 13;
constexpr std::uint8_t ObjectNullMultiple = 14;
constexpr std::uint8_t ArraySinglePrimitive = 15;
constexpr std::uint8_t ArraySingleObject = 16;
constexpr std::uint8_t ArraySingleString = 17;

// Codes that declare the type of a class member or array element. Some need more data after them:
// Primitive is followed by a primitive type code, ClassType by a class name and a library id.
constexpr std::uint8_t Primitive = 0;
constexpr std::uint8_t StringType = 1;
constexpr std::uint8_t ObjectType = 2;
constexpr std::uint8_t ClassType = 4;

// Looks up a member that must hold an object. Throws if the member is missing or holds no object,
// so a wrong graph fails the test with the member's name instead of a null dereference. The result
// points into the graph and must not outlive it.
const NrbfObject& Member(const NrbfObject& object, std::string_view name) {
    const NrbfValue* value = object.Member(name);
    if (value == nullptr || value->Object() == nullptr) {
        throw std::runtime_error("no object member " + std::string(name));
    }
    return *value->Object();
}

TEST(NrbfReader, ReadsEveryReferenceStreamWithItsRootClassAndLibrary) {
    for (const std::string& name : TestSupport::NrbfFixtureNames()) {
        SCOPED_TRACE(name);
        NrbfGraph graph = ReadNrbf(NrbfFixture(name));
        // The fatal assertions guard the dereferences below; a failure here also ends the loop,
        // leaving later fixtures unread.
        ASSERT_NE(graph.Root(), nullptr);
        ASSERT_TRUE(graph.Root()->IsClass());
        // A prefix match, because the name of a root class may continue after this text.
        EXPECT_THAT(graph.Root()->Class->Name, testing::StartsWith("Quelmar.Core.LogicStorage"));
        EXPECT_EQ(graph.Root()->Class->LibraryName,
                  "QuelmarCore, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
}

TEST(NrbfReader, ResolvesReferencesToOneSharedObjectAndKeepsInlineStructsAsValueTypes) {
    NrbfGraph graph = ReadNrbf(NrbfFixture("shared_strings.bytes"));
    const NrbfObject& root = *graph.Root();
    // Name and SceneName hold one string object of the fixture's graph.
    EXPECT_EQ(root.Member("Name")->Object(), root.Member("SceneName")->Object());
    EXPECT_EQ(root.Member("Name")->Object()->Text, "shared text");

    // The components sit three objects down from the root: the Components member, its Items list,
    // and the array in that list's _items.
    const NrbfObject& list = Member(Member(root, "Components"), "Items");
    EXPECT_TRUE(list.Class->IsSystemClass());
    const NrbfObject& items = Member(list, "_items");
    // Values is indexed by position next, which makes sense only for an array here.
    ASSERT_TRUE(items.IsArray());
    const NrbfObject& first = *items.Values[0].Object();
    const NrbfObject& second = *items.Values[1].Object();
    EXPECT_FALSE(first.IsValueType);
    // The second component is written against the first one's class description.
    EXPECT_EQ(first.Class, second.Class);
    const NrbfObject& position = Member(second, "Position");
    // The flag tells a struct written in place inside its owner from an object reached by
    // reference, such as the components above.
    EXPECT_TRUE(position.IsValueType);
    EXPECT_EQ(position.Class->Name, "Quelmar.QueleVector2");
    EXPECT_EQ(position.Member("x")->AsSingle(), 5.0f);
}

// Each row is read twice, through two stream layouts that carry the same payload bytes. The
// declared type drives the first reading and the record's own type code drives the second, and
// both must give the same value.
TEST(NrbfReader, ReadsEveryPrimitiveTypeAsATypedMemberAndAsATypedRecord) {
    struct Case {
        std::uint8_t type;
        std::vector<std::uint8_t> bytes;
        NrbfValue expected;
    };
    // Numbers are little-endian: 78 56 34 12 reads as 0x12345678, and FB as a signed byte is 251 -
    // 256 = -5. A character is stored as UTF-8 with no length, so its first byte decides how many
    // follow: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. Decimals and strings are text behind a length
    // byte, as in 06 before the six characters of -12.50.
    const std::vector<Case> cases = {
        {1, {0x01}, NrbfValue::Boolean(true)},
        {2, {0xFE}, NrbfValue::Byte(254)},
        {3, {0x41}, NrbfValue::Char(U'A')},
        {3, {0xC3, 0xA9}, NrbfValue::Char(U'é')},
        {3, {0xE2, 0x82, 0xAC}, NrbfValue::Char(U'€')},
        {6, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, NrbfValue::Double(1.5)},
        {7, {0xFE, 0xFF}, NrbfValue::Int16(-2)},
        {8, {0x78, 0x56, 0x34, 0x12}, NrbfValue::Int32(0x12345678)},
        {9, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, NrbfValue::Int64(INT64_MAX)},
        {10, {0xFB}, NrbfValue::SByte(-5)},
        {11, {0, 0, 0x20, 0xC1}, NrbfValue::Single(-10.0f)},
        {12, {0x00, 0xE1, 0xF5, 0x05, 0, 0, 0, 0}, NrbfValue::TimeSpan(100000000)},
        {13,
         {0x00, 0x80, 0x3E, 0xD5, 0xDE, 0xB1, 0x9D, 0x48},
         NrbfValue::DateTime(0x489DB1DED53E8000ULL)},
        {14, {0x34, 0x12}, NrbfValue::UInt16(0x1234)},
        {15, {0xFF, 0xFF, 0xFF, 0xFF}, NrbfValue::UInt32(0xFFFFFFFFu)},
        {16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, NrbfValue::UInt64(UINT64_MAX)},
        {5, {0x06, '-', '1', '2', '.', '5', '0'}, NrbfValue::Decimal("-12.50")},
        {18, {0x03, 'a', 'b', 'c'}, NrbfValue::PrimitiveString("abc")},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(static_cast<int>(c.type));
        // As a member of primitive type: raw bytes, no record.
        NrbfBytes typed;
        typed.Header().Library(2, "Lib");
        // Member types come after all member names, and the library id comes last. The id must
        // name a library record already in the stream, which is why Library(2) is written first.
        typed.ClassHead(ClassWithMembersAndTypes, 1, "C", {"v"})
            .Byte(Primitive)
            .Byte(c.type)
            .Int32(2);
        // The payload follows the class head directly, since the declared type already tells the
        // reader how to parse it.
        typed.Bytes.insert(typed.Bytes.end(), c.bytes.begin(), c.bytes.end());
        typed.End();
        NrbfGraph fromMember = ReadNrbf(typed.Bytes);
        EXPECT_EQ(fromMember.Root()->Values[0], c.expected);
        // As an element of an untyped class: a typed primitive record.
        NrbfBytes untyped;
        untyped.Header().Library(2, "Lib");
        // This class record declares no member types, so the value must announce its own: a record
        // byte, the type code, then the same payload.
        untyped.ClassHead(ClassWithMembers, 1, "C", {"v"})
            .Int32(2)
            .Byte(MemberPrimitiveTyped)
            .Byte(c.type);
        untyped.Bytes.insert(untyped.Bytes.end(), c.bytes.begin(), c.bytes.end());
        untyped.End();
        NrbfGraph fromRecord = ReadNrbf(untyped.Bytes);
        EXPECT_EQ(fromRecord.Root()->Values[0], c.expected);
    }
}

// The stream holds objects 1 to 5. Object 1 refers ahead to 3, 3 refers back to 2 and ahead to 4,
// and 4 refers back to 1, so references must resolve whichever side of the definition they stand
// on.
TEST(NrbfReader, ReadsUntypedClassesAndForwardReferencesAgainstOneClassDescription) {
    NrbfBytes s;
    s.Header();
    // System class without member types: every value is a record.
    s.ClassHead(SystemClassWithMembers, 1, "System.Pair", {"a", "b", "c"});
    s.Reference(3); // forward: defined below
    s.StringRecord(2, "two");
    s.Null();
    // The root's three values are complete at this point, so the library and object 3 stand at the
    // top level.
    s.Library(7, "Lib");
    s.ClassHead(ClassWithMembers, 3, "Node", {"name", "next"}).Int32(7);
    s.Reference(2); // backward
    s.Reference(4); // forward
    // Object 4 borrows the class description of object 3: the record holds just the two ids, and
    // the values follow with no names or library repeated.
    s.Byte(ClassWithId).Int32(4).Int32(3);
    s.StringRecord(5, "four");
    s.Reference(1); // back to the root: a cycle
    s.End();
    NrbfGraph graph = ReadNrbf(s.Bytes);
    const NrbfObject& root = *graph.Root();
    EXPECT_TRUE(root.Class->IsSystemClass());
    EXPECT_FALSE(root.Class->HasMemberTypes());
    const NrbfObject& three = *root.Values[0].Object();
    EXPECT_EQ(three.Class->Name, "Node");
    EXPECT_EQ(three.Class->LibraryName, "Lib");
    // Same address, not merely equal text: both places refer to string 2.
    EXPECT_EQ(three.Values[0].Object(), root.Values[1].Object());
    EXPECT_TRUE(root.Values[2].IsNull());
    const NrbfObject& four = *three.Values[1].Object();
    EXPECT_EQ(four.Class, three.Class);
    EXPECT_EQ(four.Values[0].Object()->Text, "four");
    EXPECT_EQ(four.Values[1].Object(), &root);
    // Ids 1 to 5 count once each; the null, the library and the references add nothing.
    EXPECT_EQ(graph.ObjectCount(), 5u);
}

TEST(NrbfReader, ReadsEveryArrayRecordWithNullRunsOffsetsAndDimensions) {
    NrbfBytes s;
    s.Header();
    // Six slots, filled by five records: the primitive array takes slot 0, the null run slots 1
    // and 2, the boolean slot 3, and the two references slots 4 and 5.
    s.Byte(ArraySingleObject).Int32(1).Int32(6);
    {
        // Id 2, length 3, element type Int32, then the elements as raw values without a record
        // byte.
        s.Byte(ArraySinglePrimitive).Int32(2).Int32(3).Byte(8).Int32(10).Int32(20).Int32(30);
        // This run has a one-byte count, so it can cover at most 255 slots.
        s.Byte(ObjectNullMultiple256).Byte(2);
        s.Byte(MemberPrimitiveTyped).Byte(1).Byte(1);
        s.Reference(3);
        s.Reference(4);
    }
    // The 300 slots are one string, 298 nulls and one reference. A count of 298 does not fit in
    // one byte, hence the run record with an Int32 count.
    s.Byte(ArraySingleString)
        .Int32(3)
        .Int32(300)
        .StringRecord(5, "x")
        .Byte(ObjectNullMultiple)
        .Int32(298)
        .Reference(5);
    // A rectangular 2 x 3 array of Int16 with lower bounds 5 and -1.
    s.Byte(BinaryArray).Int32(4).Byte(5).Int32(2).Int32(2).Int32(3).Int32(5).Int32(-1);
    // The element type stands after the lengths and lower bounds, just before the elements.
    s.Byte(Primitive).Byte(7);
    // Two bytes per Int16, low byte first; the high byte is 0 because the values stay below 256.
    for (std::int16_t v = 1; v <= 6; ++v) {
        s.Byte(static_cast<std::uint8_t>(v)).Byte(0);
    }
    s.End();
    NrbfGraph graph = ReadNrbf(s.Bytes);
    const NrbfObject& root = *graph.Root();
    ASSERT_EQ(root.Values.size(), 6u);
    const NrbfObject& ints = *root.Values[0].Object();
    EXPECT_EQ(ints.Array->ElementType.Primitive, NrbfPrimitiveType::Int32);
    EXPECT_EQ(ints.Values[2].AsInt32(), 30);
    EXPECT_TRUE(root.Values[1].IsNull());
    EXPECT_TRUE(root.Values[2].IsNull());
    EXPECT_TRUE(root.Values[3].AsBoolean());

    const NrbfObject& strings = *root.Values[4].Object();
    ASSERT_EQ(strings.Values.size(), 300u);
    EXPECT_EQ(strings.Values[0].Object()->Text, "x");
    // The run covers slots 1 to 298, so this is its last null, right before the reference in slot
    // 299.
    EXPECT_TRUE(strings.Values[298].IsNull());
    EXPECT_EQ(strings.Values[299].Object(), strings.Values[0].Object());

    const NrbfObject& grid = *root.Values[5].Object();
    EXPECT_EQ(grid.Array->ArrayKind, NrbfArrayInfo::Kind::Rectangular);
    EXPECT_EQ(grid.Array->Lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(grid.Array->LowerBounds, (std::vector<std::int32_t>{5, -1}));
    // Values is flat for a rectangular array too: 2 x 3 gives six elements, and the lower bounds
    // do not shift the index.
    EXPECT_EQ(grid.Values[5].AsInt16(), 6);
}

TEST(NrbfReader, ReadsJaggedArraysOfClassElementsAndLibrariesBetweenValues) {
    NrbfBytes s;
    s.Header();
    // Both elements refer ahead to arrays that follow at the top level.
    s.Byte(ArraySingleObject).Int32(1).Int32(2).Reference(2).Reference(3);
    // Int32[][] holding one Int32[] and a null.
    s.Byte(BinaryArray).Int32(2).Byte(1).Int32(1).Int32(2).Byte(7).Byte(8);
    // The inner array stands in place as the first element of the jagged array, and the null after
    // it fills the second slot.
    s.Byte(ArraySinglePrimitive).Int32(4).Int32(1).Byte(8).Int32(7);
    s.Null();
    // P[] whose element is announced by a library record among the elements.
    s.Library(9, "Lib");
    s.Byte(BinaryArray).Int32(3).Byte(0).Int32(1).Int32(1).Byte(ClassType).String("P").Int32(9);
    // Read while array 3 still waits for its element, so a library record must not use up the
    // slot.
    s.Library(10, "Other");
    // The element names library 10 while the array declares its elements as P from library 9. The
    // checks below expect each description to keep its own library.
    s.ClassHead(ClassWithMembersAndTypes, 5, "P", {"v"})
        .Byte(Primitive)
        .Byte(8)
        .Int32(10)
        .Int32(42);
    s.End();
    NrbfGraph graph = ReadNrbf(s.Bytes);
    const NrbfObject& jagged = *graph.Root()->Values[0].Object();
    EXPECT_EQ(jagged.Array->ArrayKind, NrbfArrayInfo::Kind::Jagged);
    EXPECT_EQ(jagged.Array->ElementType.Binary, NrbfBinaryType::PrimitiveArray);
    EXPECT_EQ(jagged.Values[0].Object()->Values[0].AsInt32(), 7);
    EXPECT_TRUE(jagged.Values[1].IsNull());
    const NrbfObject& classes = *graph.Root()->Values[1].Object();
    EXPECT_EQ(classes.Array->ElementType, NrbfMemberType::OfClass("P", "Lib"));
    const NrbfObject& element = *classes.Values[0].Object();
    EXPECT_EQ(element.Class->LibraryName, "Other");
    EXPECT_TRUE(element.IsValueType);
    EXPECT_EQ(element.Values[0].AsInt32(), 42);
}

// Both references name the array they stand in, so id 1 is used before the array's own elements
// are complete.
TEST(NrbfReader, ResolvesAnArrayThatHoldsItselfToTheSameObject) {
    NrbfBytes s;
    s.Header().Byte(ArraySingleObject).Int32(1).Int32(2).Reference(1).Reference(1).End();
    NrbfGraph graph = ReadNrbf(s.Bytes);
    EXPECT_EQ(graph.Root()->Values[0].Object(), graph.Root());
    EXPECT_EQ(graph.Root()->Values[1].Object(), graph.Root());
}

TEST(NrbfReader, IgnoresBytesAfterTheEndRecord) {
    std::vector<std::uint8_t> bytes = NrbfFixture("empty.bytes");
    std::vector<std::uint8_t> longer = bytes;
    // None of these bytes may be parsed as a record, and the object count must match the
    // unextended stream.
    longer.insert(longer.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x05});
    NrbfGraph graph = ReadNrbf(longer);
    EXPECT_EQ(graph.Root()->Class->Name, "Quelmar.Core.LogicStorage");
    EXPECT_EQ(graph.ObjectCount(), ReadNrbf(bytes).ObjectCount());
}

TEST(NrbfReader, RefusesEveryTruncationOfAStream) {
    std::vector<std::uint8_t> bytes = NrbfFixture("components_and_links.bytes");
    // Every cut (at each record boundary and everywhere between) leaves no end record.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(ReadNrbf(std::span(bytes.data(), size)), NrbfError) << "cut at " << size;
    }
}

// A stream whose root is one untyped system class with one member, holding `value` records.
std::vector<std::uint8_t> WithValue(const NrbfBytes& value) {
    NrbfBytes s;
    // Without declared member types the value has to be a full record, which lets a caller put any
    // record in the member's place. A system class needs no library record.
    s.Header().ClassHead(SystemClassWithMembers, 1, "C", {"v"});
    s.Bytes.insert(s.Bytes.end(), value.Bytes.begin(), value.Bytes.end());
    // The closing end record keeps a stream from being refused merely for lacking one.
    return s.End().Bytes;
}

// Builds arrays of length 1, each holding the next, with a null in the innermost. Depth 2 gives
// array 1 holding array 2 holding null, so the stream has exactly as many objects as levels.
std::vector<std::uint8_t> NestedArrays(int depth) {
    NrbfBytes s;
    s.Header();
    for (int i = 1; i <= depth; ++i) {
        s.Byte(ArraySingleObject).Int32(i).Int32(1);
    }
    s.Null();
    return s.End().Bytes;
}

TEST(NrbfReader, RefusesMalformedStreamsWithAClearError) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // The auto return type yields a copy, so the result does not refer to the temporary that
    // Header returns by reference.
    auto header = [] { return NrbfBytes().Header(); };
    // Each row pairs a stream with a fragment of the expected message. Length bytes FF FF FF FF 0F
    // decode to 0xFFFFFFFF, one bit too many. C3 28 lacks a continuation byte, and C0 AF spends
    // two bytes on a one-byte character. Three dimensions of 4096 multiply to 2^36 elements, more
    // than 32 bits hold. A lower bound of 0x7FFFFFFF with length 2 puts the last index at 2^31,
    // past Int32.
    const std::vector<Case> cases = {
        {"empty input", {}, "empty input"},
        {"no stream header", NrbfBytes().Byte(5).Int32(1).Bytes, "not a stream"},
        {"unknown version", NrbfBytes().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End().Bytes,
         "unsupported format version"},
        {"unknown record type", header().Byte(0x30).End().Bytes, "record type 48"},
        {"method call record", header().Byte(21).End().Bytes, "record type 21"},
        {"reference at the top level", header().Reference(1).End().Bytes, "top level"},
        {"string length past the end", header().Byte(6).Int32(1).Byte(50).Raw({'a', 'b'}).Bytes,
         "stream ends inside a record"},
        {"string length past 31 bits",
         header().Byte(6).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).Bytes, "31 bits"},
        {"string not UTF-8", header().Byte(6).Int32(1).Raw({2, 0xC3, 0x28}).End().Bytes, "UTF-8"},
        {"overlong UTF-8", header().Byte(6).Int32(1).Raw({2, 0xC0, 0xAF}).End().Bytes, "UTF-8"},
        {"negative member count",
         header().Byte(SystemClassWithMembers).Int32(1).String("C").Int32(-1).Bytes,
         "member count is negative"},
        {"member count past the bytes left",
         header().Byte(SystemClassWithMembers).Int32(1).String("C").Int32(0x7FFFFFFF).Bytes,
         "member count"},
        {"array length past the limit",
         header().Byte(ArraySingleObject).Int32(1).Int32(0x7FFFFFFF).Bytes, "past the limit"},
        {"primitive array longer than the stream",
         header().Byte(ArraySinglePrimitive).Int32(1).Int32(1000000).Byte(8).Int32(1).End().Bytes,
         "longer than the rest"},
        {"null array element type",
         header().Byte(ArraySinglePrimitive).Int32(1).Int32(1000).Byte(17).End().Bytes,
         "primitive type Null"},
        {"null run past the array",
         header()
             .Byte(ArraySingleObject)
             .Int32(1)
             .Int32(2)
             .Byte(ObjectNullMultiple256)
             .Byte(3)
             .End()
             .Bytes,
         "past the end of its array"},
        {"null run of zero",
         header()
             .Byte(ArraySingleObject)
             .Int32(1)
             .Int32(2)
             .Byte(ObjectNullMultiple256)
             .Byte(0)
             .End()
             .Bytes,
         "zero nulls"},
        {"null run outside an array", WithValue(NrbfBytes().Byte(ObjectNullMultiple256).Byte(2)),
         "outside an array"},
        {"end record inside a class", WithValue(NrbfBytes().End()), "where a value was expected"},
        {"reference to a missing id", WithValue(NrbfBytes().Reference(99)), "object id 99"},
        {"missing root", NrbfBytes().Header(5).StringRecord(1, "x").End().Bytes,
         "root object id 5"},
        {"id defined twice", header().StringRecord(1, "a").StringRecord(1, "b").End().Bytes,
         "defined twice"},
        {"id defined twice far off",
         header()
             .StringRecord(1, "a")
             .StringRecord(900000, "b")
             .StringRecord(900000, "c")
             .End()
             .Bytes,
         "defined twice"},
        {"library defined twice", header().Library(2, "A").Library(2, "B").End().Bytes,
         "defined twice"},
        {"library without a name", header().Library(2, "").End().Bytes, "without a name"},
        {"unknown library", header().ClassHead(ClassWithMembers, 1, "C", {}).Int32(7).End().Bytes,
         "library id 7"},
        {"class description that is a string",
         header().StringRecord(2, "s").Byte(ClassWithId).Int32(1).Int32(2).End().Bytes,
         "not an earlier class instance"},
        {"class description not yet read", header().Byte(ClassWithId).Int32(1).Int32(1).End().Bytes,
         "not an earlier class instance"},
        {"unknown binary type",
         header().ClassHead(SystemClassWithMembersAndTypes, 1, "C", {"v"}).Byte(8).End().Bytes,
         "unknown binary type 8"},
        {"unknown primitive type",
         header()
             .ClassHead(SystemClassWithMembersAndTypes, 1, "C", {"v"})
             .Byte(Primitive)
             .Byte(4)
             .Int32(0)
             .End()
             .Bytes,
         "unknown primitive type 4"},
        {"null member type",
         header()
             .ClassHead(SystemClassWithMembersAndTypes, 1, "C", {"v"})
             .Byte(Primitive)
             .Byte(17)
             .End()
             .Bytes,
         "primitive type Null"},
        {"bad decimal", WithValue(NrbfBytes().Byte(MemberPrimitiveTyped).Byte(5).String("1e5")),
         "not a number"},
        {"bad character", WithValue(NrbfBytes().Byte(MemberPrimitiveTyped).Byte(3).Raw({0xFF})),
         "character"},
        {"date past 9999",
         WithValue(NrbfBytes().Byte(MemberPrimitiveTyped).Byte(13).Int64(0x2BCA2875F4373FFFLL + 1)),
         "year 9999"},
        {"array rank zero", header().Byte(BinaryArray).Int32(1).Byte(2).Int32(0).End().Bytes,
         "rank 0"},
        {"array rank past the limit",
         header().Byte(BinaryArray).Int32(1).Byte(2).Int32(33).End().Bytes, "array rank"},
        {"single array of rank 2",
         header().Byte(BinaryArray).Int32(1).Byte(0).Int32(2).Int32(1).Int32(1).End().Bytes,
         "rank 2"},
        {"rectangular array too large",
         header()
             .Byte(BinaryArray)
             .Int32(1)
             .Byte(2)
             .Int32(3)
             .Int32(4096)
             .Int32(4096)
             .Int32(4096)
             .End()
             .Bytes,
         "more than"},
        {"lower bound past the largest index",
         header()
             .Byte(BinaryArray)
             .Int32(1)
             .Byte(3)
             .Int32(1)
             .Int32(2)
             .Int32(0x7FFFFFFF)
             .Byte(0)
             .Byte(8)
             .End()
             .Bytes,
         "bounds"},
        {"unknown array kind", header().Byte(BinaryArray).Int32(1).Byte(6).End().Bytes,
         "array kind"},
        {"nesting past the limit", NestedArrays(NrbfLimits::MaxDepth + 1), "nested deeper"},
        {"no end record", header().StringRecord(1, "x").Bytes, "stream ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadNrbf(c.bytes);
            // Reached only if the reader accepts the stream. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const NrbfError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
            // Besides the reason, each message must give the position in the stream.
            EXPECT_THAT(error.what(), testing::HasSubstr("(at byte "));
        }
    }
}

// Counterpart of the refused case with one more level: exactly MaxDepth nested arrays must still
// be read.
TEST(NrbfReader, ReadsNestingUpToTheDepthLimit) {
    NrbfGraph graph = ReadNrbf(NestedArrays(NrbfLimits::MaxDepth));
    EXPECT_EQ(graph.ObjectCount(), static_cast<std::size_t>(NrbfLimits::MaxDepth));
}

} // namespace
} // namespace Engine
