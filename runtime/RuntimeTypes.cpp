#include "runtime/RuntimeTypes.h"

#include "runtime/Logic Component/LogicComponentTypes.h"
#include "runtime/Logic/Controller/LogicControllerTypes.h"
#include "runtime/Utility/UtilityTypes.h"

namespace Quelmar {

void RegisterRuntimeTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    RegisterLogicComponentTypes(registry);
    RegisterLogicControllerTypes(registry);
    RegisterUtilityTypes(registry);
}

} // namespace Quelmar
