/*
 * Makes and checks GUID texts. `NewGuid` draws two 64-bit words from the calling thread's own
 * generator, stamps the version and variant bits, then writes the bytes as hexadecimal; `IsValid`
 * checks only the shape of a text, against the same length and hyphen positions.
 */
#include "engine/random/Guid.h"

#include <cstdint>
#include <random>

namespace Engine {

namespace {

constexpr std::size_t GUID_LENGTH = 36;

bool IsHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

// Plain comparisons also handle negative `char` values, which `std::isxdigit` must not be given.
bool IsHexDigit(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

std::mt19937_64& ThreadGenerator() {
    // Seeded once per thread with 256 bits of operating-system entropy. Reading the entropy
    // source for every id is far slower (the hardware source stalls when drained) and adds
    // nothing an id needs.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(),
                           device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

} // namespace

std::string Guid::NewGuid() {
    std::mt19937_64& generator = ThreadGenerator();
    std::uint8_t bytes[16];
    for (std::size_t i = 0; i < sizeof bytes; i += 8) {
        const std::uint64_t word = generator();
        for (std::size_t j = 0; j < 8; ++j) {
            // Shifting takes the low byte first, whatever the machine's byte order.
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    // Byte 6 fills characters 14 and 15, so character 14 is '4'; byte 8 makes character 19 one of
    // 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1

    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(GUID_LENGTH, '-');
    std::size_t byte = 0;
    for (std::size_t i = 0; i < GUID_LENGTH; i += 2) {
        // Each group has an even number of digits, so `i` lands on every hyphen and never steps
        // over one. The text already holds the hyphens.
        if (IsHyphenPosition(i)) {
            ++i;
        }
        text[i] = DIGITS[bytes[byte] >> 4];
        text[i + 1] = DIGITS[bytes[byte] & 0x0F];
        ++byte;
    }
    return text;
}

bool Guid::IsValid(std::string_view text) {
    if (text.size() != GUID_LENGTH) {
        return false;
    }
    for (std::size_t i = 0; i < GUID_LENGTH; ++i) {
        if (IsHyphenPosition(i) ? text[i] != '-' : !IsHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace Engine
