#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Game {

/// Describes every class of the app library that stored graphs, message arrays or scene files
/// can name. Called once by the program (or a test) before anything is loaded.
void RegisterAppTypes(Engine::TypeRegistry& registry);

/// The types of every library up to this one: engine, runtime, components, then app.
void RegisterAppStackTypes(Engine::TypeRegistry& registry);

} // namespace Game
