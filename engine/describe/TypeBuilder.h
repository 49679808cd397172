/*
 * Builds the run-time description of a C++ type: its base, interfaces, fields, methods,
 * constructors and enum constants. Register gets an empty TypeInfo from Begin, runs Prepare, the
 * describe function and Finish over it with one TypeBuilder, then hands it to Commit. Member
 * pointers are kept as raw bytes next to static functions instantiated for the exact pointer type,
 * and those functions turn untyped owners and values back into typed access. The order matters:
 * Prepare records what the C++ type alone settles, while Finish needs the kind that the describe
 * function may have changed.
 */
#pragma once

#include "engine/json/JsonCodec.h"
#include "engine/object/FrameHooks.h"
#include "engine/object/Object.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueConvert.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {

// Splits a member function pointer into its class, return type and parameters. Normal keeps const
// but drops noexcept, so `int (C::*)(float) const noexcept` and the same pointer without noexcept
// share one set of binding functions. Signature drops const as well and is `int(float)` for both.
template <class R, class C, bool Const, class... A>
struct MethodTraitsBase {
    using Class = C;
    using Return = R;
    using Signature = R(A...);
    using Normal = std::conditional_t<Const, R (C::*)(A...) const, R (C::*)(A...)>;
    using Receiver = std::conditional_t<Const, const C, C>;
    static constexpr std::size_t Arity = sizeof...(A);

    static std::vector<TypeRef> Parameters() { return {TypeRef::Of<A>()...}; }

    // Calls `method` on `self` with `args` converted for its parameters.
    static void Call(Receiver* self, Normal method, std::span<const Value> args,
                     const TypeRegistry* registry) {
        // Expands to the indices 0 to Arity - 1, which pair each parameter type with the argument
        // at its position.
        CallWith(self, method, args, registry, std::index_sequence_for<A...>{});
    }

    // `args` must hold at least Arity values, because indexing a span checks no bounds;
    // InvokeDynamic compares the count first. The slots stay in the tuple until the method
    // returns, so whatever a slot stores outlives the call. The method's return value is dropped.
    template <std::size_t... I>
    static void CallWith(Receiver* self, Normal method, std::span<const Value> args,
                         const TypeRegistry* registry, std::index_sequence<I...>) {
        std::tuple<ArgSlot<A>...> slots{ArgSource{args[I], registry}...};
        (void)args;
        (void)registry;
        (self->*method)(std::get<I>(slots).Get()...);
    }
};

// Declared but not defined, so a pointer that fits none of the specialisations below, such as one
// to a ref-qualified method, stops the build.
template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> : MethodTraitsBase<R, C, false, A...> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraitsBase<R, C, true, A...> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraitsBase<R, C, false, A...> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraitsBase<R, C, true, A...> {};

// The cast names the exact parameter type. A class that merely inherits
// `Describe(TypeBuilder<Base>&)` from its base does not satisfy it and cannot be registered with
// its base's description by accident.
template <class T>
concept HasOwnDescribe = requires {
    static_cast<void (*)(TypeBuilder<T>&)>(&T::Describe);
};

} // namespace detail

/// Marks one field while it is being described (returned by `TypeBuilder::Field`); valid only
/// while `Describe` runs.
class FieldBuilder {
public:
    // Holds the vector and an index, not a reference to the element, because describing a further
    // field may reallocate the vector.
    FieldBuilder(std::vector<FieldInfo>& fields, std::size_t index)
        : _fields(&fields)
        , _index(index) {}

    /// Serializes a non-public field: JSON reads and writes it like a public one. Throws
    /// `ReflectError` when the field's type has no JSON form.
    FieldBuilder& Serialize() {
        FieldInfo& field = (*_fields)[_index];
        if (field._json == nullptr) {
            throw ReflectError("field " + field._name + " has no JSON form to serialize");
        }
        field._serializeMarked = true;
        return *this;
    }
    /// Keeps a public field out of the JSON parameters (run-time members).
    FieldBuilder& NotSerialized() {
        (*_fields)[_index]._notSerialized = true;
        return *this;
    }
    FieldBuilder& Attribute(std::string name, Value value = {}) {
        (*_fields)[_index]._attributes.Add(std::move(name), std::move(value));
        return *this;
    }

private:
    std::vector<FieldInfo>* _fields;
    std::size_t _index;
};

/// Marks one method while it is being described (returned by `TypeBuilder::Method`); valid
/// only while `Describe` runs.
class MethodBuilder {
public:
    // Uses an index for the same reason as FieldBuilder: a further AddMethod may move the
    // elements.
    MethodBuilder(std::vector<MethodInfo>& methods, std::size_t index)
        : _methods(&methods)
        , _index(index) {}

    MethodBuilder& Attribute(std::string name, Value value = {}) {
        (*_methods)[_index]._attributes.Add(std::move(name), std::move(value));
        return *this;
    }

private:
    std::vector<MethodInfo>* _methods;
    std::size_t _index;
};

/// What a type's `static void Describe(TypeBuilder<T>& t)` calls to describe `T`: kind, base,
/// interfaces, generic arguments, markers, fields, methods, constructors and enum constants, in
/// declaration order. Only `TypeRegistry::Register` makes one.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;

    /// Marks a class type as a value struct (needs `Equals(const T&)` or `==`) or an interface.
    /// Classes are the default; enums are recognised by themselves.
    TypeBuilder& SetKind(TypeKind kind) {
        // The branch is chosen at compile time by T, so an enum accepts only TypeKind::Enum, which
        // Prepare has already set, and a class accepts the other kinds.
        if constexpr (std::is_enum_v<T>) {
            if (kind != TypeKind::Enum) {
                throw ReflectError(_info._fullName + ": an enum stays an enum");
            }
        } else {
            if (kind == TypeKind::Enum) {
                throw ReflectError(_info._fullName + ": only a C++ enum is an enum");
            }
            if (kind == TypeKind::Struct && std::is_base_of_v<Object, T>) {
                throw ReflectError(_info._fullName + ": an engine object is no value struct");
            }
        }
        // A later call replaces an earlier one; Finish judges the kind that is left when Describe
        // has returned.
        _info._kind = kind;
        return *this;
    }

    /// Names the base class `B`, which must be registered already.
    template <class B>
    TypeBuilder& Base() {
        // `std::is_base_of` is also true for a class and itself, so the second test is needed to
        // refuse `Base<T>()`.
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        if (_info._base != nullptr) {
            throw ReflectError(_info._fullName + " already has a base class");
        }
        const TypeInfo* base = Required<B>("base class");
        // Tests the kind that B was registered with, so an interface must have called SetKind in
        // its own description.
        if (base->Kind() == TypeKind::Interface) {
            throw ReflectError(_info._fullName + ": an interface is named with Implements");
        }
        _info._base = base;
        _info._baseUpcast = &UpcastTo<B>;
        return *this;
    }

    /// Names an interface `I` that `T` implements, which must be registered already.
    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "I must be a base of T");
        const TypeInfo* type = Required<I>("interface");
        if (type->Kind() != TypeKind::Interface) {
            throw ReflectError(_info._fullName + ": " + type->FullName() + " is no interface");
        }
        // The two vectors run in parallel: the upcast at index i converts to the interface at
        // index i, so they must grow together.
        _info._interfaces.push_back(type);
        _info._interfaceUpcasts.push_back(&UpcastTo<I>);
        return *this;
    }

    /// The generic type arguments of `T` (the `int` of `Variable<int>`), in order.
    template <class... A>
    TypeBuilder& GenericArguments() {
        (_info._genericArguments.push_back(TypeRef::Of<A>()), ...);
        return *this;
    }

    /// A marker on the type.
    TypeBuilder& Attribute(std::string name, Value value = {}) {
        _info._attributes.Add(std::move(name), std::move(value));
        return *this;
    }

    /// An instance field declared in `T` (`&T::Field`, private ones included: Describe is a
    /// member). Public fields with a JSON form are serialized; see `FieldBuilder`. Inside a
    /// class template, call the member templates as `t.template Base<B>()`.
    template <class F, class C>
    requires std::is_same_v<C, T> FieldBuilder Field(std::string name, F C::*member,
                                                     MemberAccess access = MemberAccess::Public) {
        // A pointer to a member function also matches `F C::*`, with F a function type; this gives
        // such a call a clear message.
        static_assert(!std::is_function_v<F>, "use Method for member functions");
        static_assert(sizeof(member) <= sizeof(FieldInfo::_member));
        // Looks for the name before anything is added, so a refused duplicate leaves no
        // half-filled entry. Only fields of T are compared, not those of its bases.
        for (const FieldInfo& field : _info._fields) {
            if (field._name == name) {
                throw ReflectError(_info._fullName + " describes field " + name + " twice");
            }
        }
        FieldInfo& field = _info._fields.emplace_back();
        field._name = std::move(name);
        field._declaringType = &_info;
        field._access = access;
        field._type = TypeRef::Of<F>();
        // Stores the member pointer as bytes because its type differs for each field.
        // FieldAddress<F>, chosen on the next line with the same F, is what reads it back.
        std::memcpy(field._member, &member, sizeof(member));
        field._address = &FieldAddress<F>;
        field._readOnly = std::is_const_v<F>;
        // A field whose type has no Value form gets neither getter nor setter and is reached
        // through its address alone. A const field, or one that cannot be copy-assigned, gets a
        // getter only.
        if constexpr (ValueKindOf<F> != ValueKind::Other) {
            field._get = &GetField<F>;
            if constexpr (!std::is_const_v<F> && std::is_copy_assignable_v<F>) {
                field._set = &SetField<F>;
            }
        }
        // Const is removed so that a `const int` field uses the codec for int.
        field._json = JsonCodecFor<std::remove_const_t<F>>();
        return FieldBuilder(_info._fields, _info._fields.size() - 1);
    }

    /// An instance method of `T` (or one of its bases, listed as `T`'s own).
    template <class M>
    MethodBuilder Method(std::string name, M method, MemberAccess access = MemberAccess::Public) {
        return AddMethod(std::move(name), method, access, false);
    }

    /// A method of `T` that overrides the base's method of the same name and signature: it
    /// takes that method's place in `Methods()` and its markers when it has none of its own.
    /// The registry throws `ReflectError` when no inherited method matches.
    template <class M>
    MethodBuilder Override(std::string name, M method, MemberAccess access = MemberAccess::Public) {
        return AddMethod(std::move(name), method, access, true);
    }

    /// A public constructor `T(A...)` of a plain class or value struct.
    template <class... A>
    TypeBuilder& Constructor() {
        // Prepare gives engine objects a factory that also declares their frame hooks, a step that
        // Construct does not perform.
        static_assert(!std::is_base_of_v<Object, T>, "engine objects are made by their factory");
        static_assert(std::is_constructible_v<T, A...>, "T has no such constructor");
        ConstructorInfo& constructor = _info._constructors.emplace_back();
        constructor._declaringType = &_info;
        constructor._parameters = {TypeRef::Of<A>()...};
        // The parameter types survive only in this instantiation; Construct<A...> converts the
        // untyped arguments back to them.
        constructor._invoke = &Construct<A...>;
        return *this;
    }

    /// A named constant of an enum.
    TypeBuilder& Member(std::string name, T value) requires std::is_enum_v<T> {
        _info._enumMembers.push_back(EnumMember{std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }

    /// The registry being filled (to look up types described earlier).
    const TypeRegistry& Registry() const { return _registry; }

private:
    friend class TypeRegistry;

    TypeBuilder(TypeInfo& info, TypeRegistry& registry)
        : _info(info)
        , _registry(registry) {}

    template <class B>
    const TypeInfo* Required(const char* what) {
        // Looks the type up by its C++ identity, not its stored name. The order of registration
        // therefore matters: bases and interfaces come before the types that name them.
        const TypeInfo* type = _registry.Find(typeid(B));
        if (type == nullptr) {
            throw ReflectError(std::string("the ") + what + " " + CppTypeName(typeid(B)) + " of " +
                               _info._fullName + " is not registered");
        }
        return type;
    }

    // What the C++ type alone decides, before Describe runs.
    void Prepare() {
        if constexpr (std::is_enum_v<T>) {
            _info._kind = TypeKind::Enum;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            // Goes through T* because the Object part need not start at the same address as the T.
            _info._toObject = [](void* self) -> Object* { return static_cast<T*>(self); };
            // An abstract type, or one without a default constructor, gets no factory here.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                _info._createObject = []() -> std::unique_ptr<Object> {
                    auto object = std::make_unique<T>();
                    // Runs while the static type is still T; once returned, the pointer is only a
                    // unique_ptr<Object>.
                    DeclareFrameHooks(*object);
                    return object;
                };
            }
        }
        if constexpr (std::is_polymorphic_v<T>) {
            // T need not derive from Object. For an interface, dynamic_cast crosses from the
            // Object part to the interface part of the same instance, and gives null when the
            // instance has none.
            _info._fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
        }
    }

    // What depends on the described kind.
    void Finish() {
        if constexpr (!std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>) {
            // The kind is known only at run time, so it needs a switch, while the inner `if
            // constexpr` keeps `Value::From(T())` from being compiled for types without a struct
            // or enum form. Structs and enums are boxed by value, classes behind a shared pointer.
            switch (_info._kind) {
            case TypeKind::Enum:
            case TypeKind::Struct:
                if constexpr (ValueKindOf<T> == ValueKind::Struct ||
                              ValueKindOf<T> == ValueKind::Enum) {
                    _info._createBoxed = []() { return Value::From(T()); };
                }
                break;
            case TypeKind::Class:
                _info._createBoxed = []() { return Value::From(std::make_shared<T>()); };
                break;
            case TypeKind::Interface:
                break;
            }
        }
        // Stands outside the block above so that it also covers a struct without a default
        // constructor, which that block skips.
        if (_info._kind == TypeKind::Struct && ValueKindOf<T> != ValueKind::Struct) {
            throw ReflectError(_info._fullName +
                               ": a value struct needs a copy constructor and Equals or ==");
        }
    }

    template <class M>
    MethodBuilder AddMethod(std::string name, M method, MemberAccess access, bool isOverride) {
        using Traits = detail::MethodTraits<M>;
        using Normal = typename Traits::Normal;
        // Unlike Field, this accepts a member of a base: `&T::Method` has the type of the class
        // that declares the method.
        static_assert(std::is_base_of_v<typename Traits::Class, T>,
                      "the method must belong to T or one of its bases");
        // Converting to Normal drops noexcept before the bytes are copied, so the stored bytes
        // have exactly the type that BindTyped<Normal> and BindDynamic<Normal> copy out.
        Normal normal = method;
        static_assert(sizeof(normal) <= sizeof(MethodInfo::_member));
        MethodInfo& info = _info._ownMethods.emplace_back();
        info._name = std::move(name);
        info._declaringType = &_info;
        info._access = access;
        info._isOverride = isOverride;
        info._parameters = Traits::Parameters();
        info._returnType = TypeRef::Of<typename Traits::Return>();
        info._signature = &typeid(typename Traits::Signature);
        std::memcpy(info._member, &normal, sizeof(normal));
        info._bindTyped = &BindTyped<Normal>;
        info._bindDynamic = &BindDynamic<Normal>;
        return MethodBuilder(_info._ownMethods, _info._ownMethods.size() - 1);
    }

    // `self` must point to the T itself. Going through T* lets the compiler adjust the address: if
    // B is a second base placed 16 bytes into T, the result is `self` + 16, which reusing the
    // void* would miss.
    template <class B>
    static void* UpcastTo(void* self) {
        return static_cast<B*>(static_cast<T*>(self));
    }

    // `owner` must point to a T, and F must be the type, const included, that Field saw; the bytes
    // carry no type of their own to check against.
    template <class F>
    static void* FieldAddress(const FieldInfo& field, void* owner) {
        F T::*member;
        std::memcpy(&member, field._member, sizeof(member));
        // A const field's address is handed out for reading only: nothing stores into a
        // read-only field (`FieldInfo::IsReadOnly`).
        return const_cast<std::remove_const_t<F>*>(std::addressof(static_cast<T*>(owner)->*member));
    }

    template <class F>
    static Value GetField(const FieldInfo& field, const void* owner) {
        return Value::From(*static_cast<const F*>(field.Address(owner)));
    }

    // The value is converted before the assignment takes place, so a conversion that throws leaves
    // the field as it was.
    template <class F>
    static void SetField(const FieldInfo& field, void* owner, const Value& value) {
        *static_cast<F*>(field.Address(owner)) =
            ConvertValue<F>(value, &field.DeclaringType().Registry());
    }

    // `result` must point to an existing Delegate of the method's signature, since a cast from
    // void* checks nothing. AddMethod records that signature in `_signature`.
    template <class N>
    static void BindTyped(const MethodInfo& info, void* owner, void* result) {
        using Traits = detail::MethodTraits<N>;
        N method;
        std::memcpy(&method, info._member, sizeof(method));
        using D = Delegate<typename Traits::Signature>;
        *static_cast<D*>(result) = D(static_cast<T*>(owner), method);
    }

    template <class N>
    static DynamicDelegate BindDynamic(const MethodInfo& info, void* owner) {
        using Traits = detail::MethodTraits<N>;
        using Receiver = typename Traits::Receiver;
        N method;
        std::memcpy(&method, info._member, sizeof(method));
        // Converts to the class that declares the method, const for a const method, which may move
        // the address. InvokeDynamic<N> reads the receiver back as this same type.
        Receiver* receiver = static_cast<T*>(owner);
        return detail::DelegateAccess::BindMember<DynamicDelegate>(receiver, method,
                                                                   &InvokeDynamic<N>);
    }

    template <class N>
    static void InvokeDynamic(const DynamicDelegate& delegate, std::span<const Value> arguments) {
        using Traits = detail::MethodTraits<N>;
        using Receiver = typename Traits::Receiver;
        // This count is what makes the unchecked indexing in CallWith valid.
        if (arguments.size() != Traits::Arity) {
            throw ReflectError("the method takes " + std::to_string(Traits::Arity) +
                               " arguments, not " + std::to_string(arguments.size()));
        }
        // Passes no registry, so these arguments are converted without one, whereas ConstructWith
        // supplies the registry of the declaring type.
        Traits::Call(detail::DelegateAccess::Receiver<Receiver>(delegate),
                     detail::DelegateAccess::Method<N>(delegate), arguments, nullptr);
    }

    template <class... A>
    static Value Construct(const ConstructorInfo& constructor, std::span<const Value> arguments) {
        // For `Constructor<int, float>()` a span of two values passes; one or three throw before
        // any argument is read.
        if (arguments.size() != sizeof...(A)) {
            throw ReflectError(constructor.DeclaringType().FullName() + " has no constructor of " +
                               std::to_string(arguments.size()) + " arguments here");
        }
        return ConstructWith<A...>(constructor, arguments, std::index_sequence_for<A...>{});
    }

    template <class... A, std::size_t... I>
    static Value ConstructWith(const ConstructorInfo& constructor, std::span<const Value> arguments,
                               std::index_sequence<I...>) {
        const TypeRegistry* registry = &constructor.DeclaringType().Registry();
        std::tuple<detail::ArgSlot<A>...> slots{detail::ArgSource{arguments[I], registry}...};
        (void)arguments;
        (void)registry;
        // Both tests are needed: the first keeps the by-value form from being compiled for types
        // that do not support it, the second respects a copyable type described as a class. Such a
        // class is boxed behind a shared pointer, as in Finish.
        if constexpr (ValueKindOf<T> == ValueKind::Struct) {
            if (constructor.DeclaringType().Kind() == TypeKind::Struct) {
                return Value::From(T(std::get<I>(slots).Get()...));
            }
        }
        return Value::From(std::make_shared<T>(std::get<I>(slots).Get()...));
    }

    TypeInfo& _info;
    TypeRegistry& _registry;
};

template <class T>
const TypeInfo& TypeRegistry::Register(std::string_view library, std::string_view fullName) {
    static_assert(detail::HasOwnDescribe<T>,
                  "T needs its own public static void Describe(TypeBuilder<T>&), or pass a "
                  "describe function");
    return Register<T>(library, fullName, &T::Describe);
}

template <class T>
const TypeInfo& TypeRegistry::Register(std::string_view library) {
    static_assert(detail::HasOwnStoredName<T>,
                  "T needs its own static constexpr Engine::StoredName<T> STORED_NAME");
    return Register<T>(library, T::STORED_NAME.Text);
}

template <class T>
const TypeInfo& TypeRegistry::Register(std::string_view library, std::string_view fullName,
                                       void (*describe)(TypeBuilder<T>&)) {
    // Owned here until Commit, so an exception from the describe function or from Finish frees the
    // unfinished description.
    std::unique_ptr<TypeInfo> info = Begin(library, fullName, typeid(T));
    TypeBuilder<T> builder(*info, *this);
    builder.Prepare();
    // A null function is allowed and leaves just what Prepare and Finish work out from the C++
    // type.
    if (describe != nullptr) {
        describe(builder);
    }
    builder.Finish();
    // Moving the unique_ptr leaves the TypeInfo at its address, so the `_declaringType` pointers
    // set while describing stay valid.
    return Commit(std::move(info));
}

} // namespace Engine
