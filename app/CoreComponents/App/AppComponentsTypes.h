#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameApp {

/// Registers the start-up and flow components (library "Game").
void RegisterAppComponentsTypes(Engine::TypeRegistry& registry);

} // namespace GameApp
