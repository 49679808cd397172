/*
 * Starts each writing with a fresh JsonWriter over the type's own registry, so the depth count
 * begins at zero. The overloads differ only in whether a reference writer is passed along.
 */
#include "engine/json/JsonWrite.h"

#include "engine/json/JsonWriter.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

nlohmann::ordered_json JsonWrite(const void* self, const TypeInfo& type) {
    JsonWriter writer(type.Registry());
    return writer.WriteRecord(self, type);
}

nlohmann::ordered_json JsonWrite(const void* self, const TypeInfo& type,
                                 JsonReferenceWriter& references) {
    JsonWriter writer(type.Registry(), &references);
    return writer.WriteRecord(self, type);
}

} // namespace Engine
