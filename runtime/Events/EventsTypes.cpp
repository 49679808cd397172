#include "runtime/Events/EventsTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/ParameterEvent.h"

namespace Quelmar {

void RegisterEventsTypes(Engine::TypeRegistry& registry) {
    using Requirement = GlobalEvent::HandlerRequirementType;
    registry.Register<Requirement>(GlobalEvent::LIBRARY,
                                   "Quelmar.GlobalEvent+HandlerRequirementType",
                                   [](Engine::TypeBuilder<Requirement>& t) {
                                       t.Member("Required", Requirement::Required);
                                       t.Member("NonRequired", Requirement::NonRequired);
                                   });
    registry.Register<GlobalEvent>(GlobalEvent::LIBRARY, "Quelmar.GlobalEvent");
}

} // namespace Quelmar
