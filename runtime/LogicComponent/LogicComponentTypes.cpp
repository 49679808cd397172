#include "runtime/LogicComponent/LogicComponentTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/Variable.h"

namespace Quelmar {

void Variable<>::Describe(Engine::TypeBuilder<Variable>& t) {
    t.Base<LogicComponent>();
}

void RegisterLogicComponentTypes(Engine::TypeRegistry& registry) {
    registry.Register<LogicComponent>("Quelmar", "Quelmar.LogicComponent");
    registry.Register<Variable<>>("Quelmar");
}

} // namespace Quelmar
