#pragma once

#include "engine/reflect/Value.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quelmar::Utils {

/// Formats localized texts ("{0}%", "Level {0} of {1}") for screens. A localized text is outside
/// input: one that does not format (malformed, or a placeholder the arguments lack) is logged
/// as an error and shown as it is, so a bad translation never takes a screen down.
struct LocalizedFormat {
    /// `StringExt::Fmt` of `text` with `args`; on a format error, one error line and `text`.
    static std::string Fmt(std::string_view text, std::span<const Engine::Value> args);

    /// `Fmt` with each argument boxed as a `Value`.
    template <class... A>
    requires(
        (!std::is_convertible_v<const A&, std::span<const Engine::Value>>)&&...) static std::string
        Fmt(std::string_view text, const A&... args) {
        const Engine::Value values[sizeof...(A) + 1] = {ToValue(args)...};
        return Fmt(text, std::span<const Engine::Value>(values, sizeof...(A)));
    }

private:
    template <class A>
    static Engine::Value ToValue(const A& argument) {
        if constexpr (std::is_same_v<A, Engine::Value>) {
            return argument;
        } else {
            return Engine::Value::From(argument);
        }
    }
};

} // namespace Quelmar::Utils
