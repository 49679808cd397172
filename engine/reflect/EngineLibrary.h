#pragma once

namespace Engine {

/// Library name of the engine's own types in the registry. Here, below every folder that
/// registers types, so that each can name it; `RegisterEngineTypes` (engine/EngineTypes.h) sits
/// above them all.
inline constexpr const char* ENGINE_LIBRARY = "Engine";

} // namespace Engine
