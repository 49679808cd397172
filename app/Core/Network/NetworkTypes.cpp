/*
 * Enters the HTTP client's failure message in the given registry under a literal name, independent
 * of the C++ class name.
 */
#include "app/Core/Network/NetworkError.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameApp {

void RegisterNetworkTypes(Engine::TypeRegistry& registry) {
    Quelmar::RegisterMessage<Messages::Network::Error>(registry, "Game",
                                                       "GameApp.Messages.Network.Error");
}

} // namespace GameApp
