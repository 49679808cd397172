#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Identifiers of stored components, links, groups, logic instances and installs: GUID texts.
class Guid {
public:
    /// A new random (version 4, variant 1) GUID as 36 characters: lower-case hexadecimal digits
    /// in groups of 8-4-4-4-12 joined by hyphens. The 122 random bits come from a per-thread
    /// generator seeded with 256 bits of the operating system's entropy, so ids from different
    /// runs and threads do not collide. Any thread.
    static std::string NewGuid();

    /// Whether `text` is a GUID in that hyphenated 36-character form (hexadecimal digits of either
    /// case; any version).
    static bool IsValid(std::string_view text);
};

} // namespace Engine
