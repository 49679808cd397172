/*
 * Decides which reflected fields take part in JSON. Reading and writing share HasJsonForm, and
 * reading also leaves out read-only fields.
 */
#include "engine/json/JsonSerialized.h"

#include "engine/json/JsonCodec.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

namespace {

bool HasJsonForm(const FieldInfo& field) {
    const JsonCodec* json = field.Json();
    if (json == nullptr || field.IsNotSerialized()) {
        return false;
    }
    if (!field.IsPublic() && !field.IsSerializeMarked()) {
        return false;
    }
    // Codecs without a record type pass at once; a record is looked up on each call, so
    // registering its type later changes the answer.
    return json->RecordType == nullptr ||
           field.DeclaringType().Registry().Find(*json->RecordType) != nullptr;
}

} // namespace

bool IsSerialized(const FieldInfo& field) {
    return !field.IsReadOnly() && HasJsonForm(field);
}

bool IsWrittenOut(const FieldInfo& field) {
    return HasJsonForm(field);
}

} // namespace Engine
