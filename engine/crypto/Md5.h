#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

/// An MD5 digest: 16 bytes in the order the algorithm emits them.
using Md5Digest = std::array<std::uint8_t, 16>;

/// The MD5 digest of `bytes`. MD5 is broken for collision resistance: use it to match data this
/// system wrote (cache checks, the record cipher's key), never to authenticate outside input.
/// Throws CryptoError only when libcrypto itself fails. Any thread.
Md5Digest Md5(std::span<const std::uint8_t> bytes);

/// The MD5 digest of the text's bytes (UTF-8 in this system), not of any other encoding of it.
Md5Digest Md5(std::string_view text);

} // namespace Engine
