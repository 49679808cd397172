#include "game/GameTypes.h"

namespace Game {

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    (void)registry;
}

} // namespace Game
