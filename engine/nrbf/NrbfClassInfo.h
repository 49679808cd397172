#pragma once

#include "engine/nrbf/NrbfMemberType.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The layout of a stored class: its full name, its library and its members in stored order.
/// Objects of one class share one layout (the stream describes it once).
struct NrbfClassInfo {
    std::string Name;
    /// Full name of the library ("QuelmarCore, Version=0.0.0.0, ..."); empty for a class of the
    /// format's system library.
    std::string LibraryName;
    std::vector<std::string> MemberNames;
    /// One per member; empty when the stream gave no member types (every member value is then a
    /// record, primitives as typed primitive records). The writer follows the same rule.
    std::vector<NrbfMemberType> MemberTypes;

    bool IsSystemClass() const { return LibraryName.empty(); }
    bool HasMemberTypes() const { return !MemberTypes.empty() || MemberNames.empty(); }

    /// Index of the first member of that name, or -1.
    int MemberIndex(std::string_view name) const {
        for (std::size_t i = 0; i < MemberNames.size(); ++i) {
            if (MemberNames[i] == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

} // namespace Engine
