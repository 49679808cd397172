#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Stops a logic instance by id ("Quelmar.Components.StopLogic"), then executes `Complete`. An
/// id of no running instance stops nothing (`Complete` still follows the call).
class StopLogic : public LogicComponent {
public:
    INPUT_POINT<std::string> InstanceId;
    OUTPUT_POINT<> Complete;

    void Constructor() override;

    static constexpr Engine::StoredName<StopLogic> STORED_NAME{"Quelmar.Components.StopLogic"};
    static void Describe(Engine::TypeBuilder<StopLogic>& t);

private:
    void InstanceIdHandler(const std::string& instanceId);
};

} // namespace Quelmar::Components
