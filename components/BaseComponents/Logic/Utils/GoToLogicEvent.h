#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/BaseEvent.h"

#include <string>

namespace Quelmar::Components {

/// A jump from one graph to another with an optional data object ("Quelmar.Components.
/// GoToLogicEvent"), raised by `GoToLogic` and received by the matching `ComeFromLogic`s.
class GoToLogicEvent : public GlobalEvent::BaseEvent<GoToLogicEvent> {
public:
    std::string FromLogicId;
    std::string ToLogicId;
    /// Null for a jump without data.
    Engine::Value Data;

    GoToLogicEvent(std::string toLogicId, std::string fromLogicId, Engine::Value data)
        : FromLogicId(std::move(fromLogicId))
        , ToLogicId(std::move(toLogicId))
        , Data(std::move(data)) {}

    static constexpr Engine::StoredName<GoToLogicEvent> STORED_NAME{
        "Quelmar.Components.GoToLogicEvent"};
    static void Describe(Engine::TypeBuilder<GoToLogicEvent>& t);
};

} // namespace Quelmar::Components
