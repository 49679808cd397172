#pragma once

#include "engine/reflect/Value.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quelmar {

/// Text helpers.
class StringExt {
public:
    /// Composite formatting (`Engine::Format`: "{index[,alignment][:format]}", invariant culture)
    /// of `formatParameters`: numbers by their format, bools as "True"/"False", texts as they are,
    /// null as nothing, an enum by its constant's name when the enum is registered (the format part
    /// is then ignored) else by its number, anything else by its registered class's full name
    /// (else its C++ type name). Throws `Engine::FormatError` for a malformed format or a
    /// placeholder number the arguments do not have.
    static std::string Fmt(std::string_view format,
                           std::span<const Engine::Value> formatParameters);

    /// `Fmt` with each argument boxed as a `Value` (`nullptr` as null).
    template <class... A>
    requires(
        (!std::is_convertible_v<const A&, std::span<const Engine::Value>>)&&...) static std::string
        Fmt(std::string_view format, const A&... formatParameters) {
        const Engine::Value values[sizeof...(A) + 1] = {ToValue(formatParameters)...};
        return Fmt(format, std::span<const Engine::Value>(values, sizeof...(A)));
    }

    /// `text` with its UTF-16 units in reverse order. A character outside the basic plane is two
    /// units whose order is reversed, so it comes back as two U+FFFD.
    static std::string Reverse(std::string_view text);

private:
    template <class A>
    static Engine::Value ToValue(const A& argument) {
        if constexpr (std::is_same_v<A, Engine::Value>) {
            return argument;
        } else if constexpr (std::is_same_v<A, std::nullptr_t>) {
            return Engine::Value();
        } else {
            return Engine::Value::From(argument);
        }
    }
};

} // namespace Quelmar
