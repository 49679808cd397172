#include "runtime/RuntimeTypes.h"

namespace Quelmar {

void RegisterRuntimeTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    (void)registry;
}

} // namespace Quelmar
