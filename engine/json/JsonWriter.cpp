/*
 * Turns a reflected object into a JSON object. WriteRecord starts an empty object, and WriteFields
 * fills it, bases first, letting each field's codec write its own value one level deeper.
 */
#include "engine/json/JsonWriter.h"

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonSerialized.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

void JsonWriter::Enter() {
    // Tested before counting, so a throw leaves the depth unchanged and needs no Leave.
    if (_depth >= static_cast<std::size_t>(JsonMaxDepth)) {
        throw JsonError("record nests deeper than " + std::to_string(JsonMaxDepth) + " levels");
    }
    ++_depth;
}

nlohmann::ordered_json JsonWriter::WriteRecord(const void* self, const TypeInfo& type) {
    // Made an object up front, so a type with no written fields gives {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    WriteFields(self, type, out);
    return out;
}

void JsonWriter::WriteFields(const void* self, const TypeInfo& type, nlohmann::ordered_json& out) {
    if (const TypeInfo* base = type.Base()) {
        WriteFields(type.Upcast(self, *base), *base, out);
    }
    for (const FieldInfo& field : type.OwnFields()) {
        if (!IsWrittenOut(field)) {
            continue;
        }
        Enter();
        // Indexing by name creates the member, and ordered_json keeps insertion order, so the
        // output follows the order of this walk.
        field.Json()->Write(field.Address(self), *this, out[field.Name()]);
        Leave();
    }
}

} // namespace Engine
