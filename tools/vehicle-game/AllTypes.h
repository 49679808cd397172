#pragma once

namespace Engine {
class AssetLoaders;
class TypeRegistry;
} // namespace Engine

namespace Demo {

/// Registers every class the game's content may name: engine, runtime, components, app, game and
/// the demo's own. The game registers them before loading content; the graph tool, to check
/// sources against the classes that will load them.
void RegisterAllTypes(Engine::TypeRegistry& registry);

/// Adds every asset kind the game's content folder and bundles may list to `loaders`: the
/// engine's, the settings' and the localization sets'.
void RegisterAllAssetKinds(Engine::AssetLoaders& loaders);

} // namespace Demo
