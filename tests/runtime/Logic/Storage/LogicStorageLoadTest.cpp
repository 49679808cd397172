/*
 * Loads logic graphs from NRBF streams and checks the resulting model field by field. Streams come
 * from stored fixtures, from graphs written by the project's own writer, or from graphs that
 * ToGraph made and a test reshaped before writing. Three outcomes are kept apart: a matching root
 * gives a graph, a well-formed stream with another root gives null, and damaged bytes or a wrong
 * shape raise NrbfError. The helpers in the middle walk from the root through Components and Items
 * to the slot array, so that a case can damage one exact spot.
 */
#include "engine/assets/DataAsset.h"
#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Logic/Storage/Serialization.h"
#include "tests/engine/nrbf/FixtureBytes.h"

#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Core {
namespace {

using TestSupport::NrbfFixture;
using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;
using GroupData = LogicStorage::GroupsStorage::GroupData;

std::unique_ptr<LogicStorage> LoadFixture(const std::string& name) {
    // Null comes back when the fixture's root is not a LogicStorage, so callers assert before
    // dereferencing or skip the fixture.
    return LogicStorage::Load(NrbfFixture(name));
}

TEST(LogicStorageLoad, ReadsAGraphOfEveryFieldKindExactly) {
    auto graph = LoadFixture("components_and_links.bytes");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Id, "6f1c2a4e-0b7d-4e3a-9c55-2d8e7f1a0b3c");
    EXPECT_EQ(graph->Name, "Main screen");
    EXPECT_EQ(graph->SceneName, "MainScene");

    // A StoredId makes the record take the given id instead of generating one. Fields not assigned
    // below keep their defaults, so the whole-record comparison also checks that the stream
    // supplied those same values.
    ComponentData start(Identifier::StoredId{"11111111-2222-4333-8444-555555555555"});
    start.InstanceName = "Start";
    start.Comment = "entry point";
    // A component names its group by the group's id; the same text is the id of the group expected
    // at the end of this test.
    start.Group = "0a3e5b7c-9d1f-4b2a-8c4e-6f8091a2b3c4";
    start.Type = "Quelmar.Components.OnStartComponent";
    start.Assembly = "Quelmar";
    start.JsonData = "{}";
    start.Position = {-120.5f, 48.25f};
    start.Color = "#FF0000FF";
    start.CollapseParameter = true;
    ComponentData delay(Identifier::StoredId{"a0b1c2d3-e4f5-4a6b-9c8d-7e6f5a4b3c2d"});
    // The Cyrillic name, like the label in the JSON text below, checks that text outside ASCII
    // arrives unchanged.
    delay.InstanceName = "Задержка";
    delay.Type = "Quelmar.Components.DelayComponent";
    delay.Assembly = "Quelmar";
    delay.JsonData = "{\"Time\":1.5,\"Label\":\"Сar\"}";
    // Exact comparison works for 0.1f because both sides hold the same nearest float; no tolerance
    // is needed as long as nothing passes through decimal text.
    delay.Position = {10.0f, 0.1f};
    delay.Color = "#97DD7FFF";
    delay.CollapseIOPoints = true;
    delay.InversionPoint = true;
    delay.InternalInversionState = true;
    ComponentData flag(Identifier::StoredId{"ffffffff-0000-4000-8000-000000000001"});
    flag.InstanceName = "Enabled";
    flag.Type = "Quelmar.Components.Variables+BoolVariable";
    flag.Assembly = "Quelmar";
    flag.JsonData = "{\"Value\":true}";
    flag.Position = {300.0f, -75.75f};
    // Set explicitly because a new component has no colour, which is not equal to an empty one.
    flag.Color = "";
    flag.IsActive = false;
    EXPECT_EQ(graph->Components.Items, (std::vector<ComponentData>{start, delay, flag}));

    LinkData forward(Identifier::StoredId{"5d6e7f80-1a2b-4c3d-8e4f-5a6b7c8d9e0f"});
    forward.SourceComponent = start.Id();
    forward.TargetComponent = delay.Id();
    forward.OutputPoint = "OnStart";
    forward.InputPoint = "Start";
    // Zero has to be stated, since a link that was given no order holds -1.
    forward.CallOrder = 0;
    LinkData back(Identifier::StoredId{"c0ffee00-1234-4567-89ab-cdef01234567"});
    back.SourceComponent = delay.Id();
    back.TargetComponent = start.Id();
    back.OutputPoint = "OnEnd";
    back.InputPoint = "Restart";
    back.CallOrder = 5;
    back.IsActive = false;
    back.Color = "#00FF00FF";
    LinkData variable(Identifier::StoredId{"deadbeef-0000-4111-8222-333344445555"});
    variable.IsVariable = true;
    variable.SourceComponent = delay.Id();
    variable.TargetComponent = flag.Id();
    variable.variableName = "Enabled";
    EXPECT_EQ(graph->Links.Items, (std::vector<LinkData>{forward, back, variable}));

    GroupData group(Identifier::StoredId{"0a3e5b7c-9d1f-4b2a-8c4e-6f8091a2b3c4"});
    group.Name = "Flow";
    group.State = true;
    group.Color = "#64A3FBFF";
    EXPECT_EQ(graph->Groups.Items, (std::vector<GroupData>{group}));
}

TEST(LogicStorageLoad, ReadsTheSmallerReferenceStreamsExactly) {
    auto empty = LoadFixture("empty.bytes");
    ASSERT_NE(empty, nullptr);
    // The empty stream must equal a default graph, which also requires that default graphs have no
    // generated, differing content.
    EXPECT_EQ(*empty, LogicStorage());

    auto nulls = LoadFixture("null_colors.bytes");
    ASSERT_NE(nulls, nullptr);
    ASSERT_EQ(nulls->Components.Items.size(), 3u);
    // A null colour must stay distinguishable from opaque black, so it is read as nullopt and not
    // as a zeroed colour.
    EXPECT_EQ(nulls->Components.Items[0].Color, std::nullopt);
    EXPECT_EQ(nulls->Components.Items[1].Color, "#000000FF");
    EXPECT_EQ(nulls->Components.Items[2].Color, std::nullopt);

    auto shared = LoadFixture("shared_strings.bytes");
    ASSERT_NE(shared, nullptr);
    // NRBF can store a string once and refer to it by id afterwards. The same text has to arrive
    // in each member that refers to it, across different record kinds.
    EXPECT_EQ(shared->SceneName, "shared text");
    EXPECT_EQ(shared->Components.Items[0].InstanceName, "shared text");
    EXPECT_EQ(shared->Components.Items[1].Comment, "shared text");
    EXPECT_EQ(shared->Links.Items[1].SourceComponent, "12345678-90ab-4cde-8f01-234567890abc");

    // "_items" holds 8 slots, "_size" is 3.
    auto roomy = LoadFixture("list_capacity.bytes");
    ASSERT_NE(roomy, nullptr);
    ASSERT_EQ(roomy->Components.Items.size(), 3u);
    EXPECT_EQ(roomy->Components.Items[2].Id(), "00000000-0000-4000-8000-000000000003");
    EXPECT_EQ(roomy->Components.Items[2].Position, (QueleVector2{3.0f, -3.0f}));
}

TEST(LogicStorageLoad, GivesNullForAStreamWhoseRootIsAnotherClass) {
    std::vector<std::uint8_t> bytes = NrbfFixture("components_storage_root.bytes");
    // A different root class is not an error: the stream itself is valid, and the generic
    // Deserialize below still reads it and reports the class name, with "+" marking the nested
    // type.
    EXPECT_EQ(LogicStorage::Load(bytes), nullptr);
    EXPECT_EQ(Serialization::Deserialize(bytes).Root()->Class->Name,
              "Quelmar.Core.LogicStorage+ComponentsStorage");
}

TEST(LogicStorageLoad, ReadsFromADataAsset) {
    Engine::DataAsset asset("Main", NrbfFixture("components_and_links.bytes"));
    auto graph = LogicStorage::Load(asset);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(*graph, *LoadFixture("components_and_links.bytes"));
}

TEST(LogicStorageLoad, RaisesTheReaderErrorForBytesThatAreNotAStream) {
    std::vector<std::uint8_t> bytes = NrbfFixture("components_and_links.bytes");
    // Cutting the stream in half leaves a valid beginning with no end, so the failure comes from
    // running out of data. The two-byte text below fails as a stream from its start.
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(LogicStorage::Load(bytes), Engine::NrbfError);
    Engine::DataAsset text("Text", {'{', '}'});
    EXPECT_THROW(LogicStorage::Load(text), Engine::NrbfError);
}

// Builds a component whose fields mostly differ from the defaults, so that a value lost on the way
// shows up. Within each pair of related flags one is true and the other false, which exposes a
// mix-up. Each call produces a new id, so two results are not interchangeable.
ComponentData MakeComponent() {
    ComponentData component;
    component.InstanceName = "Ünïcode ✓";
    component.Comment = "a comment";
    component.Group = "group";
    component.Type = "Quelmar.Components.Outer+Inner";
    component.Assembly = "Quelmar";
    component.JsonData = R"({"Value":[1,2,3]})";
    component.Position = {-0.1f, 1e30f};
    component.Color = "#FFFFFFFF";
    component.CollapseParameter = true;
    component.InternalInversionState = true;
    component.IsActive = false;
    return component;
}

TEST(LogicStorageLoad, ReadsOurWriterStreamsBackEqual) {
    std::vector<LogicStorage> graphs;
    for (const std::string& name : TestSupport::NrbfFixtureNames()) {
        // Fixtures with another root load as null and are left out; the others are written again
        // and read back.
        if (auto graph = LoadFixture(name)) {
            graphs.push_back(std::move(*graph));
        }
    }
    LogicStorage built;
    built.Id = "graph";
    // The second component is left at its defaults, so a missing colour and empty texts make the
    // round trip next to the filled record.
    built.Components.Items = {MakeComponent(), ComponentData()};
    // The add calls return references to the stored records, which lets the order and the group
    // state be set in place.
    built.Links.AddLink("a", "b", "Out", "In").CallOrder = 7;
    built.Links.AddLink("a", "b", "Variable");
    built.Groups.AddGroup("Group").State = false;
    graphs.push_back(std::move(built));

    for (const LogicStorage& graph : graphs) {
        SCOPED_TRACE(graph.Name);
        // Writing and reading must cancel out: the comparison is against the graph that was
        // written, including its ids, so the reader may not generate new ones.
        std::vector<std::uint8_t> bytes = Serialization::SerializeToBytes(graph);
        auto read = LogicStorage::Load(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, graph);
    }
}

TEST(LogicStorageLoad, KeepsStoredIdsAndMakesFreshOnesForConstructedRecords) {
    auto graph = LoadFixture("components_and_links.bytes");
    EXPECT_EQ(graph->Components.Items[0].Id(), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(graph->Links.Items[0].Id(), "5d6e7f80-1a2b-4c3d-8e4f-5a6b7c8d9e0f");
    EXPECT_EQ(graph->Groups.Items[0].Id(), "0a3e5b7c-9d1f-4b2a-8c4e-6f8091a2b3c4");

    // The shape of a random GUID in lower case: the third block starts with 4, and the fourth with
    // 8, 9, a or b. regex_match needs the whole text to fit, so braces or trailing characters
    // would fail.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    ComponentData a;
    ComponentData b;
    LinkData link;
    GroupData group;
    EXPECT_NE(a.Id(), b.Id());
    for (const std::string& id : {a.Id(), b.Id(), link.Id(), group.Id()}) {
        EXPECT_TRUE(std::regex_match(id, guid)) << id;
    }
}

TEST(LogicStorageLoad, ConstructedRecordsHaveTheirDefaults) {
    ComponentData component;
    // A component starts without a colour, while links and groups start with an empty one.
    // Components made through AddComponent get the empty text too.
    EXPECT_EQ(component.Color, std::nullopt);
    EXPECT_EQ(component.Type, "");
    EXPECT_EQ(component.Position, QueleVector2{});
    EXPECT_TRUE(component.IsActive);
    EXPECT_FALSE(component.CollapseParameter || component.CollapseIOPoints ||
                 component.InversionPoint || component.InternalInversionState);

    LinkData link;
    EXPECT_EQ(link.CallOrder, -1);
    EXPECT_TRUE(link.IsActive);
    EXPECT_FALSE(link.IsVariable);
    // Going through pointers checks the link's own fields without copying them, and works because
    // these six members are plain strings, Color included.
    for (const std::string* text : {&link.SourceComponent, &link.TargetComponent, &link.OutputPoint,
                                    &link.InputPoint, &link.variableName, &link.Color}) {
        EXPECT_EQ(*text, "");
    }

    GroupData group;
    EXPECT_TRUE(group.State);
    EXPECT_EQ(group.Name, "");
    EXPECT_EQ(group.Color, "");
}

// The objects of a graph made by ToGraph, for reshaping before it is written. ToGraph hands the
// graph over whole, so its objects may be changed here.
Engine::NrbfObject& Mutable(const Engine::NrbfObject* object) {
    // Writing through the cast is defined because the object itself was not created const; only
    // the access path is.
    return const_cast<Engine::NrbfObject&>(*object);
}

// Follows a member to the object it refers to. The member must exist and hold an object, because
// neither pointer is checked.
Engine::NrbfObject& MemberObject(const Engine::NrbfObject& object, std::string_view name) {
    return Mutable(object.Member(name)->Object());
}

// Gives the smallest graph the reshaping tests need: one component, and so one used slot, plus one
// link. The expected message about "2 items in 1 slots" depends on that single component.
LogicStorage OneComponentGraph() {
    LogicStorage graph;
    graph.Components.Items.push_back(MakeComponent());
    graph.Links.AddLink("a", "b", "Out", "In");
    return graph;
}

TEST(LogicStorageLoad, MatchesMembersByNameWhateverTheirOrderAndExtras) {
    LogicStorage graph = OneComponentGraph();
    Engine::NrbfGraph stored = graph.ToGraph();
    // Leads through the storage and its list to the backing array, whose slot 0 holds the
    // component.
    Engine::NrbfObject& items =
        MemberObject(MemberObject(MemberObject(*stored.Root(), "Components"), "Items"), "_items");
    Engine::NrbfObject& component = Mutable(items.Values[0].Object());
    // Members reversed, "Color" and "IsActive" left out, one unknown member added.
    Engine::NrbfClassInfo layout;
    // The class and library names stay the same, so the loader still recognises the record
    // although its layout is new.
    layout.Name = component.Class->Name;
    layout.LibraryName = component.Class->LibraryName;
    std::vector<Engine::NrbfValue> values;
    // Counts down with an unsigned index: the test compares before decrementing, so a size of 3
    // visits 2, 1, 0 and a size of 0 visits nothing.
    for (std::size_t i = component.Values.size(); i-- > 0;) {
        const std::string& name = component.Class->MemberNames[i];
        if (name == "Color" || name == "IsActive") {
            continue;
        }
        // Name, type and value are three parallel lists, so they must be appended together or
        // later members would be read with the wrong type.
        layout.MemberNames.push_back(name);
        layout.MemberTypes.push_back(component.Class->MemberTypes[i]);
        values.push_back(component.Values[i]);
    }
    layout.MemberNames.push_back("AddedLater");
    layout.MemberTypes.push_back(
        Engine::NrbfMemberType::OfPrimitive(Engine::NrbfPrimitiveType::Int64));
    values.push_back(Engine::NrbfValue::Int64(5));
    // The new layout is stored in the graph and the component points to it, so the graph must
    // outlive the component. The class is switched only after the loop, which still reads names
    // and types from the old one.
    component.Class = &stored.AddClassInfo(std::move(layout));
    component.Values.assign(values.begin(), values.end());

    auto read = LogicStorage::Load(Engine::WriteNrbf(stored));
    ASSERT_NE(read, nullptr);
    ComponentData expected = graph.Components.Items[0];
    // Members missing from the stream fall back to their defaults, although the source component
    // had a white colour and was inactive. The unknown member is ignored.
    expected.Color = std::nullopt;
    expected.IsActive = true;
    EXPECT_EQ(read->Components.Items, std::vector<ComponentData>{expected});
}

// Returns the list object itself, which holds "_items" and "_size", not the array behind it.
Engine::NrbfObject& ComponentList(Engine::NrbfGraph& g) {
    return MemberObject(MemberObject(*g.Root(), "Components"), "Items");
}

Engine::NrbfObject& ComponentSlots(Engine::NrbfGraph& g) {
    return MemberObject(ComponentList(g), "_items");
}

Engine::NrbfObject& FirstComponent(Engine::NrbfGraph& g) {
    // Works only while slot 0 still holds an object, so a case must fetch the component before it
    // overwrites that slot.
    return Mutable(ComponentSlots(g).Values[0].Object());
}

// Replaces a value without changing the class layout that declares its type. The member has to be
// one the class declares, since the index is used unchecked.
void SetMember(const Engine::NrbfObject& object, std::string_view member, Engine::NrbfValue value) {
    Mutable(&object).Values[static_cast<std::size_t>(object.Class->MemberIndex(member))] = value;
}

// Gives `object` a layout of its own in which `member` is declared a string, and a string there.
void StringInMember(Engine::NrbfGraph& g, Engine::NrbfObject& object, std::string_view member) {
    // Works on a copy, because other objects may share the class. The declared type must change
    // along with the value: NRBF writes primitive members inline according to their declaration,
    // so a string could not sit in a Boolean member.
    Engine::NrbfClassInfo layout = *object.Class;
    auto index = static_cast<std::size_t>(layout.MemberIndex(member));
    layout.MemberTypes[index] = Engine::NrbfMemberType::OfString();
    object.Class = &g.AddClassInfo(std::move(layout));
    object.Values[index] = Engine::NrbfValue(&g.AddString("yes"));
}

TEST(LogicStorageLoad, RefusesStreamsOfTheWrongShapeWithTheReaderError) {
    using Engine::NrbfObject;
    using Engine::NrbfValue;
    // One kind of damage and a piece of the message it must cause. The message ties the error to
    // the intended spot, so a failure for some other reason does not pass.
    struct Case {
        const char* name;
        void (*reshape)(Engine::NrbfGraph&);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a text member holding a number",
         [](Engine::NrbfGraph& g) { SetMember(FirstComponent(g), "Type", NrbfValue::Int32(5)); },
         "member Type of Quelmar.Core.LogicStorage+ComponentsStorage+ComponentData is not a "
         "string"},
        {"a Boolean member holding a string",
         [](Engine::NrbfGraph& g) { StringInMember(g, FirstComponent(g), "IsActive"); },
         "member IsActive"},
        {"the position missing its struct",
         [](Engine::NrbfGraph& g) { SetMember(FirstComponent(g), "Position", NrbfValue()); },
         "member Position"},
        {"a null item within the count",
         [](Engine::NrbfGraph& g) { ComponentSlots(g).Values[0] = NrbfValue(); }, "item 0"},
        {"an array that holds itself",
         [](Engine::NrbfGraph& g) { ComponentSlots(g).Values[0] = NrbfValue(&ComponentSlots(g)); },
         "item 0"},
        {"a list that holds itself as an item",
         [](Engine::NrbfGraph& g) { ComponentSlots(g).Values[0] = NrbfValue(&ComponentList(g)); },
         "item 0"},
        {"a count past the slots",
         [](Engine::NrbfGraph& g) { SetMember(ComponentList(g), "_size", NrbfValue::Int32(2)); },
         "counts 2 items in 1 slots"},
        {"a negative count",
         [](Engine::NrbfGraph& g) { SetMember(ComponentList(g), "_size", NrbfValue::Int32(-1)); },
         "is negative"},
        {"the links where the components belong",
         [](Engine::NrbfGraph& g) {
             // Both members now refer to the same links object. It is a valid object of the wrong
             // class, so the refusal has to come from comparing class names.
             SetMember(*g.Root(), "Components", *g.Root()->Member("Links"));
         },
         "member Components of Quelmar.Core.LogicStorage is not a "
         "Quelmar.Core.LogicStorage+ComponentsStorage"},
        {"one large item referred to past the model's budget",
         [](Engine::NrbfGraph& g) {
             // The text is 4 MiB and is stored once, but 70 slots refer to its component. The
             // stream stays small, while the model would need 70 × 4 = 280 MiB, above the limit of
             // 256; 64 references would just reach it.
             NrbfObject& item = FirstComponent(g);
             SetMember(item, "InstanceName", NrbfValue(&g.AddString(std::string(4 << 20, 'x'))));
             // Copying the existing array's description keeps its element type, so the length is
             // the only difference.
             Engine::NrbfArrayInfo shape = *ComponentSlots(g).Array;
             shape.Lengths = {70};
             NrbfObject& many = g.AddArray(shape);
             std::fill(many.Values.begin(), many.Values.end(), NrbfValue(&item));
             SetMember(ComponentList(g), "_items", NrbfValue(&many));
             // The count must grow with the array, otherwise the loader would stop after the first
             // item and never near the limit.
             SetMember(ComponentList(g), "_size", NrbfValue::Int32(70));
         },
         "more than 256 MiB"},
        {"a string where the list belongs",
         [](Engine::NrbfGraph& g) {
             SetMember(MemberObject(*g.Root(), "Components"), "Items",
                       NrbfValue(&g.AddString("list")));
         },
         "is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new graph, since reshaping changes it for good.
        Engine::NrbfGraph stored = OneComponentGraph().ToGraph();
        c.reshape(stored);
        // Writing happens outside the try block, so an error raised by the writer cannot be
        // mistaken for the loader's refusal.
        std::vector<std::uint8_t> bytes = Engine::WriteNrbf(stored);
        try {
            LogicStorage::Load(bytes);
            ADD_FAILURE() << "no error";
        } catch (const Engine::NrbfError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        }
    }
}

TEST(LogicStorageLoad, ReadsNullListsAndRecordsAsEmpty) {
    Engine::NrbfGraph stored = OneComponentGraph().ToGraph();
    // A null list, a null record and a null text each read as empty. The graph had a component and
    // a link before, so their absence comes from these nulls. A null item inside a list's count,
    // in contrast, is refused.
    SetMember(MemberObject(*stored.Root(), "Components"), "Items", Engine::NrbfValue());
    SetMember(*stored.Root(), "Links", Engine::NrbfValue());
    SetMember(*stored.Root(), "Name", Engine::NrbfValue());
    auto read = LogicStorage::Load(Engine::WriteNrbf(stored));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, LogicStorage());
}

TEST(LogicStorage, GetAssetPathKeepsTheTextFromTheFirstAssetsFolder) {
    // The path is cut at the first "Assets", so the later folder of the same name stays in the
    // result. A path without that folder gives empty text.
    EXPECT_EQ(LogicStorage::GetAssetPath("/home/me/Game/Assets/Graphs/Assets/main.bytes"),
              "Assets/Graphs/Assets/main.bytes");
    EXPECT_EQ(LogicStorage::GetAssetPath("Assets"), "Assets");
    EXPECT_EQ(LogicStorage::GetAssetPath("/tmp/graphs/main.bytes"), "");
}

} // namespace
} // namespace Quelmar::Core
