#include "engine/crypto/Base64.h"

#include "engine/crypto/Bytes.h"
#include "engine/crypto/CryptoError.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Base64, EncodingAndDecodingMatchTheVectorsOfRfc4648) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(c.bytes)), c.text) << c.bytes;
        EXPECT_EQ(ToText(Base64Decode(c.text)), c.bytes) << c.text;
    }
}

TEST(Base64, TheLastTwoLettersOfTheStandardAlphabetArePlusAndSlash) {
    const std::vector<std::uint8_t> bytes = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64Encode(bytes), "+/+/");
    EXPECT_EQ(Base64Decode("+/+/"), bytes);
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64, EveryByteValueAtEveryPositionSurvivesARoundTrip) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
    }
    // Lengths 256, 257 and 258 put each byte at each position of a 3-byte group and end the text
    // with no, two and one padding characters.
    for (int extra = 0; extra < 3; ++extra) {
        const std::string text = Base64Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64Decode(text), bytes) << "length " << bytes.size();
        bytes.push_back(static_cast<std::uint8_t>(extra));
    }
}

TEST(Base64, DecodingRefusesTextsThatEncodingNeverProduces) {
    const std::string cases[] = {
        "Zg",                    // length not a multiple of 4
        "Zg=",                   // length not a multiple of 4
        "Zm9vY",                 // length not a multiple of 4
        "Zm9v\n",                // line break
        " Zm9v",                 // leading white space
        "Zm9v    ",              // trailing white space
        "Zm 9",                  // white space inside
        "Zm9-",                  // URL-safe alphabet
        "Zm9_",                  // URL-safe alphabet
        "Zm9.",                  // not in any alphabet
        std::string("Zm\0v", 4), // zero byte
        "Zm\xC3\xA9",            // non-ASCII
        "====",                  // padding only
        "Z===",                  // three padding characters
        "=Zm9",                  // padding at the start
        "Zm=v",                  // padding inside a group
        "Zg==Zm9v",              // padding before the last group
        "Zh==",                  // hidden bits of a one-byte group not zero
        "Zm9=",                  // hidden bits of a two-byte group not zero
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(Base64Decode(text), CryptoError) << '"' << text << '"';
    }
}

TEST(Base64, ADecodingErrorSaysWhatIsWrongAndWhere) {
    try {
        Base64Decode("Zm9v*m9v");
        FAIL() << "no error";
    } catch (const CryptoError& error) {
        EXPECT_STREQ(error.what(), "Base64: invalid character at position 4");
    }
}

} // namespace
} // namespace Engine
