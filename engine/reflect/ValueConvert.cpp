/*
 * Decides which numeric kinds convert implicitly, performs those conversions, and finds the object
 * behind a boxed class value. Widen asks WidensTo first, then reads the number as its held C++
 * type and hands it to Convert, which casts without checking. ClassPointer is separate: it
 * compares C++ types and falls back on the registry for base classes. Failure comes back as an
 * empty optional or a null pointer, and the templates in the header turn that into an exception or
 * a default.
 */
#include "engine/reflect/ValueConvert.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

bool WidensTo(ValueKind from, ValueKind to) {
    // Equal kinds pass only when numeric, so String to String is refused here.
    if (from == to) {
        return IsNumericKind(from);
    }
    using K = ValueKind;
    switch (from) {
    case K::Int8:
        return to == K::Int16 || to == K::Int32 || to == K::Int64 || to == K::Float ||
               to == K::Double;
    case K::UInt8:
        return to == K::Int16 || to == K::UInt16 || to == K::Int32 || to == K::UInt32 ||
               to == K::Int64 || to == K::UInt64 || to == K::Float || to == K::Double;
    case K::Int16:
        return to == K::Int32 || to == K::Int64 || to == K::Float || to == K::Double;
    // Char shares this row but also reaches UInt16; the reverse, UInt16 to Char, is refused.
    case K::UInt16:
    case K::Char:
        return to == K::Int32 || to == K::UInt32 || to == K::Int64 || to == K::UInt64 ||
               to == K::Float || to == K::Double || (from == K::Char && to == K::UInt16);
    // Float is accepted although it can round: 16777217 becomes 16777216.
    case K::Int32:
        return to == K::Int64 || to == K::Float || to == K::Double;
    case K::UInt32:
        return to == K::Int64 || to == K::UInt64 || to == K::Float || to == K::Double;
    case K::Int64:
    case K::UInt64:
        return to == K::Float || to == K::Double;
    case K::Float:
        return to == K::Double;
    default:
        return false;
    }
}

namespace {

// The casts would narrow silently, so call this only after WidensTo has accepted the pair. Int8,
// UInt8 and Char have no case because no other kind widens to them.
template <class S>
std::optional<Value> Convert(S source, ValueKind to) {
    switch (to) {
    case ValueKind::Int16:
        return Value(static_cast<std::int16_t>(source));
    case ValueKind::UInt16:
        return Value(static_cast<std::uint16_t>(source));
    case ValueKind::Int32:
        return Value(static_cast<std::int32_t>(source));
    case ValueKind::UInt32:
        return Value(static_cast<std::uint32_t>(source));
    case ValueKind::Int64:
        return Value(static_cast<std::int64_t>(source));
    case ValueKind::UInt64:
        return Value(static_cast<std::uint64_t>(source));
    case ValueKind::Float:
        return Value(static_cast<float>(source));
    case ValueKind::Double:
        return Value(static_cast<double>(source));
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Value> Widen(const Value& value, ValueKind to) {
    ValueKind from = value.Kind();
    // Without this check an Int32 of 70000 asked for as Int16 would come out as 4464.
    if (!WidensTo(from, to)) {
        return std::nullopt;
    }
    // Must precede the switch: Int8 to Int8 has no case in Convert and would yield nothing.
    if (from == to) {
        return value;
    }
    switch (from) {
    case ValueKind::Char:
        return Convert(value.As<char16_t>(), to);
    case ValueKind::Int8:
        return Convert(value.As<std::int8_t>(), to);
    case ValueKind::UInt8:
        return Convert(value.As<std::uint8_t>(), to);
    case ValueKind::Int16:
        return Convert(value.As<std::int16_t>(), to);
    case ValueKind::UInt16:
        return Convert(value.As<std::uint16_t>(), to);
    case ValueKind::Int32:
        return Convert(value.As<std::int32_t>(), to);
    case ValueKind::UInt32:
        return Convert(value.As<std::uint32_t>(), to);
    case ValueKind::Int64:
        return Convert(value.As<std::int64_t>(), to);
    case ValueKind::UInt64:
        return Convert(value.As<std::uint64_t>(), to);
    case ValueKind::Float:
        return Convert(value.As<float>(), to);
    default:
        return std::nullopt;
    }
}

namespace detail {

void* ClassPointer(const Value& value, const std::type_info& target, const TypeRegistry* registry,
                   bool allowConst) {
    ValueKind kind = value.Kind();
    // A struct matches by exact type only, never through base links. The const_cast drops
    // constness, so the caller must only read through the result; ArgSlot passes allowConst as
    // false for mutable references.
    if (kind == ValueKind::Struct && allowConst) {
        return value.CppType() == target ? const_cast<void*>(value.StructPointer()) : nullptr;
    }
    if (kind != ValueKind::Instance) {
        return nullptr;
    }
    // This raw pointer owns nothing; the value's shared pointer must outlive its use.
    void* object = value.InstancePointer().get();
    if (value.CppType() == target) {
        return object;
    }
    if (registry == nullptr) {
        return nullptr;
    }
    const TypeInfo* from = registry->Find(value.CppType());
    const TypeInfo* to = registry->Find(target);
    if (from == nullptr || to == nullptr) {
        return nullptr;
    }
    // A base part may sit at a different address than the whole object, so callers must use this
    // result, not the boxed pointer.
    return from->Upcast(object, *to);
}

} // namespace detail

} // namespace Engine
