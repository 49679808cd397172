/*
 * Converts bytes to hexadecimal text and back for the crypto tests, with inline functions so that
 * several test files can include it.
 */
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

/// Lower-case hexadecimal text of bytes, for comparing with published vectors.
inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // High half first: 0x4F gives "4", then "f".
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
    }
    return text;
}

/// Bytes of hexadecimal text (either case, no separators).
inline std::vector<std::uint8_t> FromHex(std::string_view text) {
    const auto digit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') {
            return ch - '0';
        }
        if (ch >= 'a' && ch <= 'f') {
            return ch - 'a' + 10;
        }
        if (ch >= 'A' && ch <= 'F') {
            return ch - 'A' + 10;
        }
        // Thrown for any other character, including spaces and a "0x" prefix.
        throw std::invalid_argument("not a hexadecimal digit");
    };
    // Checked before the loop, which reads text[i + 1] without a test of its own. Empty text
    // passes and gives no bytes.
    if (text.size() % 2 != 0) {
        throw std::invalid_argument("odd number of hexadecimal digits");
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // "4F" gives 4 << 4 | 15, which is 79.
        bytes.push_back(static_cast<std::uint8_t>(digit(text[i]) << 4 | digit(text[i + 1])));
    }
    return bytes;
}

} // namespace TestSupport
