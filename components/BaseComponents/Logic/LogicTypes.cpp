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
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"

namespace Quelmar::Components {

void GoToLogicEvent::Describe(Engine::TypeBuilder<GoToLogicEvent>& t) {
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
    t.Constructor<std::int32_t, Engine::Value>();
}

void RegisterLogicTypes(Engine::TypeRegistry& registry) {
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
