#pragma once

#include "engine/text/FormatArg.h"
#include "engine/text/FormatError.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// Composite formatting in the invariant culture: each
/// placeholder "{index[,alignment][:format]}" is replaced by the text of argument `index`,
/// padded with spaces to `alignment` UTF-16 units (a positive alignment right-aligns, a negative
/// one left-aligns); "{{" and "}}" stand for braces, also inside the format part. Throws
/// `FormatError` for a malformed text ("{", "}", "{a}", "{0", "{0,}") or an index the arguments
/// do not have. Appends to `out`, so a caller can reuse one buffer; safe on any thread.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

/// The formatted text; see `AppendFormat`.
std::string Format(std::string_view format, std::span<const FormatArg> args);

/// `Format("{0} of {1}", done, total)`: each argument converts to a `FormatArg`.
template <class... Args>
requires(std::is_constructible_v<FormatArg, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(list));
}

/// The text of one value, as a placeholder with `format` would print it ("True", "0.3333333",
/// "1E+08", "12.50"). Throws `FormatError` for an invalid numeric format string.
std::string ToString(const FormatArg& value, std::string_view format = {});

} // namespace Engine
