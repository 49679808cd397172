/*
 * Compares, hashes and names the type of a boxed value at run time by switching on its kind.
 * Structs and callbacks go through the function table recorded when they were boxed, enums and
 * instances through their recorded `type_info`. `CppType`, equality and `Hash` start from `Kind()`
 * and not from `_kind`, so a reference to a destroyed object acts as null in all three. Equality
 * and `Hash` must be changed together, since equal values have to hash alike.
 */
#include "engine/reflect/Value.h"

#include <cmath>

namespace Engine {

namespace detail {

void ThrowBadValueCast(ValueKind held, const std::type_info& wanted) {
    throw BadValueCast("cannot read a value of kind " + std::string(ValueKindName(held)) + " as " +
                       CppTypeName(wanted));
}

} // namespace detail

namespace {

template <class F>
bool SameFloat(F a, F b) {
    // object.Equals on boxed floats: NaN equals NaN, and +0 equals -0 through ==.
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class F>
std::size_t HashFloat(F value) {
    // NaNs with different bits count as equal in `SameFloat`, so they must share one fixed hash.
    if (std::isnan(value)) {
        return 0x7fc00000u;
    }
    // +0 and -0 compare equal, so both give 0 whatever their sign bit.
    if (value == F(0)) {
        return 0;
    }
    return std::hash<F>{}(value);
}

} // namespace

const std::type_info& Value::CppType() const {
    switch (Kind()) {
    case ValueKind::Null:
        return typeid(std::nullptr_t);
    case ValueKind::Bool:
        return typeid(bool);
    case ValueKind::Char:
        return typeid(char16_t);
    case ValueKind::Int8:
        return typeid(std::int8_t);
    case ValueKind::UInt8:
        return typeid(std::uint8_t);
    case ValueKind::Int16:
        return typeid(std::int16_t);
    case ValueKind::UInt16:
        return typeid(std::uint16_t);
    case ValueKind::Int32:
        return typeid(std::int32_t);
    case ValueKind::UInt32:
        return typeid(std::uint32_t);
    case ValueKind::Int64:
        return typeid(std::int64_t);
    case ValueKind::UInt64:
        return typeid(std::uint64_t);
    case ValueKind::Float:
        return typeid(float);
    case ValueKind::Double:
        return typeid(double);
    case ValueKind::String:
        // Text is stored as `std::string`, also when it was boxed from a `const char*` or a
        // `string_view`.
        return typeid(std::string);
    case ValueKind::Enum:
    case ValueKind::Instance:
        // For an instance this is the class named by the `shared_ptr` at boxing, not the dynamic
        // class of what it points to.
        return *_type.info;
    case ValueKind::Struct:
    case ValueKind::Callback:
        return *_type.ops->type;
    case ValueKind::Object: {
        // `Kind()` gives `Object` just for a live reference, so the pointer is not null here.
        const Object& object = *ObjectRef().Get(); // evaluated apart: typeid of a call warns
        return typeid(object);
    }
    // No value carries these two kinds: boxing a `Value` keeps its inner kind, and a type of kind
    // `Other` does not compile.
    case ValueKind::Any:
    case ValueKind::Other:
        break;
    }
    return typeid(void);
}

std::int64_t Value::EnumValue() const {
    if (_kind != ValueKind::Enum) {
        ThrowCast(typeid(std::int64_t));
    }
    return _data.i;
}

std::shared_ptr<void> Value::InstancePointer() const {
    if (_kind != ValueKind::Instance) {
        return nullptr;
    }
    // The result shares ownership, so the instance outlives this value if need be. Payloads are
    // held as const, which is why the const is cast away here.
    return std::const_pointer_cast<void>(SharedSlot());
}

const void* Value::StructPointer() const {
    switch (StorageOf()) {
    case Storage::Inline:
        // This address lies inside the value itself, so it is good only until the value is
        // assigned to, moved from or destroyed.
        return _data.bytes;
    case Storage::Shared:
        // Strings and instances use shared storage too, but they are no structs and give null.
        return _kind == ValueKind::Struct || _kind == ValueKind::Callback ? SharedSlot().get()
                                                                          : nullptr;
    case Storage::Plain:
        break;
    }
    return nullptr;
}

bool operator==(const Value& a, const Value& b) {
    ValueKind kind = a.Kind();
    // Differing kinds end the comparison, so the cases below may read the same union member on
    // both sides. Two references to destroyed objects are both null by now and compare equal.
    if (kind != b.Kind()) {
        return false;
    }
    switch (kind) {
    case ValueKind::Null:
        return true;
    case ValueKind::Bool:
        return a._data.b == b._data.b;
    case ValueKind::Char:
        return a._data.c == b._data.c;
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
        // Narrow integers were widened to 64 bits when stored, so one comparison serves the four
        // widths.
        return a._data.i == b._data.i;
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
    case ValueKind::UInt64:
        return a._data.u == b._data.u;
    case ValueKind::Float:
        return SameFloat(a._data.f, b._data.f);
    case ValueKind::Double:
        return SameFloat(a._data.d, b._data.d);
    case ValueKind::String:
        return a.StringRef() == b.StringRef();
    case ValueKind::Enum:
        return *a._type.info == *b._type.info && a._data.i == b._data.i;
    case ValueKind::Struct:
    case ValueKind::Callback:
        // The type test must stand first: `equals` casts both payloads to the type of `a`.
        return *a._type.ops->type == *b._type.ops->type &&
               a._type.ops->equals(a.StructPointer(), b.StructPointer());
    case ValueKind::Object:
        return a.ObjectRef().Get() == b.ObjectRef().Get();
    case ValueKind::Instance:
        return a.SharedSlot().get() == b.SharedSlot().get();
    case ValueKind::Any:
    case ValueKind::Other:
        break;
    }
    return false;
}

std::size_t Value::Hash() const {
    ValueKind kind = Kind();
    std::size_t content = 0;
    switch (kind) {
    case ValueKind::Null:
        break;
    case ValueKind::Bool:
        content = _data.b ? 1 : 0;
        break;
    case ValueKind::Char:
        content = _data.c;
        break;
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
        content = std::hash<std::int64_t>{}(_data.i);
        break;
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
    case ValueKind::UInt64:
        content = std::hash<std::uint64_t>{}(_data.u);
        break;
    case ValueKind::Float:
        content = HashFloat(_data.f);
        break;
    case ValueKind::Double:
        content = HashFloat(_data.d);
        break;
    case ValueKind::String:
        content = std::hash<std::string>{}(StringRef());
        break;
    case ValueKind::Enum:
        // Mixing in the type tends to keep equal numbers of different enums apart.
        content = _type.info->hash_code() ^ std::hash<std::int64_t>{}(_data.i);
        break;
    case ValueKind::Struct:
    case ValueKind::Callback:
        // A struct type without a `std::hash` gives the same number for all its values, which is
        // valid but makes them collide as keys.
        content = _type.ops->hash(StructPointer());
        break;
    case ValueKind::Object:
        content = std::hash<const void*>{}(ObjectRef().Get());
        break;
    case ValueKind::Instance:
        content = std::hash<const void*>{}(SharedSlot().get());
        break;
    case ValueKind::Any:
    case ValueKind::Other:
        break;
    }
    // Adding the kind separates values with equal content: `false` and the float 0 both have
    // content 0 and end up as their own kind numbers. Overflow simply wraps, as the arithmetic is
    // unsigned.
    return content * 31u + static_cast<std::size_t>(kind);
}

} // namespace Engine
