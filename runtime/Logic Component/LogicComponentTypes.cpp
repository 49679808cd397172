/*
 * Enters the component base class and `Variable<>` in the given type registry.
 */
#include "runtime/Logic Component/LogicComponentTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "runtime/Logic Component/LogicComponent.h"
#include "runtime/Logic Component/Variable.h"

namespace Quelmar {

void RegisterLogicComponentTypes(Engine::TypeRegistry& registry) {
    // `LogicBuilder` checks each class against this entry and creates no component when its
    // registry lacks it.
    registry.Register<LogicComponent>("Quelmar", "Quelmar.LogicComponent");
    registry.Register<Variable<>>("Quelmar", "Quelmar.Variable");
}

} // namespace Quelmar
