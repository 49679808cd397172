#include "runtime/Logic/Controller/LogicControllerTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "runtime/Logic/Controller/LogicController.h"

namespace Quelmar {

void RegisterLogicControllerTypes(Engine::TypeRegistry& registry) {
    registry.Register<SceneLogicMessage>("Quelmar", "Quelmar.SceneLogicMessage");
    registry.Register<SceneLogicData>("Quelmar", "Quelmar.SceneLogicData");
    registry.Register<ObjectLinkData>("Quelmar", "Quelmar.ObjectLinkData");
    registry.Register<LogicController>("Quelmar", "Quelmar.LogicController");
}

} // namespace Quelmar
