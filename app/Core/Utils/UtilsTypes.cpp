#include "app/Core/Utils/UtilsTypes.h"

namespace Quelmar {

void RegisterUtilsTypes(Engine::TypeRegistry& registry) {
    // Each part of the helpers adds its Register...Types call here as it lands.
    (void)registry;
}

} // namespace Quelmar
