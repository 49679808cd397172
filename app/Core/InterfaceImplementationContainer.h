#pragma once

#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Value.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace GameApp {

/// The service container: which implementation to build for each service interface, and
/// optionally a shared instance per interface. Each interface has at most one entry of each
/// kind; a later registration replaces the earlier one. Main thread only.
class InterfaceImplementationContainer {
public:
    /// Builds an implementation of `I` from an argument array.
    template <class I>
    using Factory = std::function<std::unique_ptr<I>(std::span<const Engine::Value>)>;

    /// Maps `I` to `T`: `Create` builds a `T` with its parameterless constructor for an empty
    /// argument array, and with its constructor taking `std::span<const Engine::Value>` (when it
    /// has one) otherwise; other arguments make `Create` throw std::invalid_argument.
    template <class I, class T>
    requires std::derived_from<T, I>
    void Register() {
        Register<I>(Factory<I>([](std::span<const Engine::Value> args) -> std::unique_ptr<I> {
            if constexpr (std::is_constructible_v<T, std::span<const Engine::Value>>) {
                return std::make_unique<T>(args);
            } else {
                if constexpr (std::is_default_constructible_v<T>) {
                    if (args.empty()) {
                        return std::make_unique<T>();
                    }
                }
                throw std::invalid_argument(Engine::CppTypeName(typeid(T)) +
                                            " has no constructor for " +
                                            std::to_string(args.size()) + " arguments");
            }
        }));
    }

    /// Maps `I` to a factory of its own.
    template <class I>
    void Register(Factory<I> factory) {
        _typeStorage.insert_or_assign(std::type_index(typeid(I)), std::any(std::move(factory)));
    }

    /// Stores `instance` as the shared instance that `Resolve` hands out for `I`.
    template <class I>
    void Register(std::shared_ptr<I> instance) {
        _instanceStorage.insert_or_assign(std::type_index(typeid(I)),
                                          std::shared_ptr<void>(std::move(instance)));
    }

    /// Whether `Create` would build something for `I`.
    template <class I>
    bool IsRegistered() const {
        return _typeStorage.contains(std::type_index(typeid(I)));
    }

    /// A new object of the type registered for `I`, or null when `I` is not registered. Throws
    /// what the factory throws (no matching constructor).
    template <class I>
    std::unique_ptr<I> Create(std::span<const Engine::Value> args = {}) const {
        return Create<I>(nullptr, args);
    }

    /// As `Create`, but an unregistered `I` yields `defaultValue`.
    template <class I>
    std::unique_ptr<I> Create(std::unique_ptr<I> defaultValue,
                              std::span<const Engine::Value> args = {}) const {
        const auto found = _typeStorage.find(std::type_index(typeid(I)));
        if (found == _typeStorage.end()) {
            return defaultValue;
        }
        return std::any_cast<const Factory<I>&>(found->second)(args);
    }

    /// The shared instance stored for `I`, or null.
    template <class I>
    std::shared_ptr<I> Resolve() const {
        const auto found = _instanceStorage.find(std::type_index(typeid(I)));
        if (found == _instanceStorage.end()) {
            return nullptr;
        }
        return std::static_pointer_cast<I>(found->second);
    }

private:
    std::unordered_map<std::type_index, std::any> _typeStorage;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _instanceStorage;
};

} // namespace GameApp
