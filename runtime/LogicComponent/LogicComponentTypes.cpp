/*
 * Describes and registers the component bases, so that variables are known to reflection as logic
 * components.
 */
#include "runtime/LogicComponent/LogicComponentTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

void Variable<>::Describe(Engine::TypeBuilder<Variable>& t) {
    t.Base<LogicComponent>();
}

void RegisterLogicComponentTypes(Engine::TypeRegistry& registry) {
    // Goes first because the description of `Variable<>` names this class as its base.
    registry.Register<LogicComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<Variable<>>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar
