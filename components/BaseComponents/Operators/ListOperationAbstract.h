#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/VariableLink.h"

#include <memory>

namespace Quelmar::Components {

/// Base of the operations on a shared list ("Quelmar.Components.ListOperationAbstract"):
/// only the variable link `Variable`; the concrete class adds the pins and their handlers.
class ListOperationAbstract : public LogicComponent {
public:
    VARIABLE_LINK<std::shared_ptr<Engine::ValueList>> Variable;

    static constexpr Engine::StoredName<ListOperationAbstract> STORED_NAME{
        "Quelmar.Components.ListOperationAbstract"};
    static void Describe(Engine::TypeBuilder<ListOperationAbstract>& t);

protected:
    ListOperationAbstract() = default;
};

} // namespace Quelmar::Components
