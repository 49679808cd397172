/*
 * Serialises an object graph in one forward pass. `Write` emits the header, then works through a
 * queue that starts with the root. Values that need a record go through `ValueRecord`, which
 * writes a new string or value type in place, and queues any other new object behind a reference
 * to its id. One counter supplies the ids of objects and libraries, and three maps decide whether
 * an object, class layout or library is written in full or by number. A writer serves one call of
 * `Write`, and the graph must stay unchanged meanwhile.
 */
#include "engine/nrbf/NrbfWriter.h"

#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfRecordType.h"

#include <bit>
#include <limits>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

class NrbfStreamWriter {
public:
    explicit NrbfStreamWriter(const NrbfGraph& graph)
        : _graph(graph) {}

    std::vector<std::uint8_t> Write() {
        const NrbfObject* root = _graph.Root();
        if (root == nullptr) {
            throw NrbfError("MS-NRBF: the graph to write has no root");
        }
        _out.reserve(4096);
        Record(NrbfRecordType::SerializedStreamHeader);
        Int32(1);  // root id
        Int32(-1); // header id: no remoting headers
        Int32(1);  // major version
        Int32(0);  // minor version
        // The first `NextId` gives 1, which must match the root id in the header, so no id may be
        // taken before this.
        _ids.emplace(root, NextId());
        _queue.push_back(root);
        // Objects referred to by reference are written after the one that refers to them, in
        // the order they were first met: breadth first from the root.
        for (std::size_t i = 0; i < _queue.size(); ++i) {
            // The index and the copied pointer matter: `WriteObject` may append to `_queue` and
            // reallocate it, which would invalidate iterators and references into it.
            const NrbfObject* object = _queue[i];
            WriteObject(*object, _ids.at(object));
        }
        Record(NrbfRecordType::MessageEnd);
        return std::move(_out);
    }

private:
    std::int32_t NextId() { return _nextId++; }

    void Byte(std::uint8_t value) { _out.push_back(value); }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    template <class T>
    void Fixed(T value) {
        // Low byte first, whatever the host's byte order: 258 as an Int32 gives 02 01 00 00.
        // Shifting the unsigned form brings in zeros, and -1 gives four FF bytes.
        auto raw = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            _out.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
        }
    }

    void Int32(std::int32_t value) { Fixed(value); }

    // The prefix counts bytes, not characters, in groups of seven bits, lowest first, with the top
    // bit set on all but the last. A length of 300 gives AC 02: 300 | 0x80 cut to a byte is AC,
    // and 300 >> 7 is 2. An empty text is a single 00.
    void String(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw NrbfError("MS-NRBF: a string longer than 2 GiB cannot be written");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        _out.insert(_out.end(), text.begin(), text.end());
    }

    // Expects a Unicode scalar value; `Primitive` refuses surrogates and values above 0x10FFFF
    // before it calls this. U+20AC takes the three-byte branch and gives E2 82 AC.
    void Utf8(char32_t codePoint) {
        if (codePoint < 0x80) {
            Byte(static_cast<std::uint8_t>(codePoint));
        } else if (codePoint < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (codePoint >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            Byte(static_cast<std::uint8_t>(0xE0 | (codePoint >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F)));
        } else {
            Byte(static_cast<std::uint8_t>(0xF0 | (codePoint >> 18)));
            Byte(static_cast<std::uint8_t>(0x80 | ((codePoint >> 12) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F)));
        }
    }

    // The raw bytes of a primitive, without a record.
    void Primitive(const NrbfValue& value) {
        switch (value.PrimitiveType()) {
        case NrbfPrimitiveType::Boolean:
            Byte(value.AsBoolean() ? 1 : 0);
            break;
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            // Signed values are held sign-extended to 64 bits, so the cast keeps the right low
            // byte: SByte -1 becomes FF. The 16-bit and 32-bit cases narrow in the same way.
            Byte(static_cast<std::uint8_t>(value.RawBits()));
            break;
        case NrbfPrimitiveType::Char:
            if (value.AsChar() > 0x10FFFF ||
                (value.AsChar() >= 0xD800 && value.AsChar() <= 0xDFFF)) {
                throw NrbfError("MS-NRBF: a character that is not a Unicode scalar value");
            }
            Utf8(value.AsChar());
            break;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            Fixed(static_cast<std::uint16_t>(value.RawBits()));
            break;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            Fixed(static_cast<std::uint32_t>(value.RawBits()));
            break;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            Fixed(value.RawBits());
            break;
        case NrbfPrimitiveType::Decimal:
        case NrbfPrimitiveType::String:
            String(value.AsText());
            break;
        case NrbfPrimitiveType::Null:
            break;
        }
    }

    // Announces a library once. It writes a whole record of its own, so callers must run it before
    // they start the record that names the library. The map keys are views of the names, not
    // copies.
    void Library(std::string_view name) {
        if (name.empty() || _libraries.contains(name)) {
            return;
        }
        std::int32_t id = NextId();
        _libraries.emplace(name, id);
        Record(NrbfRecordType::BinaryLibrary);
        Int32(id);
        String(name);
    }

    // `at` throws `std::out_of_range` for a name that `Library` has not entered, so that call must
    // come first.
    std::int32_t LibraryId(std::string_view name) const { return _libraries.at(name); }

    // Writes what the one-byte type code leaves open: the primitive type, or the class name and,
    // for `Class`, also the library id. The other codes add no bytes.
    void AdditionalInfo(const NrbfMemberType& type) {
        switch (type.Binary) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(type.Primitive));
            break;
        case NrbfBinaryType::SystemClass:
            String(type.ClassName);
            break;
        case NrbfBinaryType::Class:
            // `Library` skips empty names, so without this test the lookup below would fail
            // without telling which type is at fault.
            if (type.LibraryName.empty()) {
                throw NrbfError("MS-NRBF: class type " + type.ClassName + " names no library");
            }
            String(type.ClassName);
            Int32(LibraryId(type.LibraryName));
            break;
        default:
            break;
        }
    }

    // A value where the stream holds a record: nulls, typed primitives, objects inline the first
    // time (strings, value types) or by reference.
    void ValueRecord(const NrbfValue& value) {
        switch (value.GetKind()) {
        case NrbfValue::Kind::Null:
            Record(NrbfRecordType::ObjectNull);
            return;
        case NrbfValue::Kind::Primitive:
            Record(NrbfRecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(value.PrimitiveType()));
            Primitive(value);
            return;
        case NrbfValue::Kind::Object:
            break;
        }
        const NrbfObject* object = value.Object();
        // Whatever its kind, an object met before becomes a reference, which keeps shared objects
        // shared and ends cycles.
        auto known = _ids.find(object);
        if (known != _ids.end()) {
            Record(NrbfRecordType::MemberReference);
            Int32(known->second);
            return;
        }
        if (object->IsString()) {
            std::int32_t id = NextId();
            _ids.emplace(object, id);
            WriteObject(*object, id);
            return;
        }
        if (object->IsClass() && object->IsValueType) {
            // Value types carry negative ids, from the one counter of all ids.
            std::int32_t id = -NextId();
            // Entered before the members are written, so a member that leads back to this object
            // becomes a reference instead of recursing without end.
            _ids.emplace(object, id);
            // Other classes and arrays wait in the queue, so nested value types are what deepens
            // the call stack. Level 64 is still written; level 65 throws.
            if (++_depth > NrbfLimits::MaxDepth) {
                throw NrbfError("MS-NRBF: value types nested deeper than " +
                                std::to_string(NrbfLimits::MaxDepth));
            }
            WriteObject(*object, id);
            --_depth;
            return;
        }
        std::int32_t id = NextId();
        _ids.emplace(object, id);
        // The reference goes out now and the object later, so the stream holds the id before its
        // definition.
        _queue.push_back(object);
        Record(NrbfRecordType::MemberReference);
        Int32(id);
    }

    // Array elements that are records, runs of nulls joined.
    void ElementRecords(const std::pmr::vector<NrbfValue>& values) {
        // The loop header has no step: a value advances by one, a run by its length. Three nulls
        // and a string give `ObjectNullMultiple256` with a count of 3, then the string.
        for (std::size_t i = 0; i < values.size();) {
            if (!values[i].IsNull()) {
                ValueRecord(values[i]);
                ++i;
                continue;
            }
            std::size_t run = 1;
            while (i + run < values.size() && values[i + run].IsNull()) {
                ++run;
            }
            if (run == 1) {
                Record(NrbfRecordType::ObjectNull);
            } else if (run < 256) {
                // The count is a single byte here, so 255 is the longest run this form can hold;
                // 256 takes the four-byte form.
                Record(NrbfRecordType::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(run));
            } else {
                Record(NrbfRecordType::ObjectNullMultiple);
                Int32(static_cast<std::int32_t>(run));
            }
            i += run;
        }
    }

    // Primitives of a declared type are written without a type code, so a mismatch would shift
    // everything after it. An Int32 where Int64 is declared would leave the stream four bytes
    // short.
    void CheckPrimitive(const NrbfValue& value, NrbfPrimitiveType type, const std::string& where) {
        if (!value.Is(type)) {
            throw NrbfError("MS-NRBF: " + where + " is declared " +
                            std::string(NrbfPrimitiveTypeName(type)) + " but holds " +
                            (value.IsPrimitive()
                                 ? std::string(NrbfPrimitiveTypeName(value.PrimitiveType()))
                             : value.IsNull() ? "a null"
                                              : "an object"));
        }
    }

    // Writes the full record under an id that the caller has already entered in `_ids`; strings,
    // classes and arrays each have their own form.
    void WriteObject(const NrbfObject& object, std::int32_t id) {
        switch (object.ObjectKind) {
        case NrbfObject::Kind::String:
            Record(NrbfRecordType::BinaryObjectString);
            Int32(id);
            String(object.Text);
            return;
        case NrbfObject::Kind::Class:
            WriteClass(object, id);
            return;
        case NrbfObject::Kind::Array:
            WriteArray(object, id);
            return;
        }
    }

    void WriteClass(const NrbfObject& object, std::int32_t id) {
        const NrbfClassInfo& info = *object.Class;
        // Values belong to members by position, so the counts must agree before any of the object
        // is written.
        if (object.Values.size() != info.MemberNames.size()) {
            throw NrbfError("MS-NRBF: an object of " + info.Name + " has " +
                            std::to_string(object.Values.size()) + " values for " +
                            std::to_string(info.MemberNames.size()) + " members");
        }
        bool typed = info.HasMemberTypes();
        // Layouts are told apart by address, not by name. A later object carries its own id and
        // that of the first object written with the layout, then its values in the same form.
        auto described = _layouts.find(&info);
        if (described != _layouts.end()) {
            Record(NrbfRecordType::ClassWithId);
            Int32(id);
            Int32(described->second);
        } else {
            // Entered before the values, because a value type nested among them may use the same
            // layout. The id is negative when this object is itself an inline value type.
            _layouts.emplace(&info, id);
            // These calls may write records and take ids, so all of them must come before this
            // object's own record byte.
            Library(info.LibraryName);
            for (const NrbfMemberType& type : info.MemberTypes) {
                Library(type.LibraryName);
            }
            if (info.IsSystemClass()) {
                Record(typed ? NrbfRecordType::SystemClassWithMembersAndTypes
                             : NrbfRecordType::SystemClassWithMembers);
            } else {
                Record(typed ? NrbfRecordType::ClassWithMembersAndTypes
                             : NrbfRecordType::ClassWithMembers);
            }
            Int32(id);
            String(info.Name);
            Int32(static_cast<std::int32_t>(info.MemberNames.size()));
            for (const std::string& name : info.MemberNames) {
                String(name);
            }
            if (typed) {
                // All type codes come first, then all the details in the same order, so the two
                // loops cannot be merged.
                for (const NrbfMemberType& type : info.MemberTypes) {
                    Byte(static_cast<std::uint8_t>(type.Binary));
                }
                for (const NrbfMemberType& type : info.MemberTypes) {
                    AdditionalInfo(type);
                }
            }
            if (!info.IsSystemClass()) {
                Int32(LibraryId(info.LibraryName));
            }
        }
        for (std::size_t i = 0; i < object.Values.size(); ++i) {
            const NrbfValue& value = object.Values[i];
            // A member declared primitive is bare bytes. Anything else, including every member of
            // an untyped layout, needs a record that says what it is.
            if (typed && info.MemberTypes[i].Binary == NrbfBinaryType::Primitive) {
                CheckPrimitive(value, info.MemberTypes[i].Primitive,
                               "member " + info.MemberNames[i] + " of " + info.Name);
                Primitive(value);
            } else {
                ValueRecord(value);
            }
        }
    }

    void WriteArray(const NrbfObject& object, std::int32_t id) {
        const NrbfArrayInfo& info = *object.Array;
        const NrbfMemberType& element = info.ElementType;
        // The lengths multiply to the number of values: 2 by 3 needs 6, and a zero length needs
        // none. Without lengths the product stays 1, so that case is tested separately.
        std::size_t count = 1;
        for (std::int32_t length : info.Lengths) {
            count *= static_cast<std::size_t>(length);
        }
        if (info.Lengths.empty() || count != object.Values.size()) {
            throw NrbfError("MS-NRBF: an array's elements do not match its lengths");
        }
        bool zeroBased = true;
        for (std::int32_t bound : info.LowerBounds) {
            zeroBased = zeroBased && bound == 0;
        }
        // The three short records hold one length and neither rank nor lower bounds, so jagged,
        // multi-dimensional and offset arrays take the general form, as do arrays of other element
        // types.
        bool single =
            info.ArrayKind == NrbfArrayInfo::Kind::Single && info.Lengths.size() == 1 && zeroBased;
        if (single && element.Binary == NrbfBinaryType::Object) {
            Record(NrbfRecordType::ArraySingleObject);
            Int32(id);
            Int32(info.Lengths[0]);
        } else if (single && element.Binary == NrbfBinaryType::String) {
            Record(NrbfRecordType::ArraySingleString);
            Int32(id);
            Int32(info.Lengths[0]);
        } else if (single && element.Binary == NrbfBinaryType::Primitive) {
            Record(NrbfRecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(info.Lengths[0]);
            Byte(static_cast<std::uint8_t>(element.Primitive));
        } else {
            Library(element.LibraryName);
            Record(NrbfRecordType::BinaryArray);
            Int32(id);
            auto kind = static_cast<std::uint8_t>(info.ArrayKind);
            // The offset kinds sit three above the plain ones: `Rectangular` 2 becomes
            // `RectangularOffset` 5, which announces that lower bounds follow the lengths.
            Byte(static_cast<std::uint8_t>(zeroBased ? kind : kind + 3));
            Int32(static_cast<std::int32_t>(info.Lengths.size()));
            for (std::int32_t length : info.Lengths) {
                Int32(length);
            }
            if (!zeroBased) {
                for (std::int32_t bound : info.LowerBounds) {
                    Int32(bound);
                }
            }
            Byte(static_cast<std::uint8_t>(element.Binary));
            AdditionalInfo(element);
        }
        // Primitive elements are packed without records, so a null among them cannot be expressed
        // and `CheckPrimitive` throws.
        if (element.Binary == NrbfBinaryType::Primitive) {
            for (const NrbfValue& value : object.Values) {
                CheckPrimitive(value, element.Primitive, "an element of an array");
                Primitive(value);
            }
        } else {
            ElementRecords(object.Values);
        }
    }

    const NrbfGraph& _graph;
    std::vector<std::uint8_t> _out;
    // Shared by all objects and libraries, so a value type's negated id never repeats the number
    // of another id.
    std::int32_t _nextId = 1;
    int _depth = 0;
    // Holds queued objects as well as written ones, so an object enters the queue at most once.
    std::unordered_map<const NrbfObject*, std::int32_t> _ids;
    // Maps a layout to the id of the first object written with it.
    std::unordered_map<const NrbfClassInfo*, std::int32_t> _layouts;
    std::unordered_map<std::string_view, std::int32_t> _libraries;
    std::vector<const NrbfObject*> _queue;
};

} // namespace

// A new writer for each call starts the ids at 1 again, and a throw discards the partial output.
std::vector<std::uint8_t> WriteNrbf(const NrbfGraph& graph) {
    return NrbfStreamWriter(graph).Write();
}

} // namespace Engine
