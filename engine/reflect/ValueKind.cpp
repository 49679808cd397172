/*
 * Maps each ValueKind to a fixed name through one switch; the returned views refer to string
 * literals, so they stay valid for the whole run and nobody frees them.
 */
#include "engine/reflect/ValueKind.h"

namespace Engine {

std::string_view ValueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null:
        return "Null";
    case ValueKind::Bool:
        return "Bool";
    case ValueKind::Char:
        return "Char";
    case ValueKind::Int8:
        return "Int8";
    case ValueKind::UInt8:
        return "UInt8";
    case ValueKind::Int16:
        return "Int16";
    case ValueKind::UInt16:
        return "UInt16";
    case ValueKind::Int32:
        return "Int32";
    case ValueKind::UInt32:
        return "UInt32";
    case ValueKind::Int64:
        return "Int64";
    case ValueKind::UInt64:
        return "UInt64";
    case ValueKind::Float:
        return "Float";
    case ValueKind::Double:
        return "Double";
    case ValueKind::String:
        return "String";
    case ValueKind::Enum:
        return "Enum";
    case ValueKind::Struct:
        return "Struct";
    case ValueKind::Object:
        return "Object";
    case ValueKind::Instance:
        return "Instance";
    case ValueKind::Callback:
        return "Callback";
    case ValueKind::Any:
        return "Any";
    case ValueKind::Other:
        return "Other";
    }
    // Reached only by a value outside the listed enumerators, such as an integer cast to
    // ValueKind. With no default label in the switch, compilers can warn when a new kind lacks a
    // case.
    return "Unknown";
}

} // namespace Engine
