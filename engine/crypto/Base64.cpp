/*
 * Converts between bytes and Base64 text by regrouping bits: three bytes form a 24-bit group that
 * is cut into four 6-bit indexes into the alphabet, and decoding packs them back. The reverse
 * table is built at compile time from the same alphabet, so the two directions cannot disagree.
 * Decoding reports bad input by throwing through one helper and returns no partial result.
 */
#include "engine/crypto/Base64.h"

#include "engine/crypto/CryptoError.h"

#include <array>
#include <string>

namespace Engine {

namespace {

// Our own code rather than libcrypto's block coder: that one skips surrounding white space and
// counts padding as output bytes, so the strict checks and the trimming would be ours anyway.

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Outside the valid values 0 to 63, which is why the table's element type is signed.
constexpr std::int8_t NOT_BASE64 = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(NOT_BASE64);
    for (int i = 0; i < 64; ++i) {
        // The cast matters where `char` is signed: a byte above 127 would otherwise be a negative
        // index. The lookup in `Base64Decode` does the same.
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> DECODE_TABLE = MakeDecodeTable();

[[noreturn]] void Refuse(const std::string& why) {
    throw CryptoError("Base64: " + why);
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man", 0x4D616E, split into 19, 22, 5 and 46, giving "TWFu".
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += ALPHABET[(group >> 18) & 0x3F];
        text += ALPHABET[(group >> 12) & 0x3F];
        text += ALPHABET[(group >> 6) & 0x3F];
        text += ALPHABET[group & 0x3F];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // Missing bytes count as zero bits: the single byte 0x4D gives 19 and 16, so "TQ==", and
        // 0x4D 0x61 gives "TWE=".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left == 2) {
            group |= std::uint32_t{bytes[i + 1]} << 8;
        }
        text += ALPHABET[(group >> 18) & 0x3F];
        text += ALPHABET[(group >> 12) & 0x3F];
        text += left == 2 ? ALPHABET[(group >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        Refuse("length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The length is at least 4 here, so looking two back is in range. A third "=" is not
        // counted as padding and is refused in the loop below.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::size_t dataEnd = text.size() - padding;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    std::size_t inGroup = 0;
    for (std::size_t i = 0; i < dataEnd; ++i) {
        const std::int8_t value = DECODE_TABLE[static_cast<unsigned char>(text[i])];
        if (value == NOT_BASE64) {
            Refuse(text[i] == '=' ? "padding before the end at position " + std::to_string(i)
                                  : "invalid character at position " + std::to_string(i));
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++inGroup == 4) {
            // Each cast keeps only the low 8 bits of the shifted group.
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }
    // The last group holds 2 characters (one byte, "==") or 3 (two bytes, "="); the low bits
    // they carry beyond those bytes must be zero.
    if (inGroup == 2) {
        // A remainder of 1 cannot occur, as the length is a multiple of 4 and at most two
        // characters are padding. "TQ==" leaves 0x4D0, which gives 0x4D; "TR==" leaves 0x4D1 and
        // is refused.
        if ((group & 0x0F) != 0) {
            Refuse("non-zero bits after the last byte");
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (inGroup == 3) {
        // Three characters carry 18 bits, two more than the two bytes need.
        if ((group & 0x03) != 0) {
            Refuse("non-zero bits after the last byte");
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

} // namespace Engine
