#include "components/ComponentsTypes.h"

namespace Quelmar {

void RegisterComponentsTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    (void)registry;
}

} // namespace Quelmar
