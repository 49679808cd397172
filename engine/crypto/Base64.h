#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// `bytes` as Base64 text: the standard alphabet (A-Z a-z 0-9 + /) with "=" padding, no line
/// breaks, so the length is always a multiple of 4. Any thread.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

/// The bytes of Base64 text in exactly the form `Base64Encode` writes. Strict, since the text
/// comes from storage that may have been altered: throws CryptoError for a length that is not a
/// multiple of 4, any character outside the standard alphabet (white space and the URL-safe
/// "-" and "_" included), padding anywhere but at the end or more than two "=", and padding
/// whose hidden bits are not zero (so each byte string has exactly one accepted text). The
/// empty text gives no bytes. Any thread.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

} // namespace Engine
