#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Registers the logic controller and its scene data records: "Quelmar.LogicController",
/// "Quelmar.SceneLogicData", "Quelmar.SceneLogicMessage" and "Quelmar.ObjectLinkData".
void RegisterLogicControllerTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
