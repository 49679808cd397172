#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameApp::GUI {

/// Registers the loading screen's model, presenter and view in library "Game".
void RegisterLoadingScreenTypes(Engine::TypeRegistry& registry);

} // namespace GameApp::GUI
