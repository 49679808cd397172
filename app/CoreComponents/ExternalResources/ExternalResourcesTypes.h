#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers, in library "Game", the external resource manager's record and item kinds and the
/// three logic components that expose it to graphs.
void RegisterExternalResourcesTypes(Engine::TypeRegistry& registry);
