#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Which C++ types have a JSON form, decided by the type alone; the codec itself is in
// JsonCodec.h, which only .cpp files include.
namespace detail {

template <class D>
inline constexpr bool IsJsonScalar = std::is_same_v<D, bool> || std::is_same_v<D, char16_t> ||
                                     std::is_same_v<D, float> || std::is_same_v<D, double> ||
                                     std::is_same_v<D, std::string> || std::is_enum_v<D> ||
                                     (std::is_integral_v<D> && !IsCharacterType<D>);

// References to engine objects: `Ref<T>` and `T*` with T an engine object.
template <class D>
struct ObjectRefTarget {
    using Type = void;
};
template <class T>
struct ObjectRefTarget<Ref<T>> {
    using Type = T;
};
template <class T>
struct ObjectRefTarget<T*> {
    using Type = T;
};
template <class D>
inline constexpr bool IsJsonObjectRef =
    std::is_base_of_v<Object, std::remove_cv_t<typename ObjectRefTarget<D>::Type>>;

// A class whose JSON form is another type's: it names that type `JsonSurrogate` and converts
// with `ToJsonSurrogate()` and `static FromJsonSurrogate(surrogate)` (a curve as its key list),
// so values that must stay consistent are built through their own code.
template <class D>
concept HasJsonSurrogate = requires(const D& value, typename D::JsonSurrogate surrogate) {
    { value.ToJsonSurrogate() } -> std::convertible_to<typename D::JsonSurrogate>;
    { D::FromJsonSurrogate(std::move(surrogate)) } -> std::convertible_to<D>;
};

// A shared array (`SharedArray<E>`): JSON null or an array, read into a new vector.
template <class D>
inline constexpr bool IsSharedVector = false;
template <class E, class A>
inline constexpr bool IsSharedVector<std::shared_ptr<std::vector<E, A>>> = true;

// Any other class may be a record; whether it is one is known once it is registered.
template <class D>
inline constexpr bool IsJsonRecord =
    std::is_class_v<D> && !HasJsonSurrogate<D> && !IsJsonScalar<D> && !IsStdVector<D> &&
    !std::is_same_v<D, Value> && ValueKindOf<D> != ValueKind::Object &&
    ValueKindOf<D> != ValueKind::Instance && ValueKindOf<D> != ValueKind::Callback;

template <class D>
constexpr bool HasJsonForm() {
    if constexpr (HasJsonSurrogate<D>) {
        return HasJsonForm<typename D::JsonSurrogate>();
    } else if constexpr (IsJsonScalar<D> || IsJsonRecord<D> || IsJsonObjectRef<D>) {
        return true;
    } else if constexpr (IsStdVector<D>) {
        using E = typename D::value_type;
        return HasJsonForm<E>() && std::is_default_constructible_v<E>;
    } else if constexpr (IsSharedVector<D>) {
        return HasJsonForm<typename D::element_type>();
    } else {
        return false;
    }
}

} // namespace detail

} // namespace Engine
