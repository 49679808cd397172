/*
 * Maps between raw MS-NRBF primitive type codes and their names. The reader checks a byte with the
 * first function before casting it to the enum, and uses the second to build error text.
 */
#include "engine/nrbf/NrbfPrimitiveType.h"

namespace Engine {

// The accepted range has to match the enumerators, so a code added to the enum must be allowed
// here too.
bool IsNrbfPrimitiveType(std::uint8_t code) {
    // 4 is unused by the format.
    return code >= 1 && code <= 18 && code != 4;
}

std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
    switch (type) {
    case NrbfPrimitiveType::Boolean:
        return "Boolean";
    case NrbfPrimitiveType::Byte:
        return "Byte";
    case NrbfPrimitiveType::Char:
        return "Char";
    case NrbfPrimitiveType::Decimal:
        return "Decimal";
    case NrbfPrimitiveType::Double:
        return "Double";
    case NrbfPrimitiveType::Int16:
        return "Int16";
    case NrbfPrimitiveType::Int32:
        return "Int32";
    case NrbfPrimitiveType::Int64:
        return "Int64";
    case NrbfPrimitiveType::SByte:
        return "SByte";
    case NrbfPrimitiveType::Single:
        return "Single";
    case NrbfPrimitiveType::TimeSpan:
        return "TimeSpan";
    case NrbfPrimitiveType::DateTime:
        return "DateTime";
    case NrbfPrimitiveType::UInt16:
        return "UInt16";
    case NrbfPrimitiveType::UInt32:
        return "UInt32";
    case NrbfPrimitiveType::UInt64:
        return "UInt64";
    case NrbfPrimitiveType::Null:
        return "Null";
    case NrbfPrimitiveType::String:
        return "String";
    }
    // Reached when the value was cast from a code that matches no enumerator.
    return "unknown";
}

} // namespace Engine
