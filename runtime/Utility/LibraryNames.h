#pragma once

namespace Quelmar {

// The type-registry libraries that stored graphs, scene files and message arrays name types by;
// each name has this one home. The engine's own types are in `Engine::ENGINE_LIBRARY`.

/// The logic runtime's types and the logic component library.
inline constexpr const char* COMPONENTS_LIBRARY_STR = "Quelmar";
/// The application, its messages, engines and records, and the game.
inline constexpr const char* GAME_LIBRARY_STR = "Game";

} // namespace Quelmar
