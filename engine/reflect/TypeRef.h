#pragma once

#include "engine/reflect/Value.h"

#include <type_traits>
#include <typeindex>

namespace Engine {

class TypeInfo;

/// A field, parameter, return or generic-argument type as the registry sees it: how a Value
/// carries it and which class it names. `Cpp` is the declared type without references and
/// const; for `P*`, `Ref<P>` and `std::shared_ptr<P>` it is `P`, the class an "is a" test
/// needs. `Info` is the registered `TypeInfo` of `Cpp` in the registry that holds the describing
/// type; it is filled in when that type is registered, also after the describing one.
struct TypeRef {
    std::type_index Cpp;
    ValueKind Kind;
    const TypeInfo* Info = nullptr;

    template <class T>
    static TypeRef Of() {
        using D = std::remove_cvref_t<T>;
        constexpr ValueKind kind = ValueKindOf<D>;
        if constexpr (kind == ValueKind::Object && std::is_pointer_v<D>) {
            return TypeRef{typeid(std::remove_cv_t<std::remove_pointer_t<D>>), kind};
        } else if constexpr (kind == ValueKind::Object) {
            return TypeRef{typeid(typename detail::RefElement<D>::Type), kind};
        } else if constexpr (kind == ValueKind::Instance) {
            return TypeRef{typeid(typename detail::SharedElement<D>::Type), kind};
        } else {
            return TypeRef{typeid(D), kind};
        }
    }
};

} // namespace Engine
