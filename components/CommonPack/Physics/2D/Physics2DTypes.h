#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the 2D physics components, their bases over the 2D types and the records of
/// Physics/Abstract ("Quelmar.Components.PhysicsEventsDefinition", "...PhysicForceType").
void RegisterPhysics2DTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
