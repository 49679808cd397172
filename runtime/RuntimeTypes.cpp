/*
 * Fills the caller's type registry with the runtime's classes by running one registration function
 * per area in a fixed order. Nothing is kept here, so each registry that is to resolve these
 * classes needs its own call.
 */
#include "runtime/RuntimeTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/Logic/Controller/LogicControllerTypes.h"
#include "runtime/LogicComponent/LogicComponentTypes.h"
#include "runtime/Utility/LibraryNames.h"
#include "runtime/Utility/UtilityTypes.h"

namespace Quelmar {

void RegisterRuntimeTypes(Engine::TypeRegistry& registry) {
    RegisterLogicComponentTypes(registry);
    RegisterLogicControllerTypes(registry);
    RegisterEventsTypes(registry);
    // Joins the bus and the component base, so it comes after both.
    registry.Register<LogicComponentWithEventSubscribers>(COMPONENTS_LIBRARY_STR);
    RegisterUtilityTypes(registry);
}

} // namespace Quelmar
