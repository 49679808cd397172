/*
 * Compares Md5 with known digests, as lower-case hexadecimal text, and checks that text and raw
 * bytes with the same content give the same digest.
 */
#include "engine/crypto/Md5.h"

#include "engine/crypto/Bytes.h"
#include "tests/engine/crypto/Hex.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using TestSupport::ToHex;

// Message lengths run from 0 to 80 bytes, so both one-block and multi-block inputs are covered;
// MD5 works on blocks of 64 bytes.
TEST(Md5, DigestsMatchTheTestSuiteOfRfc1321) {
    const struct {
        const char* message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        // Each message is digested once as text and once as bytes, so the two ways in cannot drift
        // apart.
        EXPECT_EQ(ToHex(Md5(std::string(c.message))), c.digest) << '"' << c.message << '"';
        EXPECT_EQ(ToHex(Md5(AsBytes(c.message))), c.digest) << '"' << c.message << '"';
    }
}

TEST(Md5, TextIsDigestedAsItsUtf8BytesWithEmbeddedZeroBytesIncluded) {
    // "Привет" in UTF-8; digest of those 12 bytes by coreutils md5sum.
    EXPECT_EQ(ToHex(Md5("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82")),
              "8a669e9418750c81ab90ae159a8ec410");
    // A text is not cut at a zero byte: "a\0b" differs from "a".
    const std::string withZero("a\0b", 3);
    // withZero was built with an explicit length of 3; without it the string would end at the zero
    // byte and equal "a".
    EXPECT_NE(Md5(withZero), Md5("a"));
    const std::vector<std::uint8_t> bytes = {'a', 0, 'b'};
    // Equality with the three-byte vector shows that the zero is digested like any other byte.
    EXPECT_EQ(Md5(withZero), Md5(bytes));
}

} // namespace
} // namespace Engine
