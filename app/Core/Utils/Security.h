#pragma once

#include "engine/crypto/Md5.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quelmar::Utils {

/// Digests and the cipher of stored records.
///
/// The record cipher is Triple-DES (two-key, ECB, PKCS7) with the MD5 digest of the device
/// identifier as its key, written as Base64. It ties a stored record to the device that wrote it
/// and keeps it from casual reading; it does not authenticate anything. The key is worked out on
/// every call and kept nowhere.
class Security {
public:
    /// The device's unique identifier (empty on a device that has none).
    static std::string DeviceId();

    /// The MD5 digest of the text's UTF-8 bytes.
    static Engine::Md5Digest StringToMD5Hash(std::string_view text);

    /// True when both digests are absent; false when only one is, or their lengths differ; else
    /// whether every byte is equal.
    static bool CompareHash(const std::optional<std::vector<std::uint8_t>>& one,
                            const std::optional<std::vector<std::uint8_t>>& two);

    /// `text` enciphered and written as Base64; `text` itself when the device id is empty.
    /// Throws Engine::CryptoError when the cipher fails.
    static std::string EncryptString(std::string_view text);

    /// The text back from `EncryptString`'s form; `text` itself when the device id is empty.
    /// Throws Engine::CryptoError for text that is not Base64 or does not decipher with this
    /// device's key.
    static std::string DecryptString(std::string_view text);
};

} // namespace Quelmar::Utils
