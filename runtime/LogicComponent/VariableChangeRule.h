#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quelmar {

/// Whether assigning `value` to a variable that holds `old` counts as a change (raises
/// `OnChanged`). The rule follows the value type:
/// - numbers, bools, enums, texts: the values differ; floats treat NaN as equal to NaN and +0 as
///   equal to -0;
/// - colours: any channel differs by the float rule;
/// - 2D, 3D and 4D vectors: any component differs by plain comparison (a NaN component always
///   counts as a change);
/// - engine-object references: a different object (a destroyed one counts as null), other
///   pointers and shared instances by identity;
/// - `Engine::Value`: by the value's own equality; tuples item by item; `std::vector`s element by
///   element (shared arrays and lists are shared instances: by identity);
/// - any other type: its `==`, or always a change when it has none.
/// Specialise it for a value type whose class defines equality differently.
template <class T>
struct VariableChangeRule {
    static bool IsChange(const T& old, const T& value) {
        if constexpr (std::equality_comparable<T>) {
            return !(old == value);
        } else {
            (void)old;
            (void)value;
            return true;
        }
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct VariableChangeRule<T> {
    static bool IsChange(T old, T value) {
        return !(old == value || (std::isnan(old) && std::isnan(value)));
    }
};

template <>
struct VariableChangeRule<Engine::Color> {
    static bool IsChange(const Engine::Color& old, const Engine::Color& value) {
        using Channel = VariableChangeRule<float>;
        return Channel::IsChange(old.r, value.r) || Channel::IsChange(old.g, value.g) ||
               Channel::IsChange(old.b, value.b) || Channel::IsChange(old.a, value.a);
    }
};

template <>
struct VariableChangeRule<Engine::Vector2> {
    static bool IsChange(const Engine::Vector2& old, const Engine::Vector2& value) {
        return !old.ExactlyEquals(value);
    }
};

template <>
struct VariableChangeRule<Engine::Vector3> {
    static bool IsChange(const Engine::Vector3& old, const Engine::Vector3& value) {
        return !old.ExactlyEquals(value);
    }
};

template <>
struct VariableChangeRule<Engine::Vector4> {
    static bool IsChange(const Engine::Vector4& old, const Engine::Vector4& value) {
        return !old.ExactlyEquals(value);
    }
};

template <class P>
struct VariableChangeRule<Engine::Ref<P>> {
    static bool IsChange(const Engine::Ref<P>& old, const Engine::Ref<P>& value) {
        return old.Get() != value.Get();
    }
};

template <class P>
struct VariableChangeRule<std::shared_ptr<P>> {
    static bool IsChange(const std::shared_ptr<P>& old, const std::shared_ptr<P>& value) {
        return old.get() != value.get();
    }
};

template <class... A>
struct VariableChangeRule<std::tuple<A...>> {
    static bool IsChange(const std::tuple<A...>& old, const std::tuple<A...>& value) {
        return AnyItemChanged(old, value, std::index_sequence_for<A...>{});
    }

private:
    template <std::size_t... I>
    static bool AnyItemChanged(const std::tuple<A...>& old, const std::tuple<A...>& value,
                               std::index_sequence<I...>) {
        return (VariableChangeRule<A>::IsChange(std::get<I>(old), std::get<I>(value)) || ...);
    }
};

template <class E, class Allocator>
struct VariableChangeRule<std::vector<E, Allocator>> {
    static bool IsChange(const std::vector<E, Allocator>& old,
                         const std::vector<E, Allocator>& value) {
        if (old.size() != value.size()) {
            return true;
        }
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (VariableChangeRule<E>::IsChange(old[i], value[i])) {
                return true;
            }
        }
        return false;
    }
};

} // namespace Quelmar
