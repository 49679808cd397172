#include "app/AppTypes.h"

namespace Game {

void RegisterAppTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    (void)registry;
}

} // namespace Game
