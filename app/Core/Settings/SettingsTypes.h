#pragma once

namespace Engine {
class AssetDatabase;
class TypeRegistry;
} // namespace Engine

namespace GameApp {

/// Registers the setting assets, the setting set, their graph variables and the remote-settings
/// component.
void RegisterSettingsTypes(Engine::TypeRegistry& registry);

} // namespace GameApp
