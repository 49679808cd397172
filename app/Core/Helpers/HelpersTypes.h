#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Registers the layout helpers, `SceneObjectData` and its wrappers (library "Game").
void RegisterHelpersTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
