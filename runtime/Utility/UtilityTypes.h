#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Registers the scene-object reference "Quelmar.QuelObject" (a value struct whose JSON form is
/// the one key "_id").
void RegisterUtilityTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
