#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the sound components with their generic bases; the sound engine's types,
/// `LogicComponent` and "Quelmar.Components.HideSetGetFlags" must be registered first.
void RegisterSoundComponentsTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
