/*
 * Describes the two event types that carry data between graphs and registers them with the flow
 * components that use them. The events go through RegisterMessage, while the components are
 * registered directly. Both descriptions follow one pattern: the event base, the data fields, then
 * the constructor's parameter types.
 */
#include "components/BaseComponents/Logic/LogicTypes.h"

#include "components/BaseComponents/Logic/Messages/LogicMessage.h"
#include "components/BaseComponents/Logic/Messages/ReceiveMessageComponent.h"
#include "components/BaseComponents/Logic/Messages/SendMessageComponent.h"
#include "components/BaseComponents/Logic/Utils/ComeFromLogic.h"
#include "components/BaseComponents/Logic/Utils/GoToLogic.h"
#include "components/BaseComponents/Logic/Utils/GoToLogicEvent.h"
#include "components/BaseComponents/Logic/Utils/InstanceLogic.h"
#include "components/BaseComponents/Logic/Utils/RunLogic.h"
#include "components/BaseComponents/Logic/Utils/StopLogic.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

void GoToLogicEvent::Describe(Engine::TypeBuilder<GoToLogicEvent>& t) {
    // The base is a template over the event class itself, so each event type has its own distinct
    // base to name here.
    t.Base<GlobalEvent::BaseEvent<GoToLogicEvent>>();
    t.Field("FromLogicId", &GoToLogicEvent::FromLogicId);
    t.Field("ToLogicId", &GoToLogicEvent::ToLogicId);
    t.Field("Data", &GoToLogicEvent::Data);
    t.Constructor<std::string, std::string, Engine::Value>();
}

void LogicMessage::Describe(Engine::TypeBuilder<LogicMessage>& t) {
    t.Base<GlobalEvent::BaseEvent<LogicMessage>>();
    t.Field("MessageId", &LogicMessage::MessageId);
    t.Field("Data", &LogicMessage::Data);
    // LogicMessage has no default constructor, so an instance needs both the id and the data.
    // These types must follow the order of its parameters: id first, then data.
    t.Constructor<std::int32_t, Engine::Value>();
}

// A flow component added to this group needs its own line here, under the same library name.
void RegisterLogicTypes(Engine::TypeRegistry& registry) {
    RegisterMessage<LogicMessage>(registry, COMPONENTS_LIBRARY_STR);
    RegisterMessage<GoToLogicEvent>(registry, COMPONENTS_LIBRARY_STR);
    registry.Register<SendMessageComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<ReceiveMessageComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<GoToLogic>(COMPONENTS_LIBRARY_STR);
    registry.Register<ComeFromLogic>(COMPONENTS_LIBRARY_STR);
    registry.Register<InstanceLogic>(COMPONENTS_LIBRARY_STR);
    registry.Register<RunLogic>(COMPONENTS_LIBRARY_STR);
    registry.Register<StopLogic>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
