#include "runtime/RuntimeTypes.h"

#include "runtime/Events/EventsTypes.h"
#include "runtime/Logic Component/LogicComponentTypes.h"
#include "runtime/Logic/Controller/LogicControllerTypes.h"
#include "runtime/Utility/UtilityTypes.h"

namespace Quelmar {

void RegisterRuntimeTypes(Engine::TypeRegistry& registry) {
    RegisterLogicComponentTypes(registry);
    RegisterLogicControllerTypes(registry);
    RegisterEventsTypes(registry);
    RegisterUtilityTypes(registry);
}

} // namespace Quelmar
