#pragma once

#include "engine/reflect/Attribute.h"
#include "engine/reflect/ConstructorInfo.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Object;
class TypeRegistry;
template <class T>
class TypeBuilder;

/// What a described type is.
enum class TypeKind : std::uint8_t {
    /// A class with reference semantics: an engine object class or a plain class.
    Class,
    /// A value struct, carried by copy (vectors, colours, small records).
    Struct,
    Enum,
    /// An interface-like base that an object may implement beside its base class.
    Interface,
};

/// One named constant of a described enumeration.
struct EnumMember {
    std::string Name;
    std::int64_t Number;
};

/// The description of one registered C++ type: names, base chain, interfaces, generic
/// arguments, markers, factory, fields, methods and constructors. Made by
/// `TypeRegistry::Register` from the type's `Describe`, owned by that registry and unchanged
/// afterwards; pointers to it, its fields and methods stay valid while the registry holds it.
///
/// `self` pointers below are the address of an object as exactly this type (what `Create...`
/// and `FromObject` give); `Upcast` adjusts one to a base or interface.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeKind Kind() const { return _kind; }
    /// The library the stored name belongs to ("Quelmar").
    const std::string& Library() const { return _library; }
    /// The stored full name: namespaces joined by ".", nested classes by "+".
    const std::string& FullName() const { return _fullName; }
    /// The name after the last "." or "+", without a bracketed generic argument list.
    const std::string& Name() const { return _name; }
    std::type_index CppType() const { return _cpp; }
    const TypeRegistry& Registry() const { return *_registry; }

    /// The base class, or null at the root of the chain.
    const TypeInfo* Base() const { return _base; }
    /// The interfaces the type declares itself (not those of its bases).
    std::span<const TypeInfo* const> Interfaces() const { return _interfaces; }
    /// The generic type arguments (the `T` of `Variable<T>`), in order.
    std::span<const TypeRef> GenericArguments() const { return _genericArguments; }
    const AttributeList& Attributes() const { return _attributes; }

    /// Whether `type` is a base class of this one, at any depth (not this type itself, not an
    /// interface).
    bool IsSubclassOf(const TypeInfo& type) const;
    /// Whether an object of class `type` is a this: the same type, a class derived from it, or,
    /// for an interface, a class that implements it (directly, through a base or through
    /// another interface).
    bool IsAssignableFrom(const TypeInfo& type) const;

    /// `self` adjusted to the base class or interface `target` (this type included), following
    /// the recorded base links; null when `target` is neither.
    void* Upcast(void* self, const TypeInfo& target) const;
    const void* Upcast(const void* self, const TypeInfo& target) const {
        return Upcast(const_cast<void*>(self), target);
    }

    /// Whether the type derives from `Engine::Object`.
    bool IsObjectType() const { return _toObject != nullptr; }
    /// Whether parameterless construction is possible (a public default constructor, not
    /// abstract).
    bool CanCreate() const { return _createObject != nullptr || _createBoxed != nullptr; }
    /// A new object of an engine-object type, owned by the caller; null for other types or
    /// without a default constructor.
    std::unique_ptr<Object> CreateObject() const;
    /// A new instance of a plain class (an `Instance` value) or value struct (a `Struct` value);
    /// null for engine-object types or without a default constructor.
    Value CreateBoxed() const;
    /// `object` as this type (`dynamic_cast`), or null when it is not one. For interfaces too.
    void* FromObject(Object* object) const {
        return _fromObject != nullptr && object != nullptr ? _fromObject(object) : nullptr;
    }
    /// The engine object at `self`, for engine-object types; null otherwise.
    Object* ToObject(void* self) const {
        return _toObject != nullptr && self != nullptr ? _toObject(self) : nullptr;
    }

    /// The fields this type declares, in declaration order.
    std::span<const FieldInfo> OwnFields() const { return _fields; }
    /// The field an instance-field lookup finds: this type's own of any access, then the public and
    /// protected ones of its bases, nearest first.
    const FieldInfo* FindField(std::string_view name) const;
    /// A public field of this type or a base, nearest first.
    const FieldInfo* FindPublicField(std::string_view name) const;
    /// The first non-public field with that name starting at the base class (not this type)
    /// and going up; null at the root.
    const FieldInfo* FindNonPublicFieldFromBase(std::string_view name) const;

    /// The methods this type declares, in declaration order.
    std::span<const MethodInfo> OwnMethods() const { return _ownMethods; }
    /// The methods of the type: the bases' public and protected ones first (in their order), an
    /// override standing where the method it replaces stood, then this type's own new ones.
    std::span<const MethodInfo* const> Methods() const { return _methods; }
    /// The first method of `Methods()` with that name.
    const MethodInfo* FindMethod(std::string_view name) const;
    /// Every method of the type and its bases, of any access: the order of `Methods()` with
    /// each base's private methods standing among that base's other methods in declaration
    /// order. For the hook search, which sees a base's private hooks; every lookup that must not
    /// see them (bus handlers, `FindMethod`) uses `Methods()`.
    std::span<const MethodInfo* const> AllMethods() const { return _allMethods; }

    /// The described constructors, in declaration order.
    std::span<const ConstructorInfo> Constructors() const { return _constructors; }

    /// The described constants of an enumeration, in declaration order.
    std::span<const EnumMember> EnumMembers() const { return _enumMembers; }
    /// The name of the first constant with that number, or empty when there is none.
    std::string_view EnumName(std::int64_t number) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    TypeInfo(TypeRegistry& registry, std::string library, std::string fullName,
             std::type_index cpp);

    TypeRegistry* _registry;
    TypeKind _kind = TypeKind::Class;
    std::string _library;
    std::string _fullName;
    std::string _name;
    std::type_index _cpp;
    const TypeInfo* _base = nullptr;
    void* (*_baseUpcast)(void*) = nullptr;
    std::vector<const TypeInfo*> _interfaces;
    std::vector<void* (*)(void*)> _interfaceUpcasts;
    std::vector<TypeRef> _genericArguments;
    AttributeList _attributes;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _ownMethods;
    std::vector<const MethodInfo*> _methods;
    std::vector<const MethodInfo*> _allMethods;
    std::vector<ConstructorInfo> _constructors;
    std::vector<EnumMember> _enumMembers;
    std::unique_ptr<Object> (*_createObject)() = nullptr;
    Value (*_createBoxed)() = nullptr;
    void* (*_fromObject)(Object*) = nullptr;
    Object* (*_toObject)(void*) = nullptr;
};

} // namespace Engine
