#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/BaseEvent.h"

#include <cstdint>

namespace Quelmar::Components {

/// A numbered message between graphs ("Quelmar.Components.LogicMessage"), raised by
/// `SendMessageComponent` and received by every `ReceiveMessageComponent` of the same id.
class LogicMessage : public GlobalEvent::BaseEvent<LogicMessage> {
public:
    std::int32_t MessageId = 0;
    /// Null for an empty message.
    Engine::Value Data;

    LogicMessage(std::int32_t messageId, Engine::Value data)
        : MessageId(messageId)
        , Data(std::move(data)) {}

    static constexpr Engine::StoredName<LogicMessage> STORED_NAME{
        "Quelmar.Components.LogicMessage"};
    static void Describe(Engine::TypeBuilder<LogicMessage>& t);
};

} // namespace Quelmar::Components
