#include "runtime/RuntimeTypes.h"

#include "runtime/Events/EventsTypes.h"
#include "runtime/Utility/UtilityTypes.h"

namespace Quelmar {

void RegisterRuntimeTypes(Engine::TypeRegistry& registry) {
    // Each folder of the library adds its Register...Types call here as it lands.
    RegisterEventsTypes(registry);
    RegisterUtilityTypes(registry);
}

} // namespace Quelmar
