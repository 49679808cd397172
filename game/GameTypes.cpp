#include "game/GameTypes.h"

#include "game/GUI/Screens/LoadingScreen/LoadingScreenTypes.h"
#include "game/Platform/OrvelPlatformTypes.h"

namespace Game {

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    (void)registry;
    RegisterOrvelPlatformTypes(registry);
    ::GameApp::GUI::RegisterLoadingScreenTypes(registry);
}

} // namespace Game
