/*
 * Gathers the registration calls of the separate libraries into two functions, so that callers
 * fill a registry from one shared list.
 */
#include "tools/vehicle-game/AllTypes.h"

#include "app/AppTypes.h"
#include "app/Core/Settings/SettingAssetLoader.h"
#include "components/LocalizationPack/Engine/LocalizationAsset.h"
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"
#include "tools/vehicle-game/DemoComponents.h"

namespace Demo {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Game::RegisterAppStackTypes(registry);
    Game::RegisterGameTypes(registry);
    Components::RegisterDemoComponentTypes(registry);
}

// A new kind of asset needs its call here, or loaders filled this way lack it.
void RegisterAllAssetKinds(Engine::AssetLoaders& loaders) {
    Engine::RegisterEngineAssetKinds(loaders);
    GameApp::RegisterSettingLoaders(loaders);
    Quelmar::RegisterLocalizationLoader(loaders);
}

} // namespace Demo
