#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the 3D and 2D colliders and bodies scene files name ("Engine.BoxCollider",
/// "Engine.Rigidbody2D", ...), with their abstract bases "Engine.Collider" and
/// "Engine.Collider2D". The 2D enums are registered beside the engine's value types.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace Engine
