#pragma once

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace Demo {

/// Registers every class the game's content may name: engine, runtime, components, app, game and
/// the demo's own. The game registers them before loading content; the graph tool, to check
/// sources against the classes that will load them.
void RegisterAllTypes(Engine::TypeRegistry& registry);

} // namespace Demo
