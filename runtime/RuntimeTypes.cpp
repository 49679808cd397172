#include "runtime/RuntimeTypes.h"

#include "runtime/Logic Component/LogicComponentTypes.h"

namespace Quelmar {

void RegisterRuntimeTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    RegisterLogicComponentTypes(registry);
}

} // namespace Quelmar
