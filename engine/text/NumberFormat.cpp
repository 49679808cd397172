#include "engine/text/NumberFormat.h"

#include "engine/text/FormatError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// Significant digits of the default general format and of the round-trip fallback.
constexpr int DOUBLE_PRECISION = 15;
constexpr int DOUBLE_ROUND_TRIP_PRECISION = 17;
constexpr int SINGLE_PRECISION = 7;
constexpr int SINGLE_ROUND_TRIP_PRECISION = 9;
// Digits asked of the shortest exact-enough rendering of a double before rounding it ourselves;
// a few more than the 17 we ever keep, so a carry from the renderer's own rounding is rare.
constexpr int PROBE_DIGITS = 25;
// The longest exact decimal expansion of a double has 767 significant digits.
constexpr int EXACT_DIGITS = 768;

constexpr const char* BAD_SPECIFIER = "Format specifier was invalid.";

__extension__ typedef unsigned __int128 UInt128;

/// A decimal number as the formatter works on it: value = 0.d1d2d3... x 10^scale. The
/// digits are NUL-terminated and have no leading or trailing zeros; zero has no digits.
struct NumberBuffer {
    std::array<char, 24> digits{};
    int scale = 0;
    /// Significant digits of the type's general format ("G" without digits).
    int precision = 0;
    bool negative = false;

    bool IsZero() const { return digits[0] == 0; }
};

struct Specifier {
    char letter = 0; // 0 for a custom format
    int digits = -1; // -1 when the letter has none
};

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsAsciiLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

char ToUpper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

/// A format string ends at its first NUL character.
std::string_view TrimAtNul(std::string_view format) {
    const std::size_t nul = format.find('\0');
    return nul == std::string_view::npos ? format : format.substr(0, nul);
}

/// A standard format is one letter and at most two digits; anything else is a custom format.
Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) {
        return {'G', -1};
    }
    if (!IsAsciiLetter(format[0])) {
        return {};
    }
    std::size_t position = 1;
    int digits = -1;
    if (position < format.size() && IsDigit(format[position])) {
        digits = format[position++] - '0';
        while (position < format.size() && IsDigit(format[position])) {
            digits = digits * 10 + format[position++] - '0';
            if (digits >= 10) {
                break;
            }
        }
    }
    if (position != format.size()) {
        return {};
    }
    return {format[0], digits};
}

void StripTrailingZeros(NumberBuffer& number) {
    int end = 0;
    while (number.digits[end] != 0) {
        ++end;
    }
    while (end > 0 && number.digits[end - 1] == '0') {
        --end;
    }
    number.digits[end] = 0;
    if (end == 0) {
        number.scale = 0;
        number.negative = false;
    }
}

/// Rounds to `position` digits, halves away from zero. A result of zero loses its sign and
/// scale, so nothing ever prints as "-0".
void RoundNumber(NumberBuffer& number, int position) {
    char* digits = number.digits.data();
    int i = 0;
    while (i < position && digits[i] != 0) {
        ++i;
    }
    if (i == position && digits[i] >= '5') {
        while (i > 0 && digits[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            ++digits[i - 1];
        } else {
            ++number.scale;
            digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && digits[i - 1] == '0') {
            --i;
        }
    }
    if (i == 0) {
        number.scale = 0;
        number.negative = false;
    }
    digits[i] = 0;
}

/// Whether the exact decimal expansion of positive finite `value` has at most PROBE_DIGITS
/// significant digits, so that rendering it with that many digits is exact.
bool FitsProbe(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
    if (exponent >= 0) {
        // An integer below 10^25 has at most 25 digits; larger ones are left to the exact path.
        return value < 1e25;
    }
    // value = mantissa * 5^k / 10^k: its significant digits are those of mantissa * 5^k.
    const UInt128 limit = static_cast<UInt128>(10'000'000'000'000ull) * 1'000'000'000'000ull;
    UInt128 product = mantissa;
    for (int k = -exponent; k > 0; --k) {
        product *= 5;
        if (product >= limit) {
            return false;
        }
    }
    return true;
}

/// Renders positive finite `value` in scientific form with `count` significant digits; returns
/// the decimal exponent and leaves the digits (without the point) in `digits`.
int RenderScientific(double value, int count, char* buffer, std::size_t bufferSize, char* digits) {
    const auto result =
        std::to_chars(buffer, buffer + bufferSize, value, std::chars_format::scientific, count - 1);
    int written = 0;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[written++] = *p;
        }
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p;
        if (p < result.ptr && *p == '+') {
            ++p;
        }
        std::from_chars(p, result.ptr, exponent);
    }
    return exponent;
}

/// The first step of every floating format: the value's decimal expansion rounded
/// (halves away from zero) to `precision` significant digits, at most 17.
void DoubleToNumber(double value, int precision, NumberBuffer& number) {
    number.precision = precision;
    number.negative = std::signbit(value);
    number.scale = 0;
    number.digits[0] = 0;
    if (value == 0.0) {
        number.negative = false;
        return;
    }
    const double magnitude = std::fabs(value);

    char buffer[64];
    char probe[PROBE_DIGITS + 1];
    int exponent = RenderScientific(magnitude, PROBE_DIGITS, buffer, sizeof buffer, probe);
    const char* digits = probe;

    // The renderer rounds the last of its 25 digits itself. A carry from that rounding can only
    // reach the digit that decides our rounding when every digit after it is zero; then, unless
    // the 25 digits are the exact value, take the exact expansion instead.
    char exactBuffer[EXACT_DIGITS + 16];
    char exact[EXACT_DIGITS + 1];
    const bool tailIsZero =
        std::all_of(probe + precision + 1, probe + PROBE_DIGITS, [](char d) { return d == '0'; });
    if (tailIsZero && (probe[precision] == '0' || probe[precision] == '5') &&
        !FitsProbe(magnitude)) {
        exponent =
            RenderScientific(magnitude, EXACT_DIGITS, exactBuffer, sizeof exactBuffer, exact);
        digits = exact;
    }

    char* out = number.digits.data();
    std::copy(digits, digits + precision, out);
    out[precision] = 0;
    number.scale = exponent + 1;
    if (digits[precision] >= '5') {
        int i = precision;
        while (i > 0 && out[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            ++out[i - 1];
            out[i] = 0;
        } else {
            out[0] = '1';
            out[1] = 0;
            ++number.scale;
        }
    }
    StripTrailingZeros(number);
}

void IntegerToNumber(bool negative, std::uint64_t magnitude, int precision, NumberBuffer& number) {
    number.precision = precision;
    number.negative = negative;
    const auto result = std::to_chars(number.digits.data(), number.digits.data() + 21, magnitude);
    *result.ptr = 0;
    number.scale = static_cast<int>(result.ptr - number.digits.data());
    StripTrailingZeros(number);
}

/// Parses the digits back to a double (for the round-trip format).
double NumberToDouble(const NumberBuffer& number) {
    char text[48] = "0.";
    std::size_t length = 2;
    for (const char* d = number.digits.data(); *d != 0; ++d) {
        text[length++] = *d;
    }
    text[length++] = 'e';
    const auto result = std::to_chars(text + length, text + sizeof text, number.scale);
    double parsed = 0.0;
    std::from_chars(text, result.ptr, parsed);
    return parsed;
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<int>(result.ptr - digits);
    if (length < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - length), '0');
    }
    out.append(digits, result.ptr);
}

/// Takes the next digit, or '0' once they have run out.
char NextDigit(const char*& digit) {
    return *digit != 0 ? *digit++ : '0';
}

void AppendFixed(std::string& out, const NumberBuffer& number, int decimals, bool groups) {
    const char* digit = number.digits.data();
    int position = number.scale;
    if (position > 0) {
        for (int remaining = position; remaining > 0; --remaining) {
            out += NextDigit(digit);
            if (groups && remaining > 1 && (remaining - 1) % 3 == 0) {
                out += ',';
            }
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        if (position < 0) {
            const int zeros = std::min(-position, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals-- > 0) {
            out += NextDigit(digit);
        }
    }
}

void AppendScientific(std::string& out, const NumberBuffer& number, int digits, char expChar) {
    const char* digit = number.digits.data();
    out += NextDigit(digit);
    if (digits != 1) {
        out += '.';
    }
    while (--digits > 0) {
        out += NextDigit(digit);
    }
    AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const NumberBuffer& number, int maxDigits, char expChar) {
    int position = number.scale;
    bool scientific = false;
    if (position > maxDigits || position < -3) {
        position = 1;
        scientific = true;
    }
    const char* digit = number.digits.data();
    if (position > 0) {
        do {
            out += NextDigit(digit);
        } while (--position > 0);
    } else {
        out += '0';
    }
    if (*digit != 0 || position < 0) {
        out += '.';
        for (; position < 0; ++position) {
            out += '0';
        }
        while (*digit != 0) {
            out += *digit++;
        }
    }
    if (scientific) {
        AppendExponent(out, number.scale - 1, expChar, 2, true);
    }
}

/// The standard formats shared by integers and floating values.
void AppendStandard(std::string& out, NumberBuffer& number, char letter, int digits) {
    switch (letter) {
    case 'C':
    case 'c':
        if (digits < 0) {
            digits = 2;
        }
        RoundNumber(number, number.scale + digits);
        // The invariant currency sign and patterns: "¤n" and "(¤n)".
        out += number.negative ? "(\u00A4" : "\u00A4";
        AppendFixed(out, number, digits, true);
        if (number.negative) {
            out += ')';
        }
        return;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        if (digits < 0) {
            digits = 2;
        }
        RoundNumber(number, number.scale + digits);
        if (number.negative) {
            out += '-';
        }
        AppendFixed(out, number, digits, letter == 'N' || letter == 'n');
        return;
    case 'E':
    case 'e':
        if (digits < 0) {
            digits = 6;
        }
        ++digits;
        RoundNumber(number, digits);
        if (number.negative) {
            out += '-';
        }
        AppendScientific(out, number, digits, letter);
        return;
    case 'G':
    case 'g':
        if (digits < 1) {
            digits = number.precision;
        }
        RoundNumber(number, digits);
        if (number.negative) {
            out += '-';
        }
        AppendGeneral(out, number, digits, letter == 'G' ? 'E' : 'e');
        return;
    case 'P':
    case 'p':
        if (digits < 0) {
            digits = 2;
        }
        number.scale += 2;
        RoundNumber(number, number.scale + digits);
        if (number.negative) {
            out += '-';
        }
        // The invariant percent patterns put a space before the sign: "n %" and "-n %".
        AppendFixed(out, number, digits, true);
        out += " %";
        return;
    default:
        throw FormatError(BAD_SPECIFIER);
    }
}

char At(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

bool IsPerMille(std::string_view format, std::size_t index) {
    // U+2030 in UTF-8; `index` is just past its first byte.
    return At(format, index) == '\x80' && At(format, index + 1) == '\xB0';
}

/// Start of section `section` (0 positive, 1 negative, 2 zero) of a custom format; a missing or
/// empty section falls back to the first one.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t position = 0;
    while (position < format.size()) {
        const char ch = format[position++];
        switch (ch) {
        case '\'':
        case '"':
            while (position < format.size() && format[position++] != ch) {
            }
            break;
        case '\\':
            if (position < format.size()) {
                ++position;
            }
            break;
        case ';':
            if (--section != 0) {
                break;
            }
            if (position < format.size() && format[position] != ';') {
                return position;
            }
            return 0;
        default:
            break;
        }
    }
    return 0;
}

/// A custom format ("#,##0.00", "0.0%", "0.###E+00", "'x'0;(0);zero").
void AppendCustom(std::string& out, NumberBuffer& number, std::string_view format) {
    constexpr int NO_DIGIT = 0x7FFFFFFF;
    const std::size_t size = format.size();
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = NO_DIGIT;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;

    std::size_t section = FindSection(format, number.IsZero() ? 2 : number.negative ? 1 : 0);
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = NO_DIGIT;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        std::size_t position = section;
        while (position < size) {
            const char ch = format[position++];
            if (ch == ';') {
                break;
            }
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == NO_DIGIT) {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // Commas right before the decimal point scale by 1000 each; others group.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (position < size && format[position++] != ch) {
                }
                break;
            case '\\':
                if (position < size) {
                    ++position;
                }
                break;
            case 'E':
            case 'e':
                if (At(format, position) == '0' ||
                    ((At(format, position) == '+' || At(format, position) == '-') &&
                     At(format, position + 1) == '0')) {
                    while (At(format, ++position) == '0') {
                    }
                    scientific = true;
                }
                break;
            case '\xE2':
                if (IsPerMille(format, position)) {
                    scaleAdjust += 3;
                    position += 2;
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            RoundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.IsZero()) {
                // Rounded to zero: the zero section, when there is one, prints it.
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digitPos = 0;
    int adjust = 0;
    if (scientific) {
        digitPos = decimalPos;
    } else {
        digitPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }
    const char* digit = number.digits.data();
    auto appendGroupSeparator = [&] {
        if (thousandSeps && digitPos > 1 && (digitPos - 1) % 3 == 0) {
            out += ',';
        }
    };

    // A negative number printed by its own section carries its sign in that section.
    if (number.negative && section == 0) {
        out += '-';
    }
    bool decimalWritten = false;
    std::size_t position = section;
    while (position < size) {
        const char ch = format[position++];
        if (ch == ';') {
            break;
        }
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The integer digits beyond the format's placeholders come out at the first one.
            while (adjust > 0) {
                out += NextDigit(digit);
                appendGroupSeparator();
                --digitPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char printed = 0;
            if (adjust < 0) {
                ++adjust;
                printed = digitPos <= firstDigit ? '0' : 0;
            } else {
                printed = *digit != 0 ? *digit++ : digitPos > lastDigit ? '0' : 0;
            }
            if (printed != 0) {
                out += printed;
                appendGroupSeparator();
            }
            --digitPos;
            break;
        }
        case '.':
            if (digitPos != 0 || decimalWritten) {
                break;
            }
            if (lastDigit < 0 || (decimalPos < digitCount && *digit != 0)) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (position < size && format[position] != ch) {
                out += format[position++];
            }
            if (position < size) {
                ++position;
            }
            break;
        case '\\':
            if (position < size) {
                out += format[position++];
            }
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out += ch;
                if (At(format, position) == '+' || At(format, position) == '-') {
                    out += format[position++];
                }
                while (At(format, position) == '0') {
                    out += format[position++];
                }
                break;
            }
            bool positiveSign = false;
            int minDigits = 0;
            if (At(format, position) == '0') {
                ++minDigits;
            } else if (At(format, position) == '+' && At(format, position + 1) == '0') {
                positiveSign = true;
            } else if (At(format, position) == '-' && At(format, position + 1) == '0') {
                // "E-0" prints a sign for negative exponents only, like "E0".
            } else {
                out += ch;
                break;
            }
            while (At(format, ++position) == '0') {
                ++minDigits;
            }
            minDigits = std::min(minDigits, 10);
            AppendExponent(out, number.IsZero() ? 0 : number.scale - decimalPos, ch, minDigits,
                           positiveSign);
            scientific = false;
            break;
        }
        case '\xE2':
            out += ch;
            if (IsPerMille(format, position)) {
                out += format[position++];
                out += format[position++];
            }
            break;
        default:
            out += ch;
            break;
        }
    }
}

void AppendFloating(std::string& out, double value, std::string_view format, bool single) {
    format = TrimAtNul(format);
    const Specifier specifier = ParseSpecifier(format);
    const char letter = ToUpper(specifier.letter);
    // Checked before the value so that a bad format fails for every value, NaN included.
    if (specifier.letter != 0 && letter != 'C' && letter != 'E' && letter != 'F' && letter != 'G' &&
        letter != 'N' && letter != 'P' && letter != 'R') {
        throw FormatError(BAD_SPECIFIER);
    }
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const int defaultPrecision = single ? SINGLE_PRECISION : DOUBLE_PRECISION;
    const int roundTripPrecision =
        single ? SINGLE_ROUND_TRIP_PRECISION : DOUBLE_ROUND_TRIP_PRECISION;
    NumberBuffer number;
    if (letter == 'R') {
        // The shortest of the default and the full precision that reads back as the same value.
        DoubleToNumber(value, defaultPrecision, number);
        const double parsed = NumberToDouble(number);
        const bool roundTrips =
            single ? static_cast<float>(parsed) == static_cast<float>(std::fabs(value))
                   : parsed == std::fabs(value);
        if (!roundTrips) {
            DoubleToNumber(value, roundTripPrecision, number);
        }
        AppendStandard(out, number, 'G', number.precision);
        return;
    }
    int precision = defaultPrecision;
    if ((letter == 'E' && specifier.digits > defaultPrecision - 1) ||
        (letter == 'G' && specifier.digits > defaultPrecision)) {
        precision = roundTripPrecision;
    }
    DoubleToNumber(value, precision, number);
    if (specifier.letter != 0) {
        AppendStandard(out, number, specifier.letter, specifier.digits);
    } else {
        AppendCustom(out, number, format);
    }
}

void AppendIntegral(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t bits,
                    int precision, std::string_view format) {
    format = TrimAtNul(format);
    const Specifier specifier = ParseSpecifier(format);
    switch (specifier.letter) {
    case 'G':
    case 'g':
        if (specifier.digits > 0) {
            break;
        }
        [[fallthrough]];
    case 'D':
    case 'd': {
        if (negative) {
            out += '-';
        }
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
        const auto length = static_cast<int>(result.ptr - digits);
        if (length < specifier.digits) {
            out.append(static_cast<std::size_t>(specifier.digits - length), '0');
        }
        out.append(digits, result.ptr);
        return;
    }
    case 'X':
    case 'x': {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, bits, 16);
        const auto length = static_cast<int>(result.ptr - digits);
        if (length < specifier.digits) {
            out.append(static_cast<std::size_t>(specifier.digits - length), '0');
        }
        for (const char* d = digits; d < result.ptr; ++d) {
            out += specifier.letter == 'X' ? ToUpper(*d) : *d;
        }
        return;
    }
    default:
        break;
    }
    NumberBuffer number;
    IntegerToNumber(negative, magnitude, precision, number);
    if (specifier.letter != 0) {
        AppendStandard(out, number, specifier.letter, specifier.digits);
    } else {
        AppendCustom(out, number, format);
    }
}

std::uint64_t WidthMask(int byteWidth) {
    return byteWidth >= 8 ? ~0ull : (1ull << (8 * std::max(byteWidth, 1))) - 1;
}

} // namespace

void AppendInteger(std::string& out, std::int64_t value, std::string_view format, int byteWidth) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative value exact.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    AppendIntegral(out, negative, magnitude,
                   static_cast<std::uint64_t>(value) & WidthMask(byteWidth),
                   byteWidth >= 8 ? 19 : 10, format);
}

void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format, int byteWidth) {
    AppendIntegral(out, false, value, value & WidthMask(byteWidth), byteWidth >= 8 ? 20 : 10,
                   format);
}

void AppendSingle(std::string& out, float value, std::string_view format) {
    AppendFloating(out, static_cast<double>(value), format, true);
}

void AppendDouble(std::string& out, double value, std::string_view format) {
    AppendFloating(out, value, format, false);
}

} // namespace Engine
