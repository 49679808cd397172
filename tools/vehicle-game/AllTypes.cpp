#include "tools/vehicle-game/AllTypes.h"

#include "app/AppTypes.h"
#include "app/Core/Settings/SettingAssetLoader.h"
#include "components/ComponentsTypes.h"
#include "components/LocalizationPack/Engine/LocalizationAsset.h"
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"
#include "runtime/RuntimeTypes.h"
#include "tools/vehicle-game/DemoComponents.h"

namespace Demo {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Quelmar::RegisterRuntimeTypes(registry);
    Quelmar::RegisterComponentsTypes(registry);
    Game::RegisterAppTypes(registry);
    Game::RegisterGameTypes(registry);
    Components::RegisterDemoComponentTypes(registry);
}

void RegisterAllAssetKinds(Engine::AssetLoaders& loaders) {
    Engine::RegisterEngineAssetKinds(loaders);
    GameApp::RegisterSettingLoaders(loaders);
    Quelmar::RegisterLocalizationLoader(loaders);
}

} // namespace Demo
