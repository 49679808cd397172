#pragma once

#include <type_traits>

namespace Quelmar {

/// How points and variable events hand a value of type `T` to their callbacks: by value when it
/// is small and trivially copyable (numbers, enums, vectors, colours, object handles), otherwise
/// by const reference to the firing call's own copy. Either way a callback cannot change what
/// the next callback receives, and firing allocates nothing.
template <class T>
using PointArg =
    std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*), T,
                       const T&>;

} // namespace Quelmar
