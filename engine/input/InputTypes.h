#pragma once

namespace Engine {

class TypeRegistry;

/// Registers "Engine.KeyCode", "Engine.TouchPhase" and "Engine.Touch".
void RegisterInputTypes(TypeRegistry& registry);

} // namespace Engine
