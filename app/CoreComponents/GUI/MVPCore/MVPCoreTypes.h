#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameApp::GUI {

/// Registers the three screen bases (model, presenter, view) in library "Game".
void RegisterMVPCoreTypes(Engine::TypeRegistry& registry);

} // namespace GameApp::GUI
