/*
 * Does the untyped half of the codecs' work on nlohmann values. Reading code asks for the kind
 * first and then calls the matching getter, as the getters report nothing to the JsonReader.
 * Setters replace whatever `out` held, and references and records go back through the JsonWriter.
 */
#include "engine/json/JsonCodec.h"

#include "engine/json/JsonReferenceWriter.h"

#include <nlohmann/json.hpp>

namespace Engine::detail {

using Json = nlohmann::ordered_json;

JsonKind KindOfJson(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return JsonKind::Null;
    case Json::value_t::boolean:
        return JsonKind::Boolean;
    case Json::value_t::number_integer:
        return JsonKind::Integer;
    // The parser stores 5 as unsigned and -5 as signed, so integer reads must accept both kinds.
    case Json::value_t::number_unsigned:
        return JsonKind::Unsigned;
    case Json::value_t::number_float:
        return JsonKind::Float;
    case Json::value_t::string:
        return JsonKind::String;
    case Json::value_t::array:
        return JsonKind::Array;
    case Json::value_t::object:
        return JsonKind::Object;
    // Binary and discarded values match no kind a codec accepts, so they end as a recorded
    // problem.
    default:
        return JsonKind::Other;
    }
}

bool JsonBoolean(const Json& json) {
    return json.get<bool>();
}

std::int64_t JsonInteger(const Json& json) {
    return json.get<std::int64_t>();
}

std::uint64_t JsonUnsigned(const Json& json) {
    return json.get<std::uint64_t>();
}

double JsonNumber(const Json& json) {
    return json.get<double>();
}

const std::string& JsonString(const Json& json) {
    return json.get_ref<const std::string&>();
}

std::size_t JsonSize(const Json& json) {
    return json.size();
}

const Json& JsonElement(const Json& json, std::size_t index) {
    // Unchecked access: `index` must be below JsonSize(json).
    return json[index];
}

void SetJsonNull(Json& out) {
    out = nullptr;
}

void SetJsonBoolean(Json& out, bool value) {
    out = value;
}

void SetJsonInteger(Json& out, std::int64_t value) {
    out = value;
}

void SetJsonUnsigned(Json& out, std::uint64_t value) {
    out = value;
}

void SetJsonNumber(Json& out, double value) {
    out = value;
}

void SetJsonString(Json& out, const std::string& value) {
    out = value;
}

void SetJsonArray(Json& out) {
    // An empty list thus stays [] and differs from a null shared array.
    out = Json::array();
}

Json& AppendJson(Json& out) {
    out.push_back(nullptr);
    // The next append may reallocate the array, so fill this element before adding another.
    return out.back();
}

void SetJsonReference(Json& out, JsonWriter& writer, const Object& object) {
    if (JsonReferenceWriter* references = writer.References()) {
        references->Write(object, out);
    } else {
        out = object.GetName();
    }
}

void SetJsonRecord(Json& out, JsonWriter& writer, const void* self, const TypeInfo& type) {
    out = writer.WriteRecord(self, type);
}

} // namespace Engine::detail
