#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Numbers printed in the invariant culture: "." as
// decimal point, "," as group separator, "NaN", "Infinity", "-Infinity". `format` is a standard
// numeric format string (a letter and up to two digits: "G", "F2", "N0", "P1", "D4", "X8", "E3",
// "R", "C") or a custom one ("0.00", "#,##0", "0.0%", "0.00E+00", "'text'0", sections split by
// ";"); empty means "G". An invalid format string throws `FormatError`. Halves round away from
// zero; see engine/text/README.md for the rules. All functions append to `out` and keep no state,
// so any thread may call them.

/// Appends a signed integer. `byteWidth` (1, 2, 4 or 8) is the width of the original type: "X"
/// prints a negative value as the two's complement of that width.
void AppendInteger(std::string& out, std::int64_t value, std::string_view format = {},
                   int byteWidth = 8);

/// Appends an unsigned integer; `byteWidth` as for `AppendInteger`.
void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format = {},
                    int byteWidth = 8);

/// Appends a single-precision value: by default the general format with at most 7 significant
/// digits ("0.3333333", "1E+08").
void AppendSingle(std::string& out, float value, std::string_view format = {});

/// Appends a double: by default the general format with at most 15 significant digits.
void AppendDouble(std::string& out, double value, std::string_view format = {});

} // namespace Engine
