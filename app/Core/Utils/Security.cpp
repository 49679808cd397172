/*
 * Turns the device identifier into a key and passes text through Triple-DES and Base64, with
 * decryption undoing the steps in reverse order. Both directions must derive the key alike, or
 * stored records no longer decipher.
 */
#include "app/Core/Utils/Security.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/TripleDes.h"
#include "engine/storage/DeviceId.h"

#include <algorithm>

namespace Quelmar::Utils {

// The engine keeps the identifier once worked out; caching it again here would only hide a
// test's change of it.
std::string Security::DeviceId() {
    return Engine::DeviceId::Get();
}

Engine::Md5Digest Security::StringToMD5Hash(std::string_view text) {
    return Engine::Md5(text);
}

bool Security::CompareHash(const std::optional<std::vector<std::uint8_t>>& one,
                           const std::optional<std::vector<std::uint8_t>>& two) {
    // An absent digest equals only another absent one; absent against present but empty is false.
    if (!one.has_value() || !two.has_value()) {
        return one.has_value() == two.has_value();
    }
    // Sizes are compared first because `std::equal` takes no end for `two` and would read past a
    // shorter one.
    return one->size() == two->size() && std::equal(one->begin(), one->end(), two->begin());
}

std::string Security::EncryptString(std::string_view text) {
    const std::string deviceId = DeviceId();
    if (deviceId.empty()) {
        return std::string(text);
    }
    const Engine::Md5Digest key = StringToMD5Hash(deviceId);
    return Engine::Base64Encode(Engine::TripleDesEncrypt(key, Engine::AsBytes(text)));
}

std::string Security::DecryptString(std::string_view text) {
    const std::string deviceId = DeviceId();
    // Mirrors the test in `EncryptString`, so text stored without an identifier is returned as it
    // was written.
    if (deviceId.empty()) {
        return std::string(text);
    }
    const Engine::Md5Digest key = StringToMD5Hash(deviceId);
    return Engine::ToText(Engine::TripleDesDecrypt(key, Engine::Base64Decode(text)));
}

} // namespace Quelmar::Utils
