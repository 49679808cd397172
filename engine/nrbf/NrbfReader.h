#pragma once

#include "engine/nrbf/NrbfGraph.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

/// Bounds the reader holds every stream to, so that no input can make it use unbounded memory,
/// time or stack. A stream past any of them is refused with `NrbfError`.
struct NrbfLimits {
    /// Objects (class instances, arrays, strings) of one stream.
    static constexpr std::size_t MaxObjects = std::size_t{1} << 21;
    /// Elements of one array, all dimensions together.
    static constexpr std::size_t MaxArrayLength = std::size_t{1} << 22;
    /// Member values and array elements of one stream (null runs cost one per slot).
    static constexpr std::size_t MaxValues = std::size_t{1} << 23;
    /// UTF-8 bytes of one string.
    static constexpr std::size_t MaxStringBytes = std::size_t{1} << 24;
    /// Library records of one stream.
    static constexpr std::size_t MaxLibraries = 4096;
    /// Records nested inside one another (inline members within inline members).
    static constexpr int MaxDepth = 64;
    /// Dimensions of one array.
    static constexpr int MaxRank = 32;
};

/// Reads one MS-NRBF stream: the header, every record up to the end record (bytes after it are
/// ignored), then resolves member references, forward ones included, to the shared objects.
/// The bytes are copied; the caller may drop them afterwards. Raises `NrbfError` for anything
/// that is not a well-formed stream within `NrbfLimits`: a truncated or corrupted record, an
/// unknown record or type code, a reference to a missing object, library or class layout, an
/// object id defined twice, a string that is not UTF-8. Never reads out of bounds.
NrbfGraph ReadNrbf(std::span<const std::uint8_t> bytes);

} // namespace Engine
