#pragma once

#include "engine/reflect/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class TypeRegistry;

/// Whether a number of kind `from` converts to kind `to` implicitly (identity included): the signed
/// integers to wider signed integers and to floating point, the unsigned ones to wider integers of
/// either sign and to floating point, `Char` to `UInt16` and wider, `Float` to `Double`. Never from
/// or to `Bool`, never narrowing.
bool WidensTo(ValueKind from, ValueKind to);

/// `value` as a number of kind `to` when it is one or widens to one (see `WidensTo`); nothing
/// otherwise. Allocates nothing.
std::optional<Value> Widen(const Value& value, ValueKind to);

namespace detail {

// The object of an Instance value (or a Struct value when `allowConst`) as `target`, through
// the registry's base links when the boxed class derives from `target`; null when it is none.
void* ClassPointer(const Value& value, const std::type_info& target, const TypeRegistry* registry,
                   bool allowConst);

// Widens a number value to `D`; null gives 0; anything else throws BadValueCast.
template <class D>
D ConvertNumber(const Value& value) {
    constexpr ValueKind kind = ValueKindOf<D>;
    ValueKind held = value.Kind();
    if (held == ValueKind::Null) {
        return D{};
    }
    if (held == kind) {
        return value.As<D>();
    }
    if constexpr (kind != ValueKind::Bool) {
        if (std::optional<Value> widened = Widen(value, kind)) {
            return widened->As<D>();
        }
    }
    ThrowBadValueCast(held, typeid(D));
}

struct ArgSource {
    const Value& value;
    const TypeRegistry* registry;
};

// One argument of a reflective call, converted from a Value for a parameter of type `P` and kept
// alive for the call.
template <class P>
class ArgSlot {
    using D = std::remove_cvref_t<P>;
    static constexpr ValueKind Kind = ValueKindOf<D>;
    static constexpr bool MutableRef =
        std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    // Class types are handed over by reference to the boxed object; the rest are converted.
    static constexpr bool ByPointer = Kind == ValueKind::Any || std::is_same_v<D, std::string> ||
                                      Kind == ValueKind::Struct || Kind == ValueKind::Other;
    static_assert(!std::is_rvalue_reference_v<P>, "rvalue-reference parameters are not supported");
    static_assert(!MutableRef || Kind == ValueKind::Struct || Kind == ValueKind::Other,
                  "only class-type parameters may be non-const references");

public:
    explicit ArgSlot(ArgSource source) {
        const Value& value = source.value;
        if constexpr (Kind == ValueKind::Any) {
            _slot = &value;
        } else if constexpr (std::is_same_v<D, std::string>) {
            static const std::string empty;
            _slot = value.IsNull() ? &empty : &value.As<std::string>();
        } else if constexpr (Kind == ValueKind::String) {
            if (!value.IsNull()) {
                _slot = value.As<D>();
            }
        } else if constexpr (ByPointer) {
            _slot = static_cast<D*>(ClassPointer(value, typeid(D), source.registry, !MutableRef));
            if (_slot == nullptr) {
                if constexpr (!MutableRef && std::is_default_constructible_v<D>) {
                    if (value.IsNull()) {
                        // Null passed for a value type is its zero value.
                        static const D zero{};
                        _slot = const_cast<D*>(&zero);
                        return;
                    }
                }
                ThrowBadValueCast(value.Kind(), typeid(D));
            }
        } else if constexpr (IsNumericKind(Kind) || Kind == ValueKind::Bool) {
            _slot = ConvertNumber<D>(value);
        } else if constexpr (Kind == ValueKind::Instance) {
            using E = typename SharedElement<D>::Type;
            if (!value.IsNull()) {
                void* object = ClassPointer(value, typeid(E), source.registry, false);
                if (object == nullptr) {
                    ThrowBadValueCast(value.Kind(), typeid(E));
                }
                _slot = D(value.InstancePointer(), static_cast<E*>(object));
            }
        } else if constexpr (Kind == ValueKind::Enum) {
            if (!value.IsNull()) {
                _slot = value.As<D>();
            }
        } else {
            // Object references and callbacks: null is allowed, the rest is checked by As.
            _slot = value.As<D>();
        }
    }

    P Get() {
        if constexpr (ByPointer) {
            return *_slot;
        } else {
            return _slot;
        }
    }

private:
    using Slot = std::conditional_t<
        ByPointer,
        std::conditional_t<Kind == ValueKind::Any || std::is_same_v<D, std::string>, const D*, D*>,
        D>;
    Slot _slot{};
};

} // namespace detail

/// `value` converted to `T` as a reflective call passes an argument or a field write stores it:
/// numbers widen (`WidensTo`); null gives zero, false, the empty string, a null pointer, an
/// empty delegate or a default-constructed struct; a class instance also converts to a base
/// class when `registry` knows both classes. Anything else throws `BadValueCast`.
template <class T>
std::remove_cvref_t<T> ConvertValue(const Value& value, const TypeRegistry* registry = nullptr) {
    return detail::ArgSlot<const std::remove_cvref_t<T>&>(detail::ArgSource{value, registry}).Get();
}

} // namespace Engine
