/*
 * Makes two message types and seven components known to a type registry, all under one library and
 * each with an explicit type name. Messages go through RegisterMessage and components through the
 * registry's own Register, so a new type has to take the route of its kind.
 */
#include "components/Base Components/Logic/LogicTypes.h"

#include "components/Base Components/Logic/Messages/LogicMessage.h"
#include "components/Base Components/Logic/Messages/ReceiveMessageComponent.h"
#include "components/Base Components/Logic/Messages/SendMessageComponent.h"
#include "components/Base Components/Logic/Utils/ComeFromLogic.h"
#include "components/Base Components/Logic/Utils/GoToLogic.h"
#include "components/Base Components/Logic/Utils/GoToLogicEvent.h"
#include "components/Base Components/Logic/Utils/InstanceLogic.h"
#include "components/Base Components/Logic/Utils/RunLogic.h"
#include "components/Base Components/Logic/Utils/StopLogic.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"

namespace Quelmar::Components {

void RegisterLogicTypes(Engine::TypeRegistry& registry) {
    // Logic graphs name a component by its library and type name. These strings therefore have to
    // stay as they are when a C++ class is renamed, or graphs that use the old name no longer
    // match.
    constexpr const char* LIB = "Quelmar";
    RegisterMessage<LogicMessage>(registry, LIB, "Quelmar.Components.LogicMessage");
    RegisterMessage<GoToLogicEvent>(registry, LIB, "Quelmar.Components.GoToLogicEvent");
    registry.Register<SendMessageComponent>(LIB, "Quelmar.Components.SendMessageComponent");
    registry.Register<ReceiveMessageComponent>(LIB, "Quelmar.Components.ReceiveMessageComponent");
    registry.Register<GoToLogic>(LIB, "Quelmar.Components.GoToLogic");
    registry.Register<ComeFromLogic>(LIB, "Quelmar.Components.ComeFromLogic");
    registry.Register<InstanceLogic>(LIB, "Quelmar.Components.InstanceLogic");
    registry.Register<RunLogic>(LIB, "Quelmar.Components.RunLogic");
    registry.Register<StopLogic>(LIB, "Quelmar.Components.StopLogic");
}

} // namespace Quelmar::Components
