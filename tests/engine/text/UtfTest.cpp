/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, and the encoding of single
 * code points. Ill-formed input is expected to come out as U+FFFD instead of stopping the
 * conversion. Utf16Length is compared with the size of the converted string, so the two must count
 * ill-formed bytes alike.
 */
#include "engine/text/Utf.h"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Utf, ConvertsWellFormedTextBothWays) {
    const std::string text = "a\u00E9\u0416\u20AC\U0001F600z"; // 1, 2, 2, 3 and 4 bytes
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, u"a\u00E9\u0416\u20AC\U0001F600z");
    // Five characters take one unit each and U+1F600 takes a surrogate pair, which makes 7.
    EXPECT_EQ(units.size(), 7u);
    EXPECT_EQ(Utf16Length(text), 7u);
    EXPECT_EQ(Utf16ToUtf8(units), text);
}

TEST(Utf, ReplacesEachIllFormedPieceOfUtf8WithOneReplacementCharacter) {
    // One piece is the longest run of bytes that could still begin a valid character. F0 9F 98 is
    // such a run and gives one U+FFFD, while A0 may not follow ED, so ED A0 80 gives three. The
    // row with a zero byte passes explicit lengths, because a plain literal would be cut at the
    // zero.
    const struct {
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"\x80", u"\uFFFD"},                               // lone continuation byte
        {"a\xC3", u"a\uFFFD"},                             // truncated at the end
        {"\xC3(", u"\uFFFD("},                             // the bad byte starts the next character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong "/"
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},           // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},                       // a four-byte form cut short counts once
        {"\xE2\x82x", u"\uFFFDx"},
        {"\xFF\xFE", u"\uFFFD\uFFFD"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
        EXPECT_EQ(Utf16Length(c.bytes), c.expected.size());
    }
}

TEST(Utf, ReplacesUnpairedSurrogatesOfUtf16) {
    const struct {
        std::u16string units;
        std::string expected;
    } cases[] = {
        {std::u16string{char16_t(0xD800)}, "\uFFFD"},
        {std::u16string{char16_t(0xDC00), u'a'}, "\uFFFDa"},
        {std::u16string{char16_t(0xD83D), u'x', char16_t(0xDE00)}, "\uFFFDx\uFFFD"},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\uFFFD\uFFFD"},
        {u"\U0001F600", "\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.units), c.expected);
    }
}

TEST(Utf, AppendUtf8ReplacesCodePointsThatAreNotCharacters) {
    std::string out;
    AppendUtf8(out, 0x41);
    // D800 is a surrogate and 110000 lies one past the last code point, 10FFFF, which is itself
    // valid.
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    AppendUtf8(out, 0x10FFFF);
    EXPECT_EQ(out, "A\uFFFD\uFFFD\U0010FFFF");
}

} // namespace
} // namespace Engine
