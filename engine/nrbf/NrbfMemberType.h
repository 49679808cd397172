#pragma once

#include "engine/nrbf/NrbfPrimitiveType.h"

#include <cstdint>
#include <string>

namespace Engine {

/// The binary type codes of MS-NRBF: how a member or an array element is typed in the stream.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The declared type of one class member or of an array's elements. A `Primitive` member holds
/// its value inline without a record; every other kind holds a record (an object, a reference or
/// a null).
struct NrbfMemberType {
    NrbfBinaryType Binary = NrbfBinaryType::Object;
    /// For `Primitive` and `PrimitiveArray`.
    NrbfPrimitiveType Primitive = NrbfPrimitiveType::Null;
    /// For `SystemClass` and `Class`: the class's full name.
    std::string ClassName;
    /// For `Class`: the full name of the library that holds the class.
    std::string LibraryName;

    static NrbfMemberType OfPrimitive(NrbfPrimitiveType type) {
        return {NrbfBinaryType::Primitive, type, {}, {}};
    }
    static NrbfMemberType OfString() {
        return {NrbfBinaryType::String, NrbfPrimitiveType::Null, {}, {}};
    }
    static NrbfMemberType OfObject() {
        return {NrbfBinaryType::Object, NrbfPrimitiveType::Null, {}, {}};
    }
    static NrbfMemberType OfSystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, std::move(name), {}};
    }
    static NrbfMemberType OfClass(std::string name, std::string library) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::Null, std::move(name),
                std::move(library)};
    }

    bool operator==(const NrbfMemberType&) const = default;
};

} // namespace Engine
