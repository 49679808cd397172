#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers `EventSystemInputState` and `EventTriggerComponent` (with the engine types they
/// name, when not registered yet).
void RegisterEventSystemInputTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
