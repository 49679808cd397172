#pragma once

#include "engine/object/Object.h"

#include <memory>

namespace Engine {

class AssetSource;

/// Reads a "Record" asset: an object of any registered engine class, its fields given as JSON
/// (content records, catalogues, localization sets):
///
///     { "type": "Demo.TruckRecord", "library": "Demo", "fields": { "Speed": 4.5 } }
///
/// The fields take the forms of `JsonApply`; a reference to another asset beside this one is
/// `{"asset": name}`. Throws, naming the place and the fault, for malformed JSON, a class that
/// is not registered (or is not an engine object that can be made), a key of "fields" that
/// names no serialized field of the class, and a value of the wrong type: the record is refused
/// whole rather than loaded half-applied.
std::unique_ptr<Object> ReadRecordAsset(const AssetSource& source);

} // namespace Engine
