#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes the utility types stored data names: the tween enumerations (so stored parameters
/// and texts can name their constants) and the scene-object reference "Quelmar.QuelObject" (a
/// value struct whose JSON form is the one key "_id").
void RegisterUtilityTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
