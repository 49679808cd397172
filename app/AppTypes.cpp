#include "app/AppTypes.h"

#include "app/Core/Network/NetworkError.h"

namespace Game {

void RegisterAppTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    (void)registry;
    GameApp::RegisterNetworkTypes(registry);
}

} // namespace Game
