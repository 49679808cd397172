#include "engine/text/Format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar::Testing {

enum class Colour { Red, Green };

// Prints by name, as registered enums do; the format string is passed through to show it arrives.
void FormatValue(Colour colour, std::string_view format, std::string& out) {
    out += colour == Colour::Red ? "Red" : "Green";
    out += format;
}

} // namespace Quelmar::Testing

namespace Engine {
namespace {

TEST(Format, ReplacesPlaceholdersByArgumentNumberInAnyOrder) {
    EXPECT_EQ(Format("{1} {0} {1}", "a", "b"), "b a b");
    EXPECT_EQ(Format("Operand {0}", 3), "Operand 3");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format(""), "");
}

TEST(Format, PrintsEachKindOfArgumentAsThePlatformDid) {
    const std::string owned = "text";
    const char* none = nullptr;
    EXPECT_EQ(Format("{0}|{1}", true, false), "True|False");
    EXPECT_EQ(Format("[{0}][{1}]", nullptr, none), "[][]");
    EXPECT_EQ(Format("{0}{1}{2}", 'x', U'\u00E9', '\xE9'), "x\u00E9\uFFFD");
    EXPECT_EQ(Format("{0} {1}", owned, std::string_view("view")), "text view");
    EXPECT_EQ(Format("{0} {1}", 1.0f / 3.0f, 1.0 / 3.0), "0.3333333 0.333333333333333");
    EXPECT_EQ(Format("{0} {1} {2}", std::int8_t{-8}, std::uint16_t{65535}, 12345678901234LL),
              "-8 65535 12345678901234");
    EXPECT_EQ(Format("{0} {1:F1}", Quelmar::Testing::Colour::Green, Quelmar::Testing::Colour::Red),
              "Green RedF1");
}

TEST(Format, TextsBoolsAndCharactersIgnoreTheFormatPart) {
    EXPECT_EQ(Format("{0:F2}{1:0.00}{2:X}", "s", true, 'c'), "sTruec");
}

TEST(Format, AlignsToTheWidthPositiveRightNegativeLeft) {
    const struct {
        const char* format;
        FormatArg value;
        const char* expected;
    } cases[] = {
        {"[{0,5}]", 42, "[   42]"},
        {"[{0,-5}]", 42, "[42   ]"},
        {"[{0,2}]", 12345, "[12345]"},
        {"[{0,0}]", "ab", "[ab]"},
        {"[{0,6:0.00}]", 3.14159, "[  3.14]"},
        {"[{0,-6:0.00}]", 3.14159, "[3.14  ]"},
        {"[{0 , -4 :D2}]", 7, "[07  ]"},
        {"[{0,4}]", true, "[True]"},
        {"[{0,3}]", nullptr, "[   ]"},
        // The width counts UTF-16 units: one for U+00E9, two for U+1F600.
        {"[{0,3}]", "\u00E9", "[  \u00E9]"},
        {"[{0,3}]", "\U0001F600", "[ \U0001F600]"},
    };
    for (const auto& c : cases) {
        const FormatArg args[] = {c.value};
        EXPECT_EQ(Format(c.format, args), c.expected) << c.format;
    }
}

TEST(Format, DoubledBracesAreLiteralBracesAlsoInTheFormatPart) {
    EXPECT_EQ(Format("{{0}}"), "{0}");
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("}}{{"), "}{");
    EXPECT_EQ(Format("{0:#'}}'}", 7), "7}");
    EXPECT_EQ(Format("{0:'{{'0}", 7), "{7");
}

TEST(Format, AnEmptyFormatPartMeansTheDefaultFormat) {
    EXPECT_EQ(Format("{0:}", 2.5), "2.5");
}

TEST(Format, MalformedTextsThrowFormatError) {
    const char* cases[] = {
        "{",      "}",    "a}b",     "{a}",    "{0",   "{0,}",  "{0,-}",  "{0,a}",
        "{0:",    "{0:0", "{0 x}",   "{-1}",   "{ 0}", "{0:{}", "{0:}a}", "{1}",
        "{0}{1}", "{0,5", "{0,5 x}", "{0,-5:", "x{",   "{}",    "{0:0}}",
    };
    for (const char* format : cases) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
}

TEST(Format, AnIndexBeyondTheArgumentsThrowsEvenWithoutArguments) {
    EXPECT_THROW(Format("{0}"), FormatError);
    EXPECT_THROW(Format("{1000000000000}", 1), FormatError);
}

TEST(Format, AnInvalidNumericFormatInAPlaceholderThrows) {
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
}

TEST(Format, AppendFormatAddsToTheExistingText) {
    std::string out = "x=";
    const FormatArg args[] = {1.5};
    AppendFormat(out, "{0,4}", args);
    EXPECT_EQ(out, "x= 1.5");
}

TEST(Format, TakesArgumentsFromASpan) {
    const std::vector<FormatArg> args = {1, "two", 3.5};
    EXPECT_EQ(Format("{2}-{1}-{0}", args), "3.5-two-1");
}

} // namespace
} // namespace Engine
