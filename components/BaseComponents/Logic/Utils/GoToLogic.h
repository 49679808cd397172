#pragma once

#include "components/BaseComponents/CommonDefinition/LogicEventDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Jumps to another graph ("Quelmar.Components.GoToLogic"): raises a `GoToLogicEvent` from
/// `LogicId.FromId` to `LogicId.ToId`, with the value `Data` carries or none for `Empty`.
class GoToLogic : public LogicComponent {
public:
    INPUT_POINT<Engine::Value> Data;
    INPUT_POINT<> Empty;
    LogicEventDefinition LogicId;

    void Constructor() override;

    static constexpr Engine::StoredName<GoToLogic> STORED_NAME{"Quelmar.Components.GoToLogic"};
    static void Describe(Engine::TypeBuilder<GoToLogic>& t);

private:
    void DataHandler(const Engine::Value& data);
    void EmptyHandler();
};

} // namespace Quelmar::Components
