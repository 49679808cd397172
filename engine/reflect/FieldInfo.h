#pragma once

#include "engine/reflect/Attribute.h"
#include "engine/reflect/MemberAccess.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <cstddef>
#include <string>

namespace Engine {

class TypeInfo;
struct JsonCodec;
template <class T>
class TypeBuilder;
class FieldBuilder;

/// One described instance field of a type.
///
/// Every accessor takes `owner`: the address of the object as the field's declaring type. From
/// an object of a derived type, get it with `TypeInfo::Upcast(self, field.DeclaringType())`,
/// which is correct under multiple inheritance. A field lives as long as its registry.
class FieldInfo {
public:
    /// The stored name, byte-exact UTF-8.
    const std::string& Name() const { return _name; }
    const TypeInfo& DeclaringType() const { return *_declaringType; }
    MemberAccess Access() const { return _access; }
    bool IsPublic() const { return _access == MemberAccess::Public; }
    const TypeRef& Type() const { return _type; }
    const AttributeList& Attributes() const { return _attributes; }

    /// Whether `Describe` marked the field for serialization (`FieldBuilder::Serialize`), and
    /// whether it kept it out of the JSON parameters (`FieldBuilder::NotSerialized`). Whether
    /// JSON reaches the field is the JSON layer's answer: `IsSerialized` (engine/json).
    bool IsSerializeMarked() const { return _serializeMarked; }
    bool IsNotSerialized() const { return _notSerialized; }
    /// Whether the field is declared const: it is read (written out as JSON, `Get`) but never
    /// stored into.
    bool IsReadOnly() const { return _readOnly; }

    /// The address of the field inside `owner`, for the upper layers to cast to its C++ type.
    void* Address(void* owner) const { return _address(*this, owner); }
    const void* Address(const void* owner) const {
        return _address(*this, const_cast<void*>(owner));
    }

    /// Whether `Get` and `Set` work: the field's type has a Value form and, for `Set`, can be
    /// assigned.
    bool CanGet() const { return _get != nullptr; }
    bool CanSet() const { return _set != nullptr; }

    /// The field's content boxed as a Value (a copy for value types). Throws `ReflectError` when
    /// the type has no Value form.
    Value Get(const void* owner) const;

    /// Stores `value`, converted as `ConvertValue` does (numbers widen, null gives the zero
    /// value, instances convert to a base class). Throws `BadValueCast` when it does not fit and
    /// `ReflectError` when the type has no Value form; the field is unchanged then.
    void Set(void* owner, const Value& value) const;

    /// How the field reads and writes JSON, or null when its type has no JSON form.
    const JsonCodec* Json() const { return _json; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class FieldBuilder;

    std::string _name;
    const TypeInfo* _declaringType = nullptr;
    MemberAccess _access = MemberAccess::Public;
    bool _serializeMarked = false;
    bool _notSerialized = false;
    bool _readOnly = false;
    TypeRef _type{typeid(void), ValueKind::Other};
    AttributeList _attributes;
    alignas(void*) unsigned char _member[16] = {};
    void* (*_address)(const FieldInfo&, void* owner) = nullptr;
    Value (*_get)(const FieldInfo&, const void* owner) = nullptr;
    void (*_set)(const FieldInfo&, void* owner, const Value& value) = nullptr;
    const JsonCodec* _json = nullptr;

    friend class TypeRegistry;
};

} // namespace Engine
