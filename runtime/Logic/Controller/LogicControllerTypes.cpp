/*
 * Hands the logic controller and the three record types of its scene data to the type registry,
 * all four under one library name, COMPONENTS_LIBRARY_STR.
 */
#include "runtime/Logic/Controller/LogicControllerTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

void RegisterLogicControllerTypes(Engine::TypeRegistry& registry) {
    registry.Register<SceneLogicMessage>(COMPONENTS_LIBRARY_STR);
    registry.Register<SceneLogicData>(COMPONENTS_LIBRARY_STR);
    registry.Register<ObjectLinkData>(COMPONENTS_LIBRARY_STR);
    registry.Register<LogicController>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar
