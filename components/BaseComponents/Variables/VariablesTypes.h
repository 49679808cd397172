#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers `Variable<T>` for each value type ("Quelmar.Variable`1[System.Int32]"), then the
/// twenty concrete variables. The engine's types (colours, vectors, keys) must be registered for
/// their JSON forms.
void RegisterVariablesTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
