#pragma once

#include "components/BaseComponents/CommonDefinition/LogicMessageDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Raises a `LogicMessage` with the id of `Message` over the bus ("Quelmar.Components.
/// SendMessageComponent"): `SendDataMessage` with the value it carries, `SendEmptyMessage`
/// with none. The raise is synchronous; `Complete` follows once every receiver ran.
class SendMessageComponent : public LogicComponent {
public:
    INPUT_POINT<Engine::Value> SendDataMessage;
    INPUT_POINT<> SendEmptyMessage;
    OUTPUT_POINT<> Complete;
    LogicMessageDefinition Message;

    void Constructor() override;

    static constexpr Engine::StoredName<SendMessageComponent> STORED_NAME{
        "Quelmar.Components.SendMessageComponent"};
    static void Describe(Engine::TypeBuilder<SendMessageComponent>& t);

private:
    void SendDataMessageHandler(const Engine::Value& data);
    void SendEmptyMessageHandler();
};

} // namespace Quelmar::Components
