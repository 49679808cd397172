#pragma once

#include "engine/nrbf/NrbfPrimitiveType.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace Engine {

struct NrbfObject;

/// One member value or array element of a stored graph: a null, a primitive, or an object of the
/// graph (a class instance, an array or a string). Small and trivially copyable; an object value
/// and a text-valued primitive point into the graph that made them and must not outlive it.
class NrbfValue {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Object };

    /// A null.
    NrbfValue() = default;
    /// A value of the graph's object; a null pointer gives a null.
    explicit NrbfValue(const NrbfObject* object)
        : _kind(object ? Kind::Object : Kind::Null)
        , _object(object) {}

    static NrbfValue Boolean(bool value) { return Bits(NrbfPrimitiveType::Boolean, value ? 1 : 0); }
    static NrbfValue Byte(std::uint8_t value) { return Bits(NrbfPrimitiveType::Byte, value); }
    /// A character as its Unicode code point.
    static NrbfValue Char(char32_t value) { return Bits(NrbfPrimitiveType::Char, value); }
    static NrbfValue Double(double value) {
        return Bits(NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
    }
    static NrbfValue Int16(std::int16_t value) { return Signed(NrbfPrimitiveType::Int16, value); }
    static NrbfValue Int32(std::int32_t value) { return Signed(NrbfPrimitiveType::Int32, value); }
    static NrbfValue Int64(std::int64_t value) { return Signed(NrbfPrimitiveType::Int64, value); }
    static NrbfValue SByte(std::int8_t value) { return Signed(NrbfPrimitiveType::SByte, value); }
    static NrbfValue Single(float value) {
        return Bits(NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
    }
    /// A time span in ticks of 100 ns.
    static NrbfValue TimeSpan(std::int64_t ticks) {
        return Signed(NrbfPrimitiveType::TimeSpan, ticks);
    }
    /// A date as stored: ticks in the low 62 bits, the kind (unspecified, UTC, local) above.
    static NrbfValue DateTime(std::uint64_t raw) { return Bits(NrbfPrimitiveType::DateTime, raw); }
    static NrbfValue UInt16(std::uint16_t value) { return Bits(NrbfPrimitiveType::UInt16, value); }
    static NrbfValue UInt32(std::uint32_t value) { return Bits(NrbfPrimitiveType::UInt32, value); }
    static NrbfValue UInt64(std::uint64_t value) { return Bits(NrbfPrimitiveType::UInt64, value); }
    /// A decimal as its invariant text ("-12.50"). The text must live as long as the value
    /// (`NrbfGraph::KeepText`).
    static NrbfValue Decimal(std::string_view text) {
        return Text(NrbfPrimitiveType::Decimal, text);
    }
    /// A string held as a primitive (not as a string object, so it cannot be shared). The text
    /// must live as long as the value.
    static NrbfValue PrimitiveString(std::string_view text) {
        return Text(NrbfPrimitiveType::String, text);
    }

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsObject() const { return _kind == Kind::Object; }
    bool IsPrimitive() const { return _kind == Kind::Primitive; }
    /// Whether this is a primitive of that type.
    bool Is(NrbfPrimitiveType type) const { return _kind == Kind::Primitive && _type == type; }
    /// The primitive type; `Null` for a null or an object.
    NrbfPrimitiveType PrimitiveType() const {
        return _kind == Kind::Primitive ? _type : NrbfPrimitiveType::Null;
    }

    /// The object, or null for a null or a primitive.
    const NrbfObject* Object() const { return _kind == Kind::Object ? _object : nullptr; }

    // Typed reads. Each raises `NrbfError` when the value is not a primitive of that type.
    bool AsBoolean() const { return Checked(NrbfPrimitiveType::Boolean) != 0; }
    std::uint8_t AsByte() const {
        return static_cast<std::uint8_t>(Checked(NrbfPrimitiveType::Byte));
    }
    char32_t AsChar() const { return static_cast<char32_t>(Checked(NrbfPrimitiveType::Char)); }
    double AsDouble() const { return std::bit_cast<double>(Checked(NrbfPrimitiveType::Double)); }
    std::int16_t AsInt16() const {
        return static_cast<std::int16_t>(Checked(NrbfPrimitiveType::Int16));
    }
    std::int32_t AsInt32() const {
        return static_cast<std::int32_t>(Checked(NrbfPrimitiveType::Int32));
    }
    std::int64_t AsInt64() const {
        return static_cast<std::int64_t>(Checked(NrbfPrimitiveType::Int64));
    }
    std::int8_t AsSByte() const {
        return static_cast<std::int8_t>(Checked(NrbfPrimitiveType::SByte));
    }
    float AsSingle() const {
        return std::bit_cast<float>(static_cast<std::uint32_t>(Checked(NrbfPrimitiveType::Single)));
    }
    std::int64_t AsTimeSpan() const {
        return static_cast<std::int64_t>(Checked(NrbfPrimitiveType::TimeSpan));
    }
    std::uint64_t AsDateTime() const { return Checked(NrbfPrimitiveType::DateTime); }
    std::uint16_t AsUInt16() const {
        return static_cast<std::uint16_t>(Checked(NrbfPrimitiveType::UInt16));
    }
    std::uint32_t AsUInt32() const {
        return static_cast<std::uint32_t>(Checked(NrbfPrimitiveType::UInt32));
    }
    std::uint64_t AsUInt64() const { return Checked(NrbfPrimitiveType::UInt64); }
    /// The text of a `Decimal` or `String` primitive.
    std::string_view AsText() const;

    /// The raw payload of an integer, character, boolean or floating primitive (floats as their
    /// bit pattern, signed values sign-extended). Zero for other values.
    std::uint64_t RawBits() const { return _kind == Kind::Primitive ? _bits : 0; }

    /// Same kind, same primitive type and payload (texts by content, objects by identity).
    bool operator==(const NrbfValue& other) const;

private:
    static NrbfValue Bits(NrbfPrimitiveType type, std::uint64_t bits) {
        NrbfValue value;
        value._kind = Kind::Primitive;
        value._type = type;
        value._bits = bits;
        return value;
    }
    static NrbfValue Signed(NrbfPrimitiveType type, std::int64_t value) {
        return Bits(type, static_cast<std::uint64_t>(value));
    }
    static NrbfValue Text(NrbfPrimitiveType type, std::string_view text);
    std::uint64_t Checked(NrbfPrimitiveType type) const;

    Kind _kind = Kind::Null;
    NrbfPrimitiveType _type = NrbfPrimitiveType::Null;
    std::uint32_t _size = 0; // length of a text payload
    union {
        std::uint64_t _bits = 0;
        const NrbfObject* _object;
        const char* _text;
    };
};

} // namespace Engine
