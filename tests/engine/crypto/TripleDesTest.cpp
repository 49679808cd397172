#include "engine/crypto/TripleDes.h"

#include "engine/crypto/Bytes.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Md5.h"
#include "tests/engine/crypto/Hex.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using TestSupport::FromHex;
using TestSupport::ToHex;

// The three-key example of NIST SP 800-67 (Rev. 1, appendix B): keys and the 24-byte plain text
// "The qufck brown fox jump" with its cipher text.
const std::vector<std::uint8_t> NIST_KEY =
    FromHex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
constexpr const char* NIST_PLAIN = "The qufck brown fox jump";
constexpr const char* NIST_CIPHER = "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900";

TEST(TripleDes, EnciphersTheNistExampleAndAddsOnePaddingBlock) {
    const std::vector<std::uint8_t> cipher = TripleDesEncrypt(NIST_KEY, AsBytes(NIST_PLAIN));
    ASSERT_EQ(cipher.size(), 32u);
    // ECB enciphers each block alone, so the published blocks come first, then the padding.
    EXPECT_EQ(ToHex(std::span(cipher).first(24)), NIST_CIPHER);
    EXPECT_EQ(ToText(TripleDesDecrypt(NIST_KEY, cipher)), NIST_PLAIN);
}

TEST(TripleDes, ASixteenByteKeyActsAsK1K2K1) {
    const std::vector<std::uint8_t> twoKeys = FromHex("0123456789ABCDEF23456789ABCDEF01");
    const std::vector<std::uint8_t> threeKeys =
        FromHex("0123456789ABCDEF23456789ABCDEF010123456789ABCDEF");
    const auto plain = AsBytes("records stay on the device that wrote them");
    const std::vector<std::uint8_t> cipher = TripleDesEncrypt(twoKeys, plain);
    EXPECT_EQ(cipher, TripleDesEncrypt(threeKeys, plain));
    EXPECT_EQ(ToText(TripleDesDecrypt(threeKeys, cipher)), ToText(plain));
}

TEST(TripleDes, TheSixteenByteFormMatchesTheSingleDesKnownAnswerWhenAllKeysAreEqual) {
    // With K1 = K2 the cipher is single DES: NIST SP 800-20's first variable-plain-text answer
    // (key 0101010101010101, plain 8000000000000000).
    const std::vector<std::uint8_t> key = FromHex("01010101010101010101010101010101");
    const std::vector<std::uint8_t> cipher = TripleDesEncrypt(key, FromHex("8000000000000000"));
    ASSERT_EQ(cipher.size(), 16u);
    EXPECT_EQ(ToHex(std::span(cipher).first(8)), "95f8a5e5dd31d900");
}

TEST(TripleDes, EveryLengthRoundTripsThroughTheTwoKeyFormPaddedToWholeBlocks) {
    // The key the record layer uses: the MD5 digest of a device identifier.
    const Md5Digest key = Md5("3f2a8c1e-5b7d-4e9a-8c6f-1d2e3f4a5b6c");
    std::string plain;
    for (std::size_t length = 0; length <= 17; ++length) {
        const std::vector<std::uint8_t> cipher = TripleDesEncrypt(key, AsBytes(plain));
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << "length " << length;
        EXPECT_EQ(ToText(TripleDesDecrypt(key, cipher)), plain) << "length " << length;
        plain += static_cast<char>('a' + length);
    }
}

TEST(TripleDes, KeysOfOtherSizesAreRefused) {
    for (const std::size_t size : {0u, 8u, 15u, 17u, 23u, 25u, 32u}) {
        const std::vector<std::uint8_t> key(size, 0x42);
        EXPECT_THROW(TripleDesEncrypt(key, AsBytes("plain")), CryptoError) << size;
        EXPECT_THROW(TripleDesDecrypt(key, std::vector<std::uint8_t>(8)), CryptoError) << size;
    }
}

TEST(TripleDes, CipherTextThatIsNotWholeBlocksIsRefused) {
    const Md5Digest key = Md5("device");
    for (const std::size_t size : {0u, 1u, 7u, 9u, 15u}) {
        EXPECT_THROW(TripleDesDecrypt(key, std::vector<std::uint8_t>(size)), CryptoError) << size;
    }
}

TEST(TripleDes, DecipheredBlocksWithMalformedPaddingAreRefused) {
    const Md5Digest key = Md5("device");
    // Under ECB the first block of a cipher text deciphers on its own to the first 8 plain bytes,
    // so choosing those bytes chooses the padding that deciphering then finds.
    const struct {
        const char* lastBlockHex;
        bool valid;
    } cases[] = {
        {"4142434445464748", false}, // last byte 0x48: more padding than a block
        {"4142434445464700", false}, // zero padding length
        {"4142434445464709", false}, // nine bytes of padding in an 8-byte block
        {"41424344454603FF", false}, // 0xFF
        {"4142434445030302", false}, // says two bytes, but the one before is 3
        {"4142434403030203", false}, // says three bytes, one of them is 2
        {"0808080808080808", true},  // a whole block of padding: empty plain text
        {"4142434445460202", true},  {"4142434445464701", true},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> block = FromHex(c.lastBlockHex);
        const std::vector<std::uint8_t> cipher = TripleDesEncrypt(key, block);
        const std::vector<std::uint8_t> firstBlock(cipher.begin(), cipher.begin() + 8);
        if (c.valid) {
            const std::vector<std::uint8_t> plain = TripleDesDecrypt(key, firstBlock);
            EXPECT_EQ(plain.size(), 8u - block.back()) << c.lastBlockHex;
            EXPECT_TRUE(std::equal(plain.begin(), plain.end(), block.begin())) << c.lastBlockHex;
        } else {
            EXPECT_THROW(TripleDesDecrypt(key, firstBlock), CryptoError) << c.lastBlockHex;
        }
    }
}

} // namespace
} // namespace Engine
