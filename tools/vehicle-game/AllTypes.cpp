#include "tools/vehicle-game/AllTypes.h"

#include "app/AppTypes.h"
#include "components/ComponentsTypes.h"
#include "engine/EngineTypes.h"
#include "game/GameTypes.h"
#include "runtime/RuntimeTypes.h"
#include "tools/vehicle-game/DemoBehaviours.h"
#include "tools/vehicle-game/DemoComponents.h"

namespace Demo {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Quelmar::RegisterRuntimeTypes(registry);
    Quelmar::RegisterComponentsTypes(registry);
    Game::RegisterAppTypes(registry);
    Game::RegisterGameTypes(registry);
    RegisterDemoTypes(registry);
    Components::RegisterDemoComponentTypes(registry);
}

} // namespace Demo
