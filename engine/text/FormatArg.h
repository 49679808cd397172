#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// Whether a type prints itself through a `FormatValue(const T&, std::string_view format,
/// std::string& out)` found by argument-dependent lookup (enums by name, vectors, ...). The
/// function appends the value's text for the numeric or custom format string (empty when the
/// placeholder has none).
template <class T>
concept SelfFormatting = requires(const T& value, std::string_view format, std::string& out) {
    FormatValue(value, format, out);
};

/// One argument of a composite format: null, bool, a character, an integer of known width and
/// signedness, a float, a double, a text or a value that prints itself. Numbers are held by value;
/// texts and self-printing values are only referred to, so a `FormatArg` must not outlive the
/// call that formats it (build it in the argument list, as `Format` does). Cheap to copy, never
/// allocates.
class FormatArg {
public:
    enum class Kind : std::uint8_t {
        Null,
        Bool,
        Char,
        Int8,
        Int16,
        Int32,
        Int64,
        UInt8,
        UInt16,
        UInt32,
        UInt64,
        Float,
        Double,
        String,
        Custom
    };

    /// Appends the text of `object` for `format` to `out`.
    using Writer = void (*)(const void* object, std::string_view format, std::string& out);

    /// A null argument: prints as nothing.
    constexpr FormatArg() noexcept = default;
    constexpr FormatArg(std::nullptr_t) noexcept {}
    constexpr FormatArg(bool value) noexcept
        : _kind(Kind::Bool) {
        _value.boolean = value;
    }
    /// A byte of UTF-8 text stands for a character only when it is ASCII; any other byte is not a
    /// character on its own and prints as U+FFFD.
    constexpr FormatArg(char value) noexcept
        : _kind(Kind::Char) {
        _value.character = static_cast<unsigned char>(value) < 0x80 ? static_cast<char32_t>(value)
                                                                    : static_cast<char32_t>(0xFFFD);
    }
    /// A Unicode code point; an invalid one prints as U+FFFD.
    constexpr FormatArg(char32_t value) noexcept
        : _kind(Kind::Char) {
        _value.character = value;
    }
    template <std::integral T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, char8_t> &&
             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
             !std::is_same_v<T, wchar_t>) constexpr FormatArg(T value) noexcept
        : _kind(IntegerKind<T>()) {
        if constexpr (std::is_signed_v<T>) {
            _value.integer = value;
        } else {
            _value.unsignedInteger = value;
        }
    }
    constexpr FormatArg(float value) noexcept
        : _kind(Kind::Float) {
        _value.single = value;
    }
    constexpr FormatArg(double value) noexcept
        : _kind(Kind::Double) {
        _value.real = value;
    }
    /// A null pointer is a null argument.
    constexpr FormatArg(const char* text) noexcept
        : _kind(text != nullptr ? Kind::String : Kind::Null) {
        _value.text = {text, text != nullptr ? std::char_traits<char>::length(text) : 0};
    }
    constexpr FormatArg(std::string_view text) noexcept
        : _kind(Kind::String) {
        _value.text = {text.data(), text.size()};
    }
    FormatArg(const std::string& text) noexcept
        : FormatArg(std::string_view(text)) {}
    /// A value printed by `writer`; `object` must outlive the formatting call.
    constexpr FormatArg(const void* object, Writer writer) noexcept
        : _kind(Kind::Custom) {
        _value.custom = {object, writer};
    }
    template <SelfFormatting T>
    FormatArg(const T& value) noexcept
        : FormatArg(static_cast<const void*>(&value), &WriteSelfFormatting<T>) {}
    /// Other pointers would silently become bool; refuse them.
    template <class T>
    FormatArg(const T*) = delete;

    Kind GetKind() const { return _kind; }

    /// Appends the argument's text for `format` (the piece after ":" in a placeholder, empty when
    /// there is none): numbers by the numeric format rules, bool as "True"/"False", null as
    /// nothing; texts, characters and bools ignore the format. Throws `FormatError` for a numeric
    /// format string that is invalid for the argument's type.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    template <class T>
    static constexpr Kind IntegerKind() {
        constexpr bool isSigned = std::is_signed_v<T>;
        switch (sizeof(T)) {
        case 1:
            return isSigned ? Kind::Int8 : Kind::UInt8;
        case 2:
            return isSigned ? Kind::Int16 : Kind::UInt16;
        case 4:
            return isSigned ? Kind::Int32 : Kind::UInt32;
        default:
            return isSigned ? Kind::Int64 : Kind::UInt64;
        }
    }

    template <class T>
    static void WriteSelfFormatting(const void* object, std::string_view format, std::string& out) {
        FormatValue(*static_cast<const T*>(object), format, out);
    }

    struct TextView {
        const char* data;
        std::size_t size;
    };
    struct CustomValue {
        const void* object;
        Writer writer;
    };
    union Storage {
        bool boolean;
        char32_t character;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        float single;
        double real;
        TextView text;
        CustomValue custom;
    };

    Storage _value{};
    Kind _kind = Kind::Null;
};

} // namespace Engine
