/*
 * Turns invariant-culture text into integers or floating-point values. The exported functions only
 * pick the type; the work lies in two templates. Integers are built digit by digit in unsigned
 * arithmetic, under a limit that depends on the sign. Floating-point text is first rewritten as
 * "0.<digits>e<scale>" in a stack buffer, which std::from_chars then rounds. Text that does not
 * read as a number gets a second look as a special name.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Engine {

namespace {

// Significant digits kept for the conversion; beyond these only "some non-zero digit followed"
// matters, which one sticky digit records. More than the 768 a double can ever need.
constexpr std::size_t MAX_SIGNIFICANT = 800;
// Exponents are clamped here: far beyond any float range, far from int64 overflow.
constexpr std::int64_t EXPONENT_LIMIT = 100000;

bool IsWhite(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Sets the result to 0 first and writes it again only after the last digit has passed, so no
// failing path leaves a partial value. White space between sign and digits fails, since the trim
// touches only the ends.
template <class T>
bool ParseInteger(std::string_view text, T& result) {
    result = 0;
    text = TrimWhite(text);
    std::size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    if (position == text.size()) {
        return false;
    }
    using Unsigned = std::make_unsigned_t<T>;
    // A negative number may reach one more than the maximum: 2147483648 for 32 bits.
    const Unsigned limit =
        static_cast<Unsigned>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    Unsigned magnitude = 0;
    for (; position < text.size(); ++position) {
        const char ch = text[position];
        if (!IsDigit(ch)) {
            return false;
        }
        const auto digit = static_cast<Unsigned>(ch - '0');
        // Tests before multiplying, so the magnitude cannot wrap. For 32 bits, "2147483648"
        // arrives at its last digit with 214748364; (2147483647 - 8) / 10 is 214748363, so it
        // fails. With a minus sign the bound is 214748364 and it passes.
        if (magnitude > (limit - digit) / 10) {
            return false;
        }
        magnitude = static_cast<Unsigned>(magnitude * 10 + digit);
    }
    // Two's complement: negating the magnitude in unsigned arithmetic is exact, the minimum too.
    result = negative ? static_cast<T>(Unsigned{0} - magnitude) : static_cast<T>(magnitude);
    return true;
}

// Needs the whole text, sign included, because "-Infinity" is matched as one name; "+Infinity"
// therefore fails.
template <class T>
bool ParseSpecialName(std::string_view text, T& result) {
    text = TrimWhite(text);
    if (text == "Infinity") {
        result = std::numeric_limits<T>::infinity();
    } else if (text == "-Infinity") {
        result = -std::numeric_limits<T>::infinity();
    } else if (text == "NaN") {
        result = std::numeric_limits<T>::quiet_NaN();
    } else {
        result = 0;
        return false;
    }
    return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& result) {
    result = 0;
    const std::size_t size = text.size();
    std::size_t position = 0;
    while (position < size && IsWhite(text[position])) {
        ++position;
    }
    bool negative = false;
    if (position < size && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }

    // The significant digits go into "0.<digits>e<scale>" for std::from_chars.
    char buffer[MAX_SIGNIFICANT + 32] = "0.";
    std::size_t count = 2;
    bool sticky = false;
    bool anyDigit = false;
    bool nonZero = false;
    bool decimal = false;
    // Power of ten that puts the point back: "12.5" is stored as 0.125 with scale 2, and "0.005"
    // as 0.5 with scale -2, since leading zeros are not stored and those after the point lower the
    // scale.
    std::int64_t scale = 0;
    for (; position < size; ++position) {
        const char ch = text[position];
        if (IsDigit(ch)) {
            anyDigit = true;
            if (ch != '0' || nonZero) {
                if (count < MAX_SIGNIFICANT + 2) {
                    buffer[count++] = ch;
                } else if (ch != '0') {
                    sticky = true;
                }
                // Counts integer digits even when the buffer is full, so dropped ones still keep
                // the magnitude right.
                if (!decimal) {
                    ++scale;
                }
                nonZero = true;
            } else if (decimal) {
                --scale;
            }
        } else if (ch == '.' && !decimal) {
            decimal = true;
        } else if (ch == ',' && anyDigit && !decimal) {
            // A group separator: ignored.
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return ParseSpecialName(text, result);
    }
    if (position < size && (text[position] == 'e' || text[position] == 'E')) {
        std::size_t exponentPosition = position + 1;
        bool negativeExponent = false;
        if (exponentPosition < size &&
            (text[exponentPosition] == '+' || text[exponentPosition] == '-')) {
            negativeExponent = text[exponentPosition] == '-';
            ++exponentPosition;
        }
        // Without digits the "e" is not part of the number (and then fails as trailing text).
        if (exponentPosition < size && IsDigit(text[exponentPosition])) {
            std::int64_t exponent = 0;
            for (; exponentPosition < size && IsDigit(text[exponentPosition]); ++exponentPosition) {
                // The value stops growing once it reaches the limit (999999 at most), but the loop
                // still consumes the remaining digits, which would otherwise count as trailing
                // text.
                if (exponent < EXPONENT_LIMIT) {
                    exponent = exponent * 10 + (text[exponentPosition] - '0');
                }
            }
            scale += negativeExponent ? -exponent : exponent;
            position = exponentPosition;
        }
    }
    while (position < size && IsWhite(text[position])) {
        ++position;
    }
    if (position != size) {
        return ParseSpecialName(text, result);
    }
    // Comes before the scale checks: "0e999999" is zero, not too large, and the buffer holds no
    // digits to convert. "-0" gives negative zero.
    if (!nonZero) {
        result = negative ? -T{0} : T{0};
        return true;
    }
    // Stands for the dropped non-zero digits, so a value just above a halfway point does not round
    // as an exact tie.
    if (sticky) {
        buffer[count++] = '1';
    }
    if (scale > EXPONENT_LIMIT) {
        return false;
    }
    if (scale < -EXPONENT_LIMIT) {
        scale = -EXPONENT_LIMIT;
    }
    // The buffer has room: prefix and digits take at most 802 characters, then come the sticky
    // digit, the "e" and up to seven characters of scale, within 832.
    buffer[count++] = 'e';
    const auto written = std::to_chars(buffer + count, buffer + sizeof buffer, scale);
    T value = 0;
    const auto parsed = std::from_chars(buffer, written.ptr, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // 0.d x 10^scale is below 1 when scale <= 0: out of range there means too small.
        if (scale > 0) {
            return false;
        }
        value = 0;
    } else if (parsed.ec != std::errc{} || std::isinf(value)) {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

} // namespace

bool TryParseInt32(std::string_view text, std::int32_t& result) {
    return ParseInteger(text, result);
}

bool TryParseInt64(std::string_view text, std::int64_t& result) {
    return ParseInteger(text, result);
}

bool TryParseFloat(std::string_view text, float& result) {
    return ParseFloating(text, result);
}

bool TryParseDouble(std::string_view text, double& result) {
    return ParseFloating(text, result);
}

} // namespace Engine
