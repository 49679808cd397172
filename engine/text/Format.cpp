/*
 * Expands placeholders such as "{0,5:N2}" into text appended to a caller's string. AppendFormat
 * makes one pass from left to right: it copies literal text, parses a placeholder, lets the chosen
 * argument write itself through AppendTo, then pads what was written. Malformed text or a bad
 * index throws FormatError, and output appended before that point stays in the string.
 */
#include "engine/text/Format.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/Utf.h"

#include <cstddef>

namespace Engine {

namespace {

constexpr const char* BAD_FORMAT = "Input string was not in a correct format.";
constexpr const char* BAD_INDEX = "Index (zero based) must be greater than or equal to zero and "
                                  "less than the size of the argument list.";
// Index and alignment stop taking digits at this size, so neither can overflow.
constexpr int NUMBER_LIMIT = 1000000;

// Accepts ASCII digits whatever the locale, so `ch - '0'` lies between 0 and 9 for an accepted
// character.
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

[[noreturn]] void Malformed() {
    throw FormatError(BAD_FORMAT);
}

} // namespace

// `_kind` decides which member of `_value` is read, so the two must agree. Null writes nothing,
// and Bool, Char and String ignore `format`. The last argument of the integer calls is the type's
// size in bytes.
void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (_kind) {
    case Kind::Null:
        return;
    case Kind::Bool:
        out += _value.boolean ? "True" : "False";
        return;
    case Kind::Char:
        AppendUtf8(out, _value.character);
        return;
    case Kind::Int8:
        AppendInteger(out, _value.integer, format, 1);
        return;
    case Kind::Int16:
        AppendInteger(out, _value.integer, format, 2);
        return;
    case Kind::Int32:
        AppendInteger(out, _value.integer, format, 4);
        return;
    case Kind::Int64:
        AppendInteger(out, _value.integer, format, 8);
        return;
    case Kind::UInt8:
        AppendUnsigned(out, _value.unsignedInteger, format, 1);
        return;
    case Kind::UInt16:
        AppendUnsigned(out, _value.unsignedInteger, format, 2);
        return;
    case Kind::UInt32:
        AppendUnsigned(out, _value.unsignedInteger, format, 4);
        return;
    case Kind::UInt64:
        AppendUnsigned(out, _value.unsignedInteger, format, 8);
        return;
    case Kind::Float:
        AppendSingle(out, _value.single, format);
        return;
    case Kind::Double:
        AppendDouble(out, _value.real, format);
        return;
    case Kind::String:
        out.append(_value.text.data, _value.text.size);
        return;
    case Kind::Custom:
        _value.custom.writer(_value.custom.object, format, out);
        return;
    }
}

void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const std::size_t length = format.size();
    std::size_t position = 0;
    // Lives outside the loop because `formatPart` may view it until the argument has been written;
    // each escaped format reuses it.
    std::string unescapedFormatPart;
    for (;;) {
        // Literal text up to the next placeholder.
        while (position < length) {
            const char ch = format[position++];
            if (ch == '}') {
                // A doubled brace writes one, so "a{{b}}" gives "a{b}"; a single "}" outside a
                // placeholder is an error.
                if (position < length && format[position] == '}') {
                    ++position;
                } else {
                    Malformed();
                }
            } else if (ch == '{') {
                if (position < length && format[position] == '{') {
                    ++position;
                } else {
                    // Steps back onto the "{". Otherwise a text ending in a lone "{" would look
                    // finished to the length check below.
                    --position;
                    break;
                }
            }
            out += ch;
        }
        if (position == length) {
            return;
        }

        // "{" index
        ++position;
        // The index must follow the brace directly, so "{}" and "{ 0}" are errors.
        if (position == length || !IsDigit(format[position])) {
            Malformed();
        }
        char ch = format[position];
        int index = 0;
        do {
            // Another digit is taken only while the index is below 1000000, so it can reach
            // 9999999 at most, which fits an int.
            index = index * 10 + (ch - '0');
            ++position;
            if (position == length) {
                Malformed();
            }
            ch = format[position];
        } while (IsDigit(ch) && index < NUMBER_LIMIT);
        if (static_cast<std::size_t>(index) >= args.size()) {
            throw FormatError(BAD_INDEX);
        }

        // [, alignment]
        while (position < length && (ch = format[position]) == ' ') {
            ++position;
        }
        bool leftAlign = false;
        int width = 0;
        if (ch == ',') {
            ++position;
            while (position < length && format[position] == ' ') {
                ++position;
            }
            if (position == length) {
                Malformed();
            }
            ch = format[position];
            // The sign only selects the side: "{0,-5}" gives width 5 with the padding after the
            // text.
            if (ch == '-') {
                leftAlign = true;
                ++position;
                if (position == length) {
                    Malformed();
                }
                ch = format[position];
            }
            if (!IsDigit(ch)) {
                Malformed();
            }
            do {
                width = width * 10 + (ch - '0');
                ++position;
                if (position == length) {
                    Malformed();
                }
                ch = format[position];
            } while (IsDigit(ch) && width < NUMBER_LIMIT);
        }
        while (position < length && (ch = format[position]) == ' ') {
            ++position;
        }

        // [: format] "}"
        std::string_view formatPart;
        if (ch == ':') {
            ++position;
            // In "{0:N2}" the format starts at offset 3 and the scan stops at the brace at offset
            // 5, giving "N2".
            const std::size_t start = position;
            bool escaped = false;
            for (;;) {
                if (position == length) {
                    Malformed();
                }
                ch = format[position++];
                if (ch == '{') {
                    if (position < length && format[position] == '{') {
                        ++position;
                        escaped = true;
                    } else {
                        Malformed();
                    }
                } else if (ch == '}') {
                    if (position < length && format[position] == '}') {
                        ++position;
                        escaped = true;
                    } else {
                        // Leaves `position` on the closing brace, which keeps it out of the format
                        // part, while `ch` still holds "}" for the final check.
                        --position;
                        break;
                    }
                }
            }
            formatPart = format.substr(start, position - start);
            if (escaped) {
                unescapedFormatPart.clear();
                // Copies the first brace of each pair and skips the second. The scan above
                // rejected unpaired braces, so skipping one character is enough.
                for (std::size_t i = 0; i < formatPart.size(); ++i) {
                    unescapedFormatPart += formatPart[i];
                    if (formatPart[i] == '{' || formatPart[i] == '}') {
                        ++i;
                    }
                }
                formatPart = unescapedFormatPart;
            }
        }
        // Also catches text that ran out after spaces, where `ch` is still a space, and digits
        // left over once a number reached the limit.
        if (ch != '}') {
            Malformed();
        }
        ++position;

        // The argument's length is unknown until it is written, so its start is kept for measuring
        // and for inserting padding in front.
        const std::size_t start = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, formatPart);
        // Width is measured in UTF-16 units, not bytes: "é" takes two bytes in UTF-8 but counts as
        // one, so width 3 adds two spaces.
        const std::size_t printed = Utf16Length(std::string_view(out).substr(start));
        // Longer output is never cut. With "{0,5}", "42" gets three spaces in front.
        if (printed < static_cast<std::size_t>(width)) {
            const std::size_t pad = static_cast<std::size_t>(width) - printed;
            if (leftAlign) {
                out.append(pad, ' ');
            } else {
                out.insert(start, pad, ' ');
            }
        }
    }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // The 16 bytes per argument are only an estimate to save reallocations; longer output still
    // grows the string.
    out.reserve(format.size() + 16 * args.size());
    AppendFormat(out, format, args);
    return out;
}

// Here `format` is the bare format part, such as "N2", handed on without brace parsing, unescaping
// or padding.
std::string ToString(const FormatArg& value, std::string_view format) {
    std::string out;
    value.AppendTo(out, format);
    return out;
}

} // namespace Engine
