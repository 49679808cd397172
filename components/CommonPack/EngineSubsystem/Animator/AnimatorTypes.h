#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the animation-event components, their base over the animator and
/// "Quelmar.Components.SoundAnimationDefinition".
void RegisterAnimatorTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
