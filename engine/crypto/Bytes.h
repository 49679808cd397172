#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// The bytes of a text (UTF-8 in this system), viewed in place for the digest and cipher
/// functions. The view lives as long as the text it views.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The bytes as a text, copied (deciphered UTF-8 back into a string).
inline std::string ToText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace Engine
