#pragma once

namespace Engine {

class TypeRegistry;

/// Library name of the engine's own types in the registry.
inline constexpr const char* ENGINE_LIBRARY = "Engine";

/// Describes the engine's value types that stored data and scene files can hold (vectors,
/// rotations, colours), so JSON reads and writes them as objects keyed by their field names.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
