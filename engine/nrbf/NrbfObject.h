#pragma once

#include "engine/nrbf/NrbfClassInfo.h"
#include "engine/nrbf/NrbfMemberType.h"
#include "engine/nrbf/NrbfValue.h"

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

namespace Engine {

/// The shape of a stored array: its kind, the length of each dimension, their lower bounds and
/// the declared element type.
struct NrbfArrayInfo {
    enum class Kind : std::uint8_t { Single, Jagged, Rectangular };

    Kind ArrayKind = Kind::Single;
    /// One per dimension; a single or jagged array has one.
    std::vector<std::int32_t> Lengths;
    /// One per dimension, or empty when every lower bound is zero.
    std::vector<std::int32_t> LowerBounds;
    NrbfMemberType ElementType;
};

/// One object of a stored graph. Plain data owned by its `NrbfGraph`; objects point at each other
/// through `NrbfValue`s, so a graph may share objects and hold cycles.
struct NrbfObject {
    enum class Kind : std::uint8_t { Class, Array, String };

    NrbfObject() = default;
    /// An object whose values live in `memory` (the graph's arena).
    explicit NrbfObject(std::pmr::memory_resource* memory)
        : Values(memory) {}

    Kind ObjectKind = Kind::Class;
    /// For a class instance: written inline where it is a member (a value type, as a
    /// "Quelmar.QueleVector2" member is). The reader sets it for classes it found inline.
    bool IsValueType = false;
    /// The id the object had in the stream it was read from (0 for one made in code); the writer
    /// numbers objects afresh.
    std::int32_t Id = 0;
    /// For a class instance: its layout (owned by the graph).
    const NrbfClassInfo* Class = nullptr;
    /// For an array: its shape (owned by the graph).
    const NrbfArrayInfo* Array = nullptr;
    /// For a string: its UTF-8 text (owned by the graph).
    std::string_view Text;
    /// For a class instance: one value per member, in member order. For an array: the elements,
    /// the last dimension varying fastest. Allocated in the owning graph's arena.
    std::pmr::vector<NrbfValue> Values;

    bool IsClass() const { return ObjectKind == Kind::Class; }
    bool IsArray() const { return ObjectKind == Kind::Array; }
    bool IsString() const { return ObjectKind == Kind::String; }

    /// The value of the first member of that name, or null when the class has none (or this is
    /// not a class instance).
    const NrbfValue* Member(std::string_view name) const {
        if (Class == nullptr) {
            return nullptr;
        }
        int index = Class->MemberIndex(name);
        return index < 0 ? nullptr : &Values[static_cast<std::size_t>(index)];
    }
};

} // namespace Engine
