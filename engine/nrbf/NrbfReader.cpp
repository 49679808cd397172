/*
 * Parses an MS-NRBF byte stream into an NrbfGraph, or throws an NrbfError that gives the byte
 * offset of the problem. ReadStream copies the input into the graph, then one reader moves a
 * single cursor over that copy: the header first, then records until MessageEnd, when Finish fills
 * in forward references and sets the root. Class and array records get their contents through
 * ReadValueRecord, which calls back into them for nested records. Both are registered by id before
 * their contents are read, so inner records can refer to them. Counts are checked against limits
 * or the bytes left before memory is sized from them.
 */
#include "engine/nrbf/NrbfReader.h"

#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfRecordType.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace Engine {

namespace {

// The largest tick count of a date (the last tick of the year 9999).
constexpr std::uint64_t MaxDateTicks = 3155378975999999999ULL;

// The caller must guarantee eight readable bytes, as IsUtf8 does. The copy through memcpy allows
// any alignment, and the mask is the same in each byte, so byte order does not matter.
bool IsAscii8(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

// Length of the well-formed UTF-8 sequence at p (at most `left` bytes), or 0 when it is not one:
// overlong forms, surrogates and code points past U+10FFFF are refused.
std::size_t Utf8SequenceLength(const std::uint8_t* p, std::size_t left, char32_t* codePoint) {
    // The lead byte is read before `left` is looked at, so `left` must be at least 1; both callers
    // make sure of that. When 0 is returned, `*codePoint` has not been written.
    std::uint8_t lead = p[0];
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    char32_t minimum;
    // The high bits of the lead byte give the length and its low bits start the value. `minimum`
    // is the smallest code point that needs this many bytes.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) cannot start a sequence, and neither can 0xF8 to
        // 0xFF.
        return 0;
    }
    if (length > left) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. E2 82 AC starts at 2, becomes 2 * 64 + 2 = 130,
        // then 130 * 64 + 44 = 8364, which is U+20AC.
        value = (value << 6) | (p[i] & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so this check is what refuses it as
    // overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *codePoint = value;
    return length;
}

bool IsUtf8(const std::uint8_t* p, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        // Skips plain ASCII eight bytes at a time. A block holding any other byte falls through to
        // the single steps below, and the fast path is tried again after each of them.
        if (size - i >= 8 && IsAscii8(p + i)) {
            i += 8;
            continue;
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t ignored;
        // The bytes remaining are passed as the bound, so a sequence cut off by the end of the
        // text counts as malformed rather than reading into the data that follows.
        std::size_t length = Utf8SequenceLength(p + i, size - i, &ignored);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// The invariant text of a decimal: an optional minus, digits, optionally a point and digits.
bool IsDecimalText(std::string_view text) {
    // Accepts "7" and "-12.50"; refuses an empty text, "+1", ".5" and "12.". There is no exponent
    // form and no limit on the number of digits.
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    if (text[i] != '.') {
        return false;
    }
    ++i;
    std::size_t fraction = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++fraction;
    }
    // Both conditions matter: "12." has no fraction digits, and "1.5x" stops before the end of the
    // text.
    return fraction > 0 && i == text.size();
}

// Smallest number of bytes one raw value of the type takes.
std::size_t MinimumPrimitiveSize(NrbfPrimitiveType type) {
    // ReadArray divides the bytes left by this to bound an element count, so a result may be too
    // small but must not be too large. The default covers the one-byte types and the
    // variable-length ones, which take at least one byte.
    switch (type) {
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
        return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
        return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
        return 8;
    default:
        return 1;
    }
}

std::string RecordName(std::uint8_t code) {
    return "record type " + std::to_string(code);
}

} // namespace

// Reads one stream into a graph. Records nest (an inline member inside a class inside an array),
// so reading recurses, bounded by NrbfLimits::MaxDepth.
class NrbfStreamReader {
public:
    static NrbfGraph ReadStream(std::span<const std::uint8_t> bytes) {
        // The values of a stream take about twice its size.
        NrbfGraph graph(2 * bytes.size() + 4096);
        // The graph keeps its own copy of the stream: its strings are views into it.
        graph._stream.assign(bytes.begin(), bytes.end());
        // The copy has to be complete before this line, because the constructor takes pointers
        // into the graph's buffer; assigning to the buffer later would leave them dangling.
        NrbfStreamReader reader(graph);
        reader.Read();
        return graph;
    }

private:
    // `_denseBound` is the largest id magnitude kept in a table: a stream of 4000 bytes gives 4000
    // / 4 + 1024 = 2024.
    explicit NrbfStreamReader(NrbfGraph& graph)
        : _graph(graph)
        , _begin(graph._stream.data())
        , _pos(_begin)
        , _end(_begin + graph._stream.size())
        , _denseBound(graph._stream.size() / 4 + 1024) {}

    void Read() {
        ReadHeader();
        for (;;) {
            // The type byte is consumed here, so each record method starts just after it and steps
            // back one byte when it needs the record's start.
            auto type = static_cast<NrbfRecordType>(ReadByte());
            switch (type) {
            case NrbfRecordType::MessageEnd:
                // Forward references can be resolved only now, as their targets may stand in any
                // later record. Bytes after MessageEnd are not read.
                Finish();
                return;
            case NrbfRecordType::BinaryLibrary:
                ReadLibrary();
                break;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                // False because an instance at the top level is not stored inline in another
                // record.
                ReadClass(type, false);
                break;
            case NrbfRecordType::BinaryObjectString:
                ReadString();
                break;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                ReadArray(type);
                break;
            default:
                // References, nulls and typed primitives land here: they are values and need an
                // owner to hold them. The 1 moves the reported offset back onto the type byte.
                Fail(RecordName(static_cast<std::uint8_t>(type)) +
                         " cannot stand at the top level of a stream",
                     1);
            }
        }
    }

    // A reference read before its target was defined. The slot is kept as owner and index, not as
    // a pointer to the value, because an array's `Values` may still grow and move its elements.
    struct PendingReference {
        NrbfObject* owner;
        std::size_t index;
        std::int32_t id;
    };

    // Counts the records open inside one another.
    class DepthGuard {
    public:
        // ReadClass and ReadArray each hold one of these for their whole run, which bounds the
        // call stack on deeply nested input. String records contain no other records and need
        // none.
        explicit DepthGuard(NrbfStreamReader& reader)
            : _reader(reader) {
            if (++_reader._depth > NrbfLimits::MaxDepth) {
                _reader.Fail("records nested deeper than " + std::to_string(NrbfLimits::MaxDepth));
            }
        }
        ~DepthGuard() { --_reader._depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        NrbfStreamReader& _reader;
    };

    // `back` is how many bytes the caller has already read past the faulty field, so the message
    // points at the field's start. It is clamped to the offset so that the subtraction cannot
    // wrap.
    [[noreturn]] void Fail(const std::string& what, std::size_t back = 0) const {
        std::size_t offset = static_cast<std::size_t>(_pos - _begin);
        offset -= std::min(offset, back);
        throw NrbfError("MS-NRBF: " + what + " (at byte " + std::to_string(offset) + ")");
    }

    std::size_t Left() const { return static_cast<std::size_t>(_end - _pos); }

    // Has to come before the cursor moves or bytes are used. Comparing with the bytes left,
    // instead of adding `count` to the cursor, keeps a huge count from overflowing a pointer.
    void Need(std::size_t count) {
        if (Left() < count) {
            Fail("stream ends inside a record: " + std::to_string(count) + " more bytes needed, " +
                 std::to_string(Left()) + " left");
        }
    }

    std::uint8_t ReadByte() {
        Need(1);
        return *_pos++;
    }

    // Reads a little-endian integer on a host of either byte order. The value is assembled
    // unsigned and converted at the end, so the shifts never touch a sign bit.
    template <class T>
    T ReadFixed() {
        Need(sizeof(T));
        std::make_unsigned_t<T> raw = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&raw, _pos, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i) {
                raw |= static_cast<std::make_unsigned_t<T>>(
                    static_cast<std::make_unsigned_t<T>>(_pos[i]) << (8 * i));
            }
        }
        _pos += sizeof(T);
        return static_cast<T>(raw);
    }

    std::int32_t ReadInt32() { return ReadFixed<std::int32_t>(); }

    // A count or length: not negative, and at most `limit`.
    std::size_t ReadCount(const char* what, std::size_t limit) {
        // Both failures pass 4 to point back at the count just read. The sign is tested first,
        // since a negative number cast to size_t would become a huge one.
        std::int32_t value = ReadInt32();
        if (value < 0) {
            Fail(std::string(what) + " is negative (" + std::to_string(value) + ")", 4);
        }
        if (static_cast<std::size_t>(value) > limit) {
            Fail(std::string(what) + " " + std::to_string(value) + " is past the limit of " +
                     std::to_string(limit),
                 4);
        }
        return static_cast<std::size_t>(value);
    }

    // The returned view points into the graph's copy of the stream, with no copy of the text made.
    // Length and encoding are both checked before the cursor passes the bytes, so an error offset
    // marks the start of the text.
    std::string_view ReadLengthPrefixedString() {
        // 7-bit encoded length, low groups first; five bytes at most for a 31-bit length.
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t byte = ReadByte();
            // The fifth byte may supply only bits 28 to 30. The test also refuses a set
            // continuation bit, since 0x80 is above 0x07, so the loop ends here at the latest.
            if (shift == 28 && byte > 0x07) {
                Fail("string length does not fit 31 bits", 1);
            }
            // For the bytes AC 02 the first gives 0x2C = 44 and the second 2 << 7 = 256, a length
            // of 300.
            length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (length > NrbfLimits::MaxStringBytes) {
            Fail("string of " + std::to_string(length) + " bytes is past the limit of " +
                 std::to_string(NrbfLimits::MaxStringBytes));
        }
        Need(length);
        if (!IsUtf8(_pos, length)) {
            Fail("string is not valid UTF-8");
        }
        std::string_view text(reinterpret_cast<const char*>(_pos), length);
        _pos += length;
        return text;
    }

    NrbfPrimitiveType ReadPrimitiveType(bool allowNull) {
        std::uint8_t code = ReadByte();
        // The check must precede the cast, so that later switches over the type see only known
        // enumerators.
        if (!IsNrbfPrimitiveType(code)) {
            Fail("unknown primitive type " + std::to_string(code), 1);
        }
        auto type = static_cast<NrbfPrimitiveType>(code);
        // A null "primitive" takes no bytes; allowed only where it stands for one value.
        if (type == NrbfPrimitiveType::Null && !allowNull) {
            Fail("primitive type Null where values are stored", 1);
        }
        return type;
    }

    // Reads the bare value with no record type byte in front; the type comes from the class's
    // member types, the array's element type or a typed primitive record.
    NrbfValue ReadPrimitive(NrbfPrimitiveType type) {
        switch (type) {
        case NrbfPrimitiveType::Boolean:
            // Any nonzero byte counts as true.
            return NrbfValue::Boolean(ReadByte() != 0);
        case NrbfPrimitiveType::Byte:
            return NrbfValue::Byte(ReadByte());
        case NrbfPrimitiveType::SByte:
            return NrbfValue::SByte(static_cast<std::int8_t>(ReadByte()));
        case NrbfPrimitiveType::Char: {
            // Utf8SequenceLength reads the lead byte unconditionally, so one byte has to be there.
            // A character takes one to four bytes, which is why its size is known only after
            // decoding.
            Need(1);
            char32_t codePoint = 0;
            std::size_t length = Utf8SequenceLength(_pos, Left(), &codePoint);
            if (length == 0) {
                Fail("character is not valid UTF-8");
            }
            _pos += length;
            return NrbfValue::Char(codePoint);
        }
        case NrbfPrimitiveType::Int16:
            return NrbfValue::Int16(ReadFixed<std::int16_t>());
        case NrbfPrimitiveType::UInt16:
            return NrbfValue::UInt16(ReadFixed<std::uint16_t>());
        case NrbfPrimitiveType::Int32:
            return NrbfValue::Int32(ReadFixed<std::int32_t>());
        case NrbfPrimitiveType::UInt32:
            return NrbfValue::UInt32(ReadFixed<std::uint32_t>());
        case NrbfPrimitiveType::Int64:
            return NrbfValue::Int64(ReadFixed<std::int64_t>());
        case NrbfPrimitiveType::UInt64:
            return NrbfValue::UInt64(ReadFixed<std::uint64_t>());
        case NrbfPrimitiveType::Single:
            // The bits are read as an integer of the same width and reinterpreted, so byte order
            // is handled in ReadFixed alone and NaN patterns need no special case.
            return NrbfValue::Single(std::bit_cast<float>(ReadFixed<std::uint32_t>()));
        case NrbfPrimitiveType::Double:
            return NrbfValue::Double(std::bit_cast<double>(ReadFixed<std::uint64_t>()));
        case NrbfPrimitiveType::TimeSpan:
            return NrbfValue::TimeSpan(ReadFixed<std::int64_t>());
        case NrbfPrimitiveType::DateTime: {
            std::uint64_t raw = ReadFixed<std::uint64_t>();
            // Only the low 62 bits are the tick count and are range-checked. The top two bits are
            // left out of the comparison but stay in the value passed on.
            if ((raw & 0x3FFFFFFFFFFFFFFFULL) > MaxDateTicks) {
                Fail("date past the year 9999", 8);
            }
            return NrbfValue::DateTime(raw);
        }
        case NrbfPrimitiveType::Decimal: {
            std::string_view text = ReadLengthPrefixedString();
            if (!IsDecimalText(text)) {
                // The quoted text is cut to 40 bytes so that a long string cannot swell the
                // message.
                Fail("decimal text \"" + std::string(text.substr(0, 40)) + "\" is not a number");
            }
            return NrbfValue::Decimal(text);
        }
        case NrbfPrimitiveType::String:
            return NrbfValue::PrimitiveString(ReadLengthPrefixedString());
        case NrbfPrimitiveType::Null:
            return NrbfValue();
        }
        Fail("unknown primitive type " + std::to_string(static_cast<int>(type)));
    }

    void ReadHeader() {
        if (Left() == 0) {
            Fail("empty input is not a stream");
        }
        std::uint8_t first = ReadByte();
        // Checked before any other field, so input of another kind is reported as not being a
        // stream instead of failing on some later value.
        if (first != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
            Fail("not a stream: it begins with " + RecordName(first) + ", not the stream header",
                 1);
        }
        // Only remembered here; the root object is defined by a later record and is looked up in
        // Finish.
        _rootId = ReadInt32();
        ReadInt32(); // header id: names the header objects of remoting calls, unused here
        std::int32_t major = ReadInt32();
        std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0) {
            Fail("unsupported format version " + std::to_string(major) + "." +
                 std::to_string(minor));
        }
    }

    void ReadLibrary() {
        std::int32_t id = ReadInt32();
        std::string_view name = ReadLengthPrefixedString();
        if (name.empty()) {
            Fail("library without a name");
        }
        // Tested before inserting, so exactly MaxLibraries entries are allowed.
        if (_libraries.size() >= NrbfLimits::MaxLibraries) {
            Fail("more than " + std::to_string(NrbfLimits::MaxLibraries) + " libraries");
        }
        // emplace does not replace an existing entry, so a repeated id is reported and the first
        // name stays in place.
        if (!_libraries.emplace(id, name).second) {
            Fail("library id " + std::to_string(id) + " defined twice");
        }
    }

    std::string_view Library(std::int32_t id) {
        // The library record must come before its first use, because there is no deferred lookup
        // as there is for objects. The error steps back 4 bytes, so call this right after reading
        // the id.
        auto found = _libraries.find(id);
        if (found == _libraries.end()) {
            Fail("reference to library id " + std::to_string(id) +
                     ", which no library record defined",
                 4);
        }
        return found->second;
    }

    // Ids are small in practice (positive for objects, negative for inline value types), so they
    // index tables; the tables are bounded by the stream's size (every id a valid stream uses
    // belongs to a record of several bytes), and far-off ids go to a map, so no id can force a
    // large table.
    std::vector<NrbfObject*>* DenseTable(std::int32_t id) {
        // Id 0 matches neither range and so goes to the map.
        if (id > 0 && static_cast<std::size_t>(id) <= _denseBound) {
            return &_positive;
        }
        // The smallest int32 is excluded before negating, as its positive counterpart does not fit
        // the type and `-id` would overflow.
        if (id < 0 && id != std::numeric_limits<std::int32_t>::min() &&
            static_cast<std::size_t>(-id) <= _denseBound) {
            return &_negative;
        }
        return nullptr;
    }

    // The slot is the id's magnitude, so 5 and -5 both give 5 but in different tables. Slot 0
    // stays unused. Widening to 64 bits makes the negation valid for every id.
    static std::size_t Slot(std::int32_t id) {
        return static_cast<std::size_t>(id > 0 ? id : -static_cast<std::int64_t>(id));
    }

    NrbfObject* Find(std::int32_t id) {
        if (std::vector<NrbfObject*>* table = DenseTable(id)) {
            std::size_t slot = Slot(id);
            // The table is only as long as the ids seen so far required, so a slot past its end
            // means the id is undefined, just like a null entry.
            return slot < table->size() ? (*table)[slot] : nullptr;
        }
        auto found = _sparse.find(id);
        return found == _sparse.end() ? nullptr : found->second;
    }

    // Creates the object in the graph and records its pointer under `id`. Ids must be unique
    // across strings, classes and arrays, since all three register here.
    NrbfObject& NewObject(std::int32_t id, std::size_t recordStart) {
        if (_graph._objectCount >= NrbfLimits::MaxObjects) {
            Fail("more than " + std::to_string(NrbfLimits::MaxObjects) + " objects");
        }
        if (Find(id) != nullptr) {
            // The cursor is moved back so that the error names the start of the record, although
            // its id and possibly more have already been read.
            _pos = _begin + recordStart;
            Fail("object id " + std::to_string(id) + " defined twice");
        }
        NrbfObject& object = _graph.NewObject();
        object.Id = id;
        if (std::vector<NrbfObject*>* table = DenseTable(id)) {
            std::size_t slot = Slot(id);
            if (slot >= table->size()) {
                // Doubling keeps the cost of rising ids low, and the cap stops it at the last
                // usable slot. With ids 1, 2, 3, 4 the size goes from 0 to 2, then 4, stays, then
                // 8; a jump to 100 gives 101.
                table->resize(std::max(slot + 1, std::min(2 * table->size(), _denseBound + 1)),
                              nullptr);
            }
            (*table)[slot] = &object;
        } else {
            _sparse.emplace(id, &object);
        }
        return object;
    }

    void CountValues(std::size_t count) {
        // A running total over all classes and arrays. It is needed beside the per-record checks
        // because a short record can reuse a large class description, and null runs fill many
        // elements from a few bytes.
        _values += count;
        if (_values > NrbfLimits::MaxValues) {
            Fail("more than " + std::to_string(NrbfLimits::MaxValues) + " values");
        }
    }

    // Reads what follows a binary type code, which depends on the code: a primitive type, a class
    // name, or a class name with a library id. The other codes have nothing after them, so no byte
    // may be read for them.
    NrbfMemberType ReadAdditionalInfo(NrbfBinaryType binary) {
        NrbfMemberType type;
        type.Binary = binary;
        switch (binary) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            type.Primitive = ReadPrimitiveType(false);
            break;
        case NrbfBinaryType::SystemClass:
            type.ClassName = ReadLengthPrefixedString();
            break;
        case NrbfBinaryType::Class:
            type.ClassName = ReadLengthPrefixedString();
            type.LibraryName = Library(ReadInt32());
            break;
        default:
            break;
        }
        return type;
    }

    NrbfBinaryType ReadBinaryType() {
        std::uint8_t code = ReadByte();
        // Relies on PrimitiveArray being the highest code, with no gaps below it.
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            Fail("unknown binary type " + std::to_string(code), 1);
        }
        return static_cast<NrbfBinaryType>(code);
    }

    // Reads the names, then the types if the record carries them, then the library id, in stream
    // order. Records without types leave `MemberTypes` empty, which ReadClass takes as a sign that
    // each member is a full record.
    const NrbfClassInfo* ReadClassInfo(NrbfRecordType type) {
        NrbfClassInfo info;
        info.Name = ReadLengthPrefixedString();
        // Every member name takes at least one byte.
        std::size_t count = ReadCount("member count", Left());
        info.MemberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            info.MemberNames.emplace_back(ReadLengthPrefixedString());
        }
        bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                     type == NrbfRecordType::ClassWithMembersAndTypes;
        if (typed) {
            Need(count);
            std::vector<NrbfBinaryType> binaries(count);
            // The stream stores all the type codes first and the additional details after them, so
            // two passes are needed; reading both in one loop would take the second member's code
            // for the first one's details.
            for (std::size_t i = 0; i < count; ++i) {
                binaries[i] = ReadBinaryType();
            }
            info.MemberTypes.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                info.MemberTypes.push_back(ReadAdditionalInfo(binaries[i]));
            }
        }
        if (type == NrbfRecordType::ClassWithMembers ||
            type == NrbfRecordType::ClassWithMembersAndTypes) {
            info.LibraryName = Library(ReadInt32());
        }
        // The description is stored in the graph because later ClassWithId records share it
        // through the instance that first used it.
        return &_graph.AddClassInfo(std::move(info));
    }

    // One record that stands for a value: a member of a class without a primitive type, or an
    // element of an array of records. A run of nulls is allowed only in arrays (`nullRun` set).
    NrbfValue ReadValueRecord(NrbfObject& owner, std::size_t index, std::size_t* nullRun) {
        // Loops because library records may stand in front of the value. They are consumed without
        // recursion, so a long series of them uses no stack.
        for (;;) {
            auto type = static_cast<NrbfRecordType>(ReadByte());
            switch (type) {
            case NrbfRecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case NrbfRecordType::ObjectNull:
                return NrbfValue();
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: {
                if (nullRun == nullptr) {
                    Fail("a run of nulls outside an array", 1);
                }
                std::size_t count = type == NrbfRecordType::ObjectNullMultiple256
                                        ? ReadByte()
                                        : ReadCount("null count", NrbfLimits::MaxArrayLength);
                // ReadArray takes a run of 0 to mean a single value, so an empty run would wrongly
                // add one element.
                if (count == 0) {
                    Fail("a run of zero nulls");
                }
                *nullRun = count;
                return NrbfValue();
            }
            case NrbfRecordType::MemberReference: {
                std::int32_t id = ReadInt32();
                // A target already registered is linked at once. This includes an enclosing class
                // or array still being read, which is how cycles are formed.
                if (NrbfObject* target = Find(id)) {
                    return NrbfValue(target);
                }
                // The null returned here holds the slot until Finish overwrites it. That depends
                // on the caller storing it at exactly `index` in the owner's values.
                _pending.push_back({&owner, index, id});
                return NrbfValue();
            }
            case NrbfRecordType::MemberPrimitiveTyped:
                // Null is allowed as the type because this record stands for one value; the result
                // is the same as for ObjectNull.
                return ReadPrimitive(ReadPrimitiveType(true));
            case NrbfRecordType::BinaryObjectString:
                return NrbfValue(&ReadString());
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                // True marks the instance as written inline where its value belongs.
                return NrbfValue(&ReadClass(type, true));
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return NrbfValue(&ReadArray(type));
            default:
                Fail(RecordName(static_cast<std::uint8_t>(type)) + " where a value was expected",
                     1);
            }
        }
    }

    NrbfObject& ReadString() {
        // Steps back over the type byte that the caller consumed, so a duplicate id is reported at
        // the start of the record.
        std::size_t start = static_cast<std::size_t>(_pos - _begin) - 1;
        std::int32_t id = ReadInt32();
        std::string_view text = ReadLengthPrefixedString();
        NrbfObject& object = NewObject(id, start);
        object.ObjectKind = NrbfObject::Kind::String;
        object.Text = text;
        return object;
    }

    // Reads one instance: its id, its description (new or borrowed from an earlier instance), then
    // one value per member in declared order. `isInline` records where the instance stood in the
    // stream and becomes `IsValueType`.
    NrbfObject& ReadClass(NrbfRecordType type, bool isInline) {
        DepthGuard depth(*this);
        std::size_t start = static_cast<std::size_t>(_pos - _begin) - 1;
        std::int32_t id = ReadInt32();
        const NrbfClassInfo* info;
        if (type == NrbfRecordType::ClassWithId) {
            std::int32_t metadataId = ReadInt32();
            // The id names an earlier object, not a description as such. It must be a class
            // instance, since strings and arrays have no `Class` to borrow.
            NrbfObject* described = Find(metadataId);
            if (described == nullptr || !described->IsClass()) {
                Fail("class record refers to object id " + std::to_string(metadataId) +
                         ", which is not an earlier class instance",
                     4);
            }
            info = described->Class;
        } else {
            info = ReadClassInfo(type);
        }
        // Registered before the members are read, so that a member can refer back to this
        // instance.
        NrbfObject& object = NewObject(id, start);
        object.ObjectKind = NrbfObject::Kind::Class;
        object.Class = info;
        object.IsValueType = isInline;
        std::size_t count = info->MemberNames.size();
        // Every member value takes at least one byte.
        Need(count);
        CountValues(count);
        object.Values.resize(count);
        // Also false for a typed class without members, which makes no difference as the loop
        // below then does not run.
        bool typed = !info->MemberTypes.empty();
        for (std::size_t i = 0; i < count; ++i) {
            // A member declared primitive is stored as a bare value with no type byte. Any other
            // member, strings included, starts with a record type.
            if (typed && info->MemberTypes[i].Binary == NrbfBinaryType::Primitive) {
                object.Values[i] = ReadPrimitive(info->MemberTypes[i].Primitive);
            } else {
                object.Values[i] = ReadValueRecord(object, i, nullptr);
            }
        }
        return object;
    }

    // Reads the shape and element type first, then the elements. All dimensions end up in one flat
    // `Values` list, with `Lengths` keeping the size of each.
    NrbfObject& ReadArray(NrbfRecordType type) {
        DepthGuard depth(*this);
        std::size_t start = static_cast<std::size_t>(_pos - _begin) - 1;
        std::int32_t id = ReadInt32();
        NrbfArrayInfo info;
        std::size_t count = 0;
        if (type == NrbfRecordType::BinaryArray) {
            std::uint8_t kindCode = ReadByte();
            if (kindCode > static_cast<std::uint8_t>(NrbfBinaryArrayType::RectangularOffset)) {
                Fail("unknown array kind " + std::to_string(kindCode), 1);
            }
            auto kind = static_cast<NrbfBinaryArrayType>(kindCode);
            bool offsets = kind >= NrbfBinaryArrayType::SingleOffset;
            // The three offset kinds follow the three plain ones in the same order, so the
            // remainder gives the shape: 5 % 3 = 2 is rectangular, and being at least SingleOffset
            // it also has lower bounds.
            auto base = static_cast<NrbfBinaryArrayType>(kindCode % 3);
            info.ArrayKind = base == NrbfBinaryArrayType::Single ? NrbfArrayInfo::Kind::Single
                             : base == NrbfBinaryArrayType::Jagged
                                 ? NrbfArrayInfo::Kind::Jagged
                                 : NrbfArrayInfo::Kind::Rectangular;
            std::size_t rank = ReadCount("array rank", NrbfLimits::MaxRank);
            // Single and jagged arrays have exactly one dimension here; a jagged array's inner
            // arrays are elements with records of their own. Rank 0 would leave `count` at 1 with
            // no lengths.
            if (rank == 0 || (base != NrbfBinaryArrayType::Rectangular && rank != 1)) {
                Fail("array of rank " + std::to_string(rank) + " cannot be of this kind", 4);
            }
            count = 1;
            for (std::size_t i = 0; i < rank; ++i) {
                std::size_t length = ReadCount("array length", NrbfLimits::MaxArrayLength);
                info.Lengths.push_back(static_cast<std::int32_t>(length));
                // The limit is tested after each factor, so the product cannot build up over many
                // dimensions. Lengths 3 and 4 give 12 elements, and a zero length makes the array
                // empty.
                count *= length;
                if (count > NrbfLimits::MaxArrayLength) {
                    Fail("array of more than " + std::to_string(NrbfLimits::MaxArrayLength) +
                         " elements");
                }
            }
            if (offsets) {
                for (std::size_t i = 0; i < rank; ++i) {
                    std::int32_t bound = ReadInt32();
                    // The last index is bound + length - 1 and must fit an int32. A bound of
                    // 2147483640 with length 8 ends at 2147483647 and passes; length 9 is refused.
                    // The sum is taken in 64 bits so that it cannot overflow.
                    if (static_cast<std::int64_t>(bound) + info.Lengths[i] >
                        static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
                        Fail("array bounds past the largest index", 4);
                    }
                    info.LowerBounds.push_back(bound);
                }
            }
            info.ElementType = ReadAdditionalInfo(ReadBinaryType());
        } else {
            count = ReadCount("array length", NrbfLimits::MaxArrayLength);
            info.Lengths.push_back(static_cast<std::int32_t>(count));
            if (type == NrbfRecordType::ArraySinglePrimitive) {
                info.ElementType = NrbfMemberType::OfPrimitive(ReadPrimitiveType(false));
            } else if (type == NrbfRecordType::ArraySingleString) {
                info.ElementType = NrbfMemberType::OfString();
            } else {
                info.ElementType = NrbfMemberType::OfObject();
            }
        }
        // Counts the declared length once, before any storage is made, so null runs need no
        // counting of their own later.
        CountValues(count);

        // As with classes, the array is registered before its elements, so an element may refer to
        // the array that holds it.
        NrbfObject& object = NewObject(id, start);
        object.ObjectKind = NrbfObject::Kind::Array;
        object.Array = &_graph._arrays.emplace_back(std::move(info));
        const NrbfMemberType& element = object.Array->ElementType;
        if (element.Binary == NrbfBinaryType::Primitive) {
            // Checked before the resize, so a short stream cannot claim a huge array. Dividing
            // avoids an overflowing product: with 20 bytes left, at most 20 / 4 = 5 Int32 values
            // fit.
            if (count > Left() / MinimumPrimitiveSize(element.Primitive)) {
                Fail("array of " + std::to_string(count) + " " +
                     std::string(NrbfPrimitiveTypeName(element.Primitive)) +
                     " values is longer than the rest of the stream");
            }
            object.Values.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                object.Values[i] = ReadPrimitive(element.Primitive);
            }
            return object;
        }
        // Elements are records; a null run stands for many, so memory follows what is read.
        object.Values.reserve(std::min(count, Left()));
        while (object.Values.size() < count) {
            std::size_t run = 0;
            // The current size is the index this element will get, which is what a pending
            // reference needs. `run` stays 0 unless the record was a run of nulls.
            NrbfValue value = ReadValueRecord(object, object.Values.size(), &run);
            if (run == 0) {
                object.Values.push_back(value);
                continue;
            }
            // The size is below `count` inside the loop, so the subtraction cannot wrap. With 4 of
            // 10 elements read, a run of 6 fills the array and a run of 7 is refused.
            if (run > count - object.Values.size()) {
                Fail("a run of " + std::to_string(run) + " nulls past the end of its array");
            }
            // The added elements are default values, the same null that ObjectNull gives.
            object.Values.resize(object.Values.size() + run);
        }
        return object;
    }

    // Runs once, after the last record, when every id the stream defines is registered. An id
    // still not found is therefore an error and not a forward reference.
    void Finish() {
        for (const PendingReference& reference : _pending) {
            NrbfObject* target = Find(reference.id);
            if (target == nullptr) {
                Fail("reference to object id " + std::to_string(reference.id) +
                     ", which the stream does not define");
            }
            // The owner's list has its final size by now, so the saved index is valid and points
            // at the null put there as a placeholder.
            reference.owner->Values[reference.index] = NrbfValue(target);
        }
        // The header's root id may name any kind of object, but the object must exist, so a graph
        // that is returned has its root set.
        NrbfObject* root = Find(_rootId);
        if (root == nullptr) {
            Fail("the root object id " + std::to_string(_rootId) + " is not in the stream");
        }
        _graph._root = root;
    }

    NrbfGraph& _graph;
    // Must stay declared before `_pos` and `_end`: members are initialised in declaration order,
    // and both are computed from it.
    const std::uint8_t* _begin;
    const std::uint8_t* _pos;
    const std::uint8_t* _end;
    std::int32_t _rootId = 0;
    int _depth = 0;
    // Grows over the whole stream and is never reduced, unlike `_depth`, which falls again when a
    // record ends.
    std::size_t _values = 0;
    std::size_t _denseBound;
    // Indexed by id magnitude, with null for ids not defined. The tables and the map hold plain
    // pointers to objects created by the graph.
    std::vector<NrbfObject*> _positive;
    std::vector<NrbfObject*> _negative;
    std::unordered_map<std::int32_t, NrbfObject*> _sparse;
    // Kept apart from the object tables, so a library and an object may use the same number.
    std::unordered_map<std::int32_t, std::string_view> _libraries;
    std::vector<PendingReference> _pending;
};

// The reader exists only for this call. On malformed input the exception leaves before a graph is
// returned, so callers do not receive a partly filled one.
NrbfGraph ReadNrbf(std::span<const std::uint8_t> bytes) {
    return NrbfStreamReader::ReadStream(bytes);
}

} // namespace Engine
