#pragma once

#include <concepts>

namespace Quelmar::Components {

/// A value's own equality test, the one that value equality of boxed values uses: a
/// member `Equals(const T&)` when the type has one, else `ExactlyEquals` (the engine's vectors:
/// their own equality is exact, their `==` approximate), else `==`.
template <class T>
bool OwnEquals(const T& first, const T& second) {
    if constexpr (requires {
                      { first.Equals(second) } -> std::convertible_to<bool>;
                  }) {
        return static_cast<bool>(first.Equals(second));
    } else if constexpr (requires {
                             { first.ExactlyEquals(second) } -> std::convertible_to<bool>;
                         }) {
        return static_cast<bool>(first.ExactlyEquals(second));
    } else {
        return static_cast<bool>(first == second);
    }
}

} // namespace Quelmar::Components
