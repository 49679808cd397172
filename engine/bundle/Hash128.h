#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// A 128-bit content hash, written as 32 hexadecimal digits. The all-zero hash means "no
/// version": bundle requests with it are never cached.
struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};

    /// The hash of 32 hexadecimal digits (either case), nothing for any other text.
    static std::optional<Hash128> Parse(std::string_view text);
    /// The first 16 bytes of `digest` (an MD5 digest, say); shorter input is zero-padded.
    static Hash128 FromBytes(std::span<const std::uint8_t> digest);

    bool IsZero() const;
    /// 32 lower-case hexadecimal digits.
    std::string ToString() const;

    friend bool operator==(const Hash128&, const Hash128&) = default;
};

} // namespace Engine
