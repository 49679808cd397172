/*
 * Checks WriteNrbf by reading its output back and comparing the two graphs, since object ids may
 * be numbered differently from the source. Graphs come from the fixtures or are built in code with
 * shared objects, cycles and inline value types. A recursive comparer decides equality, and a byte
 * search confirms that repeated text and descriptions are written once. The last test covers
 * graphs the writer must refuse.
 */
#include "engine/nrbf/NrbfWriter.h"

#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfReader.h"
#include "tests/engine/nrbf/FixtureBytes.h"

#include <algorithm>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// Compares two graphs object by object, following shared objects and cycles: equal when both
// have the same shape, the same values and the same sharing.
class GraphComparer {
public:
    // Walks both graphs in step from a pair of objects and stops at the first difference. Two null
    // pointers are equal; one null is not.
    bool Equal(const NrbfObject* a, const NrbfObject* b) {
        if (a == nullptr || b == nullptr) {
            return a == b;
        }
        // The pair is recorded before its values are visited, so a cycle comes back to a known
        // pair and ends there. An object met again must pair with the same partner as before.
        auto [known, fresh] = _pairs.emplace(a, b);
        if (!fresh) {
            return known->second == b;
        }
        // Equal sizes also keep the index into b's values within range in the loop below.
        if (a->ObjectKind != b->ObjectKind || a->Values.size() != b->Values.size()) {
            return false;
        }
        if (a->IsString()) {
            return a->Text == b->Text;
        }
        if (a->IsClass()) {
            const NrbfClassInfo& x = *a->Class;
            const NrbfClassInfo& y = *b->Class;
            // Compared by content, since each graph owns its own class descriptions and their
            // addresses differ.
            if (x.Name != y.Name || x.LibraryName != y.LibraryName ||
                x.MemberNames != y.MemberNames || x.MemberTypes != y.MemberTypes ||
                a->IsValueType != b->IsValueType) {
                return false;
            }
        } else {
            const NrbfArrayInfo& x = *a->Array;
            const NrbfArrayInfo& y = *b->Array;
            if (x.ArrayKind != y.ArrayKind || x.Lengths != y.Lengths ||
                x.LowerBounds != y.LowerBounds || !(x.ElementType == y.ElementType)) {
                return false;
            }
        }
        for (std::size_t i = 0; i < a->Values.size(); ++i) {
            const NrbfValue& u = a->Values[i];
            const NrbfValue& v = b->Values[i];
            // Recursion needs an object on both sides; an object against a null or a primitive
            // falls through to the plain comparison and fails.
            if (u.IsObject() && v.IsObject()) {
                if (!Equal(u.Object(), v.Object())) {
                    return false;
                }
            } else if (!(u == v)) {
                return false;
            }
        }
        return true;
    }

private:
    // Partner in b of each object of a already visited. It stays filled after a comparison, so use
    // a new comparer for each pair of graphs.
    std::map<const NrbfObject*, const NrbfObject*> _pairs;
};

std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    std::size_t count = 0;
    auto at = bytes.begin();
    while ((at = std::search(at, bytes.end(), text.begin(), text.end())) != bytes.end()) {
        ++count;
        // Moves on by one byte, not by the length of the text, so overlapping matches count too.
        ++at;
    }
    return count;
}

TEST(NrbfWriter, WritesEveryReferenceStreamBackToAnEqualGraph) {
    for (const std::string& name : TestSupport::NrbfFixtureNames()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> original = TestSupport::NrbfFixture(name);
        NrbfGraph read = ReadNrbf(original);
        std::vector<std::uint8_t> written = WriteNrbf(read);
        NrbfGraph again = ReadNrbf(written);
        EXPECT_TRUE(GraphComparer().Equal(read.Root(), again.Root()));
        // Takes in the whole graph's count, beyond the comparison that starts at the root.
        EXPECT_EQ(again.ObjectCount(), read.ObjectCount());
        // The fixture's layout is ours too, up to the numbering of objects.
        EXPECT_EQ(written.size(), original.size());
        // Writing must be stable: a graph read from the writer's output gives the same bytes
        // again.
        EXPECT_EQ(WriteNrbf(again), written);
    }
}

// The node pointer refers to a description held by graph and is valid only as long as that graph.
struct Built {
    NrbfGraph graph;
    const NrbfClassInfo* node = nullptr;
};

// A graph of two "Node" objects sharing one string, with an inline "Point" value type and an
// array of every record-element kind.
Built BuildGraph() {
    Built built;
    NrbfGraph& g = built.graph;
    auto& point = g.AddClassInfo({"Point",
                                  "Lib, Version=1.0.0.0",
                                  {"x", "y"},
                                  {NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32),
                                   NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32)}});
    built.node = &g.AddClassInfo(
        {"Node",
         "Lib, Version=1.0.0.0",
         {"name", "at", "next", "extra"},
         {NrbfMemberType::OfString(), NrbfMemberType::OfClass("Point", "Lib, Version=1.0.0.0"),
          NrbfMemberType::OfClass("Node", "Lib, Version=1.0.0.0"), NrbfMemberType::OfObject()}});
    // The objects are created first and linked afterwards because they refer to each other. These
    // references are kept across later Add calls, so the graph must not move its objects as it
    // grows.
    NrbfObject& shared = g.AddString("a text written once");
    NrbfObject& first = g.AddClassObject(*built.node);
    NrbfObject& second = g.AddClassObject(*built.node);
    NrbfObject& at = g.AddClassObject(point);
    at.IsValueType = true;
    at.Values = {NrbfValue::Int32(3), NrbfValue::Int32(-4)};
    NrbfArrayInfo shape;
    // Slots 0 to 2 and 599 are filled below, leaving 596 nulls in a row, more than a one-byte run
    // count can express.
    shape.Lengths = {600};
    NrbfObject& array = g.AddArray(shape);
    array.Values[0] = NrbfValue(&shared);
    // 2^96 - 1, the largest .NET decimal.
    array.Values[1] = NrbfValue::Decimal(g.KeepText("79228162514264337593543950335"));
    // A character beyond 16 bits, which takes four bytes in UTF-8.
    array.Values[2] = NrbfValue::Char(U'😀');
    // The array holds itself, a cycle of one object.
    array.Values[599] = NrbfValue(&array);
    // The two nodes point at each other and share the string and the point.
    first.Values = {NrbfValue(&shared), NrbfValue(&at), NrbfValue(&second), NrbfValue(&array)};
    second.Values = {NrbfValue(&shared), NrbfValue(&at), NrbfValue(&first),
                     NrbfValue::PrimitiveString(g.KeepText("primitive"))};
    g.SetRoot(&first);
    return built;
}

TEST(NrbfWriter, SharesRepeatedObjectsAndDescribesEachClassOnce) {
    Built built = BuildGraph();
    std::vector<std::uint8_t> bytes = WriteNrbf(built.graph);
    EXPECT_EQ(Occurrences(bytes, "a text written once"), 1u);
    // Both classes and the declared member types name this library, yet its text may appear once.
    EXPECT_EQ(Occurrences(bytes, "Lib, Version=1.0.0.0"), 1u);
    EXPECT_EQ(Occurrences(bytes, "extra"), 1u); // the second Node refers to the first's layout

    NrbfGraph read = ReadNrbf(bytes);
    EXPECT_TRUE(GraphComparer().Equal(built.graph.Root(), read.Root()));
    const NrbfObject& first = *read.Root();
    const NrbfObject& second = *first.Values[2].Object();
    EXPECT_EQ(first.Class, second.Class);
    EXPECT_EQ(first.Values[0].Object(), second.Values[0].Object());
    // Written inline in the first node, referred to from the second.
    EXPECT_TRUE(first.Values[1].Object()->IsValueType);
    EXPECT_EQ(first.Values[1].Object(), second.Values[1].Object());
    EXPECT_FALSE(second.IsValueType);
    const NrbfObject& array = *first.Values[3].Object();
    EXPECT_EQ(array.Values[599].Object(), &array);
    // Slots 3 to 598, the ones BuildGraph left unset.
    EXPECT_TRUE(std::all_of(array.Values.begin() + 3, array.Values.end() - 1,
                            [](const NrbfValue& v) { return v.IsNull(); }));
}

TEST(NrbfWriter, WritesMultiDimensionalAndOffsetArraysAsBinaryArrays) {
    NrbfGraph g;
    NrbfArrayInfo shape;
    shape.ArrayKind = NrbfArrayInfo::Kind::Rectangular;
    shape.Lengths = {2, 2};
    shape.LowerBounds = {1, -3};
    shape.ElementType = NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Double);
    NrbfObject& grid = g.AddArray(shape);
    // AddArray has already made the 2 x 2 = 4 slots; they receive 0, 0.5, 1 and 1.5.
    for (std::size_t i = 0; i < 4; ++i) {
        grid.Values[i] = NrbfValue::Double(0.5 * static_cast<double>(i));
    }
    g.SetRoot(&grid);
    NrbfGraph read = ReadNrbf(WriteNrbf(g));
    EXPECT_TRUE(GraphComparer().Equal(g.Root(), read.Root()));
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    // A graph with no root set has nothing to write.
    EXPECT_THROW(WriteNrbf(NrbfGraph()), NrbfError);

    NrbfGraph mistyped;
    auto& info = mistyped.AddClassInfo(
        {"C", "Lib", {"count"}, {NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32)}});
    NrbfObject& object = mistyped.AddClassObject(info);
    // A string object in a member declared Int32. The error must name the member, the class and
    // the declared type.
    object.Values[0] = NrbfValue(&mistyped.AddString("not a number"));
    mistyped.SetRoot(&object);
    try {
        WriteNrbf(mistyped);
        ADD_FAILURE() << "no error";
    } catch (const NrbfError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("member count of C is declared Int32"));
    }

    // Value types inside value types, deeper than a reader would accept.
    NrbfGraph deep;
    auto& box =
        deep.AddClassInfo({"Box", "Lib", {"inner"}, {NrbfMemberType::OfClass("Box", "Lib")}});
    NrbfObject* outer = &deep.AddClassObject(box);
    deep.SetRoot(outer);
    // Adds MaxDepth + 1 boxes inside the outer one. Being value types, they are written in place,
    // so each adds a level of nesting.
    for (int i = 0; i <= NrbfLimits::MaxDepth; ++i) {
        NrbfObject& inner = deep.AddClassObject(box);
        inner.IsValueType = true;
        outer->Values[0] = NrbfValue(&inner);
        outer = &inner;
    }
    EXPECT_THROW(WriteNrbf(deep), NrbfError);
}

} // namespace
} // namespace Engine
