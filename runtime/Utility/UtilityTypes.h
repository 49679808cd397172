#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes the tween enumerations (so stored parameters and texts can name their constants).
void RegisterUtilityTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
