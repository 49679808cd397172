#pragma once

#include "engine/json/JsonProblem.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonObjectResolver;
class TypeInfo;

/// Writes a JSON object into an existing object, over the serialized fields that `type`
/// describes, base fields first.
///
/// `self` is the address of the object as exactly `type` (`TypeInfo::FromObject` gives it for
/// an engine object). Each key that names a serialized field overwrites it; fields without a
/// key keep their values; keys that name nothing are ignored. Booleans, numbers and strings are
/// JSON values, enums their integers, lists JSON arrays, nested records and value structs JSON
/// objects keyed by their field names.
///
/// A value of the wrong kind or out of range leaves its field unchanged and is returned as a
/// problem (a list changes only as a whole, but a reference element that does not resolve
/// becomes null and the rest is kept); so does input that is not an object at all.
/// Returns no problems, and allocates nothing for the report, when everything applied.
std::vector<JsonProblem> JsonApply(const nlohmann::ordered_json& json, void* self,
                                   const TypeInfo& type);

/// The same, with references to engine objects (`Ref<T>` and `T*` fields) read through
/// `resolver`.
std::vector<JsonProblem> JsonApply(const nlohmann::ordered_json& json, void* self,
                                   const TypeInfo& type, JsonObjectResolver& resolver);

/// Parses `text` with `JsonParse` (throws `JsonError` when it is malformed) and applies it.
std::vector<JsonProblem> JsonApplyText(std::string_view text, void* self, const TypeInfo& type);

/// Applies onto `object`, whose exact type `T` is registered in `registry` (throws
/// `ReflectError` otherwise).
template <class T>
std::vector<JsonProblem> JsonApply(const nlohmann::ordered_json& json, T& object,
                                   const TypeRegistry& registry) {
    const TypeInfo* type = registry.Find<T>();
    if (type == nullptr) {
        throw ReflectError("JsonApply: the type " + CppTypeName(typeid(T)) + " is not registered");
    }
    return JsonApply(json, static_cast<void*>(&object), *type);
}

/// The problems as one readable line per problem ("Items[2]: expected a number").
std::string JsonProblemsText(const std::vector<JsonProblem>& problems);

} // namespace Engine
