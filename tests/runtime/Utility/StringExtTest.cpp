/*
 * Pins down the text helpers with tables of inputs and exact outputs: placeholder formatting of
 * mixed argument kinds, refusal of malformed formats, and reversal by UTF-16 units. The fixture
 * fills the global type registry before each test and clears it afterwards, which is where
 * formatting can find the names of enum values.
 */
#include "runtime/Utility/StringExt.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/text/FormatError.h"
#include "runtime/Utility/TweenLoopType.h"
#include "runtime/Utility/UtilityTypes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

using Engine::Value;

// Not registered under any name here, so its values are expected to print as numbers.
enum class Unnamed { A = 0, B = 2 };

class StringExtTest : public ::testing::Test {
protected:
    StringExtTest() { RegisterUtilityTypes(Engine::TypeRegistry::Global()); }
    // The registry is global to the process, so entries left in it would reach the tests that
    // follow.
    ~StringExtTest() override { Engine::TypeRegistry::Global().Clear(); }
};

TEST_F(StringExtTest, FmtPrintsEachKindOfArgumentAsThePlatformDid) {
    struct Case {
        const char* format;
        std::vector<Value> arguments;
        const char* expected;
    };
    // A width pads to the right when negative and to the left when positive: "ab" at -6 gains four
    // trailing spaces, 7 at 4 gains three leading ones. A registered enum prints its name, but a
    // value without one, such as 7, falls back to its number. Doubled braces print one brace.
    const Case cases[] = {
        {"{0} of {1}", {Value(3), Value(std::int64_t{10})}, "3 of 10"},
        {"{0}/{1}", {Value(true), Value(false)}, "True/False"},
        {"[{0}]", {Value()}, "[]"},
        {"{0}", {Value("text")}, "text"},
        {"{0}", {Value(1.0f / 3.0f)}, "0.3333333"},
        {"{0:0.00}", {Value(2.5)}, "2.50"},
        {"{0,-6}|{1,4}", {Value("ab"), Value(7)}, "ab    |   7"},
        {"{1}{0}", {Value(u'x'), Value(std::uint8_t{255})}, "255x"},
        {"{0}", {Value::From(TweenLoopType::PingPong)}, "PingPong"},
        {"{0,6}|", {Value::From(TweenLoopType::Loop)}, "  Loop|"},
        {"{0}", {Value::From(Unnamed::B)}, "2"},
        {"{0:D3}", {Value::From(Unnamed::B)}, "002"},
        {"{0}", {Value::From(static_cast<TweenLoopType>(7))}, "7"},
        {"{{{0}}}", {Value(1)}, "{1}"},
        {"{0}{9}",
         {Value(0), Value(1), Value(2), Value(3), Value(4), Value(5), Value(6), Value(7), Value(8),
          Value(9)},
         "09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(StringExt::Fmt(c.format, c.arguments), c.expected);
    }
    EXPECT_EQ(StringExt::Fmt("Operand {0}", 1), "Operand 1");
    EXPECT_EQ(StringExt::Fmt("{0}:{1}", TweenLoopType::Once, nullptr), "Once:");
}

TEST_F(StringExtTest, FmtRefusesMalformedPlaceholdersAndMissingArguments) {
    // A single argument makes "{1}" well formed but out of range; the other formats are broken in
    // themselves.
    const std::vector<Value> one = {Value(1)};
    for (const char* format : {"{1}", "{", "}", "{a}", "{0", "{0,}"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(StringExt::Fmt(format, one), Engine::FormatError);
    }
}

TEST_F(StringExtTest, ReverseTurnsTheUtf16UnitsAround) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // In the last case each unpaired half becomes U+FFFD, three bytes in UTF-8, so the four bytes
    // of the character come back as six.
    const Case cases[] = {
        {"", ""},
        {"abc", "cba"},
        {"при", "ирп"},
        // The two units of a character outside the basic plane swap and no longer pair.
        {"a\xF0\x9F\x98\x80"
         "b",
         "b\xEF\xBF\xBD\xEF\xBF\xBD"
         "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExt::Reverse(c.text), c.expected);
    }
}

} // namespace
} // namespace Quelmar
