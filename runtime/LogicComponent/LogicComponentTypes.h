#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Registers the bases of logic components: "Quelmar.LogicComponent" and "Quelmar.Variable".
/// Each `Variable<T>` a component library uses is registered by that library, before the
/// concrete variable classes that derive from it.
void RegisterLogicComponentTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
