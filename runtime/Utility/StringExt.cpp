/*
 * Turns reflected values into text by composite formatting, and reverses text. Fmt converts each
 * Value with ToFormatArg and leaves reading the format and building the result to Engine::Format.
 * Kinds without a direct conversion, such as enums, are passed as a pointer to the Value together
 * with WriteValue, which finds their names through the global type registry.
 */
#include "runtime/Utility/StringExt.h"

#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/text/FormatArg.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Quelmar {

namespace {

using Engine::FormatArg;
using Engine::Value;
using Engine::ValueKind;

// Enums by name, other kinds by their class name; `object` is the Value.
void WriteValue(const void* object, std::string_view format, std::string& out) {
    // The cast relies on ToFormatArg, which pairs this function only with the address of a Value.
    const Value& value = *static_cast<const Value*>(object);
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    const Engine::TypeInfo* type = registry.TypeOf(value);
    if (value.Kind() == ValueKind::Enum) {
        // The name stays empty both for an unregistered enum and for a number that matches no
        // constant, so either is written as a number, and only then does the format part count.
        std::string_view name = type != nullptr ? type->EnumName(value.EnumValue()) : "";
        if (name.empty()) {
            FormatArg(value.EnumValue()).AppendTo(out, format);
        } else {
            out += name;
        }
        return;
    }
    out += type != nullptr ? type->FullName() : Engine::CppTypeName(value.CppType());
}

FormatArg ToFormatArg(const Value& value) {
    switch (value.Kind()) {
    case ValueKind::Null:
        return FormatArg();
    case ValueKind::Bool:
        return FormatArg(value.As<bool>());
    case ValueKind::Char:
        return FormatArg(static_cast<char32_t>(value.As<char16_t>()));
    case ValueKind::Int8:
        return FormatArg(value.As<std::int8_t>());
    case ValueKind::UInt8:
        return FormatArg(value.As<std::uint8_t>());
    case ValueKind::Int16:
        return FormatArg(value.As<std::int16_t>());
    case ValueKind::UInt16:
        return FormatArg(value.As<std::uint16_t>());
    case ValueKind::Int32:
        return FormatArg(value.As<std::int32_t>());
    case ValueKind::UInt32:
        return FormatArg(value.As<std::uint32_t>());
    case ValueKind::Int64:
        return FormatArg(value.As<std::int64_t>());
    case ValueKind::UInt64:
        return FormatArg(value.As<std::uint64_t>());
    case ValueKind::Float:
        return FormatArg(value.As<float>());
    case ValueKind::Double:
        return FormatArg(value.As<double>());
    case ValueKind::String:
        return FormatArg(value.As<std::string_view>());
    default:
        // Only the address is handed over, so the Value must outlive the formatting. That holds in
        // Fmt, where it is an element of the caller's span and not a temporary.
        return FormatArg(&value, &WriteValue);
    }
}

} // namespace

std::string StringExt::Fmt(std::string_view format,
                           std::span<const Engine::Value> formatParameters) {
    // Most texts have a few arguments: keep those off the heap.
    constexpr std::size_t INLINE_ARGUMENTS = 8;
    FormatArg inlineArguments[INLINE_ARGUMENTS];
    std::vector<FormatArg> heapArguments;
    std::span<FormatArg> arguments(inlineArguments, formatParameters.size());
    if (formatParameters.size() > INLINE_ARGUMENTS) {
        // Nine arguments, for example, come here. The vector gets its full size at once because
        // the loop below assigns by index, and it is not resized afterwards, which would leave the
        // span dangling.
        heapArguments.resize(formatParameters.size());
        arguments = heapArguments;
    }
    for (std::size_t i = 0; i < formatParameters.size(); ++i) {
        // Positions are kept, so placeholder {2} picks the third parameter.
        arguments[i] = ToFormatArg(formatParameters[i]);
    }
    return Engine::Format(format, std::span<const FormatArg>(arguments));
}

std::string StringExt::Reverse(std::string_view text) {
    // Reversing the UTF-8 bytes would break every character longer than one byte. As UTF-16, "é"
    // (U+00E9) is a single unit and survives the reversal whole.
    std::u16string units = Engine::Utf8ToUtf16(text);
    std::reverse(units.begin(), units.end());
    return Engine::Utf16ToUtf8(units);
}

} // namespace Quelmar
