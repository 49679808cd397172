#pragma once

#include <concepts>
#include <string_view>

namespace Engine {

template <class T>
class TypeBuilder;

/// The name a registered class is stored under, kept beside its `Describe`:
/// `static constexpr Engine::StoredName<DelayComponent>
/// STORED_NAME{"Quelmar.Components.DelayComponent"};` It is typed by its class, so a class that
/// forgot its own cannot register under the name it inherits from a base
/// (`TypeRegistry::Register<T>(library)` checks this when it compiles).
template <class T>
struct StoredName {
    std::string_view Text;
};

namespace detail {
template <class T>
concept HasOwnStoredName = requires {
    { T::STORED_NAME } -> std::same_as<const StoredName<T>&>;
};
} // namespace detail

} // namespace Engine
