#pragma once

#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace Engine {

class JsonReferenceWriter;
class TypeInfo;

/// The serialized fields of the object at `self` (its address as exactly `type`) as a JSON
/// object: base fields first, each type's in declaration order, in the forms `JsonApply` reads
/// (64-bit integers exact, floats with their shortest text). Throws `JsonError` for a
/// self-nesting record deeper than `JsonMaxDepth`.
nlohmann::ordered_json JsonWrite(const void* self, const TypeInfo& type);

/// The same, with every reference to an engine object (`Ref<T>` and `T*`, at any depth) written
/// by `references` instead of as the object's name; a null reference is still null.
nlohmann::ordered_json JsonWrite(const void* self, const TypeInfo& type,
                                 JsonReferenceWriter& references);

/// The same for `object`, whose exact type `T` is registered in `registry` (throws
/// `ReflectError` otherwise).
template <class T>
nlohmann::ordered_json JsonWrite(const T& object, const TypeRegistry& registry) {
    const TypeInfo* type = registry.Find<T>();
    if (type == nullptr) {
        throw ReflectError("JsonWrite: the type " + CppTypeName(typeid(T)) + " is not registered");
    }
    return JsonWrite(static_cast<const void*>(&object), *type);
}

} // namespace Engine
