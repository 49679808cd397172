#include "runtime/Logic/Storage/Identifier.h"

#include <cstdint>
#include <random>

namespace {

// A version 4 GUID text. Kept behind this one function so the engine's GUID generator can take
// its place.
std::string NewIdentifierText() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;   // RFC 4122 variant
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(36, '-');
    std::size_t at = 0;
    auto put = [&](std::uint64_t bits, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) {
            if (at == 8 || at == 13 || at == 18 || at == 23) {
                ++at;
            }
            text[at++] = Digits[(bits >> (4 * i)) & 0xF];
        }
    };
    put(high, 16);
    put(low, 16);
    return text;
}

} // namespace

Identifier::Identifier()
    : _id(NewIdentifierText()) {}
