/*
 * Checks digest comparison, the text cipher and the MD5 helper. The cipher takes its key from the
 * device id, so the fixture pins that id and the tests change it to show that text is bound to a
 * device.
 */
#include "app/Core/Utils/Security.h"

#include "engine/crypto/CryptoError.h"
#include "engine/storage/DeviceId.h"

#include <gtest/gtest.h>

namespace {

using Quelmar::Utils::Security;

// Pins the device id before each test, since the known answer holds only for this id, and resets
// it afterwards so that other tests are not affected.
class SecurityTest : public ::testing::Test {
protected:
    SecurityTest() { Engine::DeviceId::SetForTests("test-device-0001"); }
    ~SecurityTest() override { Engine::DeviceId::ResetForTests(); }
};

TEST_F(SecurityTest, CompareHashTellsAbsentShorterAndDifferentDigestsApart) {
    using Digest = std::optional<std::vector<std::uint8_t>>;
    // An absent digest equals only another absent one. The remaining rows vary length and last
    // byte, so a comparison that stopped at the shorter length or skipped the end would fail.
    const struct {
        Digest One;
        Digest Two;
        bool Equal;
    } cases[] = {
        {std::nullopt, std::nullopt, true},
        {std::nullopt, Digest{{1}}, false},
        {Digest{{1}}, std::nullopt, false},
        {Digest{{1, 2}}, Digest{{1, 2, 3}}, false},
        {Digest{{1, 2, 3}}, Digest{{1, 2, 4}}, false},
        {Digest{{1, 2, 3}}, Digest{{1, 2, 3}}, true},
        {Digest{std::vector<std::uint8_t>{}}, Digest{std::vector<std::uint8_t>{}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Security::CompareHash(c.One, c.Two), c.Equal);
    }
}

TEST_F(SecurityTest, TheRecordCipherMatchesItsKnownAnswerAndRoundTrips) {
    // Worked out with the openssl command line (des-ede, key = MD5 of the device id).
    EXPECT_EQ(Security::EncryptString(R"({"Music":true,"Sound":false})"),
              "bcsG5lccrjvEkSRQWND/5BNUqMGZ9L0gJacIHrHgdmQ=");
    EXPECT_EQ(Security::DecryptString("bcsG5lccrjvEkSRQWND/5BNUqMGZ9L0gJacIHrHgdmQ="),
              R"({"Music":true,"Sound":false})");
    // "12345678" fills one 8-byte cipher block exactly, "a" leaves one partly filled, and the last
    // text has characters of several UTF-8 bytes.
    for (const std::string text : {"", "a", "12345678", "\u00fc\u4e2d text"}) {
        EXPECT_EQ(Security::DecryptString(Security::EncryptString(text)), text);
    }
}

TEST_F(SecurityTest, AnotherDevicesTextOrBrokenBase64ThrowsAndAnEmptyDeviceIdIsPlain) {
    // Enciphered under the fixture's id, so it has to happen before the id is switched.
    const std::string enciphered = Security::EncryptString("secret progress");
    Engine::DeviceId::SetForTests("another-device");
    // A key from another id and malformed base64 surface as the same exception type, so a caller
    // needs one handler.
    EXPECT_THROW(Security::DecryptString(enciphered), Engine::CryptoError);
    EXPECT_THROW(Security::DecryptString("{not base64}"), Engine::CryptoError);

    Engine::DeviceId::SetForTests("");
    EXPECT_EQ(Security::EncryptString("plain"), "plain");
    EXPECT_EQ(Security::DecryptString("plain"), "plain");
}

TEST_F(SecurityTest, TheDigestIsMd5OfTheUtf8Bytes) {
    // The input is the fixture's device id, so this digest is also the key material behind the
    // known answer above. Only the first and last of its 16 bytes are compared.
    const Engine::Md5Digest digest = Security::StringToMD5Hash("test-device-0001");
    EXPECT_EQ(digest[0], 0x59);
    EXPECT_EQ(digest[15], 0xc5);
}

} // namespace
