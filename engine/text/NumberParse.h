#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// Invariant-culture number parsing, independent of the C locale. White space means the ASCII
// blanks: space, tab, line feed, vertical tab, form feed and carriage return. Each function
// returns whether the whole text was a number; on failure `result` is set to 0. Safe on any
// thread.

/// A decimal integer with optional white space around it and an optional leading "+" or "-"
/// (directly before the digits). Out-of-range values fail.
bool TryParseInt32(std::string_view text, std::int32_t& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);

/// A decimal number: optional white space around it, an optional leading sign, digits with "."
/// as decimal point and "," group separators (accepted anywhere after the first digit of the
/// integer part), and an optional exponent ("e" or "E", an optional sign, digits). "Infinity",
/// "-Infinity" and "NaN" (exactly so, white space around allowed) are accepted too. The result
/// is the correctly rounded nearest value; a value too large for the type fails, one too small
/// gives zero.
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

} // namespace Engine
