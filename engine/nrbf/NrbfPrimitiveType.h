#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// The primitive type codes of MS-NRBF, with their stored values.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// Whether `code` is one of the codes above.
bool IsNrbfPrimitiveType(std::uint8_t code);

/// The type's name ("Int32"), or "unknown" for a code outside the enumeration.
std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type);

} // namespace Engine
