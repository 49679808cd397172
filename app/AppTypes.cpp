/*
 * Fills one type registry, owned by the caller and passed by reference, through the Register
 * function of each folder or library. Nothing is stored here, so the registry alone carries the
 * result.
 */
#include "app/AppTypes.h"

#include "app/Core/Helpers/HelpersTypes.h"
#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Records/RecordsTypes.h"
#include "app/Core/Settings/SettingsTypes.h"
#include "app/CoreComponents/App/AppComponentsTypes.h"
#include "app/CoreComponents/ExternalResources/ExternalResourcesTypes.h"
#include "app/CoreComponents/GUI/MVPCore/MVPCoreTypes.h"
#include "app/CoreComponents/Platform/PlatformTypes.h"
#include "components/ComponentsTypes.h"
#include "engine/EngineTypes.h"
#include "runtime/RuntimeTypes.h"

namespace Game {

// The leading :: starts the lookup at the global namespace, so a namespace of the same name nested
// in Game could not be picked up by mistake.
void RegisterAppTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    GameApp::RegisterRecordsTypes(registry);
    ::GameApp::Messages::RegisterMessagesTypes(registry);
    ::GameApp::RegisterSettingsTypes(registry);
    ::Quelmar::RegisterHelpersTypes(registry);
    ::PlatformBase::RegisterPlatformTypes(registry);
    ::GameApp::GUI::RegisterMVPCoreTypes(registry);
    ::GameApp::RegisterAppComponentsTypes(registry);
    ::RegisterExternalResourcesTypes(registry);
}

void RegisterAppStackTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Quelmar::RegisterRuntimeTypes(registry);
    Quelmar::RegisterComponentsTypes(registry);
    // Being the last step here, the app types need no separate call from a program that registers
    // the stack.
    RegisterAppTypes(registry);
}

} // namespace Game
