#pragma once

#include "components/BaseComponents/CommonDefinition/LogicEventDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

class GoToLogicEvent;

/// The landing of a jump ("Quelmar.Components.ComeFromLogic"): takes the `GoToLogicEvent`s whose
/// `ToLogicId` is this definition's `FromId` and whose `FromLogicId` is its `ToId` (exact
/// texts), executing `Data` with the jump's data, or `Empty` when it has none. Subscribed from
/// its construction hook until its graph is torn down.
class ComeFromLogic : public LogicComponentWithEventSubscribers {
public:
    OUTPUT_POINT<Engine::Value> Data;
    OUTPUT_POINT<> Empty;
    LogicEventDefinition LogicId;

    static constexpr Engine::StoredName<ComeFromLogic> STORED_NAME{
        "Quelmar.Components.ComeFromLogic"};
    static void Describe(Engine::TypeBuilder<ComeFromLogic>& t);

private:
    void OnGoToLogicEvent(const GoToLogicEvent& jump);
};

} // namespace Quelmar::Components
