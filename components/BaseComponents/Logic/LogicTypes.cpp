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
