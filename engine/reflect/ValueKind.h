#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// What a `Value` holds, and how a field or parameter type is carried in one. The numeric kinds
/// are the stored primitive types: `Char` is a UTF-16 code unit, `Int8` a signed
/// byte, `UInt8` an unsigned byte.
enum class ValueKind : std::uint8_t {
    Null,
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    /// An enumeration value: its C++ enum type and the integer.
    Enum,
    /// A value struct held by copy (vectors, colours, small records).
    Struct,
    /// A non-owning reference to an engine `Object`.
    Object,
    /// A shared instance of a plain class, held with reference semantics (messages, lists, tables).
    Instance,
    /// A `Delegate` of some signature.
    Callback,
    /// Describes a field or parameter of type `Value` (takes anything); never the kind of a Value.
    Any,
    /// Describes a type with no Value form (typed lists, points); never the kind of a Value.
    Other,
};

/// The kind's name as written above ("Int32", "Struct").
std::string_view ValueKindName(ValueKind kind);

/// Whether the kind is one of the integer, character or floating-point kinds.
constexpr bool IsNumericKind(ValueKind kind) {
    return kind >= ValueKind::Char && kind <= ValueKind::Double;
}

} // namespace Engine
