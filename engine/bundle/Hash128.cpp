/*
 * Converts a 128-bit hash between raw bytes and hexadecimal text, two digits per byte with the
 * high half first.
 */
#include "engine/bundle/Hash128.h"

#include <algorithm>

namespace Engine {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        int high = HexValue(text[2 * i]);
        int low = HexValue(text[2 * i + 1]);
        // `HexValue` gives -1 for a character that is no digit, so one bad character rejects the
        // whole text.
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The digits "7f" give 7 * 16 + 15 = 127.
        hash.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

Hash128 Hash128::FromBytes(std::span<const std::uint8_t> digest) {
    Hash128 hash;
    // Bytes past the 16th are ignored; a shorter digest leaves the zeros `hash` started with.
    std::copy_n(digest.begin(), std::min<std::size_t>(digest.size(), 16), hash.bytes.begin());
    return hash;
}

bool Hash128::IsZero() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string Hash128::ToString() const {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < 16; ++i) {
        // Byte 127 splits into 7 and 15, written "7f".
        text[2 * i] = DIGITS[bytes[i] >> 4];
        text[2 * i + 1] = DIGITS[bytes[i] & 0xF];
    }
    return text;
}

} // namespace Engine
