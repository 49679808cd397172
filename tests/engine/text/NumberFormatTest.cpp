#include "engine/text/Format.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Case {
    FormatArg value;
    const char* format;
    const char* expected;
};

void ExpectCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(ToString(c->value, c->format), c->expected)
            << "format \"" << c->format << "\", case " << (c - begin);
    }
}

template <std::size_t N>
void ExpectCases(const Case (&cases)[N]) {
    ExpectCases(cases, cases + N);
}

TEST(NumberFormat, SinglePrintsAtMostSevenSignificantDigits) {
    const Case cases[] = {
        {1.0f / 3.0f, "", "0.3333333"},
        {2.0f / 3.0f, "", "0.6666667"},
        {1e8f, "", "1E+08"},
        {1e-7f, "", "1E-07"},
        {0.0001f, "", "0.0001"},
        {0.00001f, "", "1E-05"},
        {123.456f, "", "123.456"},
        {0.1f, "", "0.1"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {16777216.0f, "", "1.677722E+07"},
        {3.14159274f, "", "3.141593"},
        {-2.5f, "", "-2.5"},
        {-0.0f, "", "0"},
        {0.0f, "", "0"},
        {std::numeric_limits<float>::max(), "", "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "", "1.401298E-45"},
        {0.1f, "R", "0.1"},
        {0.3f, "G9", "0.300000012"},
        {16777216.0f, "R", "16777216"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, DoublePrintsAtMostFifteenSignificantDigits) {
    const Case cases[] = {
        {0.1 + 0.2, "", "0.3"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {3.141592653589793, "", "3.14159265358979"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {1e-5, "", "1E-05"},
        {0.001, "", "0.001"},
        {100.0, "", "100"},
        {-0.0, "", "0"},
        {std::numeric_limits<double>::max(), "", "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "4.94065645841247E-324"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1, "R", "0.1"},
        {std::numeric_limits<double>::max(), "R", "1.7976931348623157E+308"},
        {0.1, "G17", "0.10000000000000001"},
        {1234.5678, "G2", "1.2E+03"},
        {1234.5678, "g6", "1234.57"},
        {0.000123, "G", "0.000123"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, NaNAndInfinitiesPrintTheirNamesWhateverTheFormat) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {nan, "", "NaN"},
        {inf, "", "Infinity"},
        {-inf, "", "-Infinity"},
        {static_cast<float>(nan), "F2", "NaN"},
        {static_cast<float>(-inf), "0.00", "-Infinity"},
        {inf, "N2", "Infinity"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, HalvesRoundAwayFromZero) {
    const Case cases[] = {
        {0.125, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.5, "F0", "4"},
        {0.5, "F0", "1"},
        {1234.5, "N0", "1,235"},
        {0.125f, "0.00", "0.13"},
        {2.5f, "F0", "3"},
        // The fifteen-digit representation is rounded, not the binary value: 1.005 is stored
        // as 1.00499999999999989..., whose fifteen digits read 1.00500000000000.
        {1.005, "F2", "1.01"},
        {1.005f, "F2", "1.01"},
        {2.675, "0.00", "2.68"},
        // 0.5 + 2^-53 really is above the half; 0.49999999999999994 reads 0.5 in 15 digits.
        {0.49999999999999994, "F0", "1"},
        {0.4999999, "F0", "0"},
        // A tie in the binary value itself (exactly ...5 after the kept digits) goes away too.
        {123456789012345.5, "", "123456789012346"},
        {1234568.5f, "", "1234569"},
        {9.5, "0", "10"},
        {99.95, "F1", "100.0"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, ValuesThatRoundToZeroLoseTheirSign) {
    const Case cases[] = {
        {-0.001, "F2", "0.00"}, {-0.001, "0.00", "0.00"}, {-0.4, "0", "0"},
        {-0.0f, "F1", "0.0"},   {-0.0, "E1", "0.0E+000"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, StandardFormatsFollowTheInvariantCulture) {
    const Case cases[] = {
        {1234.5678, "F", "1234.57"},
        {1234.5678, "F0", "1235"},
        {0.05, "F3", "0.050"},
        {5, "F2", "5.00"},
        {0.1, "F20", "0.10000000000000000000"},
        {1234.5678, "N", "1,234.57"},
        {-1234567.891, "N1", "-1,234,567.9"},
        {1234567, "N0", "1,234,567"},
        {123, "N0", "123"},
        {0.5, "P", "50.00 %"},
        {0.5, "P0", "50 %"},
        {-0.1234, "P1", "-12.3 %"},
        {1, "P0", "100 %"},
        {12345.6789, "E", "1.234568E+004"},
        {12345.6789, "e2", "1.23e+004"},
        {0.00012, "E0", "1E-004"},
        {0, "E2", "0.00E+000"},
        {-5, "E1", "-5.0E+000"},
        {1234.5, "C", "\u00A41,234.50"},
        {-1234.5, "C0", "(\u00A41,235)"},
        {1.0 / 3.0, "G", "0.333333333333333"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, IntegersPrintPlainAndWithIntegerFormats) {
    const Case cases[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "", "18446744073709551615"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {42, "d", "42"},
        {7, "D0", "7"},
        {123456, "G3", "1.23E+05"},
        {123456, "G0", "123456"},
        {100, "G2", "1E+02"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {static_cast<std::int8_t>(-1), "X", "FF"},
        {static_cast<std::int16_t>(-1), "X", "FFFF"},
        {-1, "X", "FFFFFFFF"},
        {static_cast<std::int64_t>(-1), "X", "FFFFFFFFFFFFFFFF"},
        {static_cast<std::uint8_t>(200), "X", "C8"},
        {std::numeric_limits<std::uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, CustomFormatsPlaceDigitsGroupsAndLiterals) {
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {0.5, "#,##0.00", "0.50"},
        {1234567.891, "#,#", "1,234,568"},
        {5, "000", "005"},
        {-5, "000", "-005"},
        {12345, "0", "12345"},
        {12345, "00.0", "12345.0"},
        {0, "#", ""},
        {0, "0.##", "0"},
        {1.5, "0.##", "1.5"},
        {1.0, "0.##", "1"},
        {1.0, "0.00", "1.00"},
        {0.256, "0.0%", "25.6%"},
        {0.0256, "0.0\u2030", "25.6\u2030"},
        {1234567, "#,,", "1"},
        {1234567, "0,.0", "1234.6"},
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.00012, "0.0E0", "1.2E-4"},
        {1234.5, "0.0e-0", "1.2e3"},
        {1234.5, "0E", "1235E"},
        {5, "abc", "abc"},
        {1, "'#'0", "#1"},
        {1, "\"x\"0\"y\"", "x1y"},
        {5, "\\#0", "#5"},
        {42, "[0]", "[42]"},
        {0.125, "0.00 'kg'", "0.13 kg"},
        {3.0, "0.00\u00B0", "3.00\u00B0"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, CustomSectionsChooseByTheSignOfTheRoundedValue) {
    const Case cases[] = {
        {1, "0;(0);zero", "1"},
        {-1, "0;(0);zero", "(1)"},
        {0, "0;(0);zero", "zero"},
        {-0.001, "0.00;(0.00);zero", "zero"},
        {-0.001, "0.00;(0.00)", "0.00"},
        {-1, "0;", "-1"},
        {-1, "0;;zero", "-1"},
        {0, "0;-0", "0"},
        {-2.5, "0.0;'minus '0.0", "minus 2.5"},
        {1, "'a;b'0", "a;b1"},
    };
    ExpectCases(cases);
}

TEST(NumberFormat, InvalidFormatStringsThrow) {
    const struct {
        FormatArg value;
        const char* format;
    } cases[] = {
        {1.5, "Q"},
        {1.5, "D2"},
        {1.5, "X"},
        {1.5f, "D"},
        {42, "Q"},
        {42, "R"},
        {std::numeric_limits<double>::quiet_NaN(), "D"},
        {42, "Z9"},
        {42, "y"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ToString(c.value, c.format), FormatError) << c.format;
    }
}

TEST(NumberFormat, ALetterWithThreeDigitsIsACustomFormat) {
    EXPECT_EQ(ToString(5, "F100"), "F105");
    EXPECT_EQ(ToString(5, "F05"), "5.00000");
}

} // namespace
} // namespace Engine
