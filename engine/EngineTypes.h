#pragma once

#include "engine/reflect/EngineLibrary.h"

namespace Engine {

class TypeRegistry;

/// Describes the engine's value types that stored data and scene files can hold (vectors,
/// rotations, colours), so JSON reads and writes them as objects keyed by their field names.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
