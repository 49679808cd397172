#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Game {

/// Describes every class of the game library that stored graphs, message arrays or scene files
/// can name. Called once by the program (or a test) before anything is loaded.
void RegisterGameTypes(Engine::TypeRegistry& registry);

} // namespace Game
