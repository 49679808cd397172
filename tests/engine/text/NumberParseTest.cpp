#include "engine/text/NumberParse.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NumberParse, Int32AcceptsWhiteSpaceAndALeadingSign) {
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {" \t\r\n 17 \v\f", 17},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        std::int32_t result = -1;
        EXPECT_TRUE(TryParseInt32(c.text, result)) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

TEST(NumberParse, Int32RefusesAnythingElseAndOverflowWithZero) {
    const char* cases[] = {"",
                           " ",
                           "-",
                           "+",
                           "- 5",
                           "5 5",
                           "1.0",
                           "1e3",
                           "1,000",
                           "0x10",
                           "2147483648",
                           "-2147483649",
                           "abc",
                           "12a",
                           "--1",
                           "+-1",
                           "99999999999999999999",
                           "\xD9\xA3"};
    for (const char* text : cases) {
        std::int32_t result = -1;
        EXPECT_FALSE(TryParseInt32(text, result)) << text;
        EXPECT_EQ(result, 0) << text;
    }
}

TEST(NumberParse, Int64CoversItsWholeRange) {
    std::int64_t result = 0;
    EXPECT_TRUE(TryParseInt64("9223372036854775807", result));
    EXPECT_EQ(result, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(TryParseInt64(" -9223372036854775808 ", result));
    EXPECT_EQ(result, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(TryParseInt64("9223372036854775808", result));
    EXPECT_FALSE(TryParseInt64("-9223372036854775809", result));
}

TEST(NumberParse, FloatingAcceptsSignsGroupsDecimalsAndExponents) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0", 0.0},         {"1.5", 1.5},
        {"-1.5", -1.5},     {"+2", 2.0},
        {"  3.25  ", 3.25}, {".5", 0.5},
        {"5.", 5.0},        {"1,000.5", 1000.5},
        {"1,,0", 10.0},     {"1,", 1.0},
        {"1e3", 1000.0},    {"1E+3", 1000.0},
        {"2.5e-2", 0.025},  {"000123.4500", 123.45},
        {"0.1", 0.1},       {"1e-400", 0.0},
        {"-1e-400", -0.0},
    };
    for (const auto& c : cases) {
        double result = -7.0;
        EXPECT_TRUE(TryParseDouble(c.text, result)) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

TEST(NumberParse, FloatingRefusesMalformedTextsWithZero) {
    const char* cases[] = {"",          " ",
                           ".",         "-",
                           "e5",        ",5",
                           "1.2.3",     "1e",
                           "1e+",       "1 e3",
                           "- 1",       "1,5.5,5",
                           "1..2",      "0x1p3",
                           "inf",       "nan",
                           "Infinityx", "infinity",
                           "1.5f",      "1e400",
                           "-1e400",    "1e99999999999999",
                           "1,5e1.0"};
    for (const char* text : cases) {
        double result = -7.0;
        EXPECT_FALSE(TryParseDouble(text, result)) << text;
        EXPECT_EQ(result, 0.0) << text;
    }
}

TEST(NumberParse, FloatingAcceptsThePlatformsNamesOfSpecialValues) {
    double result = 0.0;
    EXPECT_TRUE(TryParseDouble(" Infinity ", result));
    EXPECT_EQ(result, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(TryParseDouble("-Infinity", result));
    EXPECT_EQ(result, -std::numeric_limits<double>::infinity());
    float single = 0.0f;
    EXPECT_TRUE(TryParseFloat("NaN", single));
    EXPECT_TRUE(std::isnan(single));
}

TEST(NumberParse, FloatingRoundsCorrectlyToTheNearestValue) {
    double result = 0.0;
    // Halfway between 1 and the next double, plus a far-away non-zero digit: rounds up.
    const std::string justAboveHalf =
        "1.00000000000000011102230246251565404236316680908203125" + std::string(900, '0') + "1";
    EXPECT_TRUE(TryParseDouble(justAboveHalf, result));
    EXPECT_EQ(result, std::nextafter(1.0, 2.0));
    EXPECT_TRUE(TryParseDouble("1.00000000000000011102230246251565404236316680908203125", result));
    EXPECT_EQ(result, 1.0);
    EXPECT_TRUE(TryParseDouble("1797693134862315" + std::string(293, '0'), result));
    EXPECT_EQ(result, 1.797693134862315e308);
}

TEST(NumberParse, FloatParsesToTheNearestSingleAndRefusesOverflow) {
    float result = 0.0f;
    EXPECT_TRUE(TryParseFloat("0.1", result));
    EXPECT_EQ(result, 0.1f);
    EXPECT_TRUE(TryParseFloat("3.4028235e38", result));
    EXPECT_EQ(result, std::numeric_limits<float>::max());
    EXPECT_FALSE(TryParseFloat("3.5e38", result));
    EXPECT_EQ(result, 0.0f);
    EXPECT_TRUE(TryParseFloat("1e-50", result));
    EXPECT_EQ(result, 0.0f);
}

} // namespace
} // namespace Engine
