#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// Triple-DES (encrypt-decrypt-encrypt) in ECB mode with PKCS7 padding, the form the game's
/// stored records use. The key is 24 bytes (K1 K2 K3) or 16 bytes, the two-key form that acts as
/// K1 K2 K1. ECB enciphers equal 8-byte blocks alike and nothing here detects tampering beyond a
/// broken padding: this keeps stored records unreadable on another device, it does not make them
/// secret or authentic. Each call makes and frees its own cipher context; any thread.

/// `plain` enciphered: always a whole number of 8-byte blocks, at least one (an empty or
/// block-sized input gains a full padding block). Throws CryptoError when the key is neither 16
/// nor 24 bytes, the input is too long for libcrypto (2 GiB), or libcrypto fails.
std::vector<std::uint8_t> TripleDesEncrypt(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> plain);

/// `cipher` deciphered, padding removed. Throws CryptoError when the key is neither 16 nor 24
/// bytes, the length is not a positive multiple of 8, or the padding is malformed (the usual
/// sign of a wrong key or altered text); no partial plain text is returned then.
std::vector<std::uint8_t> TripleDesDecrypt(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> cipher);

} // namespace Engine
