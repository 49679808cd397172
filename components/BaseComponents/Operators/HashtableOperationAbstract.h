#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/VariableLink.h"

#include <memory>

namespace Quelmar::Components {

/// Base of the operations on a shared hash table ("Quelmar.Components.HashtableOperationAbstract"):
/// only the variable link `Variable`; the concrete class adds the pins and their handlers.
class HashtableOperationAbstract : public LogicComponent {
public:
    VARIABLE_LINK<std::shared_ptr<Engine::ValueTable>> Variable;

    static constexpr Engine::StoredName<HashtableOperationAbstract> STORED_NAME{
        "Quelmar.Components.HashtableOperationAbstract"};
    static void Describe(Engine::TypeBuilder<HashtableOperationAbstract>& t);

protected:
    HashtableOperationAbstract() = default;
};

} // namespace Quelmar::Components
