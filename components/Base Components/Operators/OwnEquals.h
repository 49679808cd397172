#pragma once

#include <concepts>

namespace Quelmar::Components {

/// A value's own equality test, as the object equality of the original platform asks it: a
/// member `Equals(const T&)` when the type has one (the exact test of the engine's vectors,
/// whose `==` is approximate), else `==`.
template <class T>
bool OwnEquals(const T& first, const T& second) {
    if constexpr (requires {
                      { first.Equals(second) } -> std::convertible_to<bool>;
                  }) {
        return static_cast<bool>(first.Equals(second));
    } else {
        return static_cast<bool>(first == second);
    }
}

} // namespace Quelmar::Components
