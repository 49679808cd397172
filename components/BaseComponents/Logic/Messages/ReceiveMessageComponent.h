#pragma once

#include "components/BaseComponents/CommonDefinition/LogicMessageDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

class LogicMessage;

/// Receives the `LogicMessage`s of the id of `Message` ("Quelmar.Components.
/// ReceiveMessageComponent"): `DataMessage` with the message's data, or `EmptyMessage` when the
/// data is null. Subscribed from its construction hook until its graph is torn down.
class ReceiveMessageComponent : public LogicComponentWithEventSubscribers {
public:
    OUTPUT_POINT<Engine::Value> DataMessage;
    OUTPUT_POINT<> EmptyMessage;
    LogicMessageDefinition Message;

    static constexpr Engine::StoredName<ReceiveMessageComponent> STORED_NAME{
        "Quelmar.Components.ReceiveMessageComponent"};
    static void Describe(Engine::TypeBuilder<ReceiveMessageComponent>& t);

private:
    void OnLogicMessage(const LogicMessage& message);
};

} // namespace Quelmar::Components
