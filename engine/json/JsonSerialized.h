#pragma once

namespace Engine {

class FieldInfo;

/// Whether JSON parameters reach `field`: it is public or marked for serialization, not marked
/// off, and its type has a JSON form (bool, numbers, strings, enums, registered records and value
/// structs, lists of these). A record type counts only once registered.
bool IsSerialized(const FieldInfo& field);

/// Whether JSON written out from an object holds `field`: the serialized fields, and the
/// read-only (const) fields that would be serialized if they could be stored into.
bool IsWrittenOut(const FieldInfo& field);

} // namespace Engine
