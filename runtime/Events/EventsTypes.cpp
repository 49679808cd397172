/*
 * Registers the message bus class and its handler requirement enum with the type registry, both
 * under the components library.
 */
#include "runtime/Events/EventsTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/ParameterEvent.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

void RegisterEventsTypes(Engine::TypeRegistry& registry) {
    using Requirement = GlobalEvent::HandlerRequirementType;
    // The enum has no Describe of its own, so the lambda supplies the member names; GlobalEvent
    // brings its Describe and STORED_NAME with it.
    registry.Register<Requirement>(COMPONENTS_LIBRARY_STR,
                                   "Quelmar.GlobalEvent+HandlerRequirementType",
                                   [](Engine::TypeBuilder<Requirement>& t) {
                                       t.Member("Required", Requirement::Required);
                                       t.Member("NonRequired", Requirement::NonRequired);
                                   });
    registry.Register<GlobalEvent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar
