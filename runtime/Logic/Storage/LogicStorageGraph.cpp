// The stored layout of a graph: LogicStorage to and from the MS-NRBF object graph.
#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfGraph.h"
#include "runtime/Logic/Storage/LogicStorage.h"

#include <array>
#include <string>
#include <unordered_map>

namespace Quelmar::Core {

namespace {

using Engine::NrbfBinaryType;
using Engine::NrbfClassInfo;
using Engine::NrbfError;
using Engine::NrbfGraph;
using Engine::NrbfMemberType;
using Engine::NrbfObject;
using Engine::NrbfPrimitiveType;
using Engine::NrbfValue;

using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;
using GroupData = LogicStorage::GroupsStorage::GroupData;

// Written into the class layouts and list names. The reader compares class names without looking
// at the library, so a stream with another version text here still loads.
constexpr std::string_view LibraryName =
    "QuelmarCore, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// These names are part of the stored format and are compared exactly when reading. Changing this
// one makes FromGraph return null for existing streams; changing one of the record names below
// makes reading them throw.
constexpr std::string_view StorageClass = "Quelmar.Core.LogicStorage";
constexpr std::string_view ComponentsClass = "Quelmar.Core.LogicStorage+ComponentsStorage";
constexpr std::string_view ComponentDataClass =
    "Quelmar.Core.LogicStorage+ComponentsStorage+ComponentData";
constexpr std::string_view LinksClass = "Quelmar.Core.LogicStorage+LinksStorage";
constexpr std::string_view LinkDataClass = "Quelmar.Core.LogicStorage+LinksStorage+LinkData";
constexpr std::string_view GroupsClass = "Quelmar.Core.LogicStorage+GroupsStorage";
constexpr std::string_view GroupDataClass = "Quelmar.Core.LogicStorage+GroupsStorage+GroupData";
constexpr std::string_view Vector2Class = "Quelmar.QueleVector2";
// The start that the names of all three list classes share. The reader checks no further than
// this, and the element class is checked on every item instead; the writer completes the name with
// ListClass.
constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";
// The id belongs to the base class Identifier, hence the class name in front. It closes each of
// the three record tables below.
constexpr std::string_view IdMember = "Identifier+_id";

// Stored member names of each record, in stored order.
constexpr std::array<std::string_view, 6> StorageMembers = {"Id",         "Name",  "SceneName",
                                                            "Components", "Links", "Groups"};
// A name's position here is its field number, used as the case label in ReadComponent. The type
// list in DescribeClasses and the value list in Component follow the same order. "InstanceName" is
// 0, "Position" 6, "Color" 7 and the id 13; a name inserted in the middle shifts all later numbers
// in those places.
constexpr std::array<std::string_view, 14> ComponentMembers = {"InstanceName",
                                                               "Comment",
                                                               "Group",
                                                               "Type",
                                                               "Assembly",
                                                               "JsonData",
                                                               "Position",
                                                               "Color",
                                                               "CollapseParameter",
                                                               "CollapseIOPoints",
                                                               "InversionPoint",
                                                               "InternalInversionState",
                                                               "IsActive",
                                                               IdMember};
// Field numbers for ReadLink: "IsVariable" is 0, "CallOrder" 7, "Color" 8 and the id 9. The same
// order binds the link types in DescribeClasses and the values in Link.
constexpr std::array<std::string_view, 10> LinkMembers = {
    "IsVariable", "IsActive",     "SourceComponent", "TargetComponent", "OutputPoint",
    "InputPoint", "variableName", "CallOrder",       "Color",           IdMember};
// Field numbers for ReadGroup, with the id as 3.
constexpr std::array<std::string_view, 4> GroupMembers = {"Name", "State", "Color", IdMember};
// ReadVector tests for these two positions directly: 0 is x and 1 is y.
constexpr std::array<std::string_view, 2> Vector2Members = {"x", "y"};

// Builds the full generic name: prefix, element class, a comma, the library, then "]]". The inner
// brackets enclose the one type argument with its library, the outer ones the argument list.
std::string ListClass(std::string_view element) {
    return std::string(ListPrefix) + std::string(element) + ", " + std::string(LibraryName) + "]]";
}

// Marks a stored member that the model has no field for. The longest table has 14 names, so field
// numbers end at 13 and cannot meet this value; in the switches it lands in the default case.
constexpr std::uint8_t Unknown = 0xFF;

// Bytes the model read from one stream may take (texts and records). A stream can refer to one
// string or record many times, and the model copies it each time, so this bounds what a small
// stream can make; a graph of 10,000 components takes about 10 MiB.
constexpr std::size_t MaxModelBytes = std::size_t{256} << 20;

// Maps the members of one stored layout to the fields of a record, by name. Objects of one class
// share their layout, so the map is made once per layout met, not per object.
template <std::size_t N>
class MemberMap {
public:
    // Keeps a reference to the table, not a copy, so the table must outlive the map. The constexpr
    // arrays above do.
    explicit MemberMap(const std::array<std::string_view, N>& names)
        : _names(names) {}

    // Returns one field number per stored member, in stored order. If a stream stores a group as
    // "Color", "Extra", "Name", the result is {2, Unknown, 0}. The reference leads to the map's
    // single buffer, which the next call with another layout overwrites, so a caller must be done
    // with it by then.
    const std::vector<std::uint8_t>& For(const NrbfClassInfo* info) {
        // Layouts are compared by address, which is cheap for long lists but ties the map to one
        // graph whose class infos stay alive.
        if (info != _info) {
            _info = info;
            // Resets every entry, so nothing from the previous layout is left where a name has no
            // match.
            _fields.assign(info->MemberNames.size(), Unknown);
            for (std::size_t i = 0; i < info->MemberNames.size(); ++i) {
                for (std::size_t f = 0; f < N; ++f) {
                    if (info->MemberNames[i] == _names[f]) {
                        _fields[i] = static_cast<std::uint8_t>(f);
                        break;
                    }
                }
            }
        }
        return _fields;
    }

private:
    const std::array<std::string_view, N>& _names;
    const NrbfClassInfo* _info = nullptr;
    std::vector<std::uint8_t> _fields;
};

// Turns one object graph into a LogicStorage. Read walks the root's members, ReadList walks each
// list, and one Read function per record fills the fields through the checked getters below. Any
// mismatch throws, and the half-filled storage is then freed by its unique_ptr. The reader keeps
// layout maps and a byte count between calls, so one instance is meant for one graph.
class StorageReader {
public:
    std::unique_ptr<LogicStorage> Read(const NrbfObject& root) {
        auto storage = std::make_unique<LogicStorage>();
        // The reference stays valid through the loop although records are read inside it, because
        // components, links, groups and vectors have maps of their own.
        const auto& fields = _storageMap.For(root.Class);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The values of an object run parallel to its layout's member names, so one index
            // serves the map, the value and the error text.
            const NrbfValue& value = root.Values[i];
            // The labels are positions in StorageMembers. A member absent from the stream reaches
            // no case and leaves its field at the default.
            switch (fields[i]) {
            case 0:
                storage->Id = Text(value, root, i);
                break;
            case 1:
                storage->Name = Text(value, root, i);
                break;
            case 2:
                storage->SceneName = Text(value, root, i);
                break;
            case 3:
                // A null member is accepted and leaves the list empty; an object of another class
                // throws inside Record.
                if (const NrbfObject* owner = Record(value, ComponentsClass, root, i)) {
                    ReadList(*owner, ComponentDataClass, storage->Components.Items,
                             [this](const NrbfObject& item) { return ReadComponent(item); });
                }
                break;
            case 4:
                if (const NrbfObject* owner = Record(value, LinksClass, root, i)) {
                    ReadList(*owner, LinkDataClass, storage->Links.Items,
                             [this](const NrbfObject& item) { return ReadLink(item); });
                }
                break;
            case 5:
                if (const NrbfObject* owner = Record(value, GroupsClass, root, i)) {
                    ReadList(*owner, GroupDataClass, storage->Groups.Items,
                             [this](const NrbfObject& item) { return ReadGroup(item); });
                }
                break;
            default:
                break;
            }
        }
        return storage;
    }

private:
    // The owner must be a class object, since its layout supplies the names for the message, for
    // example "stored graph: member State of Quelmar.Core.LogicStorage+GroupsStorage+GroupData is
    // not a Boolean". The callers go on to use the checked value without another test, which
    // relies on this function not returning.
    [[noreturn]] static void Fail(const NrbfObject& owner, std::size_t member, const char* what) {
        throw NrbfError("stored graph: member " + owner.Class->MemberNames[member] + " of " +
                        owner.Class->Name + " " + what);
    }

    // Adds to the total for the whole graph. Callers charge before they allocate, so the limit
    // stops a large copy before it is made. Exactly 256 MiB still passes; one byte more throws.
    void Spend(std::size_t bytes) {
        _spent += bytes;
        if (_spent > MaxModelBytes) {
            // Shifting right by 20 turns the byte limit back into the number 256 for the message.
            throw NrbfError("stored graph: its texts and records take more than " +
                            std::to_string(MaxModelBytes >> 20) + " MiB");
        }
    }

    // Reads null as the empty text, so fields read through here lose the difference between the
    // two. NullableText keeps it.
    std::string Text(const NrbfValue& value, const NrbfObject& owner, std::size_t member) {
        if (value.IsNull()) {
            return std::string();
        }
        const NrbfObject* object = value.Object();
        if (object == nullptr || !object->IsString()) {
            Fail(owner, member, "is not a string");
        }
        // Charged on every use, even if the stream holds the string once: a 1 KiB text named by
        // 100 records costs 100 KiB, as each record gets its own copy.
        Spend(object->Text.size());
        return std::string(object->Text);
    }

    // Handles null itself and leaves the rest to Text, so a non-null value gets the same type
    // check and byte charge.
    std::optional<std::string> NullableText(const NrbfValue& value, const NrbfObject& owner,
                                            std::size_t member) {
        if (value.IsNull()) {
            return std::nullopt;
        }
        return Text(value, owner, member);
    }

    static bool Boolean(const NrbfValue& value, const NrbfObject& owner, std::size_t member) {
        // The stored type must match exactly; a number is not converted to a Boolean. The two
        // getters below follow the same rule for their types.
        if (!value.Is(NrbfPrimitiveType::Boolean)) {
            Fail(owner, member, "is not a Boolean");
        }
        return value.AsBoolean();
    }

    static std::int32_t Int32(const NrbfValue& value, const NrbfObject& owner, std::size_t member) {
        if (!value.Is(NrbfPrimitiveType::Int32)) {
            Fail(owner, member, "is not an Int32");
        }
        return value.AsInt32();
    }

    static float Single(const NrbfValue& value, const NrbfObject& owner, std::size_t member) {
        if (!value.Is(NrbfPrimitiveType::Single)) {
            Fail(owner, member, "is not a Single");
        }
        return value.AsSingle();
    }

    // The object of a record member: null for a null member, else it must be of `className`.
    static const NrbfObject* Record(const NrbfValue& value, std::string_view className,
                                    const NrbfObject& owner, std::size_t member) {
        if (value.IsNull()) {
            return nullptr;
        }
        const NrbfObject* object = value.Object();
        if (object == nullptr || !object->IsClass() || object->Class->Name != className) {
            // The temporary string lives until the end of this statement, which is long enough for
            // Fail to copy its text into the exception message.
            Fail(owner, member, ("is not a " + std::string(className)).c_str());
        }
        return object;
    }

    // Finds the id ahead of the other fields, because a record takes its id in the constructor and
    // offers no way to set it later. The record's own loop then skips that member through its
    // default case.
    Identifier::StoredId StoredId(const NrbfObject& object, const std::vector<std::uint8_t>& fields,
                                  std::uint8_t idField) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] == idField) {
                return {Text(object.Values[i], object, i)};
            }
        }
        // A record stored without an id gets an empty one, not a fresh GUID, so reading the same
        // bytes again gives equal records.
        return {};
    }

    // Follows the stored nesting: the owner's "Items" member leads to a list object, whose
    // "_items" is an array and whose "_size" says how many slots count. A missing or null "Items"
    // leaves the result empty; a broken structure throws.
    template <class Item, class ReadItem>
    void ReadList(const NrbfObject& owner, std::string_view elementClass, std::vector<Item>& items,
                  ReadItem read) {
        int member = owner.Class->MemberIndex("Items");
        if (member < 0) {
            return;
        }
        auto index = static_cast<std::size_t>(member);
        const NrbfValue& value = owner.Values[index];
        if (value.IsNull()) {
            return;
        }
        const NrbfObject* list = value.Object();
        if (list == nullptr || !list->IsClass() || !list->Class->Name.starts_with(ListPrefix)) {
            Fail(owner, index, "is not a list");
        }
        // Stays 0 when the list has no "_size" member, in which case the list reads as empty.
        std::size_t count = 0;
        if (int sizeMember = list->Class->MemberIndex("_size"); sizeMember >= 0) {
            auto at = static_cast<std::size_t>(sizeMember);
            std::int32_t stored = Int32(list->Values[at], *list, at);
            // Must come before the cast below, which would turn -1 into the largest size_t value.
            if (stored < 0) {
                Fail(*list, at, "is negative");
            }
            count = static_cast<std::size_t>(stored);
        }
        // Returns before the array is examined, so an empty list is accepted whatever its "_items"
        // holds, null included.
        if (count == 0) {
            return;
        }
        int slotsMember = list->Class->MemberIndex("_items");
        const NrbfObject* slots =
            slotsMember < 0 ? nullptr
                            : list->Values[static_cast<std::size_t>(slotsMember)].Object();
        // The array must have one dimension, since the slots are addressed below by a single
        // index.
        if (slots == nullptr || !slots->IsArray() || slots->Array->Lengths.size() != 1) {
            throw NrbfError("stored graph: a list of " + std::string(elementClass) +
                            " with items has no item array");
        }
        // More slots than items is normal, because a .NET list keeps spare capacity: 5 items in 8
        // slots reads the first 5 and ignores the rest. A count above the slot number would read
        // past the end.
        if (count > slots->Values.size()) {
            throw NrbfError("stored graph: a list of " + std::string(elementClass) + " counts " +
                            std::to_string(count) + " items in " +
                            std::to_string(slots->Values.size()) + " slots");
        }
        // Charges the records themselves before memory is reserved for them; their texts are
        // charged one by one in Text.
        Spend(count * sizeof(Item));
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const NrbfObject* item = slots->Values[i].Object();
            // Within the counted part a null slot is an error, unlike a null list. Checking the
            // class here is what lets the read functions trust the kind of object they are given.
            if (item == nullptr || !item->IsClass() || item->Class->Name != elementClass) {
                throw NrbfError("stored graph: item " + std::to_string(i) + " of a list of " +
                                std::string(elementClass) + " is " +
                                (slots->Values[i].IsNull() ? "null" : "of another kind"));
            }
            items.push_back(read(*item));
        }
    }

    // The position is a struct in the stored model, so null is refused here, while Record lets it
    // through for other members. A vector that lacks x or y keeps that coordinate's default.
    QueleVector2 ReadVector(const NrbfValue& value, const NrbfObject& owner, std::size_t member) {
        QueleVector2 vector;
        const NrbfObject* object = Record(value, Vector2Class, owner, member);
        if (object == nullptr) {
            Fail(owner, member, "is null");
        }
        // Uses a map of its own, because ReadComponent is still looping over the result of the
        // component map when it calls this.
        const auto& fields = _vectorMap.For(object->Class);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] == 0) {
                vector.x = Single(object->Values[i], *object, i);
            } else if (fields[i] == 1) {
                vector.y = Single(object->Values[i], *object, i);
            }
        }
        return vector;
    }

    // Goes through the members in the order the stream has them, so a stream with reordered, added
    // or absent members still fills the right fields.
    ComponentData ReadComponent(const NrbfObject& object) {
        const auto& fields = _componentMap.For(object.Class);
        // 13 is the position of the id in ComponentMembers and has to move with it.
        ComponentData component(StoredId(object, fields, 13));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const NrbfValue& value = object.Values[i];
            switch (fields[i]) {
            case 0:
                component.InstanceName = Text(value, object, i);
                break;
            case 1:
                component.Comment = Text(value, object, i);
                break;
            case 2:
                component.Group = Text(value, object, i);
                break;
            case 3:
                component.Type = Text(value, object, i);
                break;
            case 4:
                component.Assembly = Text(value, object, i);
                break;
            case 5:
                component.JsonData = Text(value, object, i);
                break;
            case 6:
                component.Position = ReadVector(value, object, i);
                break;
            case 7:
                // The one text where null survives reading, so that writing the component again
                // gives null and not "".
                component.Color = NullableText(value, object, i);
                break;
            case 8:
                component.CollapseParameter = Boolean(value, object, i);
                break;
            case 9:
                component.CollapseIOPoints = Boolean(value, object, i);
                break;
            case 10:
                component.InversionPoint = Boolean(value, object, i);
                break;
            case 11:
                component.InternalInversionState = Boolean(value, object, i);
                break;
            case 12:
                component.IsActive = Boolean(value, object, i);
                break;
            // Takes the id, which is already set, as well as members without a field.
            default:
                break;
            }
        }
        return component;
    }

    LinkData ReadLink(const NrbfObject& object) {
        const auto& fields = _linkMap.For(object.Class);
        // 9 is the position of the id in LinkMembers.
        LinkData link(StoredId(object, fields, 9));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const NrbfValue& value = object.Values[i];
            switch (fields[i]) {
            case 0:
                link.IsVariable = Boolean(value, object, i);
                break;
            case 1:
                link.IsActive = Boolean(value, object, i);
                break;
            case 2:
                link.SourceComponent = Text(value, object, i);
                break;
            case 3:
                link.TargetComponent = Text(value, object, i);
                break;
            case 4:
                link.OutputPoint = Text(value, object, i);
                break;
            case 5:
                link.InputPoint = Text(value, object, i);
                break;
            case 6:
                link.variableName = Text(value, object, i);
                break;
            case 7:
                // Negative values are kept as stored; -1 is also what a link without this member
                // gets.
                link.CallOrder = Int32(value, object, i);
                break;
            case 8:
                // A link's colour has no null state: a stored null is read as "" and will be
                // written back as an empty string.
                link.Color = Text(value, object, i);
                break;
            default:
                break;
            }
        }
        return link;
    }

    GroupData ReadGroup(const NrbfObject& object) {
        const auto& fields = _groupMap.For(object.Class);
        // 3 is the position of the id in GroupMembers.
        GroupData group(StoredId(object, fields, 3));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const NrbfValue& value = object.Values[i];
            switch (fields[i]) {
            case 0:
                group.Name = Text(value, object, i);
                break;
            case 1:
                group.State = Boolean(value, object, i);
                break;
            case 2:
                group.Color = Text(value, object, i);
                break;
            default:
                break;
            }
        }
        return group;
    }

    // One map for each record type, so that nested reads do not overwrite each other's result and
    // a layout is not mapped again for every item. The sizes must match the tables' lengths or the
    // code does not compile.
    MemberMap<6> _storageMap{StorageMembers};
    MemberMap<14> _componentMap{ComponentMembers};
    MemberMap<10> _linkMap{LinkMembers};
    MemberMap<4> _groupMap{GroupMembers};
    MemberMap<2> _vectorMap{Vector2Members};
    // Bytes charged so far, across all lists and texts of this graph.
    std::size_t _spent = 0;
};

// Builds the object graph that StorageReader reads: first the class layouts, then the root, then
// the three lists with their records. It serves for a single Write, because the graph is moved out
// at the end while the layout pointers and the string table still refer to its contents.
class StorageWriter {
public:
    NrbfGraph Write(const LogicStorage& storage) {
        // Has to run first: the layout pointers are null until then, and the next line already
        // dereferences one.
        DescribeClasses();
        NrbfObject& root = _graph.AddClassObject(*_storage);
        _graph.SetRoot(&root);
        // The order is that of StorageMembers. A braced list is evaluated from left to right, so
        // the objects also enter the graph in this order, components before links and groups. The
        // root reference is used after many more objects were added, which relies on the graph
        // keeping its objects in place.
        root.Values = {Text(storage.Id),
                       Text(storage.Name),
                       Text(storage.SceneName),
                       Owner(*_components, *_componentList, *_componentData,
                             storage.Components.Items,
                             [this](const ComponentData& item) { return &Component(item); }),
                       Owner(*_links, *_linkList, *_linkData, storage.Links.Items,
                             [this](const LinkData& item) { return &Link(item); }),
                       Owner(*_groups, *_groupList, *_groupData, storage.Groups.Items,
                             [this](const GroupData& item) { return &Group(item); })};
        // The explicit move is needed because a member is not moved implicitly on return.
        return std::move(_graph);
    }

private:
    // Members and types are parallel lists and need the same length and order. The result points
    // to the layout inside the graph, which owns it.
    const NrbfClassInfo* Describe(std::string_view name, std::string_view library,
                                  std::vector<std::string_view> members,
                                  std::vector<NrbfMemberType> types) {
        NrbfClassInfo info;
        info.Name = name;
        info.LibraryName = library;
        info.MemberNames.assign(members.begin(), members.end());
        info.MemberTypes = std::move(types);
        return &_graph.AddClassInfo(std::move(info));
    }

    // The owner record of one list ("...ComponentsStorage" with its `Items`), the list and its
    // element layout.
    struct ListClasses {
        const NrbfClassInfo* owner;
        const NrbfClassInfo* list;
    };

    // Describes the two classes that wrap a list: the owner with its single "Items" member, and
    // the generic list with its array, count and version. ReadList looks up "Items", "_items" and
    // "_size" by these same names.
    ListClasses DescribeList(std::string_view ownerClass, std::string_view elementClass) {
        std::string list = ListClass(elementClass);
        const NrbfClassInfo* owner =
            Describe(ownerClass, LibraryName, {"Items"}, {NrbfMemberType::OfSystemClass(list)});
        // The list class belongs to the .NET system library, so its own library name is left
        // empty; the element array names the model's library.
        const NrbfClassInfo* listInfo = Describe(
            list, "", {"_items", "_size", "_version"},
            {NrbfMemberType::OfClass(std::string(elementClass) + "[]", std::string(LibraryName)),
             NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32),
             NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32)});
        return {owner, listInfo};
    }

    void DescribeClasses() {
        auto text = NrbfMemberType::OfString();
        auto boolean = NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Boolean);
        auto library = std::string(LibraryName);
        // Three texts, then the three list owners, matching StorageMembers position by position.
        _storage = Describe(
            StorageClass, LibraryName, {StorageMembers.begin(), StorageMembers.end()},
            {text, text, text, NrbfMemberType::OfClass(std::string(ComponentsClass), library),
             NrbfMemberType::OfClass(std::string(LinksClass), library),
             NrbfMemberType::OfClass(std::string(GroupsClass), library)});
        // Structured bindings can only declare new names, so the results go through locals before
        // they are stored in the fields.
        auto [components, componentList] = DescribeList(ComponentsClass, ComponentDataClass);
        auto [links, linkList] = DescribeList(LinksClass, LinkDataClass);
        auto [groups, groupList] = DescribeList(GroupsClass, GroupDataClass);
        _components = components;
        _componentList = componentList;
        _links = links;
        _linkList = linkList;
        _groups = groups;
        _groupList = groupList;
        // Fourteen types for the fourteen names in ComponentMembers: six texts, the vector, the
        // colour text, five Booleans and the id. A type out of place would describe a member
        // differently from the value that Component puts there.
        _componentData = Describe(ComponentDataClass, LibraryName,
                                  {ComponentMembers.begin(), ComponentMembers.end()},
                                  {text, text, text, text, text, text,
                                   NrbfMemberType::OfClass(std::string(Vector2Class), library),
                                   text, boolean, boolean, boolean, boolean, boolean, text});
        // Ten types in the order of LinkMembers: two Booleans, five texts, the Int32 call order,
        // then the colour and the id.
        _linkData = Describe(LinkDataClass, LibraryName, {LinkMembers.begin(), LinkMembers.end()},
                             {boolean, boolean, text, text, text, text, text,
                              NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32), text, text});
        _groupData =
            Describe(GroupDataClass, LibraryName, {GroupMembers.begin(), GroupMembers.end()},
                     {text, boolean, text, text});
        auto single = NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Single);
        _vector2 = Describe(Vector2Class, LibraryName,
                            {Vector2Members.begin(), Vector2Members.end()}, {single, single});
    }

    // Equal texts share one string object: a repeated string is written once, then by id.
    NrbfValue Text(const std::string& text) {
        // Components are written before links, so a link that names a component finds that
        // component's id here and refers to the same string object. The empty text is shared in
        // the same way and is not turned into null.
        auto found = _strings.find(text);
        if (found != _strings.end()) {
            return NrbfValue(found->second);
        }
        NrbfObject& object = _graph.AddString(text);
        // The table's keys are views, so the text behind a key must stay alive as long as the
        // table is used. The key is taken from the string object in the graph, not from the
        // argument.
        _strings.emplace(object.Text, &object);
        return NrbfValue(&object);
    }

    // The counterpart of NullableText: an unset value becomes null, while a set one, even "",
    // becomes a string.
    NrbfValue Text(const std::optional<std::string>& text) {
        return text ? Text(*text) : NrbfValue();
    }

    // Builds the nesting that ReadList unpacks: owner, list, array, items. The array gets no spare
    // slots, so three items give length 3 and "_size" 3; an empty list still gets an array, of
    // length 0.
    template <class Item, class WriteItem>
    NrbfValue Owner(const NrbfClassInfo& ownerClass, const NrbfClassInfo& listClass,
                    const NrbfClassInfo& elementClass, const std::vector<Item>& items,
                    WriteItem write) {
        NrbfObject& owner = _graph.AddClassObject(ownerClass);
        NrbfObject& list = _graph.AddClassObject(listClass);
        Engine::NrbfArrayInfo shape;
        shape.Lengths = {static_cast<std::int32_t>(items.size())};
        shape.ElementType = NrbfMemberType::OfClass(elementClass.Name, elementClass.LibraryName);
        NrbfObject& slots = _graph.AddArray(std::move(shape));
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Filling by index relies on AddArray having made one value for each slot. The write
            // callback adds the record to the graph and returns its address, which must remain
            // valid as later items are added.
            slots.Values[i] = NrbfValue(write(items[i]));
        }
        // In the order of the list layout: "_items", "_size", "_version". The version is written
        // as 0 and ignored by ReadList.
        list.Values = {NrbfValue(&slots), NrbfValue::Int32(static_cast<std::int32_t>(items.size())),
                       NrbfValue::Int32(0)};
        owner.Values = {NrbfValue(&list)};
        return NrbfValue(&owner);
    }

    // The vector becomes a separate object for each component, even when two positions are equal;
    // sharing applies to texts alone.
    const NrbfObject& Component(const ComponentData& component) {
        NrbfObject& position = _graph.AddClassObject(*_vector2);
        // Marks the vector as a struct, which .NET stores by value and not as a shared reference.
        position.IsValueType = true;
        position.Values = {NrbfValue::Single(component.Position.x),
                           NrbfValue::Single(component.Position.y)};
        NrbfObject& object = _graph.AddClassObject(*_componentData);
        // Fourteen values in the order of ComponentMembers. Nothing here carries a name, so two
        // swapped Booleans would be stored under each other's names without an error.
        object.Values = {Text(component.InstanceName),
                         Text(component.Comment),
                         Text(component.Group),
                         Text(component.Type),
                         Text(component.Assembly),
                         Text(component.JsonData),
                         NrbfValue(&position),
                         Text(component.Color),
                         NrbfValue::Boolean(component.CollapseParameter),
                         NrbfValue::Boolean(component.CollapseIOPoints),
                         NrbfValue::Boolean(component.InversionPoint),
                         NrbfValue::Boolean(component.InternalInversionState),
                         NrbfValue::Boolean(component.IsActive),
                         Text(component.Id())};
        return object;
    }

    const NrbfObject& Link(const LinkData& link) {
        NrbfObject& object = _graph.AddClassObject(*_linkData);
        // Ten values in the order of LinkMembers; CallOrder sits between variableName and Color,
        // unlike in the record's declaration.
        object.Values = {NrbfValue::Boolean(link.IsVariable),
                         NrbfValue::Boolean(link.IsActive),
                         Text(link.SourceComponent),
                         Text(link.TargetComponent),
                         Text(link.OutputPoint),
                         Text(link.InputPoint),
                         Text(link.variableName),
                         NrbfValue::Int32(link.CallOrder),
                         Text(link.Color),
                         Text(link.Id())};
        return object;
    }

    const NrbfObject& Group(const GroupData& group) {
        NrbfObject& object = _graph.AddClassObject(*_groupData);
        // Four values in the order of GroupMembers, the id last.
        object.Values = {Text(group.Name), NrbfValue::Boolean(group.State), Text(group.Color),
                         Text(group.Id())};
        return object;
    }

    NrbfGraph _graph;
    // String objects already in the graph, by their text.
    std::unordered_map<std::string_view, const NrbfObject*> _strings;
    // This and the layout pointers below lead into _graph and are set by DescribeClasses.
    const NrbfClassInfo* _storage = nullptr;
    const NrbfClassInfo* _components = nullptr;
    const NrbfClassInfo* _componentList = nullptr;
    const NrbfClassInfo* _componentData = nullptr;
    const NrbfClassInfo* _links = nullptr;
    const NrbfClassInfo* _linkList = nullptr;
    const NrbfClassInfo* _linkData = nullptr;
    const NrbfClassInfo* _groups = nullptr;
    const NrbfClassInfo* _groupList = nullptr;
    const NrbfClassInfo* _groupData = nullptr;
    const NrbfClassInfo* _vector2 = nullptr;
};

} // namespace

// Null is reserved for a root that is absent or of another class. Once the root's class fits, any
// further mismatch throws, so a caller can tell a foreign stream from a damaged one.
std::unique_ptr<LogicStorage> LogicStorage::FromGraph(const Engine::NrbfGraph& graph) {
    const NrbfObject* root = graph.Root();
    if (root == nullptr || !root->IsClass() || root->Class->Name != StorageClass) {
        return nullptr;
    }
    // A new reader for each graph starts the byte count at zero and holds no layout addresses from
    // an earlier graph, which its maps could mistake for current ones.
    return StorageReader().Read(*root);
}

// The writer is a temporary, so its pointers into the graph are gone once the finished graph has
// been returned.
Engine::NrbfGraph LogicStorage::ToGraph() const {
    return StorageWriter().Write(*this);
}

} // namespace Quelmar::Core
