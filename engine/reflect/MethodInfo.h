#pragma once

#include "engine/reflect/Attribute.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

class TypeInfo;
template <class T>
class TypeBuilder;
class MethodBuilder;

/// A callback that takes any arguments as Values, converted for the method's parameters.
using DynamicDelegate = Delegate<void(std::span<const Value>)>;

/// One described instance method of a type.
///
/// `owner` is the address of the object as the method's declaring type (see
/// `TypeInfo::Upcast`). Binding costs one delegate construction; calling the result is one
/// indirect call (plus the argument conversion for `BindDynamic`).
class MethodInfo {
public:
    const std::string& Name() const { return _name; }
    const TypeInfo& DeclaringType() const { return *_declaringType; }
    MemberAccess Access() const { return _access; }
    /// The method's markers; an override described without markers carries the markers of the
    /// method it overrides.
    const AttributeList& Attributes() const { return _attributes; }
    std::span<const TypeRef> Parameters() const { return _parameters; }
    const TypeRef& ReturnType() const { return _returnType; }
    /// Whether it was described as overriding a base method (`TypeBuilder::Override`).
    bool IsOverride() const { return _isOverride; }

    /// Whether the method's signature is exactly `Sig` (e.g. `void(bool)`).
    template <class Sig>
    bool HasSignature() const {
        return *_signature == typeid(Sig);
    }

    /// The method bound to `owner` as a typed delegate, equal to `Delegate<Sig>(object,
    /// &Class::Method)`. Throws `ReflectError` when the signature is not exactly `Sig` and
    /// `std::invalid_argument` for a null owner.
    template <class Sig>
    Delegate<Sig> Bind(void* owner) const {
        if (!HasSignature<Sig>()) {
            throw ReflectError("method " + _name + " has signature " + CppTypeName(*_signature) +
                               ", not " + CppTypeName(typeid(Sig)));
        }
        Delegate<Sig> result;
        _bindTyped(*this, owner, &result);
        return result;
    }

    /// The method bound to `owner` taking its arguments as Values: a call converts each with
    /// `ConvertValue` rules (class instances must be of the parameter's exact class) and throws
    /// `ReflectError` for a wrong argument count, `BadValueCast` for an argument that does not
    /// fit. The result is discarded. It equals every other binding of this method on `owner`.
    DynamicDelegate BindDynamic(void* owner) const { return _bindDynamic(*this, owner); }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    friend class MethodBuilder;

    std::string _name;
    const TypeInfo* _declaringType = nullptr;
    MemberAccess _access = MemberAccess::Public;
    bool _isOverride = false;
    AttributeList _attributes;
    std::vector<TypeRef> _parameters;
    TypeRef _returnType{typeid(void), ValueKind::Other};
    const std::type_info* _signature = &typeid(void);
    alignas(void*) unsigned char _member[16] = {};
    void (*_bindTyped)(const MethodInfo&, void* owner, void* result) = nullptr;
    DynamicDelegate (*_bindDynamic)(const MethodInfo&, void* owner) = nullptr;
};

} // namespace Engine
